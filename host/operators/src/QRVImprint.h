// The imprint that serves the whole split and disconnect family: the shells of a body cut along stretches
// of curve and at points, without deciding what to keep.
//
// Only the faces whose boxes meet a cut go to the kernel, and only they and the faces around an edge that
// a cut splits are rebuilt; every other cell and every shell the cuts miss is shared. A piece keeps the
// surface object, signs and lying-on links of its face, and a piece of an edge its edge curve, direction
// and links. Every edge that runs along a cut is new, also where the cut follows an existing edge.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVKernelBridge.h"

class QRVEdge;
class QRVFace;
class QRVShell;
class QRVVertex;

// A stretch along which the shells are cut: a kernel edge off every cell, the cutter's cell it comes
// from, and the sense that puts the side to keep in mode 1 on its left. Left is N x T, with N the
// oriented normal of the shell and T the tangent by rising parameter times the sense.
struct QRVCutPiece {
  TopoDS_Edge edge;
  QRVCell* origin;
  short sense;
};

// A point at which the edges that it lies on are cut.
struct QRVCutPoint {
  TopoDS_Vertex vertex;
  QRVCell* origin;
};

struct QRVSignedFace {
  QRVFace* face;
  short sign;
};

// A new edge along a cut. Its sense is 1 when it runs along the cut's T, so that the side to keep in
// mode 1 is its left.
struct QRVCutEdge {
  QRVEdge* edge;
  QRVCell* cutter;   // the cutter's edge or face
  QRVCell* crossed;  // the face that it crosses, or the existing edge that it runs along
  short sense;
};

// A new vertex: the cutter's cell there and the cell that it splits, an edge or, inside a face, the face.
struct QRVCutVertex {
  QRVVertex* vertex;
  QRVCell* cutter;
  QRVCell* split;
};

// A shell domain after the imprint: its faces in order, pieces where their face was.
struct QRVShellImage {
  QRVShell* shell;
  bool touched;
  std::vector<QRVSignedFace> faces;
};

class QRVImprint {
 public:
  // A cut that stops short of the shell's border and of every other cut is extended when `extend` is
  // set, and is an error otherwise. A free end within the resolution of the border is on it, and does
  // not stop short.
  QRVImprint(QRVBody& result, const QRVBody& shells, std::vector<QRVCutPiece> pieces,
             std::vector<QRVCutPoint> points, bool extend);
  ~QRVImprint();

  void Run();

  // True when a cut reached some shell.
  bool IsTouched() const;
  const std::vector<QRVShellImage>& GetShells() const;
  // The cells that replace an input face or edge: its pieces in order, or its rebuilt form; empty when
  // it is untouched or runs along a cut.
  const std::vector<QRVCell*>& GetSuccessors(const QRVCell& input) const;
  // The input cell that a new face or edge replaces, or null.
  QRVCell* GetSource(const QRVCell& cell) const;
  const std::vector<QRVCutEdge>& GetCutEdges() const;
  // The cut along this edge of the result, or null.
  const QRVCutEdge* FindCut(const QRVEdge& edge) const;
  const std::vector<QRVCutVertex>& GetCutVertices() const;
  // The faces that the kernel was given: a measure of the work done.
  int GetKernelFaceCount() const;
  // Removes whatever the imprint made that these cells of the result do not use.
  void RemoveUnused(const std::unordered_set<const QRVCell*>& kept);

  struct State;

 private:
  std::unique_ptr<State> _state;
};

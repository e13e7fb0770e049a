// The working state of an imprint, shared by the files that make it: the pass through the kernel, the
// rebuilding of the faces around a split edge, and the extension of cuts that stop short.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVImprint.h"

class QRVShellGraph;

struct QRVImprint::State {
  State(QRVBody& resultBody, const QRVBody& shellBody, std::vector<QRVCutPiece> cutPieces,
        std::vector<QRVCutPoint> cutPoints, bool extendCuts);

  QRVBody& result;
  const QRVBody& shells;
  QRVGeoFactory& factory;
  std::vector<QRVCutPiece> pieces;
  std::vector<QRVCutPoint> points;
  bool extend;

  // The faces of the shells in their order, with their signs and domains.
  struct InputFace {
    QRVFace* face;
    short sign;
    int shell;
  };
  std::vector<QRVShell*> inputShells;
  std::vector<InputFace> inputFaces;
  std::unordered_map<const QRVFace*, int> inputIndex;

  // What a pass makes. It is all thrown away when a pass has to be done again.
  std::unordered_map<const QRVCell*, std::vector<QRVCell*>> successors;
  // The new edges that take an input edge's place in its faces, pieces and cut edges alike, by rising
  // parameter along that edge's curve.
  std::unordered_map<const QRVEdge*, std::vector<QRVEdge*>> replacements;
  std::unordered_map<const QRVCell*, QRVCell*> sources;
  std::vector<QRVCutEdge> cuts;
  std::unordered_map<const QRVEdge*, int> cutIndex;
  // Cut edges that end inside a face without dividing it, and that face.
  std::unordered_map<const QRVEdge*, QRVFace*> danglingIn;
  std::vector<QRVCutVertex> cutVertices;
  std::unordered_set<const QRVFace*> sent;
  std::vector<QRVGeometry*> made;
  int kernelFaces = 0;

  std::vector<QRVShellImage> images;

  template <class T>
  T* Made(T* object) {
    made.push_back(object);
    return object;
  }
  // Forgets a pass and removes what it made.
  void Reset();

  const std::vector<QRVCell*>& SuccessorsOf(const QRVCell& cell) const;
  void AddCut(const QRVCutEdge& cut);
  // A new cell keeps the lying-on links of the cell that it replaces.
  static void CopyCarriers(const QRVCell& from, QRVCell& to);
};

// One pass through the kernel: the faces near the cuts are split there and the result is mapped back to
// cells, filling the state's successors, replacements, cuts and cut vertices.
void QRVSplitInKernel(QRVImprint::State& state, const std::vector<QRVFace*>& faces);

// The faces around an input edge that a pass replaced, and that the kernel did not see, are rebuilt with
// the new edges in its place.
void QRVRebuildAroundReplacedEdges(QRVImprint::State& state);

// Free ends of the cuts that lie within the resolution of the shells' border, but not on it, are moved
// onto it, where each cut's curve meets the border edge.
void QRVSnapCutEndsToBorder(QRVImprint::State& state);

// New pieces that carry the open ends of the cuts on to the shell's border or to another cut, running
// straight on in the parameter plane of each face that they cross.
std::vector<QRVCutPiece> QRVExtendOpenCuts(const QRVImprint::State& state, const QRVShellGraph& graph,
                                           const std::vector<QRVVertex*>& openEnds);

// The common base of the operators that cut the surface body of a sheet along cutting cells: the cut faces
// and the cutting wires. It holds what they all take in (the solid sheet, the surface body to cut, the
// lying-on edges of the cut and the impacted faces) and what they hand back (the lying-on edges of the cut
// result and the vertices lying inside the support), records both for replay, and offers the geometric
// services they share. Each derived operator supplies its own run.
//
// QRVSmCuttingEdgeLyingOnOperator tells, after a surface body has been cut, which edges of the cut body lie
// on the given edges of the initial support and on which side of them the material now lies.
#pragma once

#include "QRVSmLyingOnOperator.h"
#include "QRVSmVertexLyingOnInside.h"

class QRV_EXPORT QRVSmCuttingCellOperator : public QRVSmInternalTopoOperator {
 public:
  QRVSmCuttingCellOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingCellOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                           const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  // The results go with the operator; so do the input lying-on edges that a replay read.
  ~QRVSmCuttingCellOperator() override;

  void SetTopology(QRVBody* body3D, QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  void SetImpactedFaces(const QRVListPtrQRVCell& faces) { _impactedFaces = faces; }
  void GetImpactedFaces(QRVListPtrQRVCell& faces) const { faces = _impactedFaces; }
  // Copies of the results, the caller's to delete. Empty lying-on entries are skipped; an empty vertex
  // entry stays an empty entry.
  HRESULT GetCuttingEdges(QRVListPtrQRVSmLyingOnEdge& edges,
                          QRVListPtrQRVSmVertexLyingOnInside& vertices) const;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  // The solid, the surface body, the non-empty input lying-on edges (counted as written) and the
  // impacted faces.
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  // Takes the items over, deleting the previous results.
  HRESULT SetCuttingEdges(const QRVListPtrQRVSmLyingOnEdge& edges,
                          const QRVListPtrQRVSmVertexLyingOnInside& vertices);
  void GetEdgesList(QRVListPtrQRVSmLyingOnEdge& edges) const { edges = _lyingOnEdges; }
  HRESULT GetLyingEdgesList(QRVListPtrQRVEdge& edges) const;
  QRVBody* GetBodySurf() const { return _surface; }
  QRVBody* GetBody3D() const { return _body3D; }
  // The supports of the input lying-on edges whose edge belongs to the body, in input order.
  HRESULT GetBodySupports(QRVBody* body, QRVListPtrQRVCell& supports) const;
  // New lying-on edges on the new edges, each taking support, side and shell from the input lying-on edge
  // of the edge at the same position.
  HRESULT CreateLyingEdges(const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& newEdges,
                           QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const;
  // The input lying-on edges carried onto the first edge image of their edge in the journal.
  HRESULT GetFinalLyingOnEdge(QRVKBWJournalList* journal, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const;
  // Walks the chain of input lying-on edges from the vertex: where it ends, and the supports met.
  HRESULT GetFinalLyingOnVertex(QRVVertex* start, QRVVertex*& end, QRVCell*& firstSupport,
                                QRVCell*& lastSupport, QRVListPtrQRVCell& supports) const;
  // The side of the first input lying-on edge at the vertex, seen from the vertex; 0 when none touches it.
  int GetSideOnInitialSurf(QRVVertex* vertex) const;
  // -1 when the vertex starts the edge, 1 when it ends it, 0 otherwise; and the edge's other vertex.
  int IsConnected(QRVVertex* vertex, QRVEdge* edge, QRVVertex*& other) const;
  bool IsTangentNewVersion() const;
  // In the plane of a and b, across their bisector, on the side of a.
  HRESULT ComputeNewTangent(const QRVMathVector& a, const QRVMathVector& b, QRVMathVector& tangent) const;
  // The edge's tangent at the foot of the point, turned against the cutting direction.
  HRESULT GetEdgeTangentOnCuttingDirection(const QRVMathPoint& point, QRVEdge* edge,
                                           const QRVMathVector& cuttingDirection, QRVMathVector& tangent);
  // Across the edge in the face at the vertex, towards the reference; and the face's normal there.
  HRESULT GetMinDirection(QRVEdge* edge, QRVVertex* vertex, QRVFace* face, const QRVMathVector& reference,
                          QRVMathVector& direction, QRVMathVector& normal);
  HRESULT CreateBodyWithSurface(QRVFace* face, QRVBody*& body) const;
  HRESULT CreateSupportBodyWithCells(const QRVListPtrQRVCell& cells, QRVBody*& body) const;

 private:
  void DeleteResults();

  QRVBody* _body3D = nullptr;
  QRVBody* _surface = nullptr;
  QRVListPtrQRVSmLyingOnEdge _lyingOnEdges;
  QRVListPtrQRVSmLyingOnEdge _resultEdges;
  QRVListPtrQRVSmVertexLyingOnInside _resultVertices;
  QRVListPtrQRVCell _impactedFaces;
};

class QRV_EXPORT QRVSmCuttingEdgeLyingOnOperator : public QRVSmRootLyingOnOperator {
 public:
  QRVSmCuttingEdgeLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // The cut body is laid on the support along the edges of the support's lying-on edges.
  QRVSmCuttingEdgeLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                  QRVBody* cutBody, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  ~QRVSmCuttingEdgeLyingOnOperator() override;

  void SetTopology(QRVBody* support, QRVBody* cutBody, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  HRESULT InitList(const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);

  HRESULT CheckEdgeInversion(QRVEdge* cell, QRVEdge* image, int& sense) override;
  HRESULT GetEdgesList(QRVListPtrQRVCell& edges, QRVListPtrQRVCell& supports) override;
  // After a run, one cutting edge per given lying-on edge, in the same order: its laid image, with the
  // side turned by the sense of the image. The caller deletes them.
  HRESULT GetLyingEdges(QRVListPtrQRVSmCuttingEdge& edges) const;

  void Dump(QRVKBWOutput& output) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 private:
  QRVListPtrQRVSmLyingOnEdge _lyingOnEdges;
};

extern "C" QRV_EXPORT QRVSmCuttingEdgeLyingOnOperator* QRVLoadQRVSmCuttingEdgeLyingOnOperator(
    QRVKBWStream& stream, void* unused, short version);

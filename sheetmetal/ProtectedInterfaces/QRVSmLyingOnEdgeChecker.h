// Where the ends of cutting edges stand on the support skin: on a support face, a support edge, a support
// vertex, or where two shapes cross. For each cutting edge it finds the support face on its cutting side,
// makes the lying-on edge on that face and the records of its ends that lie inside the support.
//
// The tool's body is the support skin. The cutting edges stay the caller's; the records made are handed to
// the caller, who deletes them.
#pragma once

#include "QRVPListOfQRVSmCuttingEdge.h"
#include "QRVSmBody.h"
#include "QRVSmLyingOnEdge.h"
#include "QRVSmVertexLyingOnInside.h"

class QRV_EXPORT QRVSmLyingOnEdgeChecker : public QRVSmBody {
 public:
  QRVSmLyingOnEdgeChecker(QRVBody* support, QRVBody* shape, const QRVListPtrQRVSmCuttingEdge& edges);
  QRVSmLyingOnEdgeChecker(QRVBody* support, const QRVListPtrQRVSmCuttingEdge& edges);
  QRVSmLyingOnEdgeChecker();
  ~QRVSmLyingOnEdgeChecker() override;

  void GetEdges(QRVListPtrQRVSmCuttingEdge& edges) const { edges = _edges; }
  void SetEdges(const QRVListPtrQRVSmCuttingEdge& edges) { _edges = edges; }
  QRVBody* GetShapeBody() const { return _shape; }
  void SetShapeBody(QRVBody* shape) { _shape = shape; }
  unsigned char IsShapeIntersectionsMode() const { return _shapeIntersections; }
  void SetShapeIntersectionsMode(unsigned char mode) { _shapeIntersections = mode; }

  // The records of the ends (first choices and second choices) and the lying-on edges. The code is that of
  // making the lying-on edges: without a cutting support for every cutting edge there are none.
  HRESULT GetVerticesLyingOn(QRVListPtrQRVSmVertexLyingOnInside& vertices,
                             QRVListPtrQRVSmVertexLyingOnInside& secondChoices,
                             QRVListPtrQRVSmLyingOnEdge& lyingEdges);
  HRESULT GetVerticesLyingOn(QRVListPtrQRVSmVertexLyingOnInside& vertices,
                             QRVListPtrQRVSmLyingOnEdge& lyingEdges);

 protected:
  HRESULT FindCuttingSupport(QRVSmCuttingEdge* edge, const QRVListPtrQRVFace& faces, QRVFace*& support) const;
  HRESULT GetVertexLyingOn(QRVVertex* vertex, QRVEdge* edge, QRVFace* support,
                           QRVSmVertexLyingOnInside*& main, QRVSmVertexLyingOnInside*& second) const;
  HRESULT GetEdgesBoundFaces(QRVFace* support, const QRVListPtrQRVCell& cells,
                             QRVListPtrQRVCell& supportEdges, QRVListPtrQRVCell& boundingFaces,
                             unsigned char& otherFace) const;
  unsigned char IsConnectionVertex(QRVVertex* vertex) const;
  HRESULT CreateLyingEdges(const QRVListPtrQRVFace& supports, QRVListPtrQRVSmLyingOnEdge& lyingEdges) const;
  HRESULT GetInterShapeVertices(const QRVListPtrQRVSmLyingOnEdge& lyingEdges,
                                QRVListPtrQRVSmVertexLyingOnInside& vertices) const;
  HRESULT GetSupportDomains(const QRVListPtrQRVSmLyingOnEdge& lyingEdges, QRVListPtrQRVDomain& domains) const;
  HRESULT GetBodyEdgesSameDomainSupport(const QRVListPtrQRVSmLyingOnEdge& lyingEdges,
                                        const QRVListPtrQRVDomain& domains, QRVRawCollint& positions,
                                        QRVBody*& body) const;
  HRESULT CreateInterShapeVertices(QRVBody* body, QRVListPtrQRVSmVertexLyingOnInside& vertices) const;
  HRESULT CreateSingleDomainBodies(QRVBody* body, QRVListPtrQRVBody& bodies) const;
  HRESULT CreateInterShapeVertex(QRVBody* first, QRVBody* second,
                                 QRVListPtrQRVSmVertexLyingOnInside& vertices) const;
  HRESULT CreateInterShapeVertex(QRVCell* cell, QRVBody* first, QRVBody* second, QRVBody* both,
                                 unsigned char strict, QRVSmVertexLyingOnInside*& vertex) const;
  HRESULT CreateIntersection(QRVBody* first, QRVBody* second, QRVBody*& intersection) const;
  HRESULT GetGoodLyingEdge(QRVCell* vertex, QRVBody* body, unsigned char strict, QRVEdge*& edge,
                           QRVCell*& face) const;
  QRVCell* GetFaceOnShape(QRVCell* edge) const;
  // Of the cells other than the face, the last top or bottom face before the first other face.
  void GetBoundFace(QRVFace* face, const QRVListPtrQRVCell& cells, QRVCell*& bound,
                    unsigned char& otherFace) const;

 private:
  QRVListPtrQRVSmCuttingEdge _edges;
  QRVBody* _shape = nullptr;
  unsigned char _shapeIntersections = 0;
};

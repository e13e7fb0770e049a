// A thickness edge of a sheet solid, an edge across the thickness between side faces: the other side
// edges that meet it at a vertex, and whether it ends at a corner of the sheet.
#pragma once

#include "QRVSmBody.h"
#include "QRVSmFaceType.h"

class QRVVertex;

class QRV_EXPORT QRVSmThicknessEdge : public QRVSmBody {
 public:
  QRVSmThicknessEdge(QRVBody* body, QRVEdge* edge) : QRVSmBody(body, nullptr), _edge(edge) {}
  // Moves the tool to another edge of the same body.
  void SetThicknessEdge(QRVEdge* edge) { _edge = edge; }

  // Where exactly three side edges meet at the vertex, the two that are not this edge, in the order met;
  // both null otherwise.
  void FindTangentEdges(QRVVertex* vertex, QRVEdge*& first, QRVEdge*& second);
  // At the given vertex, or without one at the first end of the edge that is a corner, which is handed
  // back. With the type asked for, the type of the first skin face met there.
  unsigned char IsThicknessEdgeAtTheCorner(QRVVertex*& vertex);
  unsigned char IsThicknessEdgeAtTheCorner(QRVVertex*& vertex, unsigned char withType, QRVSmFaceType& type);

 protected:
  // More than two edges of the body meet there.
  unsigned char IsVertexAtTheCorner(QRVVertex* vertex);
  unsigned char IsVertexAtTheCorner(QRVVertex* vertex, unsigned char withType, QRVSmFaceType& type);

 private:
  QRVEdge* _edge;
};

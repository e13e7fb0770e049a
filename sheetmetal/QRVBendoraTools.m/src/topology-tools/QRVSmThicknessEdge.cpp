// The neighbourhood of a thickness edge at its vertices: the side edges that meet it, and corners.
#include "QRVSmThicknessEdge.h"

#include "QRVError.h"
#include "QRVSmSheetFaces.h"
#include "QRVVertex.h"

namespace {
// The edges that a cell bounds in the body, through the sheet body tool.
QRVListPtrQRVCell Above(const QRVSmBody& tool, QRVCell* cell) {
  QRVListPtrQRVCell cells;
  tool.GetBoundingCell(cell, cells);
  return cells;
}
}  // namespace

// Side edges are those that bound a side face (or an untyped one); at an ordinary vertex of a sheet's
// border three of them meet: the thickness edge and one along each side face.
void QRVSmThicknessEdge::FindTangentEdges(QRVVertex* vertex, QRVEdge*& first, QRVEdge*& second) {
  first = second = nullptr;
  if (!vertex || !GetBody() || !_edge) return;
  try {
    QRVListPtrQRVEdge candidates;
    for (QRVCell* cell : Above(*this, vertex)) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge) continue;
      for (QRVCell* face : Above(*this, edge))
        if (!QRVSmIsSkinFace(static_cast<QRVFace*>(face))) {
          candidates.Append(edge);
          break;
        }
    }
    if (candidates.Size() != 3 || !candidates.RemoveValue(_edge)) return;
    first = candidates[1];
    second = candidates[2];
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    first = second = nullptr;
  }
}

unsigned char QRVSmThicknessEdge::IsVertexAtTheCorner(QRVVertex* vertex) {
  QRVSmFaceType type = QRVSmNoFaceType;
  return IsVertexAtTheCorner(vertex, 0, type);
}

unsigned char QRVSmThicknessEdge::IsVertexAtTheCorner(QRVVertex* vertex, unsigned char withType,
                                                      QRVSmFaceType& type) {
  type = QRVSmNoFaceType;
  const QRVListPtrQRVCell edges = Above(*this, vertex);
  const bool corner = edges.Size() > 2;
  if (corner && withType)
    for (QRVCell* edge : edges)
      for (QRVCell* face : Above(*this, edge))
        if ((type = QRVSmFaceTypeOf(static_cast<QRVFace*>(face))) != QRVSmNoFaceType) return 1;
  return corner;
}

unsigned char QRVSmThicknessEdge::IsThicknessEdgeAtTheCorner(QRVVertex*& vertex) {
  QRVSmFaceType type = QRVSmNoFaceType;
  return IsThicknessEdgeAtTheCorner(vertex, 0, type);
}

unsigned char QRVSmThicknessEdge::IsThicknessEdgeAtTheCorner(QRVVertex*& vertex, unsigned char withType,
                                                             QRVSmFaceType& type) {
  type = QRVSmNoFaceType;
  try {
    if (vertex) return IsVertexAtTheCorner(vertex, withType, type);
    if (!_edge) return 0;
    for (const int end : {QRVEdge::Start, QRVEdge::End})
      if (QRVVertex* candidate = _edge->GetVertex(end); IsVertexAtTheCorner(candidate, withType, type)) {
        vertex = candidate;
        return 1;
      }
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
  }
  return 0;
}

// The side faces of the support around a laid vertex, found through the support's edges at it.
#include "QRVSmLyingVertex.h"

#include "QRVSmSheetFaces.h"
#include "QRVVertex.h"

namespace {
// The edges of the support that meet where the vertex lies; top or bottom faces it lies on go to the
// other faces at once.
QRVListPtrQRVCell CandidateEdges(const QRVListPtrQRVCell& carriers, QRVBody* support,
                                 QRVListPtrQRVFace& otherFaces) {
  QRVListPtrQRVCell edges;
  for (QRVCell* carrier : carriers) {
    if (dynamic_cast<QRVVertex*>(carrier)) {
      for (const QRVCellAbove& edge : carrier->GetCellsAbove(support)) edges.Append(edge.cell);
    } else if (dynamic_cast<QRVEdge*>(carrier)) {
      edges.Append(carrier);
    } else if (auto* face = dynamic_cast<QRVFace*>(carrier); face && QRVSmIsSkinFace(face)) {
      QRVSmAppendOnce(otherFaces, face);
    }
  }
  return edges;
}
}  // namespace

HRESULT QRVSmLyingVertex::GetSupportSideFacesLyingOn(QRVBody* body, QRVListPtrQRVEdge& edges,
                                                     QRVListPtrQRVFace& sideFaces,
                                                     QRVListPtrQRVFace& otherFaces) const {
  edges.RemoveAll();
  sideFaces.RemoveAll();
  otherFaces.RemoveAll();
  QRVBody* support = GetBody();
  auto* vertex = dynamic_cast<QRVVertex*>(GetCell());
  if (support && vertex) {
    if (const QRVListPtrQRVCell carriers = vertex->GetCarriers(support); !carriers.IsEmpty()) {
      QRVListPtrQRVFace skinFaces, others;
      for (QRVCell* cell : CandidateEdges(carriers, support, otherFaces)) {
        auto* edge = static_cast<QRVEdge*>(cell);
        if (edges.Contains(edge)) continue;
        GetBoundingFaces(edge, skinFaces, others);
        if (others.Size() == 1) {
          edges.Append(edge);
          sideFaces.Append(others[1]);
        }
        otherFaces.Append(skinFaces);
      }
    } else {
      // A vertex of a wire that lies on nothing: the skin faces under the wire's edges at it.
      QRVSmLyingCell underEdge(support, nullptr);
      QRVListPtrQRVFace under;
      for (const QRVCellAbove& edge : vertex->GetCellsAbove(body)) {
        underEdge.SetCell(edge.cell);
        underEdge.GetFacesLyingOn(under);
        otherFaces.Append(under);
      }
    }
  }
  otherFaces.RemoveDuplicates();
  return !edges.IsEmpty() || !otherFaces.IsEmpty() ? S_OK : E_FAIL;
}

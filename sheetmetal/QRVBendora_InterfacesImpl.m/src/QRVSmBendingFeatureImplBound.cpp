// The feature that bounds a support cell at a vertex, and its extremity there. A face of this feature's
// own wall is bounded by this feature; a face that an earlier feature made, though the merged skin carries
// it, is bounded by that feature, so that at a corner the earlier bend's extremity decides the compute mode.
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"
#include "QRVSmBendingFeatureImpl.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

namespace {

QRVISpecObject_var PartOf(QRVBaseUnknown* feature) {
  const QRVISpecObject_var spec(feature);
  const QRVIPrtContainer_var container(spec ? spec->GetFeatContainer().Get() : nullptr);
  return container ? container->GetPart() : nullptr;
}

// The faces of the side but the face itself; false when the side does not hold the face.
bool OthersOfSide(QRVFace* face, const QRVListPtrQRVCell& side, QRVListPtrQRVCell& others) {
  if (!side.Contains(face)) return false;
  for (QRVCell* cell : side)
    if (cell != face) others.Append(cell);
  return true;
}

}  // namespace

HRESULT QRVSmBendingFeatureImpl::GetBoundFeatureValues(
    QRVFace* supportFace, QRVEdge* supportEdge, QRVBody* supportBody, QRVBody* bodyA, QRVBody* bodyB,
    const QRVISpecObject_var& firstCandidate, const QRVISpecObject_var& secondCandidate,
    const QRVMathVector& cuttingDirection, QRVISpecObject_var& boundFeature,
    QRVISpecObject_var& boundExtremity, QRVISpecObject_var& answeringCandidate,
    QRVListPtrQRVCell& otherBendingFaces, bool& bound) const {
  boundFeature = boundExtremity = answeringCandidate = nullptr;
  otherBendingFaces.RemoveAll();
  bound = false;
  if (!supportFace) return E_FAIL;
  QRVVertex* end = nullptr;
  GetEndVertex(supportEdge, cuttingDirection, end);

  const QRVISpecObject_var part = PartOf(GetImpl());
  QRVISpecObject_var producer;
  GetCellFeature(supportFace, part, firstCandidate, secondCandidate, producer, answeringCandidate);
  const QRVISpecObject_var self = Feature();
  if (!producer || producer == self) {
    // A face of this feature's own wall.
    if (!supportBody || !supportFace->BelongsTo(supportBody)) return E_FAIL;
    boundFeature = self;
    bound = true;
    return GetExtremity(end, supportEdge, supportFace, bodyA, bodyB, QRVListPtrQRVCell(), boundExtremity,
                        nullptr);
  }

  boundFeature = producer;
  const QRVISmBendingFeature_var bending(producer.Get());
  if (!bending || supportFace->IsPlanar()) return S_OK;
  QRVFace* refBendFace = nullptr;
  if (bending->UsesRefBendFace())
    GetRefBendFace(supportFace, answeringCandidate, part, boundFeature, refBendFace);

  bool found = false;
  GetOtherBendingFacesFD(boundFeature, answeringCandidate, supportFace, otherBendingFaces, found);
  if (!found || !end) return S_OK;
  bound = true;
  return bending->GetExtremity(end, supportEdge, supportFace, otherBendingFaces, boundExtremity, refBendFace);
}

HRESULT QRVSmBendingFeatureImpl::GetCellFeature(QRVCell* cell, const QRVISpecObject_var&,
                                                const QRVISpecObject_var& candidate,
                                                QRVISpecObject_var& feature) {
  feature = nullptr;
  const QRVIGeometricalElement_var element(candidate.Get());
  if (!cell || !element) return E_FAIL;
  const QRVIBRepAccess_var access = QRVBRepDecode(cell, element.Get());
  if (access) feature = access->GetMaker();
  return feature ? S_OK : E_FAIL;
}

HRESULT QRVSmBendingFeatureImpl::GetCellFeature(QRVCell* cell, const QRVISpecObject_var& part,
                                                const QRVISpecObject_var& firstCandidate,
                                                const QRVISpecObject_var& secondCandidate,
                                                QRVISpecObject_var& feature,
                                                QRVISpecObject_var& answeringCandidate) {
  answeringCandidate = nullptr;
  if (SUCCEEDED(GetCellFeature(cell, part, firstCandidate, feature))) {
    answeringCandidate = firstCandidate;
    return S_OK;
  }
  if (secondCandidate && secondCandidate != firstCandidate &&
      SUCCEEDED(GetCellFeature(cell, part, secondCandidate, feature))) {
    answeringCandidate = secondCandidate;
    return S_OK;
  }
  return E_FAIL;
}

// The face of the bound feature that the cell comes from. The naming may not know the cell in the bound
// feature: that leaves the face unset, and the extremity is looked up without it.
HRESULT QRVSmBendingFeatureImpl::GetRefBendFace(QRVCell* cell, const QRVISpecObject_var& candidate,
                                                const QRVISpecObject_var&, QRVISpecObject_var& boundFeature,
                                                QRVFace*& refBendFace) {
  refBendFace = nullptr;
  if (!cell || !candidate || !boundFeature) return E_FAIL;
  QRVListPtrQRVCell selecting;
  try {
    QRVSmRetrieveFeatureFaces(boundFeature, candidate).GetAncestorsCell(cell, selecting);
  } catch (const QRVException&) {
    return E_FAIL;
  }
  if (!selecting.IsEmpty()) refBendFace = dynamic_cast<QRVFace*>(selecting[1]);
  return refBendFace ? S_OK : E_FAIL;
}

HRESULT QRVSmBendingFeatureImpl::GetOtherBendingFacesFD(const QRVISpecObject_var& boundFeature,
                                                        const QRVISpecObject_var& candidate, QRVFace* face,
                                                        QRVListPtrQRVCell& otherFaces, bool& found) {
  otherFaces.RemoveAll();
  found = false;
  const QRVISmBendingFeature_var bending(boundFeature.Get());
  if (!bending || !face) return E_FAIL;
  QRVListPtrQRVCell first, second;
  const HRESULT status = bending->GetFeatureBendingFacesFD(candidate, first, second);
  found = OthersOfSide(face, first, otherFaces) || OthersOfSide(face, second, otherFaces);
  return status;
}

HRESULT QRVSmBendingFeatureImpl::GetSupportCells(const QRVSmVertexLyingOnInside* vertex,
                                                 QRVFace*& supportFace, QRVEdge*& supportEdge) {
  supportFace = nullptr;
  supportEdge = nullptr;
  if (!vertex) return E_FAIL;
  if (const auto* onEdge = dynamic_cast<const QRVSmVertexLyingOnInsideEdge*>(vertex)) {
    supportFace = dynamic_cast<QRVFace*>(onEdge->GetBoundingFace());
    supportEdge = dynamic_cast<QRVEdge*>(onEdge->GetSupportEdge());
  } else if (const auto* onVertex = dynamic_cast<const QRVSmVertexLyingOnInsideVertex*>(vertex)) {
    QRVListPtrQRVCell faces, edges;
    onVertex->GetBoundingFaces(faces);
    onVertex->GetSupportEdges(edges);
    if (!faces.IsEmpty() && !edges.IsEmpty()) {
      supportFace = dynamic_cast<QRVFace*>(faces[1]);
      supportEdge = dynamic_cast<QRVEdge*>(edges[1]);
    }
  } else if (const auto* between = dynamic_cast<const QRVSmVertexInterShape*>(vertex)) {
    // The other shape's side only: without a face there, the vertex has no bound side, and its own face
    // must not stand in for one.
    supportFace = dynamic_cast<QRVFace*>(between->GetInterFace());
    supportEdge = between->GetInterEdge();
  }
  return S_OK;
}

// The repair of a fix- or move-radius fold: the flat piece that the disconnect kept beside the refolded
// bend is put back on the surface of the skin it continues, so that the two share one support.
#include <algorithm>
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRevolFace.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {

// The faces among the cells, once each.
QRVListPtrQRVFace FacesOf(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVFace faces;
  for (QRVCell* cell : cells)
    if (auto* face = dynamic_cast<QRVFace*>(cell); face && !faces.Contains(face)) faces.Append(face);
  return faces;
}

// The edges of the body with the same two end points as the edge, in either order.
QRVListPtrQRVCell EdgesWithSameEnds(QRVBody* body, QRVEdge* edge, double resolution) {
  QRVListPtrQRVCell found;
  const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
  for (QRVCell* cell : body->GetAllCells(1)) {
    auto* other = dynamic_cast<QRVEdge*>(cell);
    if (!other) continue;
    const QRVMathPoint c = other->GetPointAt(QRVEdge::Start), d = other->GetPointAt(QRVEdge::End);
    if (((a - c).Norm() <= resolution && (b - d).Norm() <= resolution) ||
        ((a - d).Norm() <= resolution && (b - c).Norm() <= resolution))
      found.Append(other);
  }
  return found;
}

}  // namespace

// The side whose surface the kept piece continues: in the flat view the face beyond the junction of the
// two skins; in the folded view its first face that is not part of a bend.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetCommonSupportFace(QRVBody* sideBody, QRVFace* firstFace,
                                                                    QRVFace*& support) const {
  support = nullptr;
  QRVListPtrQRVCell faces = sideBody->GetAllCells(2);
  if (_mapMode == UnfoldToFoldMode) {
    if (faces.IsEmpty()) return E_FAIL;
    if (_moveSkinBody) {
      QRVTopData data(GetSoftwareConfiguration(), nullptr);
      QRVBody* intersection = nullptr;
      const HRESULT status = CreateIntersection(_fixSkinBody, _moveSkinBody, data, &intersection);
      QRVSmOwnedBody owned(*GetFactory(), intersection);
      if (FAILED(status) || !intersection) return FAILED(status) ? status : E_FAIL;
      const QRVListPtrQRVCell edges = intersection->GetAllCells(1);
      if (edges.IsEmpty()) return E_FAIL;
      auto* junction = dynamic_cast<QRVEdge*>(edges[1]);
      if (!junction) return E_FAIL;
      // The faces of the side that the junction lies on: the intersection links it to its carriers
      // there. Where the two skins only touch it lies on a border edge, and its faces are those that
      // edge bounds; where the side was carried across the other skin, as a fold carries it, it lies
      // inside a face. A junction without carrier falls back on the side's edge of the same ends.
      QRVListPtrQRVFace around;
      const QRVSmBody tool(sideBody, GetSoftwareConfiguration());
      QRVListPtrQRVCell carriers = junction->GetCarriers(sideBody);
      if (carriers.IsEmpty()) carriers = EdgesWithSameEnds(sideBody, junction, 2 * GetResolution());
      for (QRVCell* carrier : carriers) {
        QRVListPtrQRVFace bounding;
        if (carrier->GetDimension() == 2)
          bounding.Append(static_cast<QRVFace*>(carrier));
        else
          tool.GetBoundingFaces(carrier, bounding);
        for (QRVFace* face : bounding)
          if (!around.Contains(face)) around.Append(face);
      }
      if (around.IsEmpty()) return E_FAIL;
      for (QRVFace* face : around) faces.RemoveValue(face);
    } else {
      faces.RemoveValue(firstFace);
    }
    for (QRVCell* face : faces)
      if ((support = dynamic_cast<QRVFace*>(face))) break;
    return support ? S_OK : E_FAIL;
  }
  for (QRVCell* cell : faces) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    QRVSmRevolFace revolution;
    revolution.SetFace(face);
    if (!revolution.IsCylindrical()) {
      support = face;
      break;
    }
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::RestoreOnCommonSupport(QRVBody* assembled, QRVTopData& topData,
                                                                      QRVBody*& result) {
  result = nullptr;
  if (!assembled || !_fixSkinBody || !_bodyToTransform) return E_FAIL;
  if (_foldMode == FixRadiusFoldMode && !_moveSkinBody) {
    result = assembled;
    return S_OK;
  }
  // Nothing was disconnected, so nothing is to repair: the assembled body goes through, as on the other
  // roads that leave it as it is.
  if (_disconnectCells.IsEmpty()) {
    result = assembled;
    return S_OK;
  }
  QRVKBWJournalList* journal = topData.GetJournal();
  QRVFace* firstFace = GetFirstFace(_bodyToTransform);
  if (!journal || !firstFace) return E_FAIL;
  QRVListPtrQRVCell kept;
  for (QRVCell* cell : _disconnectCells) {
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Face, cell, images);
    for (QRVCell* image : images) {
      QRVCell* first = nullptr;
      FindFirstCell(journal, QRVTypeCode::Face, image, first);
      if (first == firstFace && image->BelongsTo(assembled) && !kept.Contains(image)) kept.Append(image);
    }
  }
  QRVBody* sideBody = _foldMode == FixRadiusFoldMode    ? _moveSkinBody
                      : _foldMode == MoveRadiusFoldMode ? _fixSkinBody
                                                        : nullptr;
  if (!sideBody) return E_FAIL;
  QRVFace* support = nullptr;
  const HRESULT found = GetCommonSupportFace(sideBody, firstFace, support);
  if (FAILED(found)) return found;
  if (!support || kept.IsEmpty()) {
    result = assembled;
    return S_OK;
  }
  QRVSurface* surface = support->GetSurface();
  if (!surface) return E_FAIL;
  WidenPlaneOver(surface, kept);

  const QRVListPtrQRVFace faces = FacesOf(kept);
  QRVListPtrQRVSurface surfaces;
  for (int i = 1; i <= faces.Size(); ++i) surfaces.Append(surface);
  QRVListPtrQRVFace changed;
  QRVBody* changedBody = nullptr;
  const HRESULT status = ChangeSurfaces(assembled, journal, faces, surfaces, changed, changedBody);
  if (FAILED(status)) return status;
  // A change of surface that made no body leaves the pieces on two supports: the repair failed.
  if (!changedBody) return E_FAIL;
  SetBodyName(changedBody, "Common Support Body");

  for (QRVListPtrQRVCell* list : {&_intersectKeepCells, &_disconnectCells}) {
    QRVListPtrQRVCell images;
    for (QRVCell* cell : *list) {
      QRVListPtrQRVCell found;
      FindNewCell(journal, QRVTypeCode::Face, cell, found);
      for (QRVCell* image : found)
        if (!images.Contains(image)) images.Append(image);
    }
    *list = images;
  }
  QRVListPtrQRVCell keptImages;
  for (QRVCell* cell : kept) {
    QRVListPtrQRVCell found;
    FindNewCell(journal, QRVTypeCode::Face, cell, found);
    for (QRVCell* image : found)
      if (image->BelongsTo(changedBody) && !keptImages.Contains(image)) keptImages.Append(image);
  }

  // A subdivision that gave the repaired faces now reads as their coming from the support, and the rest
  // of it as a modification of what it divided.
  journal->Tass();
  QRVListPtrQRVKBWJournal subdivisions;
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (item && item->GetType() == QRVKBWJournal::Subdivision && item->GetActiveMode())
      subdivisions.Append(item);
  }
  for (QRVKBWJournal* entry : subdivisions) {
    QRVKBWJournalItem* item = entry->CastToReportItem();
    QRVListPtrQRVGeometry repaired, others;
    for (QRVGeometry* last : item->GetLastObjs())
      (keptImages.Contains(dynamic_cast<QRVCell*>(last)) ? repaired : others).Append(last);
    if (repaired.IsEmpty()) continue;
    const QRVListPtrQRVGeometry firsts = item->GetFirstObjs();
    item->SetActiveMode(0);
    if (!others.IsEmpty()) journal->Report(QRVKBWJournal::Modification, firsts, others);
    journal->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{support}, repaired);
  }
  journal->Tass();
  result = changedBody;
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::DeactivateOrders(QRVKBWJournalList* journal,
                                                                const int& orderType) const {
  if (!journal || !journal->Next()) return E_FAIL;
  HRESULT status = E_FAIL;
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      status = DeactivateOrders(nested, orderType);
      continue;
    }
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    if (item->GetType() == orderType) item->SetActiveMode(0);
    status = S_OK;
  }
  return status;
}

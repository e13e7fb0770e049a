// The develop map of a bend: found on the faces of a body, and made anew with its first surface widened
// over the size of the body to develop, so that every point of it projects within the surface.
#include <cmath>

#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"

QRVIMapDevelop_var QRVSmFoldUnfoldTransformShapeOperator::GetDevelopMapObject(QRVBody* body) const {
  if (!body) return nullptr;
  const QRVIMapFactory_var maps = CreateMapFactory();
  if (!maps) return nullptr;
  for (QRVCell* face : body->GetAllCells(2)) {
    QRVListPtrQRVIMapTransformation found;
    maps->GetMapObjects(face, found, 1);
    QRVIMapDevelop_var develop;
    for (QRVIMapTransformation* map : found) {
      if (!develop && map && map->IsKindOf(QRVMapDevelopType)) develop = map;
      if (map) map->Release();
    }
    if (develop) return develop;
  }
  return nullptr;
}

QRVIMapTransformation_var QRVSmFoldUnfoldTransformShapeOperator::CreateDevelopTransformation(
    QRVBody* body, QRVBody* secondBody) const {
  if (!body || !secondBody) return nullptr;
  const QRVIMapFactory_var maps = CreateMapFactory();
  if (!maps) return nullptr;
  const QRVIMapDevelop_var develop = GetDevelopMapObject(secondBody);
  if (!develop) return nullptr;
  QRVSurLimits limits = develop->GetLimits();
  QRVSurface* surface = ExtendSurfaceU(develop->GetSurface(), limits, GetBodyScale(body));
  QRVIMapTransformation_var made;
  if (FAILED(maps->CreateMapTransformation(surface, limits, develop->GetImageSurface(),
                                           develop->GetImageLimits(), develop->GetTransformation2D(),
                                           develop->GetSign(), made)))
    return nullptr;
  return made;
}

// The faces of the result that belong to the bend: the bend face's images, with the faces that share
// its ruling (a develop map) or lie on a cylinder of its radius about its own axis.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetBendResultFaces(QRVKBWJournalList* journal, QRVBody* result,
                                                                  QRVListPtrQRVCell& bendFaces,
                                                                  QRVListPtrQRVCell& otherFaces) const {
  bendFaces.RemoveAll();
  otherFaces.RemoveAll();
  if (!result || !_transformation) return E_FAIL;
  FindNewCell(journal, QRVTypeCode::Face, _currentBendFace ? _currentBendFace : _bendFace, bendFaces);
  for (int i = bendFaces.Size(); i >= 1; --i)
    if (!bendFaces[i]->BelongsTo(result)) bendFaces.RemovePosition(i);
  if (bendFaces.IsEmpty()) return E_FAIL;
  for (QRVCell* face : result->GetAllCells(2))
    if (!bendFaces.Contains(face)) otherFaces.Append(face);
  auto* first = static_cast<QRVFace*>(bendFaces[1]);

  if (_transformation->IsKindOf(QRVMapDevelopType)) {
    QRVSmFoldUnfoldFace record(first);
    record.SetConfig(GetSoftwareConfiguration());
    QRVListPtrQRVCell ruled;
    record.GetSameRuledDirectionFaces(result, otherFaces, ruled);
    for (QRVCell* face : ruled)
      if (otherFaces.RemoveValue(face)) bendFaces.Append(face);
    return S_OK;
  }
  QRVSurface* canonical = nullptr;
  if (GetCanonicalSurfaceType(first, nullptr, &canonical) != CylinderType) return S_OK;
  auto* cylinder = dynamic_cast<QRVCylinder*>(canonical);
  if (!cylinder) return S_OK;
  const double resolution = GetResolution();
  const QRVMathAxis axis = cylinder->GetAxis();
  const QRVMathPoint origin = axis.GetOrigin();
  const QRVMathVector direction = axis.GetThirdDirection();
  for (int i = otherFaces.Size(); i >= 1; --i) {
    QRVSurface* other = nullptr;
    if (GetCanonicalSurfaceType(otherFaces[i], nullptr, &other) != CylinderType) continue;
    auto* coaxial = dynamic_cast<QRVCylinder*>(other);
    if (!coaxial || std::fabs(coaxial->GetRadius() - cylinder->GetRadius()) >= resolution) continue;
    const QRVMathAxis otherAxis = coaxial->GetAxis();
    if (!IsParallel(otherAxis.GetThirdDirection(), direction)) continue;
    const QRVMathVector gap = origin - otherAxis.GetOrigin();
    if (gap.Norm() > resolution && !IsParallel(gap, direction)) continue;
    bendFaces.Append(otherFaces[i]);
    otherFaces.RemovePosition(i);
  }
  return S_OK;
}

// The develop map of a bend: found on the faces of a body, and made anew with its first surface widened
// over the size of the body to develop, so that every point of it projects within the surface.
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
  if (FAILED(maps->CreateMapTransformation(surface, limits, develop->GetImageSurface(), develop->GetImageLimits(),
                                           develop->GetTransformation2D(), develop->GetSign(), made)))
    return nullptr;
  return made;
}

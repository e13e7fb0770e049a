/*
 * Finds the faces to duplicate in the result body of a reference, starting from the top faces that
 * a feature has there. The base class's GetDomainFacesToDuplicate then widens these to the full
 * list. Reference and feature must both be set, by the constructor or by SetReference, before the
 * faces are asked for.
 */
#include "QRVSmDuplicateTopBottomFaces.h"

#include "QRVIZLPBaseComponent.h"
#include "QRVSmRetrieveFeatureFaces.h"

QRVSmDuplicateTopBottomFaces::QRVSmDuplicateTopBottomFaces(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVSmRootDuplicateFaces(factory, topData) {}

QRVSmDuplicateTopBottomFaces::QRVSmDuplicateTopBottomFaces(QRVGeoFactory* factory, const QRVTopData& topData,
                                                           const QRVISpecObject_var& reference,
                                                           const QRVISpecObject_var& feature)
    : QRVSmRootDuplicateFaces(factory, topData), _reference(reference), _feature(feature) {}

void QRVSmDuplicateTopBottomFaces::SetReference(const QRVISpecObject_var& reference,
                                                const QRVISpecObject_var& feature) {
  _reference = reference;
  _feature = feature;
}

HRESULT QRVSmDuplicateTopBottomFaces::GetFacesToDuplicate(QRVListPtrQRVFace& faces) {
  faces.RemoveAll();
  const QRVIGeometricalElement_var element(_reference.Get());
  // The list is already empty here, so a failure leaves no faces of an earlier call in it.
  if (!element || !_feature) return E_FAIL;
  QRVListPtrQRVFace tops, bottoms;
  QRVSmRetrieveFeatureFaces retrieve(_feature, _reference);
  if (const HRESULT code = retrieve.GetTopBottomFacesInReference(tops, bottoms); FAILED(code)) return code;
  // The inherited body changes only once the retrieval has succeeded.
  _body = element->GetBodyResult();
  return GetDomainFacesToDuplicate(tops, _body, faces);
}

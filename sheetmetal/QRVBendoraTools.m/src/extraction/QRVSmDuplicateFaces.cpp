/*
 * Supplies the base class's duplication with a list of faces chosen by the caller, optionally with
 * one transformation for each face. Faces and transformations are matched by position, so both
 * lists must be in the same order. ReportTransformation finds a face's transformation through its
 * place in the list that GetFacesToDuplicate hands out.
 */
#include "QRVSmDuplicateFaces.h"

QRVSmDuplicateFaces::QRVSmDuplicateFaces(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVSmRootDuplicateFaces(factory, topData) {}

QRVSmDuplicateFaces::QRVSmDuplicateFaces(QRVGeoFactory* factory, const QRVTopData& topData,
                                         const QRVBody_var& body, const QRVListPtrQRVFace& faces)
    : QRVSmRootDuplicateFaces(factory, topData) {
  SetDuplicate(body, faces);
}

QRVSmDuplicateFaces::QRVSmDuplicateFaces(QRVGeoFactory* factory, const QRVTopData& topData,
                                         const QRVBody_var& body, const QRVListPtrQRVFace& faces,
                                         const QRVListPtrQRVIMapTransformation& transformations)
    : QRVSmRootDuplicateFaces(factory, topData) {
  SetDuplicate(body, faces, transformations);
}

void QRVSmDuplicateFaces::SetDuplicate(const QRVBody_var& body, const QRVListPtrQRVFace& faces) {
  _body = body;
  _faces = faces;
}

void QRVSmDuplicateFaces::SetDuplicate(const QRVBody_var& body, const QRVListPtrQRVFace& faces,
                                       const QRVListPtrQRVIMapTransformation& transformations) {
  SetDuplicate(body, faces);
  _transformations = transformations;
}

HRESULT QRVSmDuplicateFaces::GetFacesToDuplicate(QRVListPtrQRVFace& faces) {
  faces = _faces;
  return S_OK;
}

HRESULT QRVSmDuplicateFaces::ReportTransformation(QRVFace* face, QRVFace* duplicate) {
  const int position = _faces.Locate(face);
  // Positions count from 1, and 0 means that the face is not in the list. With three faces and two
  // transformations, the third face has 3 > 2 and goes to the base class.
  if (position == 0 || position > _transformations.Size())
    return QRVSmRootDuplicateFaces::ReportTransformation(face, duplicate);
  QRVIMapTransformation* own = _transformations[position];
  // A null entry within the list is a failure and does not fall back to the base class.
  return own ? own->Attach(duplicate, 0) : E_FAIL;
}

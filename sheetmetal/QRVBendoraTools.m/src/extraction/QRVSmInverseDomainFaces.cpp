/*
 * Plugs a domain-wide face choice and the swapped face type into the base's copy. The base runs
 * the duplication and calls back for both.
 */
#include "QRVSmInverseDomainFaces.h"

#include "QRVSmInverseFaces.h"

QRVSmInverseDomainFaces::QRVSmInverseDomainFaces(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVSmDuplicateFaces(factory, topData) {}

QRVSmInverseDomainFaces::QRVSmInverseDomainFaces(QRVGeoFactory* factory, const QRVTopData& topData,
                                                 const QRVBody_var& body, const QRVListPtrQRVFace& faces)
    : QRVSmDuplicateFaces(factory, topData, body, faces), _givenFaces(faces) {}

HRESULT QRVSmInverseDomainFaces::GetFacesToDuplicate(QRVListPtrQRVFace& faces) {
  // The base keeps the body while this class keeps the given faces, since the search needs both.
  faces.RemoveAll();
  return GetDomainFacesToDuplicate(_givenFaces, _body, faces);
}

HRESULT QRVSmInverseDomainFaces::SetFaceType(QRVFace_var& face, QRVFace_var& duplicate) {
  return QRVSmInverseFaces::SetInverseFaceType(face.Get(), duplicate.Get());
}

// Copies the bottom and top faces of the domains that hold the given faces, turning the sheet over: each
// copy takes the opposite face type.
#pragma once

#include "QRVSmDuplicateFaces.h"

class QRV_EXPORT QRVSmInverseDomainFaces : public QRVSmDuplicateFaces {
 public:
  QRVSmInverseDomainFaces() = default;
  QRVSmInverseDomainFaces(QRVGeoFactory* factory, const QRVTopData& topData);
  QRVSmInverseDomainFaces(QRVGeoFactory* factory, const QRVTopData& topData, const QRVBody_var& body,
                          const QRVListPtrQRVFace& faces);
  ~QRVSmInverseDomainFaces() override = default;

  HRESULT GetFacesToDuplicate(QRVListPtrQRVFace& faces) override;
  // Top for bottom and bottom for top; any other type is left off the copy.
  HRESULT SetFaceType(QRVFace_var& face, QRVFace_var& duplicate) override;

 private:
  QRVListPtrQRVFace _givenFaces;
};

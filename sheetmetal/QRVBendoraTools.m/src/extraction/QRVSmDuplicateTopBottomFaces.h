// Copies every top and bottom face of the shells of a reference's body that hold a feature's top faces,
// with their types, links, unfold data and maps.
#pragma once

#include "QRVISpecObject.h"
#include "QRVSmRootDuplicateFaces.h"

class QRV_EXPORT QRVSmDuplicateTopBottomFaces : public QRVSmRootDuplicateFaces {
 public:
  QRVSmDuplicateTopBottomFaces() = default;
  QRVSmDuplicateTopBottomFaces(QRVGeoFactory* factory, const QRVTopData& topData);
  // The faces are taken in the reference's body; the feature's top faces choose the shells.
  QRVSmDuplicateTopBottomFaces(QRVGeoFactory* factory, const QRVTopData& topData,
                               const QRVISpecObject_var& reference, const QRVISpecObject_var& feature);
  ~QRVSmDuplicateTopBottomFaces() override = default;

  void SetReference(const QRVISpecObject_var& reference, const QRVISpecObject_var& feature);
  HRESULT GetFacesToDuplicate(QRVListPtrQRVFace& faces) override;

 private:
  QRVISpecObject_var _reference;
  QRVISpecObject_var _feature;
};

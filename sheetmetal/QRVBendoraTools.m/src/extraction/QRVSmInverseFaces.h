// Copies a feature's top and bottom faces as the sheet-body tools do against a reference, turning the
// sheet over: each copy takes the opposite face type.
#pragma once

#include "QRVSmDuplicateTopBottomFaces.h"

class QRV_EXPORT QRVSmInverseFaces : public QRVSmDuplicateTopBottomFaces {
 public:
  QRVSmInverseFaces() = default;
  QRVSmInverseFaces(QRVGeoFactory* factory, const QRVTopData& topData);
  // As the base takes them: the reference, in whose body the faces are taken, then the feature.
  QRVSmInverseFaces(QRVGeoFactory* factory, const QRVTopData& topData, const QRVISpecObject_var& reference,
                    const QRVISpecObject_var& feature);
  ~QRVSmInverseFaces() override = default;

  // Top for bottom and bottom for top; any other type is left off the copy.
  HRESULT SetFaceType(QRVFace_var& face, QRVFace_var& duplicate) override;
  // The same rule, for the classes that turn the sheet over.
  static HRESULT SetInverseFaceType(QRVFace* face, QRVFace* duplicate);
};

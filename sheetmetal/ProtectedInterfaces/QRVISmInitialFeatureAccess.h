// The face of a feature's master shape that stays fixed.
#pragma once

#include "QRVFace.h"

class QRV_EXPORT QRVISmInitialFeatureAccess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmInitialFeatureAccess, QRVBaseUnknown)
 public:
  virtual HRESULT GetFixedFaceInShape(QRVFace_var& face) = 0;
};
QRV_HANDLE(QRVISmInitialFeatureAccess);

// The user relief profile: a sketch, aggregated under the corner relief that holds the profile.
#pragma once

#include "QRVISmReliefProfile.h"

class QRV_EXPORT QRVISmReliefProfile_User : public virtual QRVISmReliefProfile {
  QRV_INTERFACE(QRVISmReliefProfile_User, QRVISmReliefProfile)
 public:
  // E_FAIL without sketch.
  virtual HRESULT GetSketch(QRVISpecObject_var& sketch) = 0;
  // The old sketch leaves the corner relief, the new one is aggregated under it.
  virtual HRESULT SetSketch(const QRVISpecObject_var& sketch) = 0;
};
QRV_HANDLE(QRVISmReliefProfile_User);

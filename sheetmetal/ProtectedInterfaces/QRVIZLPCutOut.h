// The profile of a cut-out as the sheet-metal commands see it: shown or hidden with the cut-out, and
// driving the cut-out's direction.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIZLPCutOut : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPCutOut, QRVBaseUnknown)
 public:
  // The previous profile is shown again and the new one hidden; with the flag the direction follows it.
  virtual HRESULT SetProfile(const QRVISpecObject_var& profile, bool updateDirection) = 0;
  virtual HRESULT GetProfile(QRVISpecObject_var& profile) = 0;
  // A sketch profile becomes the direction's element; a planar one gives the direction its normal.
  virtual HRESULT SetDirectionFromProfile(const QRVISpecObject_var& profile) = 0;
};
QRV_HANDLE(QRVIZLPCutOut);

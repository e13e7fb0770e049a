// The profile of a cut-out.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVICutOut : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICutOut, QRVBaseUnknown)
 public:
  // The element whose contour is cut out: a sketch, or a curve or body of another kind; null when unset.
  virtual QRVISpecObject_var GetProfile() = 0;
};
QRV_HANDLE(QRVICutOut);

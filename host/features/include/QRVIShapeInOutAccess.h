// How a shape feature reaches the shape it is applied to.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIShapeInOutAccess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIShapeInOutAccess, QRVBaseUnknown)
 public:
  // The input shape in the feature's creation view: the previous sheet feature's result storage, a
  // geometrical element whose body is the sheet before the feature. Null for a feature that has no
  // sheet before it.
  virtual QRVISpecObject_var GetInputShape() = 0;
};
QRV_HANDLE(QRVIShapeInOutAccess);

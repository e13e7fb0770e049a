// The positioning of a hole.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIZLPHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPHole, QRVBaseUnknown)
 public:
  // The element that positions the hole when it has exactly one (a sketch holding its point); null when
  // it has none or several.
  virtual QRVISpecObject_var GetPositioningPoint() = 0;
};
QRV_HANDLE(QRVIZLPHole);

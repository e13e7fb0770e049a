// Answered by the features whose result is their input moved, copied or mirrored without change of
// shape: the patterns, the mirror and the transformations. A body of several pieces that only such
// features made from one piece can still be nested.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVISmIsometries : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmIsometries, QRVBaseUnknown)
};
QRV_HANDLE(QRVISmIsometries);

// Whether an object is a sheet-metal pattern or mirror whose repeated feature is a flange, a feature
// with bends: 1 or 0.
#pragma once

#include "QRVBaseUnknown.h"

QRV_EXPORT int QRVIsAPatternOrMirrorWithBends(QRVBaseUnknown* object);

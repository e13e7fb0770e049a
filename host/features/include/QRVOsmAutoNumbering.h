// Automatic names of features.
#pragma once

#include "QRVISpecObject.h"

// Gives the feature a new automatic name, unique in the part's container; E_FAIL for a null feature or
// part, or a feature of another container.
QRV_EXPORT HRESULT QRVOsmForceAutoNumbering(QRVBaseUnknown* feature, QRVBaseUnknown* part);

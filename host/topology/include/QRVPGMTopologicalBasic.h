// The same adjacency queries under the name that other callers use.
#pragma once

#include "QRVTopTools.h"

class QRV_EXPORT QRVPGMTopologicalBasic : public QRVTopTools {};

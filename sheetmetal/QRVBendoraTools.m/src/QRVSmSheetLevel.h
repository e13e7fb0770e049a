// The sheet-metal level of a configuration, which gates the algorithms' older behaviours.
#pragma once

#include "QRVSoftwareConfiguration.h"

// -1 without a configuration.
inline short QRVSmSheetLevel(const QRVSoftwareConfiguration* configuration) {
  return QRVZLPSoftwareModification().GetLevel(configuration);
}

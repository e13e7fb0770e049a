// The activation switches of the technological processes. A named sheet-metal switch wins; otherwise the
// environment variable of the same name is read once per process.
#pragma once

#include "QRVTypes.h"

class QRV_EXPORT QRVZLPTechnologicalServices {
 public:
  QRVZLPTechnologicalServices() = default;
  ~QRVZLPTechnologicalServices() = default;

  // "QRVZLP_SOLID_DRQ"
  unsigned char IsDRQImportActivated();
  // "QRVZLPFreeFormTechProcess"
  unsigned char IsExtractFreeFormTechActive();
  // "QRVZLPComputeCCForTechProcess"
  unsigned char IsTechProcessCCActivated();
};

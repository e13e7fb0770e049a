// Switches that a named sheet-metal switch turns on, or else the environment variable of the same name.
// They are read at every call: a change of the environment shows at once.
#pragma once

#include "QRVTypes.h"

class QRV_EXPORT QRVSmReadEnvVar {
 public:
  // On when the variable is defined, whatever its value.
  static unsigned char IsDisableBurringTapFlangedHole();
  // On when the variable's value is a number whose low byte is not 0.
  static unsigned char IsZLPConnectedHopperActive();
  static unsigned char IsZLPFFSUnfoldForAllFlangeActive();
  static unsigned char IsZLPFFSUnfoldForCurvedFlangeActive();
  static unsigned char IsZLPOldExplodeofExtrusionActive();
  static unsigned char IsZLPOrderProcessDisableAutoPreviewActive();
};

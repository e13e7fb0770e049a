// The compatibility warning of parts whose transformation features have no map graph: a process-wide
// flag, raised by the build framework, and the switch that enables it.
#pragma once

#include "QRVTypes.h"

class QRV_EXPORT QRVSmMapGraphWarning {
 public:
  static unsigned char GetWarn();
  static void SetWarn();
  static void UnsetWarn();
  // The switch "JWDD_UNFOLD_COMPATIBILITY", read once per process.
  static unsigned char IsMapGraphWarnActive();
  // Whether the part being edited holds a transformation feature whose map transformation has no map
  // graph.
  static unsigned char IsNecessaryToWarn();
};

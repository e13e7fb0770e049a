// Step 8: merges on request. Mode 0, the default, merges nothing.
#include "QRVTrimRun.h"

void QRVTrimRun::Simplify() {
  if (_settings.simplify == 0) return;
}

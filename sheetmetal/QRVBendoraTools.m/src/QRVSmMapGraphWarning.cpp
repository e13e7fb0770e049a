#include "QRVSmMapGraphWarning.h"

#include "QRVError.h"
#include "QRVSmCachedEnvSwitch.h"

namespace {
unsigned char warned = 0;
QRVSmCachedEnvSwitch compatibility("JWDD_UNFOLD_COMPATIBILITY");
}  // namespace

unsigned char QRVSmMapGraphWarning::GetWarn() { return warned; }
void QRVSmMapGraphWarning::SetWarn() { warned = 1; }
void QRVSmMapGraphWarning::UnsetWarn() { warned = 0; }

unsigned char QRVSmMapGraphWarning::IsMapGraphWarnActive() { return compatibility.IsOn(); }

unsigned char QRVSmMapGraphWarning::IsNecessaryToWarn() {
  QRV_NOT_YET("the part of the current editor and the map graphs of its transformation features");
  return 0;
}

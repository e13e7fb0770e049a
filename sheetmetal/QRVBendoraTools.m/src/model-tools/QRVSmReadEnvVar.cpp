#include "QRVSmReadEnvVar.h"

#include <cstdlib>

#include "QRVEnv.h"

namespace {
bool IsDefined(const char* name) { return SUCCEEDED(QRVGetEnvValue(name)); }

// A named switch that is on wins over any value of the variable.
unsigned char NamedOrDefined(const char* name) { return QRVSheetMetal::IsActive(name) || IsDefined(name); }

// The value counts as one byte, so "256" is off like "0" and a text that is no number.
unsigned char NamedOrNumber(const char* name) {
  if (QRVSheetMetal::IsActive(name)) return 1;
  const char* value = QRVGetEnv(name);
  return value ? static_cast<unsigned char>(std::atoi(value)) : 0;
}
}  // namespace

unsigned char QRVSmReadEnvVar::IsDisableBurringTapFlangedHole() {
  return NamedOrDefined("QRVSmBurringTapFlangedHole_RollBack");
}
unsigned char QRVSmReadEnvVar::IsZLPConnectedHopperActive() { return NamedOrNumber("QRVZLPConnectedHopper"); }
unsigned char QRVSmReadEnvVar::IsZLPFFSUnfoldForAllFlangeActive() {
  return NamedOrNumber("QRVZLPFFSUnfoldForAllFlange");
}
unsigned char QRVSmReadEnvVar::IsZLPFFSUnfoldForCurvedFlangeActive() {
  return NamedOrNumber("QRVZLPFFSUnfoldForCurvedFlange");
}
unsigned char QRVSmReadEnvVar::IsZLPOldExplodeofExtrusionActive() {
  return NamedOrNumber("QRVZLPOldExtrusionExplode");
}
unsigned char QRVSmReadEnvVar::IsZLPOrderProcessDisableAutoPreviewActive() {
  return NamedOrNumber("QRVZLPOrderProcessDisableAutoPreview");
}

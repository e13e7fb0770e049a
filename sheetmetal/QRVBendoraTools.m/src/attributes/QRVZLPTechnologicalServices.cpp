/*
 * Tells whether three optional behaviours are switched on. Each has a name that is asked first as
 * an active switch and then through a cached environment switch; either one is enough.
 */
#include "QRVZLPTechnologicalServices.h"

#include "QRVEnv.h"
#include "QRVSmCachedEnvSwitch.h"

namespace {

// The named switch is asked at every call, before the cache.
unsigned char IsOn(const char* name, QRVSmCachedEnvSwitch& cache) {
  // The cache is not asked when the first test succeeds; the answer is 0 or 1.
  return QRVSheetMetal::IsActive(name) || cache.IsOn();
}

constexpr char drqImport[] = "QRVZLP_SOLID_DRQ";
constexpr char freeFormTech[] = "QRVZLPFreeFormTechProcess";
constexpr char techProcessCC[] = "QRVZLPComputeCCForTechProcess";
QRVSmCachedEnvSwitch drqImportCache(drqImport);
QRVSmCachedEnvSwitch freeFormTechCache(freeFormTech);
QRVSmCachedEnvSwitch techProcessCCCache(techProcessCC);

}  // namespace

unsigned char QRVZLPTechnologicalServices::IsDRQImportActivated() { return IsOn(drqImport, drqImportCache); }

unsigned char QRVZLPTechnologicalServices::IsExtractFreeFormTechActive() {
  return IsOn(freeFormTech, freeFormTechCache);
}

unsigned char QRVZLPTechnologicalServices::IsTechProcessCCActivated() {
  return IsOn(techProcessCC, techProcessCCCache);
}

/*
 * Picks the software configuration that a feature is computed with, and reads its level or stores
 * it through a short-lived wrapper. GetConfiguration fails when the feature yields none, while
 * GetClosedConfigIfPossible falls back to a new one and returns S_OK on both paths.
 */
#include "QRVBendoraTools.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {
// From this level on, a feature's stored configuration keeps the algorithms it was built with; below
// it, the feature is rebuilt with the newest ones.
constexpr short ClosedConfigurationLevel = 176;
constexpr int ReplayMode = 1;
}  // namespace

HRESULT QRVBendoraTools::GetConfiguration(const QRVISpecObject_var& spec,
                                          QRVSoftwareConfiguration_var& configuration, int& status) {
  configuration = QRVZLPSoftwareConfiguration(spec.Get(), nullptr).GetConfiguration(&status);
  return configuration ? S_OK : E_FAIL;
}

HRESULT QRVBendoraTools::GetClosedConfigIfPossible(const QRVISpecObject_var& spec, const int& mode,
                                                   QRVSoftwareConfiguration_var& configuration) {
  configuration = nullptr;
  if (spec) {
    const QRVZLPSoftwareConfiguration stored(spec.Get(), nullptr);
    // In replay mode a stored level of 176 takes the stored configuration. Level 175, another mode
    // or an empty stored handle leaves the result null, and the next step makes a new one.
    if (mode == ReplayMode && stored.GetLevel() >= ClosedConfigurationLevel)
      configuration = stored.GetConfiguration();
  }
  if (!configuration) configuration = QRVMake<QRVSoftwareConfiguration>();
  return S_OK;
}

short QRVBendoraTools::GetLevel(const QRVSoftwareConfiguration* configuration) {
  return QRVZLPSoftwareConfiguration(const_cast<QRVSoftwareConfiguration*>(configuration)).GetLevel();
}

HRESULT QRVBendoraTools::StoreConfiguration(const QRVISpecObject_var& spec, QRVSoftwareConfiguration*,
                                            const unsigned char&) {
  QRVZLPSoftwareConfiguration(spec.Get(), nullptr).StoreConfiguration();
  return S_OK;
}

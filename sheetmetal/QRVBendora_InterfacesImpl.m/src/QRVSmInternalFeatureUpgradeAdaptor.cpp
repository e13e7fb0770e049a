#include "QRVSmInternalFeatureUpgradeAdaptor.h"

#include "QRVIAlgorithmConfiguration.h"
#include "QRVSoftwareConfiguration.h"

namespace {
constexpr int fullUpgrade = 2;
}  // namespace

HRESULT QRVSmInternalFeatureUpgradeAdaptor::Upgrade(int contextKind) {
  if (contextKind != fullUpgrade) {
    UpgradeAtOpen(contextKind);
    return S_OK;
  }
  const QRVISpecObject_var feature(GetImpl());
  if (!feature) return S_OK;
  UpgradeAlgorithmConfiguration(feature.Get());
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration);
  if (configuration) {
    const QRVZLPSoftwareModification sheetMetal;
    if (sheetMetal.GetLevel(configuration.Get()) < 1) configuration->AddInside(sheetMetal);
    UpgradeFeatureSpecificConfig(configuration.Get());
    QRVMfAlgoConfigServices::StoreConfiguration(feature.Get(), configuration.Get());
  }
  feature->SetUpToDate(0);
  return S_OK;
}

void QRVSmInternalFeatureUpgradeAdaptor::UpgradeAtOpen(int) {}

void QRVSmInternalFeatureUpgradeAdaptor::UpgradeFeatureSpecificConfig(QRVSoftwareConfiguration*) {}

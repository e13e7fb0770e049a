/*
 * Runs the upgrade of an internal feature and leaves two hooks to derived classes. A full upgrade
 * renews the configuration, completes it, stores it and marks the feature for update, in that
 * order.
 */
#include "QRVSmInternalFeatureUpgradeAdaptor.h"

#include "QRVIAlgorithmConfiguration.h"
#include "QRVSoftwareConfiguration.h"

namespace {
constexpr int fullUpgrade = 2;
}  // namespace

HRESULT QRVSmInternalFeatureUpgradeAdaptor::Upgrade(const QRVUpgradeContext* context) {
  if (!context) return S_OK;
  // Starts at 0, so a kind that is not filled in takes the UpgradeAtOpen path.
  int kind = 0;
  context->GetUpgradeKind(kind);
  if (kind != fullUpgrade) {
    UpgradeAtOpen(context);
    return S_OK;
  }
  const QRVISpecObject_var feature(GetImpl());
  if (!feature) return S_OK;
  UpgradeAlgorithmConfiguration(feature.Get());
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration);
  if (configuration) {
    const QRVZLPSoftwareModification sheetMetal;
    // The modification is added only when its level is below 1, so a configuration that already
    // has it is not given it twice.
    if (sheetMetal.GetLevel(configuration.Get()) < 1) configuration->AddInside(sheetMetal);
    // The hook runs before the store, so what a derived class changes in the configuration is
    // saved with it.
    UpgradeFeatureSpecificConfig(configuration.Get());
    QRVMfAlgoConfigServices::StoreConfiguration(feature.Get(), configuration.Get());
  }
  feature->SetUpToDate(0);
  return S_OK;
}

void QRVSmInternalFeatureUpgradeAdaptor::UpgradeAtOpen(const QRVUpgradeContext*) {}

void QRVSmInternalFeatureUpgradeAdaptor::UpgradeFeatureSpecificConfig(QRVSoftwareConfiguration*) {}

/*
 * Brings a feature's stored algorithm configuration up to at least the sheet-metal level and
 * refreshes what depends on it. Upgrade takes the long path only for kind 2; each other kind goes
 * to UpgradeAtOpen. On the long path the stored configuration is changed and written back before
 * the cached one is renewed, and the feature is then marked as not up to date. The hooks do
 * nothing here, and the answer is S_OK on every path.
 */
#include "QRVSmUpgradeAdaptor.h"

#include "QRVIAlgorithmConfiguration.h"
#include "QRVIContainer.h"
#include "QRVIVisualization.h"
#include "QRVIZLPSoftConfiguration.h"

namespace {

constexpr int fullUpgrade = 2;
// The sheet-metal modification that a configuration must hold at least.
constexpr short sheetMetalLevel = 1;

void RaiseToSheetMetalLevel(QRVSoftwareConfiguration& configuration) {
  const QRVZLPSoftwareModification sheetMetal;
  // Raises only: a configuration already at level 1 or above is left alone.
  if (sheetMetal.GetLevel(&configuration) < sheetMetalLevel) configuration.AddInside(sheetMetal);
}

void ReattachDimensions(const QRVISpecObject_var& feature) {
  const QRVIDimProvider_var provider(feature->GetFeatContainer());
  const QRVIDimVisualization_var dimensions(feature);
  if (provider && dimensions) dimensions->SetDimProvider(provider);
}

void NotifyConstraintsRemoved(const QRVISpecObject_var& feature) {
  const QRVIModelEvents_var events(feature);
  if (!events) return;
  QRVBaseUnknown_var notification;
  notification.Adopt(new QRVMuiRemoveConstraint(feature->GetImpl()));
  events->Dispatch(notification);
}

}  // namespace

HRESULT QRVSmUpgradeAdaptor::Upgrade(const QRVUpgradeContext* context) {
  if (!context) return S_OK;
  // A kind that GetUpgradeKind does not fill in stays 0, which leads to UpgradeAtOpen.
  int kind = 0;
  context->GetUpgradeKind(kind);
  if (kind != fullUpgrade) {
    UpgradeAtOpen(context);
    return S_OK;
  }
  const QRVISpecObject_var feature(GetImpl());
  if (!feature) return S_OK;
  PreUpgradeProcess(context);
  UpgradeAlgorithmConfiguration(feature.Get());

  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(feature.Get(), configuration);
  if (configuration) {
    // The level is raised first, so the feature's own hook works on a configuration that already
    // holds it, and both changes are stored together.
    RaiseToSheetMetalLevel(*configuration);
    UpgradeFeatureSpecificConfig(configuration);
    QRVMfAlgoConfigServices::StoreConfiguration(feature.Get(), configuration.Get());
  }
  // The configuration that a sheet feature keeps in hand is read again from the stored one.
  if (const QRVIZLPSoftConfiguration_var cached = feature) cached->RenewConfiguration();

  feature->SetUpToDate(0);
  UpgradeInternalFeatures(context);
  ReattachDimensions(feature);
  NotifyConstraintsRemoved(feature);
  return S_OK;
}

void QRVSmUpgradeAdaptor::UpgradeAtOpen(const QRVUpgradeContext*) {}
void QRVSmUpgradeAdaptor::UpgradeInternalFeatures(const QRVUpgradeContext*) {}
void QRVSmUpgradeAdaptor::UpgradeFeatureSpecificConfig(QRVSoftwareConfiguration_var&) {}
void QRVSmUpgradeAdaptor::PreUpgradeProcess(const QRVUpgradeContext*) {}

// Base of the upgrade of sheet-metal features stored at an older level. The full upgrade (kind 2)
// renews the feature's configuration, makes sure it holds the sheet-metal level, puts the feature out of
// date, re-attaches its dimensions and tells that its constraints are gone; any other kind only runs
// UpgradeAtOpen. Derived upgrades add their own steps through the four hooks, empty here.
#pragma once

#include "QRVBehaviours.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmUpgradeAdaptor : public QRVMmUpgradeAdapter {
  QRV_CLASS(QRVSmUpgradeAdaptor, QRVMmUpgradeAdapter)
 public:
  // Reports nothing: a step whose interface is missing is skipped.
  HRESULT Upgrade(const QRVUpgradeContext* context) override;

 protected:
  virtual void UpgradeAtOpen(const QRVUpgradeContext* context);
  virtual void UpgradeInternalFeatures(const QRVUpgradeContext* context);
  virtual void UpgradeFeatureSpecificConfig(QRVSoftwareConfiguration_var& configuration);
  virtual void PreUpgradeProcess(const QRVUpgradeContext* context);
};

// Base of the upgrade of internal sheet-metal features when a document is brought to the current
// algorithms: the full upgrade renews the configuration, makes sure it holds the sheet-metal level and
// puts the feature out of date; any other upgrade is left to UpgradeAtOpen.
#pragma once

#include "QRVBehaviours.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmInternalFeatureUpgradeAdaptor : public QRVMmUpgradeAdapter {
  QRV_CLASS(QRVSmInternalFeatureUpgradeAdaptor, QRVMmUpgradeAdapter)
 public:
  HRESULT Upgrade(const QRVUpgradeContext* context) override;

 protected:
  // Hooks for derived classes; empty here.
  virtual void UpgradeAtOpen(const QRVUpgradeContext* context);
  virtual void UpgradeFeatureSpecificConfig(QRVSoftwareConfiguration* configuration);
};

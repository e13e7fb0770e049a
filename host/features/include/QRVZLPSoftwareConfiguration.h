// The sheet-metal view of a software configuration: on a feature, the feature's one configuration
// object, made on first need, so that its levels are the newest even before it is first stored; or on
// a configuration given by the caller. Without a configuration every level is -1.
#pragma once

#include "QRVISpecObject.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVZLPSoftwareConfiguration {
 public:
  QRVZLPSoftwareConfiguration(QRVBaseUnknown* feature, void* unused);
  explicit QRVZLPSoftwareConfiguration(QRVSoftwareConfiguration* configuration);

  // The configuration, held for the caller; `justMade` is 1 until the feature's configuration has been
  // stored, and 0 for a configuration given directly.
  QRVSoftwareConfiguration_var GetConfiguration(int* justMade = nullptr) const;
  // The sheet-metal level.
  short GetLevel() const;
  // The level of a release, which is the sheet-metal level.
  short GetLevelFrom(const QRVZLPSoftwareModification& release) const;
  // Keeps the configuration on the feature; fails without a feature.
  HRESULT StoreConfiguration();

 private:
  QRVBaseUnknown_var _feature;
  QRVSoftwareConfiguration_var _configuration;
};

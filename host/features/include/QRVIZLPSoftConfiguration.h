// The software configuration that a sheet feature keeps, as its configuration extension gives it.
#pragma once

#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVIZLPSoftConfiguration : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPSoftConfiguration, QRVBaseUnknown)
 public:
  // With a reference for the caller, null when there is none; `justMade` is 1 until it is stored.
  virtual QRVSoftwareConfiguration* GetConfiguration(int& justMade) = 0;
  // Keeps the configuration on the feature; the flag is not read.
  virtual HRESULT StoreConfiguration(const int& flag) = 0;
  // Forgets the configuration in hand, so that the one stored on the feature is read again.
  virtual HRESULT RenewConfiguration() = 0;
};
QRV_HANDLE(QRVIZLPSoftConfiguration);

// The software configuration of a sheet feature: one object per feature, made fresh on first need,
// and a flag that says whether it has been stored. Until it is stored it counts as just made, so the
// first build adds its own modifications.
#pragma once

#include "QRVISpecObject.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVIAlgorithmConfiguration : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIAlgorithmConfiguration, QRVBaseUnknown)
 public:
  // Makes the object without storing it; called at creation.
  virtual HRESULT CreateConfigurationData() = 0;
  // The object with a reference for the caller, or null if it was never made; `justMade` is 1 until
  // the object has been stored.
  virtual QRVSoftwareConfiguration_var GetConfiguration(int* justMade = nullptr) = 0;
  // Both make the given object the stored one.
  virtual HRESULT StoreConfiguration(QRVSoftwareConfiguration* configuration) = 0;
  virtual HRESULT ForceNewConfiguration(QRVSoftwareConfiguration* configuration) = 0;
};
QRV_HANDLE(QRVIAlgorithmConfiguration);

class QRV_EXPORT QRVMfAlgoConfigServices {
 public:
  static HRESULT CreateConfigurationData(QRVBaseUnknown* feature);
  static HRESULT GetConfiguration(QRVBaseUnknown* feature, QRVSoftwareConfiguration_var& configuration,
                                  int* justMade = nullptr);
  static HRESULT StoreConfiguration(QRVBaseUnknown* feature, QRVSoftwareConfiguration* configuration);
  static HRESULT ForceNewConfiguration(QRVBaseUnknown* feature, QRVSoftwareConfiguration* configuration);
};

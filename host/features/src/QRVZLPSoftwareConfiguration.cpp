#include "QRVZLPSoftwareConfiguration.h"

#include "QRVIAlgorithmConfiguration.h"

QRVZLPSoftwareConfiguration::QRVZLPSoftwareConfiguration(QRVBaseUnknown* feature, void* /*unused*/)
    : _feature(feature) {
  if (QRVMfAlgoConfigServices::CreateConfigurationData(feature) >= 0)
    QRVMfAlgoConfigServices::GetConfiguration(feature, _configuration);
}

QRVZLPSoftwareConfiguration::QRVZLPSoftwareConfiguration(QRVSoftwareConfiguration* configuration)
    : _configuration(configuration) {}

QRVSoftwareConfiguration_var QRVZLPSoftwareConfiguration::GetConfiguration(int* justMade) const {
  if (justMade) {
    *justMade = 0;
    if (_feature) {
      QRVSoftwareConfiguration_var current;
      QRVMfAlgoConfigServices::GetConfiguration(_feature, current, justMade);
    }
  }
  return _configuration;
}

short QRVZLPSoftwareConfiguration::GetLevel() const {
  return QRVZLPSoftwareModification().GetLevel(_configuration.Get());
}

short QRVZLPSoftwareConfiguration::GetLevelFrom(const QRVZLPSoftwareModification& release) const {
  return release.GetLevel(_configuration.Get());
}

HRESULT QRVZLPSoftwareConfiguration::StoreConfiguration() {
  if (!_feature) return E_FAIL;
  return QRVMfAlgoConfigServices::StoreConfiguration(_feature, _configuration);
}

// A sheet feature's software configuration and whether it was stored.
#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"

namespace {

// A configuration that was only created still counts as just made; _stored turns true only through
// StoreConfiguration, which ForceNewConfiguration also uses.
class QRVAlgorithmConfigurationImpl : public virtual QRVIAlgorithmConfiguration {
  QRV_CLASS(QRVAlgorithmConfigurationImpl, QRVBaseUnknown)
 public:
  HRESULT CreateConfigurationData() override {
    // Repeated calls keep the configuration already held, so a stored one is never replaced by an
    // empty one here.
    if (!_configuration) _configuration = QRVMake<QRVSoftwareConfiguration>();
    return S_OK;
  }
  QRVSoftwareConfiguration_var GetConfiguration(int* justMade) override {
    // The flag follows _stored and not the pointer: before anything is created or stored, the
    // caller gets a null configuration with justMade at 1.
    if (justMade) *justMade = _stored ? 0 : 1;
    return _configuration;
  }
  HRESULT StoreConfiguration(QRVSoftwareConfiguration* configuration) override {
    // A null argument keeps the current configuration and marks it stored. Create followed by a
    // store of null thus succeeds, and GetConfiguration then gives justMade 0; with nothing held,
    // the store fails and _stored stays false.
    if (configuration) _configuration = configuration;
    _stored = _configuration != nullptr;
    return _configuration ? S_OK : E_FAIL;
  }
  HRESULT ForceNewConfiguration(QRVSoftwareConfiguration* configuration) override {
    return StoreConfiguration(configuration);
  }

 private:
  QRVSoftwareConfiguration_var _configuration;
  bool _stored = false;
};

// The mapping feature and the relief profiles, which have builds of their own outside the chain of sheet
// features, keep a configuration of their own, as sheet features do.
QRV_BOA(QRVIAlgorithmConfiguration, QRVAlgorithmConfigurationImpl, "ZLP_NewRoot", "QRVZLPMapping",
        "QRVSm_ReliefProfile");

}  // namespace

HRESULT QRVMfAlgoConfigServices::CreateConfigurationData(QRVBaseUnknown* feature) {
  QRVIAlgorithmConfiguration_var configuration(feature);
  return configuration ? configuration->CreateConfigurationData() : E_FAIL;
}

HRESULT QRVMfAlgoConfigServices::GetConfiguration(QRVBaseUnknown* feature,
                                                  QRVSoftwareConfiguration_var& result, int* justMade) {
  QRVIAlgorithmConfiguration_var configuration(feature);
  // When the feature does not answer the interface, result is cleared and justMade is left
  // untouched, so read justMade only after S_OK.
  result = configuration ? configuration->GetConfiguration(justMade) : nullptr;
  return result ? S_OK : E_FAIL;
}

HRESULT QRVMfAlgoConfigServices::StoreConfiguration(QRVBaseUnknown* feature,
                                                    QRVSoftwareConfiguration* given) {
  QRVIAlgorithmConfiguration_var configuration(feature);
  return configuration ? configuration->StoreConfiguration(given) : E_FAIL;
}

HRESULT QRVMfAlgoConfigServices::ForceNewConfiguration(QRVBaseUnknown* feature,
                                                       QRVSoftwareConfiguration* given) {
  QRVIAlgorithmConfiguration_var configuration(feature);
  return configuration ? configuration->ForceNewConfiguration(given) : E_FAIL;
}

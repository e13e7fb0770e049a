// The software configuration of the sheet-metal root and of the features built as a whole, kept as the
// feature gives it.
#include <optional>

#include "QRVDictionary.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVZLPSoftwareConfiguration.h"

class QRVEZLPSoftConfiguration : public virtual QRVIZLPSoftConfiguration {
  QRV_CLASS(QRVEZLPSoftConfiguration, QRVBaseUnknown)
 public:
  QRVSoftwareConfiguration* GetConfiguration(int& justMade) override {
    QRVSoftwareConfiguration_var configuration = Cached().GetConfiguration(&justMade);
    return configuration.Detach();
  }
  HRESULT StoreConfiguration(const int&) override { return Cached().StoreConfiguration(); }
  HRESULT RenewConfiguration() override {
    _cached.reset();
    Cached();
    return S_OK;
  }

 private:
  // Made on first need, once the extension knows its feature.
  QRVZLPSoftwareConfiguration& Cached() {
    if (!_cached) _cached.emplace(GetImpl(), nullptr);
    return *_cached;
  }
  std::optional<QRVZLPSoftwareConfiguration> _cached;
};

QRV_BOA(QRVIZLPSoftConfiguration, QRVEZLPSoftConfiguration, "ZLP_NewRoot", "QRVZLP_RectPattern",
        "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate",
        "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact",
        "QRVSmThread");

// The software configuration of the sheet-metal root and of the features built as a whole, kept as the
// feature gives it.
#include <optional>

#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVZLPSoftwareConfiguration.h"

class QRVEZLPSoftConfiguration : public virtual QRVIZLPSoftConfiguration {
  QRV_CLASS(QRVEZLPSoftConfiguration, QRVBaseUnknown)
 public:
  QRVSoftwareConfiguration* GetConfiguration(int& justMade) override {
    QRVSoftwareConfiguration_var configuration = Cached();
    justMade = 0;
    QRVSoftwareConfiguration_var current;
    QRVMfAlgoConfigServices::GetConfiguration(GetImpl(), current, &justMade);
    return configuration.Detach();
  }
  HRESULT StoreConfiguration(const int&) override {
    return QRVMfAlgoConfigServices::StoreConfiguration(GetImpl(), Cached().Get());
  }
  HRESULT RenewConfiguration() override {
    _cached.reset();
    Cached();
    return S_OK;
  }

 private:
  // Made on first need, once the extension knows its feature. The cache keeps the configuration
  // only: a handle on the feature would hold the object this extension belongs to, which then could
  // never be freed.
  const QRVSoftwareConfiguration_var& Cached() {
    if (!_cached) _cached = QRVZLPSoftwareConfiguration(GetImpl(), nullptr).GetConfiguration();
    return *_cached;
  }
  std::optional<QRVSoftwareConfiguration_var> _cached;
};

QRV_BOA(QRVIZLPSoftConfiguration, QRVEZLPSoftConfiguration, "ZLP_NewRoot", "QRVZLP_RectPattern",
        "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate",
        "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact",
        "QRVSmThread");

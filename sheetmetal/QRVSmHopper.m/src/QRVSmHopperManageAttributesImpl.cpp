// Keeps a hopper's thickness and bend table tied to the part's sheet-metal parameters. The hopper has no
// radius, and its K factor is its own "ZLP_KFacteur", managed by its K-factor behaviour.
#include "QRVDictionary.h"
#include "QRVISmHopper.h"
#include "QRVSmManageAttributesAdaptor.h"

class QRVSmHopperManageAttributesImpl : public QRVSmManageAttributesAdaptor {
  QRV_CLASS(QRVSmHopperManageAttributesImpl, QRVSmManageAttributesAdaptor)
 public:
  // The thickness first: while it cannot be linked again the bend table is left as it is.
  HRESULT UpdateAttributes() override {
    QRVSmManageAttributesAdaptor::UpdateAttributes();
    if (const HRESULT thickness = UpdateThicknessAttribute(); FAILED(thickness)) return thickness;
    return UpdateDesignTableAttribute();
  }

  HRESULT GetThicknessAttrKey(QRVISpecAttrKey_var& key) override {
    key = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    key = access->GetAttrKey(HopperKeys::Thickness);
    return key ? S_OK : E_FAIL;
  }
};
QRV_BOA(QRVISmManageAttributes, QRVSmHopperManageAttributesImpl, "QRVSmHopper");

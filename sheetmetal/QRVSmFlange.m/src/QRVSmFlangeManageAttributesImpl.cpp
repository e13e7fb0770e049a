// Keeps the swept flange's K factor and bend radius tied to the part's sheet-metal parameters. The
// flange holds no thickness of its own.
#include "QRVDictionary.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSmManageAttributesAdaptor.h"

class QRVSmFlangeManageAttributesImpl : public QRVSmManageAttributesAdaptor {
  QRV_CLASS(QRVSmFlangeManageAttributesImpl, QRVSmManageAttributesAdaptor)
 public:
  // The K factor first; a failure there is the answer.
  HRESULT UpdateAttributes() override {
    QRVSmManageAttributesAdaptor::UpdateAttributes();
    const HRESULT kFactor = UpdatekFactorAttribute();
    if (FAILED(kFactor)) return kFactor;
    return UpdateDefaultRadiusAttribute();
  }
  // The flange's bend radius, "PredefinedFlange_Radius", and its K factor, "ZLP_KFacteur"; E_FAIL without
  // attribute access. A swept flange has no thickness of its own: the base's answer, E_FAIL.
  HRESULT GetRadiusKey(QRVISpecAttrKey_var& key) {
    return KeyOf(QRVKeySetQRVSmNewCatalogueStartUps::GetKeyPredefinedFlangePredefinedFlange_Radius, key);
  }
  HRESULT GetKFactorKey(QRVISpecAttrKey_var& key) {
    return KeyOf(QRVKeySetQRVSmNewCatalogueStartUps::GetKeyZLP_NewRootZLP_KFacteur, key);
  }
  HRESULT GetThicknessKey(QRVISpecAttrKey_var& key) {
    return QRVSmManageAttributesAdaptor::GetThicknessAttrKey(key);
  }

  HRESULT GetThicknessAttrKey(QRVISpecAttrKey_var& key) override { return GetThicknessKey(key); }
  HRESULT GetRadiusAttrKey(QRVISpecAttrKey_var& key) override { return GetRadiusKey(key); }
  HRESULT GetKFactorAttrKey(QRVISpecAttrKey_var& key) override { return GetKFactorKey(key); }

 private:
  HRESULT KeyOf(QRVISpecAttrKey_var (*getter)(QRVISpecAttrAccess*), QRVISpecAttrKey_var& key) {
    key = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    key = getter(access.Get());
    return S_OK;
  }
};

QRV_BOA(QRVISmManageAttributes, QRVSmFlangeManageAttributesImpl, "QRVSm_Flange");

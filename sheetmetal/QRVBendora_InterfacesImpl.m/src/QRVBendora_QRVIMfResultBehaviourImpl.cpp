// How the results of sheet features, of their view extensions and of the storages behave for generic
// naming: a topological storage holds its result itself.
#include "QRVDictionary.h"
#include "QRVIMfResultBehaviour.h"
#include "QRVIZLP_FeatForTopoStorage.h"

class QRVBendora_QRVIMfResultBehaviourImpl : public QRVMfResultBehaviourAdapter {
  QRV_CLASS(QRVBendora_QRVIMfResultBehaviourImpl, QRVMfResultBehaviourAdapter)
 public:
  HRESULT IsResultStoredOnFeature(int& stored) override {
    stored = 0;
    const QRVIZLP_FeatForTopoStorage_var storage(GetImpl());
    QRVBody_var body;
    if (storage && SUCCEEDED(storage->GetBody(body)) && body) stored = 1;
    return S_OK;
  }
  HRESULT IsExtendedLabelNeeded(unsigned char& needed) override {
    needed = 0;
    return S_OK;
  }
  HRESULT GetNamingFeature(QRVISpecObject_var&) override { return E_FAIL; }
};

QRV_BOA(QRVIMfResultBehaviour, QRVBendora_QRVIMfResultBehaviourImpl, "ZLP_NewRoot", "ZLP_BaseExtensionFD",
        "ZLP_BaseExtensionFP", "QRVZLP_FeatForTopoStorage", "QRVSm_ReliefProfile_User");

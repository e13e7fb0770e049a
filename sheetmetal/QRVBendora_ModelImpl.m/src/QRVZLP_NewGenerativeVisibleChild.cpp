// The specification tree shows the children of the generative tool that are not sheet-metal features.
#include "QRVDictionary.h"
#include "QRVISpecVisibleChild.h"
#include "QRVIZLPBaseComponent.h"

class QRVZLP_NewGenerativeVisibleChild : public virtual QRVISpecVisibleChild {
  QRV_CLASS(QRVZLP_NewGenerativeVisibleChild, QRVBaseUnknown)
 public:
  HRESULT IsVisibleChild(QRVBaseUnknown*, QRVBaseUnknown* child, int& visible) override {
    if (!child) return E_FAIL;
    visible = QRVIZLPBaseComponent_var(child) ? 0 : 1;
    return S_OK;
  }
};

QRV_BOA(QRVISpecVisibleChild, QRVZLP_NewGenerativeVisibleChild, "ZLP_NewGenTool");

// The initialisation of the sheet-metal user container, which raises the map-graph compatibility
// warning while that warning is enabled.
#include "QRVDictionary.h"
#include "QRVIMfResultBehaviour.h"
#include "QRVSmMapGraphWarning.h"

class QRVBendora_QRVIZLPContainerInitImpl : public virtual QRVIZLPContainerInit {
  QRV_CLASS(QRVBendora_QRVIZLPContainerInitImpl, QRVBaseUnknown)
 public:
  HRESULT InitContainer() override {
    if (QRVSmMapGraphWarning::IsMapGraphWarnActive()) QRVSmMapGraphWarning::SetWarn();
    return S_OK;
  }
};

QRV_BOA(QRVIZLPContainerInit, QRVBendora_QRVIZLPContainerInitImpl, "QRVSm_Nom_User_Container");

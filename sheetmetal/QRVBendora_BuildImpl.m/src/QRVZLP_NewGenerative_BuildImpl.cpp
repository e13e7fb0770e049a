// The update of a generative feature itself only lets go of the relays whose feature is gone; what it
// generates is updated through its tool.
#include "QRVDictionary.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmFailure.h"

class QRVZLP_NewGenerative_BuildImpl : public virtual QRVIBuild {
  QRV_CLASS(QRVZLP_NewGenerative_BuildImpl, QRVBaseUnknown)
 public:
  static QRVBaseUnknown* CreateItself() { return new QRVZLP_NewGenerative_BuildImpl; }

  HRESULT Build() override {
    const QRVIZLP_NewGenerative_var generative(GetImpl());
    if (!generative) return S_OK;
    try {
      generative->RemoveUselessRelays();
    } catch (const QRVException& failure) {
      QRVMfErrUpdate_var update;
      update.Adopt(new QRVMfErrUpdate);
      update->SetDiagnostic(1, failure.Error()->GetMessageText(1));
      QRVSmSayWhy(*update, QRVISpecObject_var(GetImpl()));
      update->Throw(QRV_HERE);
    }
    return S_OK;
  }
};

QRV_BOA(QRVIBuild, QRVZLP_NewGenerative_BuildImpl, "ZLP_NewGenerative");

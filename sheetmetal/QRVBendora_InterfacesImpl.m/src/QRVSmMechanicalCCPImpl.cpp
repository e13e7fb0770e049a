// The copy-and-paste answers of sheet-metal features in general: a cut-out or a hole may be copied only
// when its profile, or its one positioning element, is a sketch.
#include "QRVDictionary.h"
#include "QRVICutOut.h"
#include "QRVIZLPHole.h"
#include "QRVSmMechanicalCCPAdapter.h"

class QRVSmMechanicalCCPImpl : public QRVSmMechanicalCCPAdapter {
  QRV_CLASS(QRVSmMechanicalCCPImpl, QRVSmMechanicalCCPAdapter)
 public:
  int CanBeCopied() override {
    const QRVISpecObject_var self(GetImpl());
    if (!self) return 1;
    QRVISpecObject_var profile;
    if (self->IsSubTypeOf("QRVSmCutOut")) {
      if (const QRVICutOut_var cutOut(self.Get()); cutOut) cutOut->GetProfile(profile);
    } else if (self->IsSubTypeOf("QRVSmHole")) {
      if (const QRVIZLPHole_var hole(self.Get()); hole) hole->GetPoint(profile);
    }
    return profile ? CheckProfileValidity(profile) : 1;
  }
};

QRV_BOA(QRVIMechanicalCCP, QRVSmMechanicalCCPImpl, "ZLP_NewRoot");

// A curved flange as consumers read it: its K factor and orientation, those of the revolution process it
// is.
#include "QRVDictionary.h"
#include "QRVIStmCurvedFlange.h"
#include "QRVStmTechnologicalBend.h"

class QRVEStmCurvedFlange : public virtual QRVIStmCurvedFlange {
  QRV_CLASS(QRVEStmCurvedFlange, QRVBaseUnknown)
 public:
  HRESULT GetKFactor(double& kFactor) override {
    const QRVStmTechnologicalRevol* revol = Revol();
    if (!revol) return E_FAIL;
    kFactor = revol->GetKFactor();
    return S_OK;
  }
  HRESULT GetOrientation(short& orientation) override {
    const QRVStmTechnologicalRevol* revol = Revol();
    if (!revol) return E_FAIL;
    orientation = revol->GetOrientation();
    return S_OK;
  }

 private:
  const QRVStmTechnologicalRevol* Revol() const {
    return dynamic_cast<const QRVStmTechnologicalRevol*>(GetImpl());
  }
};

QRV_BOA(QRVIStmCurvedFlange, QRVEStmCurvedFlange, "QRVStmTechnologicalCurvedFlange");

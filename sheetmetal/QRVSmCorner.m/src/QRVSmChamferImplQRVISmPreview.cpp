// The preview of a corner chamfer: the chamfer of all its edges in the view asked for.
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVISmPreview.h"
#include "QRVIZLPBaseComponent.h"

class QRVSmChamferImplQRVISmPreview : public virtual QRVISmPreview {
  QRV_CLASS(QRVSmChamferImplQRVISmPreview, QRVBaseUnknown)
 public:
  HRESULT BuildPreview(const QRVZLPVueDefinitions&, QRVBody_var& body) override {
    body = nullptr;
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    return QRV_NOT_YET("the chamfer shape builder");
  }
};
QRV_BOA(QRVISmPreview, QRVSmChamferImplQRVISmPreview, "QRVSmChamfer");

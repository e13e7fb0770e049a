// The preview of a corner chamfer: the chamfer of all its edges in the view asked for.
#include "QRVDictionary.h"
#include "QRVISmPreview.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmChamfer.h"
#include "QRVSmCornerChamferPreview.h"

class QRVSmChamferImplQRVISmPreview : public virtual QRVISmPreview {
  QRV_CLASS(QRVSmChamferImplQRVISmPreview, QRVBaseUnknown)
 public:
  HRESULT BuildPreview(const QRVZLPVueDefinitions& view, QRVBody_var& body) override {
    body = nullptr;
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    return QRVSmRunCornerChamferPreview(std::make_unique<QRVSmChamfer>(component.Get(), view), body);
  }
};
QRV_BOA(QRVISmPreview, QRVSmChamferImplQRVISmPreview, "QRVSmChamfer");

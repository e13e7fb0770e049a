// The preview of a rounded corner: the arcs of all its edges in the view asked for.
#include "QRVDictionary.h"
#include "QRVISmPreview.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmCorner.h"
#include "QRVSmCornerChamferPreview.h"

class QRVSmCornerImplQRVISmPreview : public virtual QRVISmPreview {
  QRV_CLASS(QRVSmCornerImplQRVISmPreview, QRVBaseUnknown)
 public:
  HRESULT BuildPreview(const QRVZLPVueDefinitions& view, QRVBody_var& body) override {
    body = nullptr;
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    return QRVSmRunCornerChamferPreview(std::make_unique<QRVSmCorner>(component.Get(), view), body);
  }
};
QRV_BOA(QRVISmPreview, QRVSmCornerImplQRVISmPreview, "QRVSmCorner");

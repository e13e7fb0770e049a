// The preview of a rounded corner: the arcs of all its edges in the view asked for.
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVISmPreview.h"
#include "QRVIZLPBaseComponent.h"

class QRVSmCornerImplQRVISmPreview : public virtual QRVISmPreview {
  QRV_CLASS(QRVSmCornerImplQRVISmPreview, QRVBaseUnknown)
 public:
  HRESULT BuildPreview(const QRVZLPVueDefinitions&, QRVBody_var& body) override {
    body = nullptr;
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!component) return E_FAIL;
    return QRV_NOT_YET("the rounded-corner shape builder");
  }
};
QRV_BOA(QRVISmPreview, QRVSmCornerImplQRVISmPreview, "QRVSmCorner");

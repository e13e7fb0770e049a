// The input shape of the drilled hole, read from the input storage of its creation view.
#include "QRVDictionary.h"
#include "QRVIShapeInOutAccess.h"
#include "QRVSpecObjectImpl.h"

namespace {

class QRVShapeInOutAccessImpl : public virtual QRVIShapeInOutAccess {
  QRV_CLASS(QRVShapeInOutAccessImpl, QRVBaseUnknown)
 public:
  QRVISpecObject_var GetInputShape() override {
    QRVSpecObjectImpl* feature = QRVSpecOf(this);
    QRVSpecObjectImpl* extension =
        feature ? QRVExtensionIn(feature, feature->CreationView().c_str()) : nullptr;
    return QRVISpecObject_var(QRVStoragesOf(extension).input);
  }
};

}  // namespace

QRV_BOA(QRVIShapeInOutAccess, QRVShapeInOutAccessImpl, "QRVSm_Hole3D");

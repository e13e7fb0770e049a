// The free-form surface's interface: the hopper's implementation, which works on the attributes of the
// feature it extends, with the read of the K factor beside it. It answers the hopper interface too, so
// that every caller of a hopper reaches a free-form surface the same way.
#include "QRVDictionary.h"
#include "QRVISmFreeFormSurface.h"
#include "QRVISmManageKFactor.h"
#include "QRVSmHopperImpl.h"

class QRVSmFreeFormSurfaceImpl : public QRVSmHopperImpl, public virtual QRVISmFreeFormSurface {
  QRV_CLASS(QRVSmFreeFormSurfaceImpl, QRVSmHopperImpl)
 public:
  int GetSurfacicHopperType() override { return QRVSmHopperImpl::GetSurfacicHopperType(); }
  HRESULT SetSurfacicHopperType(int type) override { return QRVSmHopperImpl::SetSurfacicHopperType(type); }
  HRESULT GetKFactor(double& kFactor) override {
    const QRVISmManageKFactor_var manager(Feature().Get());
    return manager ? manager->GetKFactor(kFactor) : E_FAIL;
  }
};
QRV_TIE(QRVISmFreeFormSurface, QRVSmFreeFormSurfaceImpl, "QRVSmFreeFormSurface");
QRV_BOA(QRVISmHopper, QRVSmFreeFormSurfaceImpl, "QRVSmFreeFormSurface");

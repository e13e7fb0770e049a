// The face of a hopper's folded shape that stays fixed: for a hopper between two profiles the face at the
// first opening point along the starting edge; for a surface hopper the one face on its reference wire.
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVISmHopper.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmInitialFeatureAccessAdapter.h"

namespace {
// Read into an output preset to a class no hopper has, so that a read that writes nothing is refused.
constexpr int NoClassRead = 100;
}  // namespace

class QRVESmHopperInitialFeatureAccess : public QRVSmInitialFeatureAccessAdapter {
  QRV_CLASS(QRVESmHopperInitialFeatureAccess, QRVSmInitialFeatureAccessAdapter)
 public:
  HRESULT GetFixedFaceInShape(QRVFace_var& face) override {
    face = nullptr;
    QRVISmHopper_var hopper(GetImpl());
    if (!hopper) return E_FAIL;
    QRVISpecObject_var shape;
    if (FAILED(GetMasterShape(shape)) || !shape) return E_FAIL;
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(shape, body);
    if (!body) return E_FAIL;

    int hopperClass = NoClassRead;
    if (FAILED(hopper->GetHopperClass(hopperClass))) return E_FAIL;
    if (hopperClass == HopperValues::SurfaceClass)
      return QRV_NOT_YET("the surface hopper's unfold data on its folded shape");
    if (hopperClass != HopperValues::CanonicalClass) return E_FAIL;
    QRVFace* fixed = nullptr;
    if (FAILED(QRVSmHopperCanonicServices::FindFixedFDShapeFace(hopper, fixed)) || !fixed) return E_FAIL;
    face = fixed;
    return S_OK;
  }
};
QRV_BOA(QRVISmInitialFeatureAccess, QRVESmHopperInitialFeatureAccess, "QRVSmHopper");

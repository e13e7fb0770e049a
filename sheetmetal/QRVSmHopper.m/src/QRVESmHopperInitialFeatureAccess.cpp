// The face of a hopper's folded shape that stays fixed: for a hopper between two profiles the face at the
// first opening point along the starting edge; for a surface hopper the one face on its reference wire.
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVISmHopper.h"
#include "QRVSmBody.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmInitialFeatureAccessAdapter.h"
#include "QRVZLPSurfacicHopperUnfoldDataAttribute.h"

namespace {
// Read into an output preset to a class no hopper has, so that a read that writes nothing is refused.
constexpr int NoClassRead = 100;

// A surface hopper stays fixed on the face of its folded shape along the first edge of its reference
// wire, as its unfold data name it; an edge between two faces names none of them.
HRESULT SurfaceFixedFace(QRVBody* body, QRVFace_var& face) {
  auto* data = dynamic_cast<QRVZLPSurfacicHopperUnfoldDataAttribute*>(
      body->GetAttribute(QRVZLPSurfacicHopperUnfoldDataAttribute::GetId()));
  if (!data) return E_FAIL;
  const QRVListPtrQRVEdge& reference = data->GetReferenceWireEdges();
  if (reference.IsEmpty() || !reference[1]) return E_FAIL;
  QRVListPtrQRVFace faces;
  if (FAILED(QRVSmBody(body, nullptr).GetBoundingFaces(reference[1], faces)) || faces.Size() != 1)
    return E_FAIL;
  face = faces[1];
  return S_OK;
}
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
    if (hopperClass == HopperValues::SurfaceClass) return SurfaceFixedFace(body.Get(), face);
    if (hopperClass != HopperValues::CanonicalClass) return E_FAIL;
    QRVFace* fixed = nullptr;
    if (FAILED(QRVSmHopperCanonicServices::FindFixedFDShapeFace(hopper, fixed)) || !fixed) return E_FAIL;
    face = fixed;
    return S_OK;
  }
};
QRV_BOA(QRVISmInitialFeatureAccess, QRVESmHopperInitialFeatureAccess, "QRVSmHopper");

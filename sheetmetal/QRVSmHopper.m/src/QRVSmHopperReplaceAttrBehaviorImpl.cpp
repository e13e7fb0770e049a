// What may replace each input of a hopper: a sketch for a profile, any feature for an opening point, a
// surface result for the surface, an edge, curve or wire for the edge inputs, a point for the invariant
// point. Each alternative is one interface.
#include "QRVCurve.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVPoint.h"
#include "QRVSelections.h"
#include "QRVSurface.h"
#include "QRVZLPReplace.h"

namespace {

using Kinds = std::initializer_list<QRVZLPReplaceAttrBehavior::InterfaceOf>;

const Kinds ProfileKinds = {&QRVISketch::ClassId};
const Kinds PointKinds = {&QRVISpecObject::ClassId};
const Kinds SurfaceKinds = {&QRVSurface::ClassId, &QRVIMfFsur::ClassId, &QRVIMfBiDimResult::ClassId};
const Kinds EdgeKinds = {&QRVISketch::ClassId,  &QRVIMfMonoDimResult::ClassId,
                         &QRVIMfRedge::ClassId, &QRVIBorderREdge::ClassId,
                         &QRVEdge::ClassId,     &QRVCurve::ClassId,
                         &QRVWire::ClassId};
const Kinds InvariantPointKinds = {&QRVIMfZeroDimResult::ClassId, &QRVIMfBorderFvertex::ClassId,
                                   &QRVPoint::ClassId, &QRVIMfPoint::ClassId};

struct RoleKinds {
  const char* role;
  const Kinds* kinds;
};
const RoleKinds Requested[] = {{HopperKeys::FirstProfile, &ProfileKinds},
                               {HopperKeys::SecondProfile, &ProfileKinds},
                               {HopperKeys::FirstPoint, &PointKinds},
                               {HopperKeys::SecondPoint, &PointKinds},
                               {HopperKeys::Surface, &SurfaceKinds},
                               {HopperKeys::ReferenceEdge, &EdgeKinds},
                               {HopperKeys::TearWires, &EdgeKinds},
                               {HopperKeys::FixedEdges, &EdgeKinds},
                               {HopperKeys::InvariantPoint, &InvariantPointKinds}};

const Kinds* KindsOf(const QRVUnicodeString* attribute) {
  if (!attribute) return nullptr;
  for (const RoleKinds& entry : Requested)
    if (*attribute == entry.role) return entry.kinds;
  return nullptr;
}

}  // namespace

class QRVSmHopperReplaceAttrBehaviorImpl : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVSmHopperReplaceAttrBehaviorImpl, QRVZLPReplaceAttrBehavior)
 public:
  // The caller always gets a new list, empty for an attribute that requests nothing.
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    if (!behaviours) return E_FAIL;
    *behaviours = new QRVListPtrQRVListPV;
    const Kinds* kinds = KindsOf(attribute);
    if (!kinds) return QRVZLPReplaceAttrBehavior::GetRequestedBehavior(attribute, behaviours);
    Offer(**behaviours, *kinds);
    return S_OK;
  }
};
QRV_BOA(QRVIAttrBehavior, QRVSmHopperReplaceAttrBehaviorImpl, "QRVSmHopper");

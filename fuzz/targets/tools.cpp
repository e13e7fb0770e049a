// Replay records of the sheet-metal tools that the replay target does not make on its plate: the cutting
// wires and cutting faces of each kind, the wires' healers and their analysis, the merge, the boolean, the
// trim by shapes, each recorded as its loader starts it, and the change of surface made on the plate.
#include "FuzzRecords.h"
#include "QRVSmAnalyzeWireOpRes.h"
#include "QRVSmBooleanOperator.h"
#include "QRVSmChangeSurfaceOperator.h"
#include "QRVSmCreateWire.h"
#include "QRVSmCuttingFaceChangeExtremityTgt.h"
#include "QRVSmCuttingFaceClosed.h"
#include "QRVSmCuttingFaceClosedWithWire.h"
#include "QRVSmCuttingFaceFlatJoint.h"
#include "QRVSmCuttingFaceFlatJointWithWire.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmCuttingWireBoundSupport.h"
#include "QRVSmCuttingWireKinds.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmHealerCuttingWireOperator.h"
#include "QRVSmHealerWireOperator.h"
#include "QRVSmMerge.h"
#include "QRVSmTrimByShapesOperator.h"

namespace {
struct Tools : FuzzRecorded {
  template <class Operator>
  void Empty(const char* id) {
    Add(id, new Operator(Factory(), topData));
  }

  Tools() {
    QRVGeoFactory* factory = Factory();
    Empty<QRVSmCreateWireIntersectionClosed>("QRVSmCreateWireIntersectionClosed");
    Empty<QRVSmCreateWireIntersectionFlatJoint>("QRVSmCreateWireIntersectionFlatJoint");
    Empty<QRVSmCuttingFaceClosed>("QRVSmCuttingFaceClosed");
    Empty<QRVSmCuttingFaceFlatJoint>("QRVSmCuttingFaceFlatJoint");
    Empty<QRVSmCuttingFaceOnShape>("QRVSmCuttingFaceOnShape");
    Empty<QRVSmCuttingFaceChangeExtremityTgt>("QRVSmCuttingFaceTangent");
    Empty<QRVSmCuttingFaceClosedWithWire>("QRVSmCuttingFaceClosedWire");
    Empty<QRVSmCuttingFaceFlatJointWithWire>("QRVSmCuttingFaceFlatJointWire");
    Empty<QRVSmCuttingWireBoundSupport>("QRVSmCuttingWireBound");
    Empty<QRVSmInternalCuttingWireOperator>("QRVSmCuttingWireOperator");
    Empty<QRVSmCuttingWireClosed>("QRVSmCuttingWireClosed");
    Empty<QRVSmCuttingWireFlatJoint>("QRVSmCuttingWireFlatJoint");
    Empty<QRVSmCuttingWireLine>("QRVSmCuttingWireLine");
    Empty<QRVSmCuttingWireLinear>("QRVSmCuttingWireLinear");
    Empty<QRVSmCuttingWireMin>("QRVSmCuttingWireMin");
    Empty<QRVSmCuttingWireMinRoundRelief>("QRVSmCuttingWireMinRoundRelief");
    Empty<QRVSmCuttingWireMinSquareRelief>("QRVSmCuttingWireMinSquareRelief");
    Empty<QRVSmCuttingWireMinSupport>("QRVSmCuttingWireMinSupport");
    Empty<QRVSmCuttingWireTangent>("QRVSmCuttingWireTangent");
    Empty<QRVSmHealerCuttingWireOperator>("QRVSmHealerCuttingWireOperator");
    Empty<QRVSmHealerWireOperator>("QRVSmHealerWireOperator");
    Empty<QRVSmHealerWireFollowingEdgesOperator>("QRVSmHealerWireFollowingEdgesOperator");
    Empty<QRVSmAnalyzeWireOpRes>("QRVSmAnalyzeWireOpRes");
    Empty<QRVSmTrimByShapesOperator>("QRVSmTrimByShapesOperator");
    Add("QRVSmMerge", new QRVSmMerge(factory, &topData));
    Add("QRVSmBooleanOperator", new QRVSmBooleanOperator(factory, &topData));
    Add("QRVSmChangeSurfaceOperator", new QRVSmChangeSurfaceOperator(factory, topData, sheet.plate));
  }
};
}  // namespace

QRV_FUZZ_REPLAY_TARGET(Tools)

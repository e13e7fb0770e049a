// The stamping that a stamp implies: one stamp process with the faces the stamp forms in both views, its
// orientation towards the sheet, its stamping direction, the dimensions of its punch and its identifier
// in the part's standard; and, for a threaded extruded hole, the thread process of its bore.
#include <cmath>

#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVISmPunches.h"
#include "QRVIStmStamping.h"
#include "QRVIStmThreading.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPBoundingBox.h"
#include "QRVMsgCatalog.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVStmTechnologicalHole.h"
#include "QRVStmTechnologicalStamp.h"

namespace {

// Fetches the shape feature when shape is true and the result feature otherwise. The pointer that
// the component hands out is adopted by the returned handle, so callers must not release it. A
// failed call or a null pointer gives an empty handle, which FacesIn tests.
QRVISpecObject_var ViewFeature(const QRVIZLPBaseComponent_var& component, const char* view, bool shape) {
  void* out = nullptr;
  QRVISpecObject_var feature;
  const HRESULT rc = shape ? component->GetShape(QRVISpecObject::ClassId(), &out, view)
                           : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  if (SUCCEEDED(rc) && out) feature.Adopt(static_cast<QRVISpecObject*>(out));
  return feature;
}

struct StampFaces {
  QRVListPtrQRVFace tops, bottoms, others;
};

// The stamp's faces in the view's result; with `all`, those that are neither top nor bottom too.
StampFaces FacesIn(const QRVIZLPBaseComponent_var& component, const char* view, bool all) {
  StampFaces faces;
  const QRVISpecObject_var shape = ViewFeature(component, view, true);
  const QRVISpecObject_var output = ViewFeature(component, view, false);
  // Both features are needed to tell the stamp's own faces, so a view that lacks either one yields
  // three empty lists and the stamp process simply gets no cells there.
  if (!shape || !output) return faces;
  QRVSmRetrieveFeatureFaces retrieve(shape, output);
  if (all)
    retrieve.GetAllFacesInReference(faces.tops, faces.bottoms, faces.others);
  else
    retrieve.GetTopBottomFacesInReference(faces.tops, faces.bottoms);
  return faces;
}

// A dimension and its two tolerances, as a parameter holds them; zeros without a parameter.
void Triple(const QRVICkeParm_var& parameter, double& value, double& first, double& second) {
  value = first = second = 0;
  if (!parameter) return;
  const QRVIParmAsStored_var stored(parameter.Get());
  // A parameter that can give its value as stored is read that way, and Value() serves only those
  // that cannot. The tolerances below stay 0 when the parameter carries none.
  value = stored ? stored->ValueStored() : parameter->Value();
  if (const QRVIParmTolerance_var tolerance(parameter.Get()); tolerance) {
    first = tolerance->GetUpperTolerance();
    second = tolerance->GetLowerTolerance();
  }
}

// Each field starts at 0 and DimensionsOf fills only those its punch kind has. CreateTechProcess
// then writes all of them to the process, so a dimension that the kind lacks is recorded as 0, not
// left unset.
struct Dimensions {
  double angle = 0, fillet = 0, radius1 = 0, radius2 = 0, louver1 = 0, louver2 = 0, bridgeLength = 0,
         bridgeWidth = 0, diameter = 0;
};

// The dimensions that the punch of the kind gives; r is the stamp's fillet value.
Dimensions DimensionsOf(const QRVISmPunch_var& punch, int kind, double r) {
  Dimensions d;
  // The fillet value lands in one of two fields. Kinds with a punch radius (point, surface, curve,
  // stiffening rib, bridge, louver) put r in radius1 and the punch radius in radius2; both
  // extruded holes, beads and user punches put it in fillet, a bead using the two radii for its
  // end and section. A dowel ignores r. Each case also asks the punch for the matching interface,
  // so a kind that disagrees with the object leaves zeros.
  switch (kind) {
    case QRVSmPunchExtrudedHole:
      if (const QRVISmExtrudedHolePunch_var p(punch.Get()); p) {
        p->GetAngle(d.angle);
        d.fillet = r;
        p->GetDiameter(d.diameter);
      }
      break;
    case QRVSmPunchBead:
      if (const QRVISmBeadPunch_var p(punch.Get()); p) {
        d.fillet = r;
        p->GetEndRadius(d.radius1);
        p->GetSectionRadius(d.radius2);
      }
      break;
    case QRVSmPunchPoint:
      if (const QRVISmPointPunch_var p(punch.Get()); p) {
        p->GetAngle(d.angle);
        d.radius1 = r;
        p->GetPunchRadius(d.radius2);
        p->GetDiameter(d.diameter);
      }
      break;
    case QRVSmPunchExtendedExtrudedHole:
      if (const QRVISmExtendedExtrudedHolePunch_var p(punch.Get()); p) {
        p->GetAngle(d.angle);
        d.fillet = r;
      }
      break;
    case QRVSmPunchSurface:
      if (const QRVISmSurfacePunch_var p(punch.Get()); p) {
        p->GetAngle(d.angle);
        d.radius1 = r;
        p->GetPunchRadius(d.radius2);
      }
      break;
    case QRVSmPunchCurve:
      if (const QRVISmCurvePunch_var p(punch.Get()); p) {
        p->GetAngle(d.angle);
        d.radius1 = r;
        p->GetPunchRadius(d.radius2);
      }
      break;
    case QRVSmPunchStiffeningRib:
      if (const QRVISmStiffeningRibPunch_var p(punch.Get()); p) {
        p->GetAngle(d.angle);
        d.radius1 = r;
        p->GetPunchRadius(d.radius2);
      }
      break;
    case QRVSmPunchBridge:
      if (const QRVISmBridgePunch_var p(punch.Get()); p) {
        p->GetAngle(d.angle);
        d.radius1 = r;
        p->GetPunchRadius(d.radius2);
        p->GetLength(d.bridgeLength);
        p->GetWidth(d.bridgeWidth);
      }
      break;
    case QRVSmPunchLouver:
      if (const QRVISmLouverPunch_var p(punch.Get()); p) {
        d.radius1 = r;
        p->GetPunchRadius(d.radius2);
        // The louver's angles are recorded from the sheet, the punch's from its normal.
        double first = 0, second = 0;
        p->GetFirstAngle(first);
        p->GetSecondAngle(second);
        // A punch angle of 30 is recorded as 60. An angle that stays at its initial 0 comes out as
        // 90, not as 0.
        d.louver1 = 90 - first;
        d.louver2 = 90 - second;
      }
      break;
    case QRVSmPunchDowel:
      if (const QRVISmDowelPunch_var p(punch.Get()); p) p->GetDiameter(d.diameter);
      break;
    default:
      if (const QRVISmUserPunch_var p(punch.Get()); p) d.fillet = r;
      break;
  }
  return d;
}

// The identifier of the stamp in the current standard of its manager, selecting the text of "no
// standard" when none is current; empty when any step finds nothing.
QRVUnicodeString IdentifierOf(const QRVISpecObject_var& feature) {
  const QRVISmStandardManager_var manager(feature.Get());
  if (!manager) return {};
  QRVISmStandard_var standard = manager->GetCurrentStandard();
  if (!standard) {
    // Selecting changes the manager's current standard, so asking for the identifier can leave the
    // manager with a selection it did not have before. The current standard is read again
    // afterwards, since only that tells whether the selection took effect.
    manager->SelectStandard(QRVMsgCatalog::BuildMessage("QRVSmStamp", "NoStandard"));
    standard = manager->GetCurrentStandard();
  }
  if (!standard) return {};
  const QRVISmStandardEntry_var entry = standard->GetEntry();
  QRVUnicodeString identifier;
  if (entry) entry->GetIdentifier(identifier);
  return identifier;
}

// The thread of a threaded extruded hole, on the faces of its bore.
void AppendThread(const QRVISpecObject_var& feature, const QRVISmPunch_var& punch,
                  const QRVISmExtrudedHolePunch_var& hole, const QRVListPtrQRVFace& foldedFaces,
                  const QRVListPtrQRVFace& flatFaces, QRVListPtrQRVIStmTechnologicalProcess& processes) {
  // These texts stand when the hole says it is threaded but gives no thread object. Key and
  // display are passed on as they are here in both cases; description, side and type are read from
  // the thread when there is one.
  QRVUnicodeString description("None"), key("None"), display("No"), side("Left"), type("No Standard");
  double diameter[3] = {}, depth[3] = {}, pitch[3] = {}, support[3] = {};
  QRVMathPoint point, dualPoint;
  QRVMathDirection direction(1, 0, 0), dualDirection(1, 0, 0);
  const QRVISmThreadInternalFeature_var thread(hole->GetThread().Get());
  if (thread) {
    thread->GetDescription(description);
    int handedness = 0;
    thread->GetSide(handedness);
    // Handedness 0 means a right-hand thread and any other value a left-hand one.
    side = handedness == 0 ? QRVUnicodeString("Right") : QRVUnicodeString("Left");
    thread->GetTypeText(type);
    Triple(thread->GetDiameterParameter(), diameter[0], diameter[1], diameter[2]);
    Triple(thread->GetDepthParameter(), depth[0], depth[1], depth[2]);
    Triple(thread->GetPitchParameter(), pitch[0], pitch[1], pitch[2]);
    Triple(hole->GetSupportDiameterParameter(), support[0], support[1], support[2]);
    QRVMathVector given(1, 0, 0);
    // A zero vector has no direction, so the axis keeps X when the punch gives one or the call
    // fails. The dual axis is computed from this folded axis and therefore has to follow it.
    if (SUCCEEDED(punch->GetPointAndDirection(point, given)) && given.SquareNorm() > 0)
      direction = QRVMathDirection(given);
    QRVSmHole3DUtilities::ComputeAxisInDualView(feature, point, direction, dualPoint, dualDirection);
  }
  QRVHandle<QRVStmTechnologicalThread> process = QRVMake<QRVStmTechnologicalThread>(feature);
  process->SetThreadDescription(description);
  process->SetKeyOfThread(key);
  process->SetDisplayInDrafting(display);
  process->SetThreadSide(side);
  process->SetThreadType(type);
  process->SetThreadDiameter(diameter[0], diameter[1], diameter[2]);
  process->SetSuppportDiameter(support[0], support[1], support[2]);
  process->SetThreadDepth(depth[0], depth[1], depth[2]);
  process->SetThreadPitch(pitch[0], pitch[1], pitch[2]);
  for (QRVFace* face : foldedFaces) process->SetCell(QRVFoldedView, face);
  for (QRVFace* face : flatFaces) process->SetCell(QRVFlatView, face);
  process->SetAxisInCreationContext(QRVFoldedView, point, direction);
  process->SetAxisInCreationContext(QRVFlatView, dualPoint, dualDirection);
  if (const QRVIStmTechnologicalProcess_var handed(process.Get()); handed) processes.Append(handed);
}

}  // namespace

class QRVESmStampTechFactory : public QRVEStmTechnologicalFactory {
  QRV_CLASS(QRVESmStampTechFactory, QRVEStmTechnologicalFactory)
 public:
  HRESULT ValidForRequiredTechProcess(const QRVInterfaceId& kind, bool& valid) override {
    // Threading is accepted too, because a threaded extruded hole yields a thread process beside
    // its stamp. The answer lies in valid alone: the call returns S_OK for a refused kind as well.
    valid = kind == QRVIStmStamping::ClassId() || kind == QRVIStmThreading::ClassId() ||
            kind == QRVIStmTechnologicalProcess::ClassId();
    return S_OK;
  }
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }

  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISpecObject_var feature(GetImpl());
    const QRVIZLPBaseComponent_var component(GetImpl());
    const QRVISmStamp_var stamp(GetImpl());
    // The feature, component and stamp handles are interfaces of this same object and may be
    // empty, so the stamp, its punch and the component are tested before they are used.
    const QRVISmPunch_var punch = stamp ? stamp->GetPunch() : nullptr;
    const int kind = punch ? punch->GetType() : 0;

    // The folded faces: all of them for the punches whose own faces are neither top nor bottom.
    const QRVISmUserPunch_var user(punch.Get());
    const bool all = user ? (kind == QRVSmPunchUserAllFaces || kind == QRVSmPunchUserAllFacesToo)
                          : static_cast<bool>(QRVISmDowelPunch_var(punch.Get()));
    StampFaces folded, flat;
    if (component) {
      folded = FacesIn(component, QRVFoldedView, all);
      // The flat view is always read in full: its faces that are neither top nor bottom are left
      // off the stamp but serve as the bore of a thread.
      flat = FacesIn(component, QRVFlatView, true);
    }

    // The side of the sheet the punch stands on, and the faces of that side.
    QRVFace* reference = punch ? punch->GetReferenceFace() : nullptr;
    QRVSmFaceType side = QRVSmTopFace;
    // A failed call may have written side, so it is set back to the top. Without a reference face
    // the side is the top as well, but sideFaces stays empty.
    if (reference && FAILED(QRVSmExtractTools::GetFaceType(reference, side))) side = QRVSmTopFace;
    QRVListPtrQRVFace sideFaces;
    if (reference)
      for (QRVFace* face : side == QRVSmBottomFace ? folded.bottoms : folded.tops)
        if (face) sideFaces.Append(face);

    QRVHandle<QRVStmTechnologicalStamp> process;
    process.Adopt(new (std::nothrow) QRVStmTechnologicalStamp(feature));
    if (!process) return S_OK;
    for (const QRVListPtrQRVFace* faces : {&folded.tops, &folded.bottoms, &folded.others})
      for (QRVFace* face : *faces) process->SetCell(QRVFoldedView, face);
    for (const QRVListPtrQRVFace* faces : {&flat.tops, &flat.bottoms})
      for (QRVFace* face : *faces) process->SetCell(QRVFlatView, face);
    QRVListPtrQRVFace flatOthers;
    for (QRVFace* face : flat.others)
      if (face) flatOthers.Append(face);

    // Orientation: against the sheet's normal when the punch presses the bottom along its direction, or
    // the top against it.
    int sign = 1;
    if (punch) punch->GetDirectionSign(sign);
    const bool bottom = side == QRVSmBottomFace;
    // Bottom with sign 1 and top with sign -1 give -1; bottom with -1 and top with 1 give 1.
    // Without a punch the starting values, top and 1, therefore give 1.
    const short orientation = (bottom && sign == 1) || (!bottom && sign == -1) ? -1 : 1;
    process->SetOrientation(orientation);

    QRVMathPoint point;
    QRVMathVector direction(1, 0, 0);
    if (punch) punch->GetPointAndDirection(point, direction);
    direction = static_cast<double>(sign) * direction;
    const double square = direction.SquareNorm();
    // With direction (0, 0, 2) and sign -1 the product is (0, 0, -2), its square norm 4 and the
    // result (0, 0, -1). A zero vector, which cannot be scaled to length 1, is replaced by X.
    if (square != 1.0) direction = square == 0 ? QRVMathVector(1, 0, 0) : direction / std::sqrt(square);
    process->SetStampingDirection(QRVMathDirection(direction));

    bool filleted = false;
    double r = 0;
    if (stamp) stamp->GetFilletFlag(filleted);
    if (filleted && stamp) stamp->GetFilletRadius(r);
    if (!filleted) r = 0;
    // Both an unfilleted stamp and a fillet of radius 0 leave r at 0, and this flag is what tells
    // them apart: it is true only for the fillet of radius 0.
    process->SetNullRadius(filleted && r == 0);
    double height = 0;
    if (punch) punch->GetHeight(height);

    const Dimensions d = DimensionsOf(punch, kind, r);
    process->SetHeight(height);
    process->SetAngle(d.angle);
    process->SetFilletRadius(d.fillet);
    process->SetRadius1(d.radius1);
    process->SetRadius2(d.radius2);
    process->SetLouverAngle1(d.louver1);
    process->SetLouverAngle2(d.louver2);
    process->SetBridgeLength(d.bridgeLength);
    process->SetBridgeWidth(d.bridgeWidth);
    process->SetDiameter(d.diameter);
    const QRVISmExtrudedHolePunch_var extruded(punch.Get());
    if (kind == QRVSmPunchExtrudedHole || kind == QRVSmPunchPoint) {
      // Both kinds are extruded holes to their height; any other punch of these kinds is refused here.
      int heightType = 1;
      extruded->GetHeightType(heightType);
      process->SetHeightType(static_cast<QRVSmHeightType>(heightType));
    }
    process->SetPunchType(static_cast<QRVSmPunchType>(kind));
    process->SetProcessId(IdentifierOf(feature));
    if (const QRVIStmTechnologicalProcess_var handed(process.Get()); handed) processes.Append(handed);

    if (kind == QRVSmPunchExtrudedHole) {
      bool threaded = false;
      extruded->IsThreaded(threaded);
      // The thread comes after its stamp in the list. It takes the folded faces of the punch's
      // side and the flat faces that the stamp process did not receive.
      if (threaded) AppendThread(feature, punch, extruded, sideFaces, flatOthers, processes);
    }
    return S_OK;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmStampTechFactory, "QRVSm_Stamp");

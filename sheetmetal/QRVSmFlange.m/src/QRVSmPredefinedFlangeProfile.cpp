// The predefined flange's profile: a sketch on the plane across the guide edge, a bend arc leaving the
// support tangentially and a straight leg tangent to it, held by constraints whose dimensions knowledge
// formulas drive from the feature's length, radius, angle and thickness. The arc is drawn on the outer
// face of the bend, with the radius R + T.
#include <cmath>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVIDescendants.h"
#include "QRVISketch.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVSmFlangeTools.h"
#include "QRVSmPredefinedFlangeImpl.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"

namespace {

// Builds the sketch of the flange, and later moves and solves that same sketch again. Both entry
// points look for a guide edge, derive a frame from it, shift the frame by trim type and
// orientation, and refuse a leg that does not fit. Creation works out the points in sketch
// coordinates, draws and constrains them, then ties formulas to the dimensions. Those formulas are
// found again by a piece of their name, so that their inputs and body can be rewritten when the
// length type or angle type matters. A refused edge or leg is reported through the int codes while
// the HRESULT stays S_OK.
constexpr int NoPlanarGuideEdge = 12;
constexpr int NegativeLeg = 13;
constexpr int AngleConstraintType = 7;  // the angle, as the constraint interface numbers it
constexpr int OwnRelationAccess = 0;
constexpr const char* TearDropAngleFormula = "TearDropAngleFormula";
constexpr const char* RadiusFormula = "FlangeRadiusSketchFormula";
constexpr const char* AngleFormula = "FlangeAngleSketchFormula";
constexpr const char* LengthFormula = "FlangeLengthSketchFormula";

// A leg of no length leaves the bend alone; one longer than the model size, or not a number, has no
// sheet the modeler can hold.
bool LegFits(double leg, double resolution) {
  // The resolution absorbs rounding: with 0.001, a leg of -0.0005 still passes and -0.002 does
  // not. The minus infinity that GetLegLength gives for an unmeasurable leg fails the first test,
  // and a NaN fails both.
  return leg + resolution >= 0 && leg < QRVGetDefaultTolerance().GetModelSize();
}

// The leg's length by length type, on the parameters a1 = L, a2 = the opening angle, a3 = R, a4 = T.
const char* LengthBody(int lengthType, int angleType) {
  // Angle type 0 takes a2 as it stands and the others take PI-a2, so the caller has to pass the
  // angle parameter that suits the type. The bodies for types 1 to 3 mirror the arithmetic of
  // GetLegLength, so a change to one has to be made in the other too.
  const bool fromEdge = angleType == 0;
  switch (lengthType) {
    case 0:
      return "a1";
    case 1:
      return fromEdge ? "(a1+a4-(a3+a4)*(1+cos(a2)))/sin(a2)" : "(a1+a4-(a3+a4)*(1+cos(PI-a2)))/sin(PI-a2)";
    case 2:
      return fromEdge ? "(a1-(a3+a4)*(1+cos(a2)))/sin(a2)" : "(a1-(a3+a4)*(1+cos(PI-a2)))/sin(PI-a2)";
    case 3:
      return fromEdge ? "a1-(a3+a4)*(1+cos(a2))/sin(a2)" : "a1-(a3+a4)*(1+cos(PI-a2))/sin(PI-a2)";
    default:
      return nullptr;
  }
}

// The position in the list decides the name in the formula body: the first input is a1, the second
// a2 and so on. Reordering the inputs changes the meaning of the body without any error here.
QRVListValQRVBaseUnknown_var Inputs(std::initializer_list<QRVBaseUnknown*> inputs) {
  QRVListValQRVBaseUnknown_var list;
  for (QRVBaseUnknown* input : inputs) list.Append(QRVBaseUnknown_var(input));
  return list;
}

// Called after a formula is created or modified, so that its new inputs and body take effect on
// the driven parameter.
void FollowUp(const QRVICkeRelation_var& relation) {
  relation->Refresh();
  relation->Activate();
}

bool IsPlanar(const QRVFace* face) {
  // The face's own surface, or the one an offset surface stands on.
  const QRVSurface* surface = face->GetSurface();
  // Only one step is taken down to the reference surface. A face without a surface falls through
  // to the cast of a null pointer, which yields null, and so counts as not planar.
  if (surface && !dynamic_cast<const QRVPlane*>(surface)) surface = surface->GetReferenceSurface();
  return dynamic_cast<const QRVPlane*>(surface) != nullptr;
}

}  // namespace

// --- The leg and the opening angle

HRESULT QRVSmPredefinedFlangeImpl::GetLegLength(double& length) {
  // The raw length is written out before any check, so the caller has a value even when the length
  // type is refused. Type 0 and an unset type (-1) return that raw length.
  double l = 0;
  GetLength(l);
  length = l;
  int lengthType = -1;
  GetLengthType(lengthType);
  if (lengthType < -1 || lengthType > 3) return E_FAIL;
  // A hem or a tear drop folds back onto the support: its leg is its length whatever the length type.
  const int type = Type();
  if (type == QRVSmHemFlange || type == QRVSmTearDropFlange || lengthType <= 0) return S_OK;

  double a = 0;
  GetOpeningAngle(a);
  int angleType = -1;
  GetAngleType(angleType);
  // The formulas below expect the angle between support and leg, so on a plane with angle type 0
  // the supplement is taken: 120 degrees becomes 60.
  if (IsFlangeOnPlane() && angleType == 0) a = QRVPI - a;
  const double sine = std::sin(a);
  // A flange lying back over its support has no leg that the outer length could measure.
  if (std::abs(sine) < Factory()->GetTolerance().EpsgForRelativeTest()) {
    // Dividing by a sine near zero would give a huge or meaningless leg. Minus infinity is
    // reported with S_OK instead, and the callers turn it into the NegativeLeg code when LegFits
    // refuses it.
    length = -std::numeric_limits<double>::infinity();
    return S_OK;
  }
  double r = 0;
  GetRadius(r);
  const double t = Thickness();
  // Height of the end of the outer arc above the sketch's H axis. With R = 3, T = 1 and a right
  // angle it is 4, so a length of 20 gives a leg of 20 + 1 - 4 = 17 for type 1 and of 16 for types
  // 2 and 3. Types 2 and 3 part at other angles: at 60 degrees the rise is 6, giving about 16.17
  // and 13.07.
  const double rise = (1 + std::cos(a)) * (r + t);
  if (lengthType == 1) length = (l + t - rise) / sine;
  if (lengthType == 2) length = (l - rise) / sine;
  if (lengthType == 3) length = l - rise / sine;
  return S_OK;
}

// --- Placement

HRESULT QRVSmPredefinedFlangeImpl::FindPlanarGuideEdge(QRVEdge_var& edge, int& edgeCode) {
  edge = nullptr;
  const QRVBody_var sheet = FoldedBody();
  QRVListValQRVISpecObject_var guides;
  GetGuides(guides);
  const QRVISpecObject_var typing = FoldedInput();
  for (const QRVISpecObject_var& guide : guides) {
    const QRVIMfBRep_var selection(guide.Get());
    if (!selection || !sheet) continue;
    const QRVListPtrQRVCell cells = selection->GetCells();
    // Only the first cell of a selection is examined, and these lists count from 1.
    auto* candidate = cells.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(cells[1]);
    if (!candidate) continue;
    // Faces are looked up in the folded body, because an edge has neighbours only with respect to
    // a given body. Side faces of the sheet do not count, even planar ones.
    for (const QRVCellAbove& above : candidate->GetCellsAbove(sheet.Get())) {
      auto* face = dynamic_cast<QRVFace*>(above.cell);
      if (!face) continue;
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(typing, face, type);
      if ((type == QRVSmBottomFace || type == QRVSmTopFace) && IsPlanar(face)) {
        edge = QRVEdge_var(candidate);
        return S_OK;
      }
    }
  }
  edgeCode = NoPlanarGuideEdge;
  return E_FAIL;
}

HRESULT QRVSmPredefinedFlangeImpl::FindGuideEdge(QRVEdge_var& edge, int& edgeCode) {
  int trimType = -1;
  GetTrimType(trimType);
  // Trim types 1 and 2 set the profile back inside the support, and for them a guide edge without
  // a planar skin face is an error. The other trim types take the first guide as it is.
  if (trimType == 1 || trimType == 2) return FindPlanarGuideEdge(edge, edgeCode);
  edge = nullptr;
  QRVListValQRVISpecObject_var guides;
  GetGuides(guides);
  // A missing guide is no error here: the edge stays null, edgeCode is untouched, and SketchFrame
  // falls back on its default axes.
  if (guides.IsEmpty()) return S_OK;
  if (const QRVIMfBRep_var first{guides[1].Get()}) {
    const QRVListPtrQRVCell cells = first->GetCells();
    if (!cells.IsEmpty()) edge = QRVEdge_var(dynamic_cast<QRVEdge*>(cells[1]));
  }
  return S_OK;
}

// O in the middle of the edge, H across it out of the sheet, V from the skin beside it into the sheet.
void QRVSmPredefinedFlangeImpl::SketchFrame(const QRVEdge_var& edge, QRVMathPoint& origin, QRVMathVector& h,
                                            QRVMathVector& v) {
  // These defaults stand when there is no edge: the origin, H along X and, after the sign change
  // at the end, V along -Y. The sketch can thus be built before a guide is chosen.
  double o[3] = {0, 0, 0};
  double side[3] = {1, 0, 0};
  double skin[3] = {0, 1, 0};
  if (edge)
    QRVSmFlangeTools().CreatePerpendicularPlaneFromEdge(Factory(), Configuration().Get(), edge, FoldedBody(),
                                                        FoldedInput(), o, side, skin, true);
  origin = QRVMathPoint(o[0], o[1], o[2]);
  h = QRVMathVector(side[0], side[1], side[2]);
  v = -QRVMathVector(skin[0], skin[1], skin[2]);
}

// The trim type sets the profile back from the edge so that the bend starts inside the support; the
// orientation puts it on the other skin, bending the other way.
void QRVSmPredefinedFlangeImpl::PlaceSketchAxis(QRVMathPoint& origin, const QRVMathVector& h,
                                                QRVMathVector& v) {
  // Moves the origin and may flip V, but leaves H as it is. Because it shifts the frame it is
  // given, it must start from a fresh SketchFrame result each time; applied twice, the setback
  // would add up.
  double a = 0;
  GetOpeningAngle(a);
  double r = 0;
  GetRadius(r);
  int trimType = -1;
  GetTrimType(trimType);
  int orientation = 1;
  GetOrientation(orientation);
  const double t = Thickness();
  const int type = Type();
  if (trimType == 1 || trimType == 2) {
    double setback = 0;
    if (type == QRVSmHemFlange || type == QRVSmTearDropFlange) {
      // A hem or tear drop bulges beyond its bend start by the full outer radius, so this setback
      // does not depend on the angle.
      setback = r + t;
    } else if (HasPlaneSupport()) {
      double offset = 0;
      double relative = 0;
      GetPlaneSupportPosition(offset, relative);
      int angleType = -1;
      GetAngleType(angleType);
      if (angleType == 1) a = QRVPI - a;
      // On a plane support the setback is the tangent length of the outer arc less the support's
      // offset. With a right angle, R = 3, T = 1 and an offset of 1 it is 4 - 1 = 3, and trim type
      // 2 takes off another T / sin(a) = 1, leaving 2.
      setback = std::tan(a / 2) * (r + t) - offset;
      if (trimType == 2) setback -= t / std::sin(a);
    } else {
      // Tangent length of the bend, on the outer radius for trim type 1 and on the inner one for
      // type 2. With R = 3 and T = 1 a right angle gives 4 or 3, while a flange opened flat gives
      // 0, as there is no bend to make room for.
      setback = std::tan((QRVPI - a) / 2) * (trimType == 1 ? r + t : r);
    }
    origin = origin - setback * h;
  }
  if (orientation == -1) {
    // The origin must cross the thickness before V is reversed, since the shift runs along the old
    // V. With T = 2 and V = (0,-1,0) the origin goes down by 2 and V then points up.
    origin = origin + t * v;
    v = -v;
  }
}

// --- Formulas

void QRVSmPredefinedFlangeImpl::RemoveFormulas(const char* name) {
  // Deletes the relations under the feature whose display name contains the text. Creation calls
  // it before each CreateFormula, so that running it again does not leave two formulas driving one
  // value. As a substring is matched, no formula name may contain another one.
  const QRVINewDescendants_var descendants(GetImpl());
  if (!descendants) return;
  for (const QRVISpecObject_var& child : descendants->GetAllChildren()) {
    if (!QRVICkeRelationExp_var(child.Get()) || !QRVString(child->GetDisplayName()).Contains(name)) continue;
    if (const LifeCycleObject_var life{child.Get()}) life->remove();
  }
}

QRVBaseUnknown_var QRVSmPredefinedFlangeImpl::CreateFormula(const char* name, QRVBaseUnknown* output,
                                                            const QRVListValQRVBaseUnknown_var& inputs,
                                                            const char* body) {
  // Returns null when the feature, its relation factory or the output parameter is missing, or
  // when the relation is not made. The output must be a knowledge parameter, so a dimension that
  // does not offer that interface gets no formula.
  const QRVISpecObject_var feature = Feature();
  const QRVICkeRelationFactory_var relations(feature ? feature->GetFeatContainer().Get() : nullptr);
  const QRVICkeParm_var target(output);
  if (!relations || !target) return nullptr;
  const QRVICkeRelation_var formula = relations->CreateFormula(name, "", "", target.Get(), inputs, body);
  if (!formula) return nullptr;
  FollowUp(formula);
  formula->SetUserAccess(OwnRelationAccess);
  formula->SetHidden(1);
  // The formula is hung under the feature because RemoveFormulas and FormulasNamed search there;
  // without this step it could be neither updated nor removed later.
  if (const QRVINewDescendants_var descendants{GetImpl()}) descendants->AddChild(formula.Get());
  return QRVBaseUnknown_var(formula.Get());
}

QRVBaseUnknown_var QRVSmPredefinedFlangeImpl::ValuedRelativeAngle(int angleType) {
  QRVISpecObject_var relative;
  GetRelativeAngleParm(relative);
  const QRVICkeParm_var parameter(relative.Get());
  if (!parameter) return nullptr;
  double angle = 0;
  GetAngle(angle);
  // Reads the angle in degrees and writes radians. For type 0 the supplement is stored: 60 degrees
  // becomes 120, about 2.094 rad. This is a write to the feature's relative angle parameter and a
  // copy of the current value, so it has to be called again when the angle or its type changes.
  parameter->Valuate(angleType == 0 ? QRVPI - angle * QRVDegreeToRadian : angle * QRVDegreeToRadian);
  return QRVBaseUnknown_var(parameter.Get());
}

namespace {

// Every formula under the feature whose name holds the text.
QRVList<QRVICkeRelationExp_var> FormulasNamed(QRVBaseUnknown* feature, const char* name) {
  // The relations are collected first and modified by the caller afterwards, so the list stays
  // fixed while the formulas change.
  QRVList<QRVICkeRelationExp_var> found;
  const QRVINewDescendants_var descendants(feature);
  if (!descendants) return found;
  for (const QRVISpecObject_var& child : descendants->GetAllChildren())
    if (const QRVICkeRelationExp_var formula{child.Get()};
        formula && QRVString(child->GetDisplayName()).Contains(name))
      found.Append(formula);
  return found;
}

}  // namespace

HRESULT QRVSmPredefinedFlangeImpl::UpdateLengthFormula(int lengthType, int angleType) {
  // An unset or unknown length type has no body, and the existing formula is then left as it was.
  // The same E_FAIL comes back when no formula is found or none accepts the change.
  const char* body = LengthBody(lengthType, angleType);
  HRESULT result = E_FAIL;
  if (!body) return result;
  QRVISpecObject_var length;
  QRVISpecObject_var angle;
  QRVISpecObject_var radius;
  QRVISpecObject_var thickness;
  GetLengthParm(length);
  GetAngleParm(angle);
  GetRadiusParm(radius);
  GetThicknessParm(thickness);
  for (const QRVICkeRelationExp_var& formula : FormulasNamed(GetImpl(), LengthFormula)) {
    const QRVBaseUnknown_var opening =
        IsFlangeOnPlane() ? ValuedRelativeAngle(angleType) : QRVBaseUnknown_var(angle.Get());
    // The order of the four inputs is fixed by the bodies in LengthBody, even for type 0, whose
    // body uses a1 alone.
    if (!formula->Modify(Inputs({length.Get(), opening.Get(), radius.Get(), thickness.Get()}), body))
      continue;
    FollowUp(QRVICkeRelation_var(formula.Get()));
    result = S_OK;
  }
  return result;
}

HRESULT QRVSmPredefinedFlangeImpl::UpdateAngleFormula(int angleType) {
  HRESULT result = E_FAIL;
  QRVISpecObject_var angle;
  GetAngleParm(angle);
  for (const QRVICkeRelationExp_var& formula : FormulasNamed(GetImpl(), AngleFormula)) {
    const QRVBaseUnknown_var input =
        IsFlangeOnPlane() ? ValuedRelativeAngle(angleType) : QRVBaseUnknown_var(angle.Get());
    // On a plane the input for type 0 is already the supplement, so PI-a1 restores the angle: 60
    // gives 120 and then 60 again. Off the plane the input is the angle itself, so type 0 drives
    // the dimension to 120 and type 1 to 60.
    if (!formula->Modify(Inputs({input.Get()}), angleType == 0 ? "PI-a1" : "a1")) continue;
    FollowUp(QRVICkeRelation_var(formula.Get()));
    result = S_OK;
  }
  int lengthType = -1;
  GetLengthType(lengthType);
  // The length body depends on the angle type as well, so it has to follow each change of the
  // angle. Its outcome is not reported: the result speaks for the angle formula alone.
  UpdateLengthFormula(lengthType, angleType);
  return result;
}

// --- Creation and update

namespace {

// The two ends of the leg and whether the bend is a plain segment (a flange opened flat).
struct ProfilePoints {
  QRVMathPoint2D joint;
  QRVMathPoint2D tip;
  bool straight = false;
  // In radians, and set only for an ordinary bent flange. It stays 0 for a hem, a tear drop or a
  // flat flange.
  double theta = 0;
};

}  // namespace

HRESULT QRVSmPredefinedFlangeImpl::CreatePredefinedProfile(QRVISpecObject_var& sketch, int& edgeCode,
                                                           int& lengthCode) {
  // The sketch stays null on each early exit. E_FAIL at this stage means that a factory or
  // interface is missing, whereas an unusable guide or leg returns S_OK with its code set, so the
  // caller has to look at the codes too.
  sketch = nullptr;
  const QRVISpecObject_var feature = Feature();
  const QRVGeoFactory_var factory = Factory();
  const QRVBaseUnknown* container = feature ? feature->GetFeatContainer().Get() : nullptr;
  const QRVISketchFactory_var sketches(const_cast<QRVBaseUnknown*>(container));
  const QRVICkeRelationFactory_var relations(const_cast<QRVBaseUnknown*>(container));
  if (!factory || !sketches || !relations || !QRVINewDescendants_var(GetImpl())) return E_FAIL;

  return QRVProtect(
      [&]() -> HRESULT {
        QRVEdge_var edge;
        if (FAILED(FindGuideEdge(edge, edgeCode))) return S_OK;
        QRVMathPoint origin;
        QRVMathVector h;
        QRVMathVector v;
        SketchFrame(edge, origin, h, v);

        const int type = Type();
        double r = 0;
        double l = 0;
        double a = 0;
        GetRadius(r);
        GetLength(l);
        GetOpeningAngle(a);
        QRVISpecObject_var radius;
        QRVISpecObject_var length;
        QRVISpecObject_var angle;
        QRVISpecObject_var thickness;
        GetRadiusParm(radius);
        GetLengthParm(length);
        GetAngleParm(angle);
        GetThicknessParm(thickness);
        const double t = Thickness();
        int angleType = -1;
        GetAngleType(angleType);
        double leg = 0;
        GetLegLength(leg);
        // The leg is checked before the sketch is created, so a refused length leaves no half-made
        // sketch behind.
        if (!LegFits(leg, Resolution())) {
          lengthCode = NegativeLeg;
          return S_OK;
        }

        // The sketch has its origin at the start of the bend, H tangent to it, and the arc's
        // centre at (0, rt).
        const double rt = r + t;
        ProfilePoints points;
        if (type == QRVSmHemFlange) {
          // A hem turns by a half circle, so the leg runs back parallel to the support at twice
          // the outer radius. With R = 3, T = 1 and L = 20 it goes from (0, 8) to (-20, 8).
          points.joint = {0, 2 * rt};
          points.tip = {-l, 2 * rt};
        } else if (type == QRVSmTearDropFlange) {
          RemoveFormulas(TearDropAngleFormula);
          CreateFormula(TearDropAngleFormula, angle.Get(), Inputs({radius.Get(), length.Get()}),
                        "2*atan(a1/a2)");
          // This angle makes a leg of length l, tangent to the arc, come down exactly on the H
          // axis. With rt = 4 and l = 4 beta is 90 degrees: the leg starts at (-4, 4) and ends at
          // (-4, 0).
          const double beta = 2 * std::atan(rt / l);
          points.joint = {-rt * std::sin(beta), rt * (1 + std::cos(beta))};
          points.tip = {points.joint.GetX() - l * std::cos(beta), 0};
        } else if (a == QRVPI) {
          // At 180 degrees the arc would shrink to a point at the origin, so a segment of length
          // rt takes its place. With rt = 4 and L = 20 the leg runs from (4, 0) to (24, 0).
          points.joint = {rt, 0};
          points.tip = {rt + l, 0};
          points.straight = true;
        } else {
          // A line of no length could not carry the tangency and length constraints, so a unit
          // length is drawn and the length formula sets the real one.
          const double drawn = l == 0 ? 1 : l;
          points.theta = IsFlangeOnPlane() && angleType == 1 ? QRVPI - a : a;
          // The point lies on the circle round (0, rt), and the leg's direction is perpendicular
          // to the radius there, which makes it tangent. With rt = 4 and theta at 90 degrees the
          // joint is (4, 4) and the leg rises straight up.
          points.joint = {rt * std::sin(points.theta), rt * (1 + std::cos(points.theta))};
          points.tip =
              points.joint + drawn * QRVMathVector2D(-std::cos(points.theta), std::sin(points.theta));
        }

        // The points are in sketch coordinates, so moving the axis now shifts the whole profile
        // and changes none of them.
        PlaceSketchAxis(origin, h, v);
        const QRVISketch_var made = sketches->CreateSketch(origin, h, v);
        sketch = QRVISpecObject_var(made.Get());
        const QRVI2DWFFactory_var draw(made.Get());
        const QRVI2DConstraintFactory_var constrain(made.Get());
        if (made && draw && constrain) {
          made->OpenEdition();
          // Drawn from the joint to the tip, so the line's start element is the end that the
          // constraint below joins to the arc.
          const QRVI2DElement_var legCurve = draw->CreateLine(points.joint, points.tip);
          const QRVI2DElement_var bend = points.straight
                                             ? draw->CreateLine(QRVMathPoint2D(0, 0), points.joint)
                                             : draw->CreateArc({0, 0}, {1, 0}, points.joint);
          // Null for a flat flange, whose bend is a line, and its start and end elements are then
          // null as well.
          const QRVI2DElement_var arc = points.straight ? QRVI2DElement_var() : bend;
          const QRVI2DAxis_var axis = made->GetAxis();
          const QRVI2DElement_var axisOrigin = axis ? axis->GetOriginPoint() : nullptr;
          const QRVI2DElement_var first = axis ? axis->GetHDirection() : nullptr;
          const QRVI2DElement_var arcStart = arc ? arc->GetStartElement() : nullptr;
          const QRVI2DElement_var arcEnd = arc ? arc->GetEndElement() : nullptr;
          const QRVI2DElement_var legStart = legCurve ? legCurve->GetStartElement() : nullptr;

          // The geometric constraints keep the chain together: leg tangent to arc, common joint,
          // arc starting at the origin and tangent to H. What remains free is left to the radius,
          // length and angle.
          constrain->CreateConstraint(QRV2DTangent, arc.Get(), legCurve.Get(), nullptr, nullptr, 0, 1);
          constrain->CreateConstraint(QRV2DCoincident, legStart.Get(), arcEnd.Get(), nullptr, nullptr, 0, 1);
          constrain->CreateConstraint(QRV2DCoincident, arcStart.Get(), axisOrigin.Get(), nullptr, nullptr, 0,
                                      1);
          constrain->CreateConstraint(QRV2DTangent, first.Get(), arc.Get(), nullptr, nullptr, 0, 1);
          const QRVI2DConstraint_var radiusCst = constrain->CreateConstraint(
              QRV2DRadius, arc.Get(), nullptr, nullptr, QRVICkeParm_var(radius.Get()).Get(), 0, 1);
          const QRVI2DConstraint_var lengthCst = constrain->CreateConstraint(
              QRV2DLength, legCurve.Get(), nullptr, nullptr, QRVICkeParm_var(length.Get()).Get(), 0, 1);
          QRVI2DConstraint_var angleCst;
          if (type == QRVSmNumFlange || type == QRVSmTearDropFlange)
            angleCst = constrain->CreateConstraint(QRV2DAngle, first.Get(), legCurve.Get(), nullptr,
                                                   QRVICkeParm_var(angle.Get()).Get(), 0, 1);
          // The leg of a hem is held parallel to H instead of by an angle, so no angle formula is
          // made for it.
          if (type == QRVSmHemFlange)
            constrain->CreateConstraint(QRV2DParallel, first.Get(), legCurve.Get(), nullptr, nullptr, 0, 1);

          if (radiusCst) {
            RemoveFormulas(RadiusFormula);
            // The dimension measures the drawn outer arc, while the feature's radius is the inner
            // one: 3 and a thickness of 1 give 4.
            CreateFormula(RadiusFormula, radiusCst->GetDimension().Get(),
                          Inputs({radius.Get(), thickness.Get()}), "a1+a2");
          }
          if (angleCst) {
            RemoveFormulas(AngleFormula);
            const QRVICkeParm_var dimension = angleCst->GetDimension();
            // The dimension is the angle from H to the leg, the supplement of the opening angle:
            // an opening of 60 degrees is measured as 120. This body suits angle type 0 without a
            // plane support; the calls below replace it in the other cases.
            CreateFormula(AngleFormula, dimension.Get(), Inputs({angle.Get()}), "PI-a1");
            if (type == QRVSmNumFlange) {
              if (!HasPlaneSupport() && angleType == 1) UpdateAngleFormula(1);
              if (HasPlaneSupport()) {
                UpdateAngleFormula(angleType);
                if (const QRVIParmAsStored_var stored{dimension.Get()})
                  stored->ValuateStored(points.theta * QRVRadianToDegree);
              }
            }
          }
          if (lengthCst) {
            RemoveFormulas(LengthFormula);
            CreateFormula(LengthFormula, lengthCst->GetDimension().Get(), Inputs({length.Get(), angle.Get()}),
                          "a1");
            int lengthType = -1;
            GetLengthType(lengthType);
            // On a first creation the length formula did not exist yet when UpdateAngleFormula
            // ran, so its body has to be set here. The plain a1 is kept for length type 0 without
            // a plane support.
            if (type == QRVSmNumFlange && (lengthType != 0 || HasPlaneSupport()))
              UpdateLengthFormula(lengthType, angleType);
          }
          made->CloseEdition();
          sketch->Update();
        }
        // UpdatePredefinedProfile gets the sketch back through GetProfile, so it has to be
        // registered with the feature here.
        SetProfile(sketch);
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmPredefinedFlangeImpl::UpdatePredefinedProfile(int& edgeCode, int& lengthCode) {
  QRVISpecObject_var profile;
  GetProfile(profile);
  // The sketch is kept and only its axis moves, so its geometry, constraints and formulas survive
  // an update. Without an existing sketch there is nothing to update, and the method fails.
  const QRVISketch_var sketch(profile.Get());
  if (!Factory() || !sketch) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVEdge_var edge;
        if (FAILED(FindGuideEdge(edge, edgeCode))) return S_OK;
        QRVMathPoint origin;
        QRVMathVector h;
        QRVMathVector v;
        SketchFrame(edge, origin, h, v);
        PlaceSketchAxis(origin, h, v);
        // The frame is computed anew from the guide edge on each update, so the setbacks of
        // successive updates do not pile up.
        sketch->SetAbsoluteAxis(origin, h, v);
        profile->Update();

        // The axis has already moved by the time the leg is refused; the code tells the caller
        // that the profile does not match the requested length.
        double leg = 0;
        GetLegLength(leg);
        if (!LegFits(leg, Resolution())) {
          lengthCode = NegativeLeg;
          return S_OK;
        }
        int diagnostic = 0;
        CheckProfile(diagnostic);
        if (diagnostic == QRVSmFlangeProfileNotTangentContinuous) {
          // Solving the length again brings the leg back onto the arc.
          sketch->OpenEdition();
          sketch->CloseEdition();
          profile->Update();
        }
        if (IsFlangeOnPlane()) {
          double a = 0;
          GetOpeningAngle(a);
          int angleType = -1;
          GetAngleType(angleType);
          // Only the first angle constraint found is written, in degrees, and the loop then ends.
          // With an angle of 60 degrees, type 0 stores 60 and the other type 120.
          for (const QRVI2DConstraint_var& constraint : sketch->GetConstraints()) {
            const QRVICst_var kind(constraint.Get());
            if (!kind || kind->GetCstType() != AngleConstraintType) continue;
            if (const QRVIParmAsStored_var stored{constraint->GetDimension().Get()})
              stored->ValuateStored((angleType == 0 ? a : QRVPI - a) * QRVRadianToDegree);
            profile->Update();
            break;
          }
        }
        return S_OK;
      },
      __FILE__, __LINE__);
}

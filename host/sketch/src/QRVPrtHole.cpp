// The part-design hole: its creation, its parameters, its half-section profile and its limits. Its data
// live in attributes of the feature, so that a copy or a stored part keeps them; its parameters are
// children of the feature.
#include <cmath>
#include <cstdlib>
#include <string>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIMfGeometryAccess.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKeySetPartDesign.h"
#include "QRVSelections.h"
#include "QRVStartUps.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

namespace {

// Both types get the same attributes, so the functions below need not ask which of the two they
// have been given.
constexpr const char* HoleTypes[] = {"QRVSm_Hole3D", QRVPartDesignHoleType};

// Read through ReadInteger, which answers its default while the attribute has no value.
// WriteInteger adds an attribute that is missing here, as it does for SinkMode.
constexpr const char* IntegerAttributes[] = {"HoleType",   "AnchorType",        "BottomType",
                                             "Threaded",   "HoleKind",          "ThreadDepthMode",
                                             "ThreadSide", "PendingOffsetFlag", "ProfileKind"};
// Each of these holds a link to another object: the two sketches, the limit, the standard, or a
// parameter. ReadParm turns the link into a parameter and gives null when the object is none.
constexpr const char* ObjectAttributes[] = {"Sketch",       "BottomLimit", "Diameter",   "ThreadDiameter",
                                            "ThreadPitch",  "ThreadDepth", "TaperAngle", "CounterDiameter",
                                            "CounterDepth", "SinkAngle",   "SinkDepth",  "SinkDiameter",
                                            "CounterAngle", "Standard",    "HoleProfile"};

// A namespace-scope constant, so the registration runs once during static initialisation, before a
// hole of either type can be created by ordinary code. The value itself carries nothing.
const bool holeAttributes = [] {
  for (const char* type : HoleTypes) {
    for (const char* name : IntegerAttributes) QRVStartUpTable::AddAttribute(type, {name, tk_integer, sp_IN});
    for (const char* name : ObjectAttributes)
      QRVStartUpTable::AddAttribute(type, {name, tk_specobject, sp_IN});
    // SetPendingOffset does not add this attribute when it is missing, unlike WriteInteger and
    // WriteObject, so the offset can be stored only where this registration or another has
    // declared it.
    QRVStartUpTable::AddAttribute(type, {"PendingOffset", tk_double, sp_IN});
  }
  return true;
}();

// The names that a profile's bore answers to through QRVIMfGeometryAccess.
constexpr int BoreOfSimple = 1;
// In a countered outline the numbers 1 and 2 name the curves above the bore, so the bore needs a
// number of its own. A counterbored hole with a conical bottom is named 1 (side), 2 (shoulder), 98
// (bore), 99 (cone), while in a simple or tapered one the bore is 1. These numbers are stored on
// the sketch, so changing them breaks the lookup in profiles already drawn.
constexpr int BoreOfCountered = 98;

// Reads in the units that the rest of the code computes with, millimetres and degrees. A null
// parameter gives the default, which is how Draw can work before all parameters of a type exist.
double Stored(const QRVICkeParm_var& parameter, double otherwise = 0.0) {
  const QRVIParmAsStored_var stored(parameter.Get());
  return stored ? stored->ValueStored() : otherwise;
}

double Radians(double degrees) { return degrees * M_PI / 180.0; }

QRVISpecAttrAccess_var Access(QRVBaseUnknown* object) { return QRVISpecAttrAccess_var(object); }

// A missing attribute and one that was never valued both give the default. UpgradeAtOpen relies on
// this: with a default of -1 it can tell an unset attribute from one that holds 0.
int ReadInteger(QRVBaseUnknown* feature, const char* name, int otherwise = 0) {
  const QRVISpecAttrAccess_var access = Access(feature);
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  if (!key || access->GetAttrState(key) != QRVAttrValued) return otherwise;
  return access->GetInteger(key);
}

// Only the attribute is written. A caller whose value changes the outline has to call Refresh
// itself.
void WriteInteger(QRVBaseUnknown* feature, const char* name, int value) {
  const QRVISpecAttrAccess_var access = Access(feature);
  QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  if (access && !key) key = access->AddAttribute(name, tk_integer, sp_IN);
  if (key) access->SetInteger(key, value);
}

QRVISpecObject_var ReadObject(QRVBaseUnknown* feature, const char* name) {
  const QRVISpecAttrAccess_var access = Access(feature);
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  return key ? access->GetSpecObject(key) : nullptr;
}

// A null value is passed on as it is, which is how SetStandard can be given no standard.
void WriteObject(QRVBaseUnknown* feature, const char* name, QRVBaseUnknown* value) {
  const QRVISpecAttrAccess_var access = Access(feature);
  QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  if (access && !key) key = access->AddAttribute(name, tk_specobject, sp_IN);
  if (key) access->SetSpecObject(key, value);
}

QRVICkeParm_var ReadParm(QRVBaseUnknown* feature, const char* name) {
  return QRVICkeParm_var(ReadObject(feature, name).Get());
}

// A length (mm) or an angle (degrees) of the hole, made when missing.
QRVICkeParm_var EnsureParm(QRVBaseUnknown* feature, const char* name, double value, bool angle) {
  // An existing parameter keeps its value, so the value passed in is only a starting one. That
  // lets a hole change type and come back without losing the dimensions set before.
  if (QRVICkeParm_var existing = ReadParm(feature, name)) return existing;
  const QRVISpecObject_var hole(feature);
  const QRVICkeParmFactory_var factory(hole ? hole->GetFeatContainer().Get() : nullptr);
  if (!factory) return nullptr;
  // The factory takes radians and metres while callers pass degrees and millimetres: 90 becomes
  // about 1.5708 and 10 becomes 0.010. Stored reads the same parameters back in degrees and
  // millimetres.
  QRVICkeParm_var made =
      angle ? factory->CreateAngle(name, Radians(value)) : factory->CreateLength(name, value / 1000.0);
  if (!made) return nullptr;
  // The parameter becomes a child of the hole as well as the target of its attribute; the
  // attribute alone is what ReadParm follows.
  if (const QRVIDescendants_var children{feature}) children->AddChild(made);
  WriteObject(feature, name, made);
  return made;
}

// Any direction across the given one will do for the callers; which one is chosen is left to the
// plane's own first axis.
QRVMathDirection Perpendicular(const QRVMathVector& direction) {
  return QRVMathPlane(QRVMathO, direction).GetFirstDirection();
}

// The face of a support, or null: a face selection's first face.
QRVFace* FaceOf(QRVBaseUnknown* support) {
  // The test comes before the cells are asked for, because only a selection that still resolves
  // has cells to give.
  const QRVIMfBRep_var selection(support);
  if (!selection || selection->ResolutionTest() <= 0) return nullptr;
  for (QRVCell* cell : selection->GetCells())
    if (auto* face = dynamic_cast<QRVFace*>(cell)) return face;
  return nullptr;
}

// The sign of the face in the shells of the solid that holds it, 0 when it bounds no volume.
short SignInSolid(QRVFace* face, QRVBaseUnknown* support) {
  const QRVIMfBRep_var selection(support);
  QRVBody* body = selection ? selection->GetCellsBody() : nullptr;
  const QRVISpecObject_var holder = selection ? selection->GetSupport() : nullptr;
  const QRVIGeometricalElement_var element(holder.Get());
  // The result of the feature that the selection lies on is preferred to the body that holds the
  // cells. When that feature exists but has no result, the answer is 0 and the cells' body is not
  // tried.
  QRVBody* solid = element ? element->GetBodyResult() : body;
  if (!solid) return 0;
  for (QRVCell* cell : solid->GetAllCells(3)) {
    // The cast holds because the cells asked for are those of dimension 3. The first shell that
    // contains the face decides, so a face used by two volumes takes its sign from the first one
    // found.
    for (QRVShell* shell : static_cast<QRVVolume*>(cell)->GetShells()) {
      short sign = 0;
      if (shell->Locate(face, &sign) > 0) return sign;
    }
  }
  return 0;
}

// The plane tangent to the support at the point, with its normal into the material: a face's own normal
// signed as its shell uses it, or a plane's own normal.
bool SupportFrame(QRVBaseUnknown* support, const QRVMathPoint& point, QRVMathPoint& onSupport,
                  QRVMathDirection& into) {
  // The face has to be tried first: a selected planar face can answer as a plane too, and would
  // then give the plane's normal without the sign that turns it into the material.
  if (QRVFace* face = FaceOf(support)) {
    const QRVSurParam param = face->GetSurface()->GetParam(point);
    // The point is evaluated again from its parameters, so the result lies on the surface even if
    // the given point is a little off it, and the normal below is taken at the same place.
    onSupport = face->GetSurface()->EvalPoint(param);
    const QRVMathDirection own = face->GetOwnNormal(param);
    const short sign = SignInSolid(face, support);
    // Only a negative sign turns the normal. A sign of 0, for a face that bounds no volume, keeps
    // the face's own normal.
    into = sign < 0 ? -own : QRVMathVector(own);
    return true;
  }
  if (const QRVHandle<QRVPlane> plane{support}) {
    const QRVMathPlane math = plane->GetMathPlane();
    double u = 0, v = 0;
    math.GetParams(point, u, v);
    onSupport = math.EvalPoint(u, v);
    into = math.GetNormal();
    return true;
  }
  return false;
}

// The straight line of a reference: an edge selection's first edge, through its ends.
bool ReferenceLine(QRVBaseUnknown* reference, QRVMathPoint& origin, QRVMathDirection& direction) {
  // The outputs count only when the result is true, since origin may already have been written for
  // an edge that is then passed over.
  const QRVIMfBRep_var selection(reference);
  if (!selection || selection->ResolutionTest() <= 0) return false;
  for (QRVCell* cell : selection->GetCells()) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    QRVVertex *start = nullptr, *end = nullptr;
    if (edge) edge->GetVertices(start, end);
    if (!start || !end) continue;
    origin = start->GetMathPoint();
    const QRVMathVector along = end->GetMathPoint() - origin;
    // An edge whose ends coincide, such as a full circle, has no chord to give a direction, so the
    // search goes on to the next edge. A curved open edge counts as the straight line between its
    // ends.
    if (along.IsNull(1e-9)) continue;
    direction = along;
    return true;
  }
  return false;
}

// The point of the support's plane at the distances from the two lines, on the side of the face.
bool PointFromReferences(QRVBaseUnknown* support, QRVBaseUnknown* reference1, double distance1,
                         QRVBaseUnknown* reference2, double distance2, QRVMathPoint& point) {
  QRVFace* face = FaceOf(support);
  QRVMathPoint a1, a2;
  QRVMathDirection t1, t2;
  // Distances can be measured only on a face, as a point inside it is needed to choose the side of
  // each line. A plane as support therefore gives false.
  if (!face || !ReferenceLine(reference1, a1, t1) || !ReferenceLine(reference2, a2, t2)) return false;
  const QRVMathPoint inside = face->GetOwnPoint();
  const QRVMathDirection normal = face->GetOwnNormal(face->GetOwnParam());
  auto sideNormal = [&](const QRVMathPoint& a, const QRVMathDirection& t) {
    QRVMathVector n = normal ^ t;
    // The normal of each line is turned towards the inner point, so a positive distance leads into
    // the face whichever way the edge runs.
    if (n * (inside - a) < 0) n = -n;
    return QRVMathDirection(n);
  };
  // Example: a face with normal z and inner point (5,5,0), reference lines along x and y through
  // the origin, distances 10 and 20. The first normal comes out as y and stays; the second comes
  // out as -x and is turned to x. The point is then 10 from the x line and 20 from the y line,
  // (20,10,0).
  const QRVMathDirection n1 = sideNormal(a1, t1), n2 = sideNormal(a2, t2);
  // p = inside + x u + y v with n_i . (p - a_i) = d_i.
  const QRVMathDirection u = Perpendicular(normal), v = normal ^ u;
  const double m11 = n1 * u, m12 = n1 * v, m21 = n2 * u, m22 = n2 * v;
  const double det = m11 * m22 - m12 * m21;
  // Both normals are unit vectors in the plane, so the determinant is the sine of the angle
  // between them up to its sign. It vanishes for parallel lines, which fix no single point.
  if (std::abs(det) < 1e-12) return false;
  // The unknowns are offsets from the inner point, so its own distance to each line is taken off
  // first: in the example above 10 - 5 = 5 and 20 - 5 = 15. Cramer's rule then solves the two
  // equations.
  const double r1 = distance1 - n1 * (inside - a1), r2 = distance2 - n2 * (inside - a2);
  point = inside + ((r1 * m22 - m12 * r2) / det) * QRVMathVector(u) +
          ((m11 * r2 - r1 * m21) / det) * QRVMathVector(v);
  return true;
}

// The hole's outline in its profile's plane: radius along H, depth along V, from the entry to the
// bottom, with the name of each curve.
struct Outline {
  // Counted from 1, with curve i running from point i to point i + 1. There is therefore one point
  // more than there are names, and Follows and Redraw index by this without checking it again.
  QRVList<QRVMathPoint2D> points;
  // One name for each curve. Each branch of Draw that adds a point after the first must append a
  // name too.
  QRVList<int> names;
};

class QRVPrtHoleImpl;

}  // namespace

// What a hole reads of its own data; shared by the interfaces bound to the hole and its profile.
class QRVPrtHoleData {
 public:
  // Keeps a plain pointer and takes no reference, so the hole must outlive this object. Nothing is
  // cached: each call reads the attributes again and sees the latest values.
  explicit QRVPrtHoleData(QRVBaseUnknown* hole) : _hole(hole) {}

  int Type() const { return ReadInteger(_hole, "HoleType"); }
  double Diameter() const { return Stored(ReadParm(_hole, "Diameter")); }
  QRVISpecObject_var Limit() const { return ReadObject(_hole, "BottomLimit"); }
  // The length stored in the limit, in millimetres, whatever the mode is. For a hole that goes to
  // a limit this is not the depth finally reached. Without a limit it is 0.
  double Depth() const {
    const QRVIPrismLimit_var limit(Limit().Get());
    if (!limit) return 0.0;
    int mode = 0;
    double value = 0.0;
    QRVBaseUnknown_var element;
    limit->GetLimit(mode, value, element);
    return value;
  }
  int Mode() const {
    const QRVIPrismLimit_var limit(Limit().Get());
    // A hole without limit counts as one of given length, so Draw leaves its depth alone.
    if (!limit) return QRVLimitLength;
    int mode = 0;
    double value = 0.0;
    QRVBaseUnknown_var element;
    limit->GetLimit(mode, value, element);
    return mode;
  }
  int Bottom() const { return ReadInteger(_hole, "BottomType"); }
  // 118 degrees serves both when the limit offers no angle interface and when it has one but no
  // angle parameter.
  double BottomAngle() const {
    const QRVIHoleLimit_var limit(Limit().Get());
    return limit ? Stored(limit->GetBottomAngleParm(), 118.0) : 118.0;
  }

  // Turns the parameters into a half-section without touching the sketch, so the same result can
  // serve to test the profile (Follows) or to change it (Redraw). The points go down from the
  // entry, and with a conical bottom the last one lies on the axis.
  Outline Draw() const {
    Outline outline;
    const double radius = Diameter() / 2;
    double depth = Depth();
    auto add = [&](double r, double z) { outline.points.Append(QRVMathPoint2D(r, z)); };
    // The drawn length of a hole that goes to a limit is only where the limit starts from: a length that
    // does not pass its counterbore, countersink or counterdrill would leave no bore for the limit to
    // stretch, and it would pull the cone or the shoulder down instead. Such a hole keeps a bore as long as
    // its radius below them.
    const auto boreBelow = [&](double top) {
      // Depth is changed in place, so this must run before the last bore point and the conical tip
      // are added. Example: a counterbore 12 deep, radius 5 and a stored length of 10, going up to
      // a face, gets 12 + 5 = 17. A hole of given length keeps its length. The tolerance makes a
      // length that just equals the top count as too short.
      if (Mode() != QRVLimitLength && depth < top + QRVGetDefaultTolerance().GetResolution())
        depth = top + radius;
    };
    // The bore is the radius at the bottom, which differs from the hole's radius only for a
    // tapered hole; start is the depth at which the bore begins below a counterbore or sink.
    double bore = radius, start = 0.0;
    switch (Type()) {
      case QRVPrtHoleTapered: {
        add(radius, 0);
        // The taper angle is the full angle of the cone, so half of it opens each side. Radius 5,
        // depth 20 and 10 degrees give 5 + 20 * tan(5°), about 6.75 at the bottom. The diameter is
        // therefore that at the entry.
        bore = radius + depth * std::tan(Radians(Stored(ReadParm(_hole, "TaperAngle"))) / 2);
        add(bore, depth);
        outline.names.Append(BoreOfSimple);
        break;
      }
      case QRVPrtHoleCounterbored: {
        const double counter = Stored(ReadParm(_hole, "CounterDiameter")) / 2;
        start = Stored(ReadParm(_hole, "CounterDepth"));
        boreBelow(start);
        // Two points share the depth start: the line between them is the flat shoulder, which is
        // curve 2.
        add(counter, 0), add(counter, start), add(radius, start), add(radius, depth);
        outline.names.Append(1), outline.names.Append(2), outline.names.Append(BoreOfCountered);
        break;
      }
      case QRVPrtHoleCountersunk: {
        const double sink = Stored(ReadParm(_hole, "SinkDiameter")) / 2;
        const double half = Radians(Stored(ReadParm(_hole, "SinkAngle"), 90.0)) / 2;
        // The depth of the sink follows from its diameter and full angle; the SinkDepth parameter
        // is not read here. With a sink diameter of 12.5, radius 5 and 90 degrees it is (6.25 - 5)
        // / tan(45°) = 1.25.
        start = (sink - radius) / std::tan(half);
        boreBelow(start);
        add(sink, 0), add(radius, start), add(radius, depth);
        outline.names.Append(1), outline.names.Append(BoreOfCountered);
        break;
      }
      case QRVPrtHoleCounterdrilled: {
        const double counter = Stored(ReadParm(_hole, "CounterDiameter")) / 2;
        const double counterDepth = Stored(ReadParm(_hole, "CounterDepth"));
        const double half = Radians(Stored(ReadParm(_hole, "CounterAngle"), 90.0)) / 2;
        // The cone starts below the cylindrical part and narrows to the bore. Counter diameter 20,
        // counter depth 1, radius 5 and 90 degrees give 1 + (10 - 5) / 1 = 6 as the depth where
        // the bore begins.
        start = counterDepth + (counter - radius) / std::tan(half);
        boreBelow(start);
        add(counter, 0), add(counter, counterDepth), add(radius, start), add(radius, depth);
        outline.names.Append(1), outline.names.Append(2), outline.names.Append(BoreOfCountered);
        break;
      }
      default:
        add(radius, 0), add(radius, depth);
        outline.names.Append(BoreOfSimple);
    }
    // The tip comes after the switch because it needs the final depth and bottom radius. A bore of
    // zero or less has no width for a cone to close, so no tip is added.
    if (Bottom() == 1 && bore > 0) {
      const double half = Radians(BottomAngle()) / 2;
      // Radius 5, depth 10 and 118 degrees put the tip at 10 + 5 / tan(59°), about 13.0. The
      // stored depth is thus that of the full-width bore, and the tip goes beyond it.
      add(0, depth + bore / std::tan(half));
      outline.names.Append(99);
    }
    return outline;
  }

  QRVBaseUnknown* _hole;
};

namespace {

// The names of a profile's curves, in their order, kept on the sketch.
constexpr const char* GeometryNames = "GeometryNames";

// A sketch that never was a hole's profile has no such attribute and gives an empty list.
QRVList<int> Names(QRVBaseUnknown* sketch) {
  const QRVISpecAttrAccess_var access = Access(sketch);
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(GeometryNames) : nullptr;
  return key ? access->GetIntegerList(key) : QRVList<int>();
}

void SetNames(QRVBaseUnknown* sketch, const QRVList<int>& names) {
  const QRVISpecAttrAccess_var access = Access(sketch);
  if (!access) return;
  QRVISpecAttrKey_var key = access->GetAttrKey(GeometryNames);
  if (!key) key = access->AddListAttribute(GeometryNames, tk_integer, sp_IN);
  if (key) access->SetIntegerList(key, names);
}

// Names are matched to curves by position alone, so this relies on the sketch listing its lines in
// the order in which Redraw made them. The points are left out because Redraw creates those as
// elements of the sketch as well.
QRVList<QRVI2DElement_var> Curves(const QRVISketch_var& sketch) {
  QRVList<QRVI2DElement_var> curves;
  if (!sketch) return curves;
  for (const QRVI2DElement_var& element : sketch->GetElements())
    if (element->GetKind() == QRV2DKind::Line) curves.Append(element);
  return curves;
}

bool Follows(const QRVISketch_var& sketch, const Outline& outline) {
  const QRVList<QRVI2DElement_var> curves = Curves(sketch);
  // The sizes and names are compared before the points, which keeps the indexing below within the
  // outline. Equal counts are not enough: the names tell apart outlines with the same number of
  // curves, such as a counterbored hole with flat bottom and a countersunk one with a tip.
  if (curves.Size() != outline.names.Size() || Names(sketch.Get()) != outline.names) return false;
  for (int i = 1; i <= curves.Size(); ++i) {
    if (curves[i]->GetStartPoint().DistanceTo(outline.points[i]) > 1e-9) return false;
    if (curves[i]->GetEndPoint().DistanceTo(outline.points[i + 1]) > 1e-9) return false;
  }
  return true;
}

// Makes the profile follow the outline: its points move when the curves are the same, the curves are
// drawn again when the type changed.
void Redraw(const QRVISketch_var& sketch, const Outline& outline) {
  const QRVList<QRVI2DElement_var> curves = Curves(sketch);
  const bool same = curves.Size() == outline.names.Size() && Names(sketch.Get()) == outline.names;
  sketch->OpenEdition();
  if (same) {
    for (int i = 1; i <= curves.Size(); ++i) {
      // The end of one curve and the start of the next are both written from the same outline
      // point, so the chain stays closed at each joint.
      curves[i]->GetStartElement()->SetPointData(outline.points[i]);
      curves[i]->GetEndElement()->SetPointData(outline.points[i + 1]);
    }
  } else {
    const QRVIDescendants_var children(sketch.Get());
    for (const QRVI2DElement_var& element : sketch->GetElements()) children->RemoveChild(element);
    const QRVI2DWFFactory_var factory(sketch.Get());
    // Each line starts at the very point element that ended the line before, so neighbouring
    // curves share their joint instead of having two points that merely coincide.
    QRVI2DElement_var previous = factory->CreatePoint(outline.points[1]);
    for (int i = 1; i <= outline.names.Size(); ++i) {
      QRVI2DElement_var next = factory->CreatePoint(outline.points[i + 1]);
      factory->CreateLine(previous, next);
      previous = next;
    }
    // Written only after the curves are drawn, in the same order; if the lists fell out of step, a
    // name would lead to the wrong curve.
    SetNames(sketch.Get(), outline.names);
  }
  sketch->CloseEdition();
}

QRVISketch_var PositioningSketch(QRVBaseUnknown* hole) {
  return QRVISketch_var(ReadObject(hole, "Sketch").Get());
}

// The axis is read from the positioning sketch, so moving the point in that sketch moves the hole.
// The first point found gives the origin, and the sketch's own origin serves when it has none.
// False is returned only when there is no sketch.
bool HoleAxis(QRVBaseUnknown* hole, QRVMathPoint& origin, QRVMathDirection& direction) {
  const QRVISketch_var sketch = PositioningSketch(hole);
  if (!sketch) return false;
  QRVMathPoint o;
  QRVMathVector h, v;
  sketch->GetAbsoluteAxis(o, h, v);
  origin = o;
  for (const QRVI2DElement_var& element : sketch->GetElements())
    if (element->GetKind() == QRV2DKind::Point) {
      origin = sketch->ToSpace(element->GetStartPoint());
      break;
    }
  // QRVPrtInitializeHole builds V as into ^ H, so H ^ V gives back the direction into the
  // material: H = (1,0,0) and V = (0,-1,0) give (0,0,-1).
  direction = h ^ v;
  return true;
}

// Puts the profile's plane through the axis, and draws the outline in it.
void RefreshProfile(QRVBaseUnknown* hole) {
  const QRVISketch_var profile(ReadObject(hole, "HoleProfile").Get());
  QRVMathPoint origin;
  QRVMathDirection direction;
  if (!profile || !HoleAxis(hole, origin, direction)) return;
  const QRVISketch_var positioning = PositioningSketch(hole);
  QRVMathPoint o;
  QRVMathVector h, v;
  positioning->GetAbsoluteAxis(o, h, v);
  // H runs across the axis and V along it, which matches the radius and depth of the outline. The
  // axes are set even if the outline is unchanged: the outline is relative to this plane, so a
  // hole that is only moved needs no redrawing.
  profile->SetAbsoluteAxis(origin, QRVMathDirection(h), direction);
  const Outline outline = QRVPrtHoleData(hole).Draw();
  // A profile that already follows the outline is not opened for edition at all.
  if (!Follows(profile, outline)) Redraw(profile, outline);
  QRVISpecObject_var(profile.Get())->Update();
}

// One implementation answers all the hole interfaces. Dimensions and choices are read from the
// feature's attributes at each call, and the setters that change the drawn shape end with Refresh.
// A new setter whose value Draw reads must do the same.
class QRVPrtHoleImpl : public virtual QRVINewHole,
                       public virtual QRVIPrtHole,
                       public virtual QRVITaperedHole,
                       public virtual QRVICounterBoredHole,
                       public virtual QRVICounterSunkHole,
                       public virtual QRVICounterDrilledHole,
                       public virtual QRVIPrtThreadStandard {
  QRV_CLASS(QRVPrtHoleImpl, QRVBaseUnknown)
 public:
  // QRVINewHole
  int GetHoleType() override { return ReadInteger(GetImpl(), "HoleType"); }
  void SetHoleType(int type) override {
    WriteInteger(GetImpl(), "HoleType", type);
    // The type must be written first, since it selects the parameters to make, and these must
    // exist before Refresh, since Draw would read a missing counterbore diameter as 0. Parameters
    // of the former type stay on the hole.
    EnsureKindParameters();
    Refresh();
  }
  int GetAnchorType() override { return ReadInteger(GetImpl(), "AnchorType"); }
  void SetAnchorType(int anchor) override { WriteInteger(GetImpl(), "AnchorType", anchor); }
  int GetBottomType() override { return ReadInteger(GetImpl(), "BottomType"); }
  void SetBottomType(int bottom) override {
    WriteInteger(GetImpl(), "BottomType", bottom);
    // The bottom type decides whether the outline has its last curve, so a change makes the
    // profile be drawn again rather than moved.
    Refresh();
  }
  int GetThreadIndicator() override { return ReadInteger(GetImpl(), "Threaded"); }
  void SetThreadIndicator(int threaded) override {
    WriteInteger(GetImpl(), "Threaded", threaded);
    // Turning the thread off keeps its parameters, so turning it on again finds the former values.
    // The outline does not depend on the thread, which is why nothing is refreshed.
    if (threaded) EnsureThreadParameters();
  }
  HRESULT GetOrigin(QRVMathPoint& origin, QRVMathDirection& direction) override {
    return HoleAxis(GetImpl(), origin, direction) ? S_OK : E_FAIL;
  }
  QRVICkeParm_var GetThreadParameter() override {
    // The parameter may still exist on a hole whose thread was turned off, so the indicator is
    // asked first.
    return GetThreadIndicator() ? ReadParm(GetImpl(), "ThreadDiameter") : nullptr;
  }
  QRVISpecObject_var GetBottomLimit() override { return ReadObject(GetImpl(), "BottomLimit"); }
  double GetDiameter() override { return QRVPrtHoleData(GetImpl()).Diameter(); }
  QRVICkeParm_var GetDiameterParm() override { return ReadParm(GetImpl(), "Diameter"); }
  QRVISpecObject_var GetProfile() override { return ReadObject(GetImpl(), "HoleProfile"); }
  // Gives two diameters: that of the hole, then that of the thread, 0 when there is none.
  void GetThreadLengths(double& first, double& second) override {
    first = GetDiameter();
    second = GetThreadIndicator() ? Stored(ReadParm(GetImpl(), "ThreadDiameter")) : 0.0;
  }
  // The length given here is the depth of the thread, 0 for a hole without one. The hole's own
  // depth comes from its bottom limit.
  double GetLimitLength() override {
    return GetThreadIndicator() ? Stored(ReadParm(GetImpl(), "ThreadDepth")) : 0.0;
  }
  int GetHoleKind() override { return ReadInteger(GetImpl(), "HoleKind"); }
  void SetHoleKind(int kind) override { WriteInteger(GetImpl(), "HoleKind", kind); }
  int GetThreadDepthMode() override { return ReadInteger(GetImpl(), "ThreadDepthMode"); }
  void SetThreadDepthMode(int mode) override { WriteInteger(GetImpl(), "ThreadDepthMode", mode); }
  QRVICkeParm_var GetThreadDiameterParm() override { return ReadParm(GetImpl(), "ThreadDiameter"); }
  QRVICkeParm_var GetThreadPitchParm() override { return ReadParm(GetImpl(), "ThreadPitch"); }
  int GetThreadSide() override { return ReadInteger(GetImpl(), "ThreadSide"); }
  void SetThreadSide(int side) override { WriteInteger(GetImpl(), "ThreadSide", side); }
  QRVICkeParm_var GetThreadDepthParm() override { return ReadParm(GetImpl(), "ThreadDepth"); }

  // QRVIPrtHole
  QRVISpecObject_var GetSketch() override { return ReadObject(GetImpl(), "Sketch"); }
  bool GetLimitFlag() override {
    const QRVIPrtLimit_var limit(GetBottomLimit().Get());
    // True for a hole that ends at a limit; false for one of given length and for a hole without
    // limit.
    return limit && limit->GetLimitMode() != QRVLimitLength;
  }
  HRESULT GetEndLimit(int& topologicalType, int& propagation, QRVGeometry*& geometry) override {
    // Drilling starts on the support face, where the profile starts.
    topologicalType = 0;
    propagation = 0;
    geometry = nullptr;
    return S_OK;
  }
  HRESULT GetEndLimitMode(int& mode, QRVBaseUnknown_var& limitingFeature) override {
    // The start of the hole is described as a length mode with the sketch's support as its
    // feature. Without a positioning sketch the feature is null and the call still succeeds.
    mode = QRVLimitLength;
    const QRVISketch_var sketch = PositioningSketch(GetImpl());
    limitingFeature = sketch ? sketch->GetSupport() : nullptr;
    return S_OK;
  }
  void GetPendingOffset(int& flag, double& offset) override {
    flag = ReadInteger(GetImpl(), "PendingOffsetFlag");
    const QRVISpecAttrAccess_var access = Access(GetImpl());
    const QRVISpecAttrKey_var key = access ? access->GetAttrKey("PendingOffset") : nullptr;
    offset = key && access->GetAttrState(key) == QRVAttrValued ? access->GetDouble(key) : 0.0;
  }
  void SetPendingOffset(int flag, double offset) override {
    WriteInteger(GetImpl(), "PendingOffsetFlag", flag);
    const QRVISpecAttrAccess_var access = Access(GetImpl());
    QRVISpecAttrKey_var key = access ? access->GetAttrKey("PendingOffset") : nullptr;
    // The offset is cleared together with the flag, so a call with flag 0 and offset 5 stores 0.
    if (key) access->SetDouble(key, flag ? offset : 0.0);
  }
  // The distance along the axis from the hole's origin to a planar limiting element, plus the
  // limit's own offset. It fails, leaving 0, for hole kind 2, for modes other than the two that
  // name an element, and for an element that is not planar.
  HRESULT ComputeLimitOffset(int mode, int holeKind, double& offset) override {
    offset = 0.0;
    const QRVIPrtLimit_var limit(GetBottomLimit().Get());
    if (!limit || holeKind == 2 || (mode != QRVLimitUpToElement && mode != QRVLimitUpToOffset)) return E_FAIL;
    QRVMathPoint origin;
    QRVMathDirection direction;
    if (FAILED(GetOrigin(origin, direction))) return E_FAIL;
    const QRVBaseUnknown_var element = limit->GetLimitingElement();
    QRVMathPlane plane;
    if (QRVFace* face = FaceOf(element.Get()); face && face->IsPlanar()) {
      const QRVHandle<QRVPlane> surface{face->GetSurface()};
      if (!surface) return E_FAIL;
      plane = surface->GetMathPlane();
    } else if (const QRVHandle<QRVPlane> datum{element.Get()}) {
      plane = datum->GetMathPlane();
    } else {
      return E_FAIL;
    }
    const double across = plane.GetNormal() * direction;
    // An axis lying in the direction of the plane never meets it, and the division below would
    // have no meaning.
    if (std::abs(across) < 1e-9) return E_FAIL;
    // Dividing by the same normal makes the result independent of which way the plane faces. With
    // a hole at the origin going along (0,0,-1), a plane through (0,0,-20) with normal (0,0,1) and
    // an offset of 2, it is -20 / -1 + 2 = 22.
    offset = (plane.GetNormal() * (plane.GetOrigin() - origin)) / across + limit->GetOffsetValue();
    return S_OK;
  }
  int GetProfileKind() override { return ReadInteger(GetImpl(), "ProfileKind", 1); }
  void Refresh() override { RefreshProfile(GetImpl()); }
  void UpdateThreadDepth() override {
    const int mode = GetThreadDepthMode();
    const QRVIParmAsStored_var depth(GetThreadDepthParm().Get());
    // In modes 1 and 2 the thread depth is set from the length in the bottom limit; in other modes
    // the value already there is kept. It happens only when this is called, not when the limit
    // changes.
    if ((mode == 1 || mode == 2) && depth) depth->ValuateStored(QRVPrtHoleData(GetImpl()).Depth());
  }
  void RestoreDefaultValues() override { SetPendingOffset(0, 0.0); }
  QRVBaseUnknown_var GetStandard() override {
    return QRVBaseUnknown_var(ReadObject(GetImpl(), "Standard").Get());
  }
  void SetStandard(QRVBaseUnknown* standard) override { WriteObject(GetImpl(), "Standard", standard); }

  // QRVITaperedHole
  QRVICkeParm_var GetTaperAngleParm() override { return ReadParm(GetImpl(), "TaperAngle"); }
  double GetTaperAngle() override { return Stored(GetTaperAngleParm()); }
  // QRVICounterBoredHole and QRVICounterDrilledHole
  QRVICkeParm_var GetCounterDiameterParm() override { return ReadParm(GetImpl(), "CounterDiameter"); }
  double GetCounterDiameter() override { return Stored(GetCounterDiameterParm()); }
  QRVICkeParm_var GetCounterDepthParm() override { return ReadParm(GetImpl(), "CounterDepth"); }
  double GetCounterDepth() override { return Stored(GetCounterDepthParm()); }
  QRVICkeParm_var GetCounterAngleParm() override { return ReadParm(GetImpl(), "CounterAngle"); }
  double GetCounterAngle() override { return Stored(GetCounterAngleParm()); }
  // QRVICounterSunkHole
  QRVICkeParm_var GetSinkAngleParm() override { return ReadParm(GetImpl(), "SinkAngle"); }
  double GetSinkAngle() override { return Stored(GetSinkAngleParm()); }
  QRVICkeParm_var GetSinkDepthParm() override { return ReadParm(GetImpl(), "SinkDepth"); }
  double GetSinkDepth() override { return Stored(GetSinkDepthParm()); }
  int GetSinkMode() override { return ReadInteger(GetImpl(), "SinkMode"); }
  void SetSinkMode(int mode) override { WriteInteger(GetImpl(), "SinkMode", mode); }
  double GetSinkDiameter() override { return Stored(GetSinkDiameterParm()); }
  QRVICkeParm_var GetSinkDiameterParm() override { return ReadParm(GetImpl(), "SinkDiameter"); }

  // QRVIPrtThreadStandard
  QRVString GetThreadKey() override { return _key; }
  // A null key becomes an empty string, which differs from the initial value None.
  void SetThreadKey(const char* key) override { _key = key ? key : ""; }
  QRVString GetThreadDescription() override { return _description; }
  void SetThreadDescription(const char* description) override {
    _description = description ? description : "";
  }
  int GetDisplayMode() override { return _display; }
  void SetDisplayMode(int mode) override { _display = mode; }

  // Makes what Draw reads for the current type. The starting sizes follow the diameter at this
  // moment: for 10 mm the counter diameter is 20 and the sink diameter 12.5. They do not follow
  // later changes of the diameter.
  void EnsureKindParameters() {
    QRVBaseUnknown* hole = GetImpl();
    switch (GetHoleType()) {
      case QRVPrtHoleTapered:
        EnsureParm(hole, "TaperAngle", 0.0, true);
        break;
      case QRVPrtHoleCounterbored:
        EnsureParm(hole, "CounterDiameter", 2 * GetDiameter(), false);
        EnsureParm(hole, "CounterDepth", 1.0, false);
        break;
      case QRVPrtHoleCountersunk:
        EnsureParm(hole, "SinkAngle", 90.0, true);
        EnsureParm(hole, "SinkDiameter", 1.25 * GetDiameter(), false);
        EnsureParm(hole, "SinkDepth", 0.0, false);
        break;
      case QRVPrtHoleCounterdrilled:
        EnsureParm(hole, "CounterDiameter", 2 * GetDiameter(), false);
        EnsureParm(hole, "CounterDepth", 1.0, false);
        EnsureParm(hole, "CounterAngle", 90.0, true);
        break;
      default:
        break;
    }
  }
  void EnsureThreadParameters() {
    QRVBaseUnknown* hole = GetImpl();
    // The thread starts as wide as the hole and as deep as its limit's length. Later changes reach
    // the depth only through UpdateThreadDepth.
    EnsureParm(hole, "ThreadDiameter", GetDiameter(), false);
    EnsureParm(hole, "ThreadPitch", 1.5, false);
    EnsureParm(hole, "ThreadDepth", QRVPrtHoleData(hole).Depth(), false);
  }

 private:
  QRVString _key = "None";
  QRVString _description = "None";
  int _display = -1;
};
QRV_BOA(QRVINewHole, QRVPrtHoleImpl, "QRVSm_Hole3D", "Hole");
QRV_BOA(QRVIPrtHole, QRVPrtHoleImpl, "QRVSm_Hole3D", "Hole");
// A hole answers the interface of its own type only.
template <int Type>
int IsOfType(QRVBaseUnknown* hole) {
  // The type is read when the interface is asked for, so after SetHoleType the hole answers a
  // different one of the four conditional interfaces.
  return ReadInteger(hole, "HoleType") == Type ? 1 : 0;
}
QRV_BOA_IF(QRVITaperedHole, QRVPrtHoleImpl, IsOfType<QRVPrtHoleTapered>, "QRVSm_Hole3D", "Hole");
QRV_BOA_IF(QRVICounterBoredHole, QRVPrtHoleImpl, IsOfType<QRVPrtHoleCounterbored>, "QRVSm_Hole3D", "Hole");
QRV_BOA_IF(QRVICounterSunkHole, QRVPrtHoleImpl, IsOfType<QRVPrtHoleCountersunk>, "QRVSm_Hole3D", "Hole");
QRV_BOA_IF(QRVICounterDrilledHole, QRVPrtHoleImpl, IsOfType<QRVPrtHoleCounterdrilled>, "QRVSm_Hole3D",
           "Hole");
QRV_BOA(QRVIPrtThreadStandard, QRVPrtHoleImpl, "QRVSm_Hole3D", "Hole");

// The edges of the sketch's body that a curve made: those whose ends are the curve's ends.
QRVList<QRVEdge*> EdgesOf(const QRVISketch_var& sketch, const QRVI2DElement_var& curve) {
  QRVList<QRVEdge*> edges;
  const QRVIGeometricalElement_var element(sketch.Get());
  QRVBody* body = element ? element->GetBodyResult() : nullptr;
  if (!body) return edges;
  // The sketch's curves are plane coordinates while the body is in space, so the ends are carried
  // to space before they are compared.
  const QRVMathPoint a = sketch->ToSpace(curve->GetStartPoint()), b = sketch->ToSpace(curve->GetEndPoint());
  for (QRVCell* cell : body->GetAllCells(1)) {
    QRVVertex *start = nullptr, *end = nullptr;
    static_cast<QRVEdge*>(cell)->GetVertices(start, end);
    if (!start || !end) continue;
    const QRVMathPoint p = start->GetMathPoint(), q = end->GetMathPoint();
    // Both orders of the ends are tried because an edge may run against its curve. Only ends are
    // compared, which is enough here because the profile's curves are straight lines.
    if ((p.DistanceTo(a) < 1e-6 && q.DistanceTo(b) < 1e-6) ||
        (p.DistanceTo(b) < 1e-6 && q.DistanceTo(a) < 1e-6))
      edges.Append(static_cast<QRVEdge*>(cell));
  }
  return edges;
}

// A sketch's curves by the names that a hole gave them; the accesses of a hole's profile reach the
// faces that its curves made in the hole.
class QRVSketchGeometryAccess : public virtual QRVIMfGeometryAccess, public virtual QRVIPrtProfile {
  QRV_CLASS(QRVSketchGeometryAccess, QRVBaseUnknown)
 public:
  bool IsGeometryUpToDate(QRVBaseUnknown*) override {
    const QRVISpecObject_var hole = Hole();
    // A sketch that is no hole's profile has no outline to follow and counts as up to date. For a
    // profile the outline is worked out afresh from the hole's present parameters.
    return !hole || Follows(QRVISketch_var(GetImpl()), QRVPrtHoleData(hole).Draw());
  }
  void RefreshGeometry(QRVBaseUnknown*) override {
    // For a sketch that is not a hole's profile this does nothing.
    if (const QRVISpecObject_var hole = Hole()) RefreshProfile(hole);
  }
  HRESULT GetBRepElements(const char* name, QRVList<QRVHandle<QRVIBRepAccess>>& elements,
                          int option) override {
    elements.RemoveAll();
    const QRVISketch_var sketch(GetImpl());
    if (!sketch || !name) return E_FAIL;
    // Names are numbers written as text, as GetElementNames gives them. Text that is no number
    // reads as 0, which Draw gives to no curve, so the search below finds nothing in a hole's
    // profile.
    const int wanted = std::atoi(name);
    const QRVList<QRVI2DElement_var> curves = Curves(sketch);
    const QRVList<int> names = Names(sketch.Get());
    QRVI2DElement_var curve;
    // Bounded by both lists, because a sketch may hold more lines than names, or no names at all.
    for (int i = 1; i <= curves.Size() && i <= names.Size(); ++i)
      if (names[i] == wanted) curve = curves[i];
    if (!curve) return E_FAIL;
    const QRVISpecObject_var hole = Hole();
    // In the hole, the element is the one access of all the faces that its edges made.
    QRVList<QRVHandle<QRVIBRepAccess>> made;
    for (QRVEdge* edge : EdgesOf(sketch, curve)) {
      const QRVIBRepAccess_var access = QRVBRepDecode(edge, sketch.Get());
      if (!access) continue;
      // With option 3 on a hole's profile the accesses lead to the hole's faces and are gathered
      // for one group. In other cases each edge gives its own access, and the group is made from
      // an empty list.
      if (option == 3 && hole) {
        for (const QRVIBRepAccess_var& face : QRVGetBRepAccessesIn(access, hole, 1)) made.Append(face);
      } else {
        elements.Append(access);
      }
    }
    if (const QRVIBRepAccess_var group = QRVBRepGroup(made)) elements.Append(group);
    // Success means that the name was found; the list can still be empty, for instance when the
    // sketch has no body yet.
    return S_OK;
  }
  QRVList<QRVString> GetElementNames() override {
    QRVList<QRVString> names;
    for (int name : Names(GetImpl())) names.Append(QRVString(std::to_string(name).c_str()));
    return names;
  }

  // QRVIPrtProfile: the sketch is its one element.
  int GetElementCount() override { return 1; }
  QRVISpecObject_var GetElement(int index) override {
    return index == 1 ? QRVISpecObject_var(GetImpl()) : nullptr;
  }
  QRVBody* GetBody(int index) override {
    const QRVIGeometricalElement_var element(GetImpl());
    return index == 1 && element ? element->GetBodyResult() : nullptr;
  }

 private:
  // The hole whose profile the sketch is.
  QRVISpecObject_var Hole() {
    const QRVISpecObject_var sketch(GetImpl());
    const QRVISpecObject_var father = sketch ? sketch->GetFather() : nullptr;
    // Being a child of a hole is not enough: the positioning sketch is one too. Only the sketch
    // that the father's HoleProfile attribute points to is its profile.
    return father && ReadObject(father, "HoleProfile").Get() == sketch.Get() ? father : nullptr;
  }
};
QRV_BOA(QRVIMfGeometryAccess, QRVSketchGeometryAccess, "PRTSketch");
QRV_BOA(QRVIPrtProfile, QRVSketchGeometryAccess, "PRTSketch");

}  // namespace

HRESULT QRVPrtInitializeHole(const QRVISpecObject_var& hole, QRVBaseUnknown* support,
                             const QRVMathPoint& point) {
  if (!hole) return E_FAIL;
  QRVMathPoint origin;
  QRVMathDirection into;
  // The support is checked, and the factories just below, before the first child is made, so a
  // failure up to there leaves the hole as it was.
  if (!SupportFrame(support, point, origin, into)) return E_FAIL;
  const QRVIContainer_var container = hole->GetFeatContainer();
  const QRVISketchFactory_var sketches(container.Get());
  const QRVIPrtFactory_var limits(container.Get());
  const QRVIDescendants_var children(hole.Get());
  if (!sketches || !limits || !children) return E_FAIL;

  // The positioning sketch lies on the support, its normal into the material, with the hole's point.
  const QRVMathDirection h = Perpendicular(into);
  const QRVMathDirection v = into ^ h;
  const QRVISketch_var positioning = sketches->CreateSketch(origin, h, v);
  positioning->SetSupport(support);
  positioning->OpenEdition();
  // The point is placed at the sketch's origin, which already is the foot of the requested point
  // on the support. HoleAxis reads this element as the hole's place.
  QRVI2DWFFactory_var(positioning.Get())->CreatePoint({0, 0});
  positioning->CloseEdition();
  children->AddChild(positioning);
  WriteObject(hole, "Sketch", positioning);
  QRVISpecObject_var(positioning.Get())->Update();

  // The type is written directly and not through SetHoleType, which would refresh the hole before
  // it has a limit and a profile.
  WriteInteger(hole, "HoleType", QRVPrtHoleSimple);
  for (const char* name : {"AnchorType", "BottomType", "Threaded", "HoleKind", "ThreadDepthMode",
                           "ThreadSide", "PendingOffsetFlag"})
    WriteInteger(hole, name, 0);
  WriteInteger(hole, "ProfileKind", 1);
  EnsureParm(hole, "Diameter", 10.0, false);

  // With a diameter of 10, a length of 10 and bottom type 0, the first outline is a single line
  // from (5,0) to (5,10).
  const QRVISpecObject_var limit = QRVPrtCreateHoleLimit(container, 10.0);
  if (!limit) return E_FAIL;
  children->AddChild(limit);
  WriteObject(hole, "BottomLimit", limit);

  // Spanned by H and the drilling direction, this plane contains the axis. The sketch must be a
  // child of the hole and be stored in HoleProfile, as QRVSketchGeometryAccess finds its hole
  // through both links.
  const QRVISketch_var profile = sketches->CreateSketch(origin, h, into);
  children->AddChild(profile);
  WriteObject(hole, "HoleProfile", profile);
  // Comes last because it reads everything written above: the positioning sketch for the axis, the
  // diameter and limit for the outline, and the profile to draw in.
  RefreshProfile(hole);
  return S_OK;
}

QRVPrtFHole::QRVPrtFHole() = default;
QRVPrtFHole::~QRVPrtFHole() = default;

void QRVPrtFHole::InitializeContext(int context) { _context = context; }

QRVISpecObject_var QRVPrtFHole::InstanciateHole(QRVISpecObject_var& feature, QRVIContainer_var) {
  feature = nullptr;
  return feature;
}

QRVISpecObject_var QRVPrtFHole::CreateAndInsertHole(QRVISpecObject_var& feature, QRVIContainer_var) {
  feature = nullptr;
  return feature;
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           const QRVMathPoint& point) {
  return Make(container, support, &point, nullptr, 0.0, nullptr, 0.0, nullptr, true);
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           const QRVMathPoint& point, bool insert) {
  return Make(container, support, &point, nullptr, 0.0, nullptr, 0.0, nullptr, insert);
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           QRVBaseUnknown* reference1, double distance1,
                                           QRVBaseUnknown* reference2, double distance2) {
  return Make(container, support, nullptr, reference1, distance1, reference2, distance2, nullptr, true);
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           QRVBaseUnknown* reference1, double distance1,
                                           QRVBaseUnknown* reference2, double distance2, bool insert) {
  return Make(container, support, nullptr, reference1, distance1, reference2, distance2, nullptr, insert);
}

QRVISpecObject_var QRVPrtFHole::CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                           QRVBaseUnknown* pointFeature, bool insert) {
  return Make(container, support, nullptr, nullptr, 0.0, nullptr, 0.0, pointFeature, insert);
}

// All the CreateHole forms end here. The place comes from the point if given, otherwise from the
// point feature, otherwise from the two references. It is found before the feature is made, so a
// place that cannot be worked out creates nothing.
QRVISpecObject_var QRVPrtFHole::Make(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                     const QRVMathPoint* point, QRVBaseUnknown* reference1, double distance1,
                                     QRVBaseUnknown* reference2, double distance2,
                                     QRVBaseUnknown* pointFeature, bool insert) {
  if (!container || !support) return nullptr;
  QRVMathPoint at;
  if (point) {
    at = *point;
  } else if (pointFeature) {
    const QRVIGeometricalElement_var element(pointFeature);
    QRVBody* body = element ? element->GetBodyResult() : nullptr;
    // The point feature is updated only when it has no result yet, and its body is then read
    // again, since the first pointer was null.
    if (!body && QRVISpecObject_var(pointFeature)) QRVISpecObject_var(pointFeature)->Update();
    body = element ? element->GetBodyResult() : nullptr;
    if (!body || body->GetCellCount(0) < 1) return nullptr;
    // Lists count from 1, so this is the first vertex; the check above makes sure there is one. A
    // feature with several vertices places the hole at that first one.
    at = static_cast<QRVVertex*>(body->GetAllCells(0)[1])->GetMathPoint();
  } else if (!PointFromReferences(support, reference1, distance1, reference2, distance2, at)) {
    return nullptr;
  }
  QRVISpecObject_var feature;
  if (insert)
    CreateAndInsertHole(feature, container);
  else
    InstanciateHole(feature, container);
  // Either creation call can leave the feature null, and nothing is initialised in that case.
  if (!feature) return nullptr;
  if (FAILED(QRVPrtInitializeHole(feature, support, at))) return nullptr;
  return feature;
}

HRESULT QRVPrtUpgradeHoleAdapter::Upgrade(const QRVUpgradeContext* context) {
  // The hole's own attributes are completed before the general upgrade runs, and its result is the
  // one returned.
  UpgradeAtOpen(context);
  return QRVMmUpgradeAdapter::Upgrade(context);
}

void QRVPrtUpgradeHoleAdapter::UpgradeAtOpen(const QRVUpgradeContext*) {
  QRVBaseUnknown* hole = GetImpl();
  if (!hole) return;
  // The default of -1 marks an attribute without value, so a value of 0 or more stays as it is and
  // running the upgrade twice changes nothing more.
  if (ReadInteger(hole, "ProfileKind", -1) < 0) WriteInteger(hole, "ProfileKind", 1);
  if (ReadInteger(hole, "Threaded", -1) < 0) WriteInteger(hole, "Threaded", 0);
  if (ReadInteger(hole, "ThreadSide", -1) < 0) WriteInteger(hole, "ThreadSide", 0);
}

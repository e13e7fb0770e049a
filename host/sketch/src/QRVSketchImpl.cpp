/*
 * Keeps the data behind a sketch: it registers the feature types, creates points, curves and
 * constraints, maps plane coordinates to space and carries all this over to a pasted copy. Curves
 * hold handles to shared point elements: a line reads its ends from its points, while an arc
 * stores centre, radius and angles and writes its end points from them. Elements are children of
 * the sketch, except the origin and the axes; constraints sit in a separate list. Copying has two
 * halves, CopyStateFrom for plain values and OnPasted for links between objects. Solving happens
 * in QRVSolveSketch, called when the edition closes and again when the body is built.
 */
#include "QRVSketchImpl.h"

#include <cmath>
#include <numbers>

#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVGeoFactory.h"
#include "QRVSurface.h"

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

// The lambda runs while static objects are initialised, so the types are registered without a call
// from elsewhere. The point, line and circle types name QRVSketchElement as parent, and the
// implementation class is registered for that parent alone.
const bool declared = [] {
  QRVStartUpTable::Declare({.type = "PRTSketch"});
  for (const char* type : {"QRVSketchPoint", "QRVSketchLine", "QRVSketchCircle"})
    QRVStartUpTable::Declare({.type = type, .parent = "QRVSketchElement"});
  QRVStartUpTable::Declare({.type = "QRVSketchConstraint"});
  QRVRegisterFeatureClass<QRVSketchImpl>("PRTSketch");
  QRVRegisterFeatureClass<QRVSketchElementImpl>("QRVSketchElement");
  QRVRegisterFeatureClass<QRVSketchConstraintImpl>("QRVSketchConstraint");
  return true;
}();

// The centre and signed sweep of the arc that leaves `start` along `tangent` and reaches `end`.
struct DrawnArc {
  QRVMathPoint2D center;
  double radius;
  double startAngle;
  // Positive runs counter-clockwise, negative clockwise; the end angle is startAngle + sweep.
  double sweep;
};

// Example: start (0,0), tangent (1,0), end (1,1) give left (0,1), along 1 and offset 2/2 = 1, so
// the centre is (0,1), the radius 1, the start angle -pi/2, the end angle 0 and the sweep pi/2.
DrawnArc ArcThrough(const QRVMathPoint2D& start, const QRVMathVector2D& tangent, const QRVMathPoint2D& end) {
  const double length = tangent.Norm();
  // A zero tangent cannot be normalised, so the arc then leaves along the first sketch axis.
  const QRVMathVector2D unit = length > 0 ? (1 / length) * tangent : QRVMathVector2D(1, 0);
  const QRVMathVector2D left(-unit.GetY(), unit.GetX());
  const QRVMathVector2D chord = end - start;
  // Signed distance of the end from the tangent line, positive on the left. Equal distances from
  // the centre to both ends mean offset² = |chord - offset * left|², which reduces to chord² = 2 *
  // offset * along.
  const double along = chord * left;
  // With the end on the tangent line, or equal to the start, no finite circle fits and the
  // division below would blow up. The result is an arc of zero length at the start.
  if (std::fabs(along) < 1e-12) return {start, 0, 0, 0};
  // The centre lies on the normal at the start, as far from the end as from the start.
  const double offset = (chord * chord) / (2 * along);
  const QRVMathPoint2D center = start + offset * left;
  const double radius = std::fabs(offset);
  const double startAngle = std::atan2(start.GetY() - center.GetY(), start.GetX() - center.GetX());
  const double endAngle = std::atan2(end.GetY() - center.GetY(), end.GetX() - center.GetX());
  // Two atan2 results differ by at most one turn, so adding two turns keeps the argument of fmod
  // positive and the sweep in [0, 2 pi).
  double sweep = std::fmod(endAngle - startAngle + 2 * fullTurn, fullTurn);
  // Example: tangent (1,0) from (0,0) to (1,-1) gives offset -1, start angle pi/2 and end angle 0.
  // The line above yields 3 pi/2, and taking off a turn leaves -pi/2.
  if (offset < 0) sweep = sweep - fullTurn;  // turning right: clockwise
  return {center, radius, startAngle, sweep};
}

}  // namespace

QRVSketchElementImpl::QRVSketchElementImpl(QRVMetaClass* type, QRVFeatureContainer* container)
    : QRVSpecObjectImpl(type, container) {}

QRVSketchElementImpl* QRVSketchElementImpl::From(QRVBaseUnknown* object) {
  return object ? dynamic_cast<QRVSketchElementImpl*>(object->GetImpl()) : nullptr;
}

// The change is reported to the owning sketch. The origin and the axes have no father, hence the
// check.
void QRVSketchElementImpl::SetConstruction(int value) {
  construction = value;
  if (Father()) Father()->MarkChanged();
}

QRVMathPoint2D QRVSketchElementImpl::PointAt(double angle) const {
  return center + QRVMathVector2D(radius * std::cos(angle), radius * std::sin(angle));
}

// A point is both its ends; a line's ends are its points; an arc's are at its start and end angles.
QRVMathPoint2D QRVSketchElementImpl::EndAt(bool atEnd) const {
  if (kind == QRV2DKind::Point) return position;
  // Both handles are dereferenced unchecked, so a line must have its two points set before its
  // ends are asked for.
  if (kind == QRV2DKind::Line) return (atEnd ? end : start)->position;
  return PointAt(atEnd ? startAngle + sweep : startAngle);
}

// The end points are written last because PointAt reads the centre and radius just stored. A line
// that shares one of these points follows it, since it reads the position from the point.
void QRVSketchElementImpl::SetArc(const QRVMathPoint2D& arcCenter, double arcRadius, double arcStart,
                                  double arcSweep) {
  center = arcCenter;
  radius = arcRadius;
  startAngle = arcStart;
  sweep = arcSweep;
  if (start) start->position = PointAt(startAngle);
  if (end) end->position = PointAt(startAngle + sweep);
}

// Lines that hold this point see the new place at once through EndAt; an arc keeps its own centre
// and angles until SetArc is called.
void QRVSketchElementImpl::MoveTo(const QRVMathPoint2D& where) { position = where; }

// Copies values only. The start and end handles are left out because they refer to elements of the
// original sketch; OnPasted sets them.
void QRVSketchElementImpl::CopyStateFrom(const QRVSpecObjectImpl& original) {
  QRVSpecObjectImpl::CopyStateFrom(original);
  const auto* element = dynamic_cast<const QRVSketchElementImpl*>(&original);
  if (!element) return;
  kind = element->kind;
  construction = element->construction;
  symbol = element->symbol;
  position = element->position;
  center = element->center;
  radius = element->radius;
  startAngle = element->startAngle;
  sweep = element->sweep;
  drawnBeyondHalfTurn = element->drawnBeyondHalfTurn;
}

// Both sketches are needed to translate the end points, so an element whose father is not a
// sketch, on either side, keeps its handles as they are.
void QRVSketchElementImpl::OnPasted(const QRVSpecObjectImpl& original, const CopyOf& copyOf) {
  const auto* element = dynamic_cast<const QRVSketchElementImpl*>(&original);
  QRVSketchImpl* sketch = QRVSketchImpl::From(Father());
  const QRVSketchImpl* originalSketch = element ? QRVSketchImpl::From(element->Father()) : nullptr;
  if (!element || !sketch || !originalSketch) return;
  start = QRVHandle<QRVSketchElementImpl>(sketch->Counterpart(*originalSketch, element->start.Get(), copyOf));
  end = QRVHandle<QRVSketchElementImpl>(sketch->Counterpart(*originalSketch, element->end.Get(), copyOf));
}

QRVSketchConstraintImpl* QRVSketchConstraintImpl::From(QRVBaseUnknown* object) {
  return object ? dynamic_cast<QRVSketchConstraintImpl*>(object->GetImpl()) : nullptr;
}

// Lists the sketch's own elements before the outside ones, so the order can differ from that given
// to CreateConstraint: an outside edge followed by a line comes back as line, edge.
QRVList<QRVBaseUnknown_var> QRVSketchConstraintImpl::GetElements() {
  QRVList<QRVBaseUnknown_var> constrained;
  for (const auto& element : elements) constrained.Append(QRVBaseUnknown_var(element.Get()));
  for (const QRVBaseUnknown_var& element : outside) constrained.Append(element);
  return constrained;
}

// The other numbering: the angle is 7, and the coincidence, whose 7 that takes, is 2.
int QRVSketchConstraintImpl::GetCstType() {
  if (kind == QRV2DAngle) return 7;
  if (kind == QRV2DCoincident) return 2;
  return kind;
}

// The skip count drops only on an element of the wanted kind, because && stops at the first false
// test. For line, point, line, asking for a line with skip 1 passes the first line and returns the
// second. Null means there are too few.
QRVSketchElementImpl* QRVSketchConstraintImpl::ElementOfKind(QRV2DKind wanted, int skip) const {
  for (const auto& element : elements)
    if (element && element->kind == wanted && skip-- == 0) return element.Get();
  return nullptr;
}

// Compares identity and looks only at the sketch's own elements, not at those in the outside list.
bool QRVSketchConstraintImpl::Involves(const QRVSketchElementImpl* element) const {
  for (const auto& present : elements)
    if (present.Get() == element) return true;
  return false;
}

// Angles are stored in degrees and returned in radians, so 90 gives pi/2; other values pass
// through unchanged. A constraint without a dimension gives 0.
double QRVSketchConstraintImpl::Value() const {
  if (!dimension) return 0;
  const double stored = QRVIParmAsStored_var(dimension.Get())->ValueStored();
  return kind == QRV2DAngle ? stored * std::numbers::pi / 180 : stored;
}

QRVSketchImpl::QRVSketchImpl(QRVMetaClass* type, QRVFeatureContainer* container)
    : QRVSpecObjectImpl(type, container) {
  // The origin comes first because both axis lines start at it. Passing false keeps these elements
  // from becoming children, so Elements() does not list them and they never enter the body.
  _origin = NewElement("QRVSketchPoint", QRV2DKind::Point, false);
  _hAxis = NewElement("QRVSketchLine", QRV2DKind::Line, false);
  _vAxis = NewElement("QRVSketchLine", QRV2DKind::Line, false);
  for (auto* axisLine : {_hAxis.Get(), _vAxis.Get()}) {
    axisLine->axis = true;
    axisLine->construction = 1;
    axisLine->start = _origin;
    axisLine->end = NewElement("QRVSketchPoint", QRV2DKind::Point, false);
  }
  // The far ends lie one unit along each axis, which gives the axis lines a direction.
  _hAxis->end->position = {1, 0};
  _vAxis->end->position = {0, 1};
  _origin->construction = 1;
}

QRVSketchImpl* QRVSketchImpl::From(QRVBaseUnknown* object) {
  return object ? dynamic_cast<QRVSketchImpl*>(object->GetImpl()) : nullptr;
}

// With keep, the new element becomes a child of the sketch and so appears in Elements(); without
// it, the caller has to store the returned handle itself. Kind is set here, but ends and geometry
// are left to the caller.
QRVHandle<QRVSketchElementImpl> QRVSketchImpl::NewElement(const char* type, QRV2DKind kind, bool keep) {
  QRVHandle<QRVSketchElementImpl> element(Container()->Instantiate(type, nullptr).Get());
  element->kind = kind;
  if (keep) AddChild(element.Get());
  MarkChanged();
  return element;
}

// Build solves again, so an update does not depend on this call having been made.
HRESULT QRVSketchImpl::CloseEdition() {
  QRVSolveSketch(*this);
  MarkChanged();
  return S_OK;
}

void QRVSketchImpl::SetAbsoluteAxis(const QRVMathPoint& origin, const QRVMathVector& h,
                                    const QRVMathVector& v) {
  _originPoint = origin;
  _h = h;
  _v = v;
  // The cached plane was built from the old axes. It is removed from its factory and forgotten,
  // and QueryInterface makes a new one on the next request. The removal must precede the reset,
  // which drops the pointer needed for it.
  if (_plane) _plane->GetFactory()->Remove(_plane.Get());
  _plane = nullptr;
  MarkChanged();
}

void QRVSketchImpl::GetAbsoluteAxis(QRVMathPoint& origin, QRVMathVector& h, QRVMathVector& v) {
  origin = _originPoint;
  h = _h;
  v = _v;
}

// The axis vectors are used as given, without normalising: with an h of length 2, the point (1,0)
// lands 2 units from the origin.
QRVMathPoint QRVSketchImpl::ToSpace(const QRVMathPoint2D& point) {
  return _originPoint + point.GetX() * _h + point.GetY() * _v;
}

std::vector<QRVSketchElementImpl*> QRVSketchImpl::Elements() const {
  std::vector<QRVSketchElementImpl*> elements;
  for (const QRVSpecRef& child : Children())
    if (QRVSketchElementImpl* element = QRVSketchElementImpl::From(child.Get())) elements.push_back(element);
  return elements;
}

std::vector<QRVSketchConstraintImpl*> QRVSketchImpl::Constraints() const {
  std::vector<QRVSketchConstraintImpl*> constraints;
  for (const auto& constraint : _constraints) constraints.push_back(constraint.Get());
  return constraints;
}

QRVList<QRVI2DElement_var> QRVSketchImpl::GetElements() {
  QRVList<QRVI2DElement_var> elements;
  for (QRVSketchElementImpl* element : Elements()) elements.Append(QRVI2DElement_var(element));
  return elements;
}

QRVList<QRVI2DConstraint_var> QRVSketchImpl::GetConstraints() {
  QRVList<QRVI2DConstraint_var> constraints;
  for (const auto& constraint : _constraints) constraints.Append(QRVI2DConstraint_var(constraint.Get()));
  return constraints;
}

QRVI2DElement_var QRVSketchImpl::CreatePoint(const QRVMathPoint2D& point) {
  auto element = NewElement("QRVSketchPoint", QRV2DKind::Point);
  element->position = point;
  return QRVI2DElement_var(element.Get());
}

QRVI2DElement_var QRVSketchImpl::CreateLine(QRVI2DElement* start, QRVI2DElement* end) {
  QRVSketchElementImpl* from = QRVSketchElementImpl::From(start);
  QRVSketchElementImpl* to = QRVSketchElementImpl::From(end);
  // The check comes before NewElement, so a refused call leaves no half-made line among the
  // children.
  if (!from || !to || from->kind != QRV2DKind::Point || to->kind != QRV2DKind::Point) return nullptr;
  auto line = NewElement("QRVSketchLine", QRV2DKind::Line);
  // The points are shared, not copied: two lines given the same point stay joined when it moves.
  line->start = QRVHandle<QRVSketchElementImpl>(from);
  line->end = QRVHandle<QRVSketchElementImpl>(to);
  return QRVI2DElement_var(line.Get());
}

// Makes two new points even where others already lie, so curves built this way touch by position
// only and do not share a point.
QRVI2DElement_var QRVSketchImpl::CreateLine(const QRVMathPoint2D& start, const QRVMathPoint2D& end) {
  QRVI2DElement_var from = CreatePoint(start);
  QRVI2DElement_var to = CreatePoint(end);
  return CreateLine(from, to);
}

QRVI2DElement_var QRVSketchImpl::CreateCircle(const QRVMathPoint2D& center, double radius) {
  auto circle = NewElement("QRVSketchCircle", QRV2DKind::Circle);
  // A circle's start handle holds its centre point, not a point on the curve. The fields are
  // therefore set directly, as SetArc would move that point onto the circumference.
  circle->start = QRVHandle<QRVSketchElementImpl>(QRVSketchElementImpl::From(CreatePoint(center)));
  circle->center = center;
  circle->radius = radius;
  circle->sweep = fullTurn;
  return QRVI2DElement_var(circle.Get());
}

QRVI2DElement_var QRVSketchImpl::CreateArc(const QRVMathPoint2D& start, const QRVMathVector2D& startTangent,
                                           const QRVMathPoint2D& end) {
  const DrawnArc drawn = ArcThrough(start, startTangent, end);
  auto arc = NewElement("QRVSketchCircle", QRV2DKind::Arc);
  arc->start = QRVHandle<QRVSketchElementImpl>(QRVSketchElementImpl::From(CreatePoint(start)));
  arc->end = QRVHandle<QRVSketchElementImpl>(QRVSketchElementImpl::From(CreatePoint(end)));
  // The points must be attached before this call, which puts them at the computed angles.
  arc->SetArc(drawn.center, drawn.radius, drawn.startAngle, drawn.sweep);
  // Records the arc as drawn; a later SetArc changes the sweep but not this flag.
  arc->drawnBeyondHalfTurn = std::fabs(drawn.sweep) > std::numbers::pi;
  return QRVI2DElement_var(arc.Get());
}

QRVI2DConstraint_var QRVSketchImpl::CreateConstraint(int kind, QRVBaseUnknown* first, QRVBaseUnknown* second,
                                                     QRVBaseUnknown* third, QRVICkeParm* value, int, int) {
  std::vector<QRVHandle<QRVSketchElementImpl>> elements;
  std::vector<QRVBaseUnknown_var> outside;
  for (QRVBaseUnknown* given : {first, second, third}) {
    if (!given) continue;
    // Elements of another sketch are outside this one; end points and axis elements have no father.
    if (QRVSketchElementImpl* element = QRVSketchElementImpl::From(given);
        element && (!element->Father() || element->Father() == this))
      elements.emplace_back(element);
    else
      outside.emplace_back(given);
  }
  // Only the first argument is required. Nothing has been created yet, so returning here leaves
  // the sketch unchanged.
  if (!first) return nullptr;
  QRVHandle<QRVSketchConstraintImpl> constraint(
      Container()->Instantiate("QRVSketchConstraint", nullptr).Get());
  constraint->kind = kind;
  constraint->elements = std::move(elements);
  constraint->outside = std::move(outside);
  const bool angle = kind == QRV2DAngle;
  // Only these four kinds carry a dimension; for others it stays empty and Value() returns 0.
  if (angle || kind == QRV2DDistance || kind == QRV2DRadius || kind == QRV2DLength) {
    QRVICkeParmFactory_var parameters(Container());
    // Just the number is taken from the given parameter, so later changes to that parameter do not
    // reach the constraint.
    const double initial = value ? value->Value() : 0;
    constraint->dimension =
        angle ? parameters->CreateAngle("Angle", initial) : parameters->CreateLength("Length", initial);
    constraint->AddChild(constraint->dimension);
  }
  _constraints.push_back(constraint);
  MarkChanged();
  return QRVI2DConstraint_var(constraint.Get());
}

// Names what the sketch depends on besides its elements: the dimensions of its constraints and the
// nodes of the outside features they refer to. Objects that yield no feature are skipped.
void QRVSketchImpl::AddDependencies(std::vector<QRVSpecObjectImpl*>& inputs) {
  for (const auto& constraint : _constraints) {
    if (QRVSpecObjectImpl* dimension = QRVSpecOf(constraint->dimension)) inputs.push_back(dimension);
    for (const QRVBaseUnknown_var& element : constraint->outside)
      if (QRVSpecObjectImpl* feature = QRVSpecOf(element)) inputs.push_back(feature->Node());
  }
}

void QRVSketchImpl::CopyStateFrom(const QRVSpecObjectImpl& original) {
  QRVSpecObjectImpl::CopyStateFrom(original);
  const auto* sketch = dynamic_cast<const QRVSketchImpl*>(&original);
  if (!sketch) return;
  // Going through the setter also discards a plane cached for the previous axes.
  SetAbsoluteAxis(sketch->_originPoint, sketch->_h, sketch->_v);
  _support = sketch->_support;
}

// Translates an element of the original sketch into the one this sketch should use. A copied
// element wins; failing that, the origin and axes map to this sketch's own. A line drawn from the
// original's origin thus starts at this sketch's origin after pasting.
QRVSketchElementImpl* QRVSketchImpl::Counterpart(const QRVSketchImpl& original, QRVSketchElementImpl* element,
                                                 const CopyOf& copyOf) {
  if (!element) return nullptr;
  if (QRVSpecObjectImpl* copy = copyOf(element)) return QRVSketchElementImpl::From(copy);
  if (element == original._origin.Get()) return _origin.Get();
  for (const auto& [theirs, mine] :
       {std::pair{&original._hAxis, &_hAxis}, std::pair{&original._vAxis, &_vAxis}}) {
    if (element == theirs->Get()) return mine->Get();
    // The axis starts need no case of their own, since both are the origin tested above.
    if (element == (*theirs)->end.Get()) return (*mine)->end.Get();
  }
  // An element that was neither copied nor belongs to the axes stays itself, so the copy goes on
  // referring to the original's element.
  return element;
}

// Rebuilds the constraints one by one, because they live in their own list and not among the
// children. They are added behind those the sketch already has.
void QRVSketchImpl::OnPasted(const QRVSpecObjectImpl& original, const CopyOf& copyOf) {
  const auto* sketch = dynamic_cast<const QRVSketchImpl*>(&original);
  if (!sketch) return;
  QRVICkeParmFactory_var parameters(Container());
  for (const auto& given : sketch->_constraints) {
    QRVHandle<QRVSketchConstraintImpl> constraint(
        Container()->Instantiate("QRVSketchConstraint", nullptr).Get());
    constraint->kind = given->kind;
    for (const auto& element : given->elements)
      constraint->elements.emplace_back(Counterpart(*sketch, element.Get(), copyOf));
    for (const QRVBaseUnknown_var& element : given->outside) {
      // An outside feature copied in the same paste is replaced by its copy; otherwise the
      // constraint keeps pointing at the original feature.
      QRVSpecObjectImpl* copy = copyOf(QRVSpecOf(element));
      constraint->outside.emplace_back(copy ? QRVBaseUnknown_var(copy) : element);
    }
    if (given->dimension) {
      // The copy gets a dimension of its own with the same value, so editing one sketch's
      // dimension leaves the other's alone.
      const double value = given->dimension->Value();
      constraint->dimension = given->kind == QRV2DAngle ? parameters->CreateAngle("Angle", value)
                                                        : parameters->CreateLength("Length", value);
      constraint->AddChild(constraint->dimension);
    }
    _constraints.push_back(constraint);
  }
  MarkChanged();
}

HRESULT QRVSketchElementImpl::QueryInterface(const QRVInterfaceId& interfaceId, void** out) {
  // One class serves points and curves alike, so the kind decides here: a point refuses the curve
  // interface, and callers can use the query to tell the two apart.
  if (interfaceId == QRVI2DCurve::ClassId() && kind == QRV2DKind::Point) {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  return QRVSpecObjectImpl::QueryInterface(interfaceId, out);
}

// A sketch can be used where a plane is asked for, but the answer is a separate plane object made
// from its axes, not the sketch. Without a container that has a geometry factory the query fails.
HRESULT QRVSketchImpl::QueryInterface(const QRVInterfaceId& interfaceId, void** out) {
  if (interfaceId != QRVPlane::ClassId()) return QRVSpecObjectImpl::QueryInterface(interfaceId, out);
  QRVGeoFactory* factory = Container() ? QRVIPrtContainer_var(Container())->GetGeometricContainer() : nullptr;
  if (!factory) {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  // Created on first request and reused until SetAbsoluteAxis drops it.
  if (!_plane) _plane = factory->CreatePlane(QRVMathPlane(_originPoint, _h, _v));
  return _plane->QueryInterface(interfaceId, out);
}

namespace {

// Works as an extension of the feature container, which From(this) finds again, so the sketch is
// created in the container that was asked for the factory.
class QRVSketchFactoryImpl : public virtual QRVISketchFactory {
  QRV_CLASS(QRVSketchFactoryImpl, QRVBaseUnknown)
 public:
  QRVISketch_var CreateSketch(const QRVMathPoint& origin, const QRVMathVector& h,
                              const QRVMathVector& v) override {
    const QRVSpecRef made = QRVFeatureContainer::From(this)->Instantiate("PRTSketch", nullptr);
    QRVSketchImpl* sketch = QRVSketchImpl::From(made.Get());
    sketch->SetAbsoluteAxis(origin, h, v);
    return QRVISketch_var(static_cast<QRVISketch*>(sketch));
  }
};

QRV_BOA(QRVISketchFactory, QRVSketchFactoryImpl, "QRVFeatCont");

}  // namespace

// Datums and limits: features whose update makes a body of their own geometry, and the limits that
// part-design features read.
#include "QRVDatums.h"

#include <memory>
#include <optional>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDictionary.h"
#include "QRVDistanceMin.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVFeatureContainer.h"
#include "QRVGeoFactory.h"
#include "QRVIPrtHole.h"
#include "QRVNaming.h"
#include "QRVPoint.h"
#include "QRVSelections.h"
#include "QRVSketchImpl.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"

namespace {

// A datum carries its geometric inputs and a kind, and the kind decides which of them are read,
// which geometry the datum answers with and which body its build makes. The factory sets the kind
// and the inputs on a new feature. Later the build step recomputes what follows other elements,
// makes the body and stores it with a naming scope. Limits work apart from this: they hold a mode,
// a length parameter and an element, and hand these to the features that ask. QRVPositionOf ties
// the parts together, turning a datum, sketch element, selection or body into one point in space.
enum class DatumKind { Point, Plane, Direction, AxisSystem, Body };

// Runs when the library is loaded, so the late types are known before a factory instantiates them.
// The datum types take QRVDatum as parent because the feature class and the build extension are
// registered for that name alone; a new kind of datum needs its own entry here with the same
// parent.
const bool declared = [] {
  QRVStartUpTable::Declare({.type = "QRVDatum"});
  for (const char* type :
       {"QRVDatumPoint", "QRVDatumPlane", "QRVDatumDirection", "QRVDatumAxisSystem", "QRVDatumBody"})
    QRVStartUpTable::Declare({.type = type, .parent = "QRVDatum"});
  QRVStartUpTable::Declare({.type = "QRVPrtLimit"});
  QRVStartUpTable::Declare({.type = "QRVPrtHoleLimit", .parent = "QRVPrtLimit"});
  return true;
}();

// Takes ownership of the operator and deletes it on return. The resulting body belongs to the
// geometry factory and outlives the operator.
template <class Operator>
QRVBody* Made(Operator* made) {
  std::unique_ptr<Operator> op(made);
  op->Run();
  return op->GetResult();
}

// Null for a feature that is in no container; callers test for this before they make geometry.
QRVGeoFactory* FactoryOf(QRVSpecObjectImpl* feature) {
  return feature->Container() ? QRVIPrtContainer_var(feature->Container())->GetGeometricContainer() : nullptr;
}

}  // namespace

class QRVDatumImpl : public QRVSpecObjectImpl,
                     public virtual QRVIJWDDirection,
                     public virtual QRVIMf3DAxisSystem {
  QRV_CLASS(QRVDatumImpl, QRVSpecObjectImpl)
 public:
  using QRVSpecObjectImpl::QRVSpecObjectImpl;
  // Goes through GetImpl, so it also finds the datum when it is handed an extension of it, as the
  // build does with its own this pointer. Null for a null object or one of another class.
  static QRVDatumImpl* From(QRVBaseUnknown* object) {
    return object ? dynamic_cast<QRVDatumImpl*>(object->GetImpl()) : nullptr;
  }

  // QRVIJWDDirection: a direction follows its parameters or its element at every call.
  QRVMathVector GetDirection() override {
    // The first component decides for all three, so the parameters have to be given together. They
    // take precedence over an element, and an element over the fixed vector.
    if (components[0]) return {Stored(components[0]), Stored(components[1]), Stored(components[2])};
    // The sketch normal: H = (1, 0, 0) and V = (0, 1, 0) give (0, 0, 1).
    if (QRVSketchImpl* sketch = QRVSketchImpl::From(element)) return sketch->H() ^ sketch->V();
    if (QRVSketchElementImpl* line = QRVSketchElementImpl::From(element);
        line && line->kind == QRV2DKind::Line && QRVSketchImpl::From(line->Father())) {
      // The ends are taken to space first, so the direction follows the sketch when its axis
      // moves. The result keeps the line's length: a line from (0, 0) to (3, 4) on the global X
      // and Y axes gives (3, 4, 0), of norm 5. Code that needs a unit vector has to normalise it.
      QRVSketchImpl* owner = QRVSketchImpl::From(line->Father());
      return owner->ToSpace(line->GetEndPoint()) - owner->ToSpace(line->GetStartPoint());
    }
    if (QRVDatumImpl* datum = From(element); datum && datum->kind == DatumKind::Plane)
      return datum->plane.GetNormal();
    // The fixed vector counts only while there is no element. An element of a kind not handled
    // above gives the zero vector, which IsValid reports as 0.
    if (!element) return vector;
    return {0, 0, 0};
  }
  int IsValid() override { return GetDirection().SquareNorm() > 0; }
  QRVBaseUnknown_var GetElement() override { return element; }
  void SetElement(QRVBaseUnknown* given) override {
    element = QRVBaseUnknown_var(given);
    // Giving an element drops the fixed vector, so it does not come back if the element is later
    // cleared. Passing null leaves the vector as it is.
    if (given) vector = {0, 0, 0};
  }
  QRVMathVector GetVector() override { return vector; }
  void SetVector(const QRVMathVector& given) override { vector = given; }

  // QRVIMf3DAxisSystem
  QRVMathAxis GetMathAxis() override { return axis; }

  // A point answers QRVPoint and a plane QRVPlane with geometry of the part's factory. Only a direction
  // is a direction and only an axis system an axis system, although one class serves all datums.
  HRESULT QueryInterface(const QRVInterfaceId& interfaceId, void** out) override {
    // This test has to come before the base class is asked: the class derives from both
    // interfaces, so a plane datum would otherwise be taken for a direction as well.
    if ((interfaceId == QRVIJWDDirection::ClassId() && kind != DatumKind::Direction) ||
        (interfaceId == QRVIMf3DAxisSystem::ClassId() && kind != DatumKind::AxisSystem)) {
      if (out) *out = nullptr;
      return E_NOINTERFACE;
    }
    QRVGeometry* geometry = nullptr;
    if (QRVGeoFactory* factory = FactoryOf(this)) {
      if (kind == DatumKind::Point && interfaceId == QRVPoint::ClassId()) {
        // Made at the first query and kept, so repeated queries reach the same geometry until
        // Recompute drops it.
        if (!_geometry) _geometry = factory->CreateCartesianPoint(point);
        geometry = _geometry.Get();
      } else if (kind == DatumKind::Plane && interfaceId == QRVPlane::ClassId()) {
        if (!_geometry) _geometry = factory->CreatePlane(plane);
        geometry = _geometry.Get();
      }
    }
    // The caller gets the geometry's own interface, not one of the datum. Without a factory, or
    // for another interface, the feature answers itself.
    return geometry ? geometry->QueryInterface(interfaceId, out)
                    : QRVSpecObjectImpl::QueryInterface(interfaceId, out);
  }
  using QRVSpecObjectImpl::QueryInterface;

  // Lists what the update has to bring up to date before this datum. An input added to the datum
  // must be added here too, or the datum would be built from its old state. Inputs that are null
  // or belong to no feature are skipped.
  void AddDependencies(std::vector<QRVSpecObjectImpl*>& inputs) override {
    for (const QRVBaseUnknown_var& input :
         {element, support, reference, direction, QRVBaseUnknown_var(length.Get())})
      if (QRVSpecObjectImpl* followed = QRVSpecOf(input)) inputs.push_back(followed->Node());
    for (const auto& component : components)
      if (QRVSpecObjectImpl* parameter = QRVSpecOf(component)) inputs.push_back(parameter);
  }

  // The first face that a support designates: a selection's, or that of a feature's body.
  static QRVFace* FaceOf(QRVBaseUnknown* given) {
    QRVListPtrQRVCell cells;
    if (QRVIMfBRep_var selection{given}) {
      // A selection that does not resolve leaves the list empty and gives null; the body is not
      // tried in its place.
      if (selection->ResolutionTest() > 0) cells = selection->GetCells();
    } else if (QRVIGeometricalElement_var element{given}) {
      if (QRVBody* body = element->GetBodyResult()) cells = body->GetAllCells(2);
    }
    for (QRVCell* cell : cells)
      if (auto* face = dynamic_cast<QRVFace*>(cell)) return face;
    return nullptr;
  }

  // The datum's body, made anew.
  QRVBody* MakeBody(QRVGeoFactory& factory) {
    QRVTopData data;
    switch (kind) {
      case DatumKind::Point:
        return Made(QRVCreateTopVertex(&factory, &data, point));
      case DatumKind::AxisSystem:
        return Made(QRVCreateTopVertex(&factory, &data, axis.GetOrigin()));
      case DatumKind::Plane: {
        // Flange limits are intersected through the plane, so it crosses any part.
        const double size = factory.GetTolerance().GetModelSize();
        const QRVSurLimits limits{-size, size, -size, size};
        return Made(QRVCreateTopSkin(&factory, &data, factory.CreatePlane(plane), &limits));
      }
      case DatumKind::Direction: {
        const QRVMathVector direction = GetDirection();
        // A zero direction has no line, so the datum gets an empty body rather than a failure.
        if (direction.SquareNorm() == 0) return factory.CreateBody();
        QRVCurve* line[] = {factory.CreateLine(QRVMathO, QRVMathO + direction)};
        return Made(QRVCreateTopWire(&factory, &data, 1, line));
      }
      case DatumKind::Body:
        // The given body itself is handed back at each build, not a copy.
        return supplied;
    }
    return nullptr;
  }

  // A point on a surface, or a tangent plane, computed from its inputs at each update.
  void Recompute() {
    // A datum with fixed geometry has no support and is left alone. When the face, the reference
    // position or the nearest point cannot be found, the last point or plane stays in force.
    if (!support) return;
    QRVFace* face = FaceOf(support);
    const auto from = QRVPositionOf(reference);
    if (!face || !from) return;
    QRVMathPoint target = *from;
    if (length && direction) {
      const QRVMathVector along = QRVIJWDDirection_var(direction.Get())->GetDirection();
      // Dividing by the norm makes the shift depend on the length alone: with a length of 10 and a
      // direction of (0, 0, 2), the target moves by (0, 0, 10). Without a length or a direction,
      // the reference point itself is the target.
      if (along.SquareNorm() > 0) target = target + Stored(length) * (along / along.Norm());
    }
    const auto onFace = NearestOn(*face, target);
    if (!onFace) return;
    if (kind == DatumKind::Point)
      point = *onFace;
    else
      plane = QRVMathPlane(*onFace, face->GetOwnNormal(face->GetSurface()->GetParam(*onFace)));
    // The cached point or plane geometry shows the old position, so it is dropped and made again
    // at the next query.
    _geometry = nullptr;
  }

  // The point of the face, within its loops, nearest to the target: a foot on its surface when one lies
  // inside the face, and otherwise a point of its border. None when the kernel finds none.
  static std::optional<QRVMathPoint> NearestOn(QRVFace& face, const QRVMathPoint& target) {
    QRVGeoFactory& factory = *face.GetFactory();
    QRVTopData data;
    QRVBody* vertex = Made(QRVCreateTopVertex(&factory, &data, target));
    // The distance operator works between bodies, so the face is put into a temporary skin of its
    // own, and the target becomes a vertex body.
    QRVBody* skin = factory.CreateBody();
    QRVShell* shell = skin->CreateShell();
    shell->AddCell(face, 1);
    skin->AddDomain(*shell);
    std::unique_ptr<QRVDistanceMinTopo> distance(QRVCreateDistanceMinTopo(&factory, &data, vertex, skin));
    QRVMathPoint onTarget, onFace;
    const bool found = vertex && distance->Run() == 0;
    // The points are read out before the two temporary bodies are removed from the factory. Both
    // are removed whether or not a solution was found, so repeated updates leave nothing behind.
    if (found) distance->GetPoints(onTarget, onFace);
    factory.Remove(vertex);
    factory.Remove(skin);
    if (!found) return std::nullopt;
    return onFace;
  }

  DatumKind kind = DatumKind::Point;
  QRVMathPoint point;
  QRVMathPlane plane;
  QRVMathAxis axis;
  QRVICkeParm_var components[3];
  QRVBaseUnknown_var element;
  QRVMathVector vector{0, 0, 0};
  // A plain pointer that holds no count on the body; the body has to stay in the factory for as
  // long as the datum may be built.
  QRVBody* supplied = nullptr;
  // What a point on a surface or a tangent plane is computed from.
  QRVBaseUnknown_var support, reference, direction;
  QRVICkeParm_var length;

 private:
  static double Stored(const QRVICkeParm_var& parameter) {
    return QRVIParmAsStored_var(parameter.Get())->ValueStored();
  }
  // Held by count: made during a feature's build, the geometry would otherwise be freed by the next
  // collection while the datum still answers with it.
  QRVHandle<QRVGeometry> _geometry;
};

namespace {

const bool makers = [] {
  QRVRegisterFeatureClass<QRVDatumImpl>("QRVDatum");
  return true;
}();

// Makes the datum's body and a scope that names its cells under the datum's number.
class QRVDatumBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVDatumBuild, QRVBaseUnknown)
 public:
  // Recompute comes before MakeBody, which reads the point or plane it leaves. The scope is made
  // from the same body that is stored, so both are replaced together at each build.
  HRESULT Build() override {
    QRVDatumImpl* datum = QRVDatumImpl::From(this);
    QRVGeoFactory* factory = FactoryOf(datum);
    if (!factory) return E_FAIL;
    datum->Recompute();
    QRVBody* body = datum->MakeBody(*factory);
    QRVIBodyStorage_var storage(datum);
    storage->SetBodyResult(body);
    storage->SetScope(QRVMfMakeOwnScope(body, datum->Number()).Get());
    return S_OK;
  }
};
QRV_BOA(QRVIBuild, QRVDatumBuild, "QRVDatum");

// Makes an empty class that adds an interface to the listed late types. The interface has no
// content here: that a feature answers it tells the dimension of its result. A sketch counts as
// one-dimensional, and a datum body gets no marker.
#define QRV_DIMENSION_MARKER(Marker, Interface, ...) \
  class Marker : public virtual Interface {          \
    QRV_CLASS(Marker, QRVBaseUnknown)                \
  };                                                 \
  QRV_BOA(Interface, Marker, __VA_ARGS__)
QRV_DIMENSION_MARKER(QRVZeroDimMarker, QRVIMfZeroDimResult, "QRVDatumPoint", "QRVDatumAxisSystem");
QRV_DIMENSION_MARKER(QRVMonoDimMarker, QRVIMfMonoDimResult, "QRVDatumDirection", "PRTSketch");
QRV_DIMENSION_MARKER(QRVBiDimMarker, QRVIMfBiDimResult, "QRVDatumPlane");

class QRVJWDFactoryImpl : public virtual QRVIJWDFactory {
  QRV_CLASS(QRVJWDFactoryImpl, QRVBaseUnknown)
 public:
  QRVISpecObject_var CreatePoint(const QRVMathPoint& point) override {
    return Make("QRVDatumPoint", DatumKind::Point, [&](QRVDatumImpl& datum) { datum.point = point; });
  }
  QRVISpecObject_var CreatePlane(const QRVMathPlane& plane) override {
    return Make("QRVDatumPlane", DatumKind::Plane, [&](QRVDatumImpl& datum) { datum.plane = plane; });
  }
  QRVISpecObject_var CreateDirection() override {
    return Make("QRVDatumDirection", DatumKind::Direction, [](QRVDatumImpl&) {});
  }
  QRVISpecObject_var CreateDirection(QRVICkeParm* x, QRVICkeParm* y, QRVICkeParm* z) override {
    return Make("QRVDatumDirection", DatumKind::Direction, [&](QRVDatumImpl& datum) {
      datum.components[0] = x;
      datum.components[1] = y;
      datum.components[2] = z;
    });
  }
  QRVISpecObject_var CreateDirection(QRVBaseUnknown* element) override {
    return Make("QRVDatumDirection", DatumKind::Direction,
                [&](QRVDatumImpl& datum) { datum.element = QRVBaseUnknown_var(element); });
  }
  QRVISpecObject_var CreatePointOnSurface(QRVBaseUnknown* support, QRVBaseUnknown* point,
                                          QRVBaseUnknown* direction, QRVICkeParm* length) override {
    return Make("QRVDatumPoint", DatumKind::Point, [&](QRVDatumImpl& datum) {
      datum.support = QRVBaseUnknown_var(support);
      datum.reference = QRVBaseUnknown_var(point);
      datum.direction = QRVBaseUnknown_var(direction);
      datum.length = length;
      // Computed at once, so the point can be queried before the first update.
      datum.Recompute();
    });
  }
  QRVISpecObject_var CreateTangentPlane(QRVBaseUnknown* support, QRVBaseUnknown* point) override {
    return Make("QRVDatumPlane", DatumKind::Plane, [&](QRVDatumImpl& datum) {
      datum.support = QRVBaseUnknown_var(support);
      datum.reference = QRVBaseUnknown_var(point);
      datum.Recompute();
    });
  }
  QRVISpecObject_var CreateAxisSystem(const QRVMathAxis& axis) override {
    return Make("QRVDatumAxisSystem", DatumKind::AxisSystem, [&](QRVDatumImpl& datum) { datum.axis = axis; });
  }
  QRVISpecObject_var CreateDatum(QRVBody* body) override {
    return Make("QRVDatumBody", DatumKind::Body, [&](QRVDatumImpl& datum) { datum.supplied = body; });
  }

 private:
  template <class Setup>
  QRVISpecObject_var Make(const char* type, DatumKind kind, Setup setup) {
    const QRVSpecRef made = QRVFeatureContainer::From(this)->Instantiate(type, nullptr);
    QRVDatumImpl* datum = QRVDatumImpl::From(made.Get());
    // The kind has to be set before setup runs, because setup may call Recompute, which chooses by
    // kind between point and plane. A tangent plane still carrying the default kind would get its
    // result written into the point.
    datum->kind = kind;
    setup(*datum);
    return QRVISpecObject_var(made.Get());
  }
};
QRV_BOA(QRVIJWDFactory, QRVJWDFactoryImpl, "QRVFeatCont");

}  // namespace

// Finds the point that an element stands for: datums and sketch elements are read directly,
// selections and bodies through their cells. None when the element designates no single point.
std::optional<QRVMathPoint> QRVPositionOf(QRVBaseUnknown* element) {
  if (QRVDatumImpl* datum = QRVDatumImpl::From(element); datum && datum->kind == DatumKind::Point) {
    // Recomputed on reading, so a point on a surface follows its inputs even between updates. This
    // also carries through a chain of such points, as Recompute comes back here for its reference.
    datum->Recompute();
    return datum->point;
  }
  if (QRVSketchElementImpl* drawn = QRVSketchElementImpl::From(element)) {
    QRVSketchImpl* owner = QRVSketchImpl::From(drawn->Father());
    if (!owner) return std::nullopt;
    if (drawn->kind == QRV2DKind::Point) return owner->ToSpace(drawn->position);
    if (drawn->kind == QRV2DKind::Circle || drawn->kind == QRV2DKind::Arc)
      return owner->ToSpace(drawn->center);
    // A sketch line has no single position. Returning here keeps the sketch element from being
    // tried as a body below.
    return std::nullopt;
  }
  QRVListPtrQRVCell cells;
  if (QRVIMfBRep_var selection{element}) {
    if (selection->ResolutionTest() > 0) cells = selection->GetCells();
  } else if (QRVIGeometricalElement_var stored{element}) {
    if (QRVBody* body = stored->GetBodyResult()) cells = body->GetAllCells(-1);
  }
  // A circular edge gives its centre; a lone vertex its point.
  for (QRVCell* cell : cells) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    auto* circle = edge ? dynamic_cast<QRVCircle*>(edge->GetEdgeCurve()->GetCurve()) : nullptr;
    // The first circular edge wins, even among many cells, so a face bounded by several circles
    // gives the centre of the one listed first.
    if (circle) return circle->GetCenter();
  }
  // List indices start at 1. A straight edge listed with its two vertices makes three cells and
  // gives no position, as neither end is preferred.
  if (cells.Size() == 1)
    if (auto* vertex = dynamic_cast<QRVVertex*>(cells[1])) return vertex->GetMathPoint();
  // Last, the element may be circle geometry itself, with no feature or cell around it.
  if (auto* curve = element ? dynamic_cast<QRVCircle*>(element->GetImpl()) : nullptr)
    return curve->GetCenter();
  return std::nullopt;
}

namespace {

// The topological type of each mode.
constexpr int topologicalTypes[] = {0, 2, 3, 1, 1, 4};
// The answer for a limit that is not open or whose mode is out of range. It lies outside the
// table's values, so it cannot be mistaken for one of them.
constexpr int outsideLimit = -1;

class QRVLimitImpl : public QRVSpecObjectImpl, public virtual QRVIPrismLimit, public virtual QRVIPrtLimit {
  QRV_CLASS(QRVLimitImpl, QRVSpecObjectImpl)
 public:
  using QRVSpecObjectImpl::QRVSpecObjectImpl;

  void GetLimit(int& mode, double& value, QRVBaseUnknown_var& element) override {
    mode = _mode;
    // The value lives in the length parameter, so a change made to the parameter shows here too.
    // The parameter must be set before GetLimit or SetLimit is called; the factory does so right
    // after instantiating.
    value = QRVIParmAsStored_var(length.Get())->ValueStored();
    element = _element;
  }
  void SetLimit(int mode, double value, QRVBaseUnknown* element) override {
    _mode = mode;
    QRVIParmAsStored_var(length.Get())->ValuateStored(value);
    _element = QRVBaseUnknown_var(element);
    MarkChanged();
  }
  QRVICkeParm_var GetLengthParameter() override { return length; }

  int GetLimitMode() override { return _mode; }
  void OpenLimit() override { _open = true; }
  int GetTopologicalType() override {
    // The mode indexes the table directly, which therefore needs an entry for every mode from 0 to
    // QRVLimitThroughNext. Mode 2 in an open limit gives 3; the same limit gives -1 once closed.
    return _open && _mode >= 0 && _mode <= QRVLimitThroughNext ? topologicalTypes[_mode] : outsideLimit;
  }
  void CloseLimit() override { _open = false; }
  QRVBody* GetLimitingGeometry() override {
    QRVIGeometricalElement_var element(_element.Get());
    return element ? element->GetBodyResult() : nullptr;
  }
  int GetPropagation() override { return _propagation; }
  void SetPropagation(int propagation) override { _propagation = propagation; }
  double GetOffsetValue() override { return _offset; }
  void SetOffsetValue(double offset) override {
    _offset = offset;
    MarkChanged();
  }
  HRESULT GetLimitingCells(QRVList<QRVCell*>& cells) override {
    cells.RemoveAll();
    const QRVIMfBRep_var selection(_element.Get());
    // An element that is no selection is accepted with an empty list, and the caller can take its
    // body from GetLimitingGeometry. Having no element at all is a failure, as is a selection that
    // does not resolve.
    if (!selection) return _element ? S_OK : E_FAIL;
    if (selection->ResolutionTest() <= 0) return E_FAIL;
    cells = selection->GetCells();
    return S_OK;
  }
  QRVBaseUnknown_var GetLimitingElement() override { return _element; }
  QRVICkeParm_var GetDepthParameter() override { return length; }

  QRVICkeParm_var length;

 private:
  int _mode = QRVLimitLength;
  int _propagation = 0;
  bool _open = false;
  double _offset = 0.0;
  QRVBaseUnknown_var _element;
};

// The bottom of a hole: a limit whose depth is the hole's, and the angle of a drilled bottom.
class QRVHoleLimitImpl : public QRVLimitImpl, public virtual QRVIHoleLimit {
  QRV_CLASS(QRVHoleLimitImpl, QRVLimitImpl)
 public:
  using QRVLimitImpl::QRVLimitImpl;
  // Tells a bottom given by its depth (0) from one given by any other mode (1).
  int GetLimitKind() override { return GetLimitMode() == QRVLimitLength ? 0 : 1; }
  double GetLimitValue() override {
    const QRVIParmAsStored_var stored(length.Get());
    return stored ? stored->ValueStored() : 0.0;
  }
  QRVICkeParm_var GetBottomAngleParm() override { return bottomAngle; }

  QRVICkeParm_var bottomAngle;
};

// The hole limit is registered under its own name because it has its own class; under the parent's
// registration alone, the cast in QRVPrtCreateHoleLimit would fail and give null.
const bool limitMaker = [] {
  QRVRegisterFeatureClass<QRVLimitImpl>("QRVPrtLimit");
  QRVRegisterFeatureClass<QRVHoleLimitImpl>("QRVPrtHoleLimit");
  return true;
}();

class QRVPrtFactoryImpl : public virtual QRVIPrtFactory {
  QRV_CLASS(QRVPrtFactoryImpl, QRVBaseUnknown)
 public:
  QRVISpecObject_var CreateLimit(double length, const char* text) override {
    QRVFeatureContainer* container = QRVFeatureContainer::From(this);
    const QRVSpecRef made = container->Instantiate("QRVPrtLimit", text);
    auto* limit = dynamic_cast<QRVLimitImpl*>(made.Get());
    // The number passed in is read in the current length unit and converted to the base unit
    // before it reaches the parameter.
    limit->length = QRVICkeParmFactory_var(container)->CreateLength(
        "Length", QRVParmDictionary::LengthType().GetCurrentUnit().ToBase(length));
    // The parameter becomes a child of the limit as well as its member, so it is part of the
    // feature tree and not just a value held by the class.
    limit->AddChild(limit->length);
    return QRVISpecObject_var(made.Get());
  }
  QRVISpecObject_var CreateSite() override {
    return QRVISpecObject_var(QRVFeatureContainer::From(this)->Instantiate("MfSite", nullptr).Get());
  }
};
QRV_BOA(QRVIPrtFactory, QRVPrtFactoryImpl, "QRVFeatCont");
const QRVStartUpDeclaration siteType({.type = "MfSite"});

}  // namespace

// Gives null for a null handle, for a container that is no feature container, or when the new
// feature is not of the hole limit class.
QRVISpecObject_var QRVPrtCreateHoleLimit(const QRVIContainer_var& handle, double length) {
  QRVFeatureContainer* container = handle ? QRVFeatureContainer::From(handle.Get()) : nullptr;
  if (!container) return nullptr;
  const QRVSpecRef made = container->Instantiate("QRVPrtHoleLimit", "Bottom");
  auto* limit = dynamic_cast<QRVHoleLimitImpl*>(made.Get());
  if (!limit) return nullptr;
  const QRVICkeParmFactory_var parameters(container);
  limit->length =
      parameters->CreateLength("Depth", QRVParmDictionary::LengthType().GetCurrentUnit().ToBase(length));
  limit->AddChild(limit->length);
  // The angle is passed in radians: 118 degrees is about 2.0595. It is a starting value that can
  // be changed through the parameter.
  limit->bottomAngle = parameters->CreateAngle("BottomAngle", 118.0 * M_PI / 180.0);
  limit->AddChild(limit->bottomAngle);
  return QRVISpecObject_var(made.Get());
}

// What the sheet-metal patterns and the mirror make: their items, how they build, and their instances,
// each a name and the motion that carries the item onto it. The elements that place the instances
// (directions, points, planes) are read here, where every kind of element is known.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMathBox.h"
#include "QRVMathCurve.h"
#include "QRVRaiseSystemError.h"
#include "QRVSelections.h"
#include "QRVSketchImpl.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {

constexpr const char* RectPattern = "QRVZLP_RectPattern";
constexpr const char* CircPattern = "QRVZLP_CircPattern";
constexpr const char* UserPattern = "QRVZLP_UserPattern";
constexpr const char* Mirror = "QRVZLP_Mirror";

// Why a pattern cannot place its instances.
constexpr const char* NoDirection = "QRVSystemError_ERR_6100";
constexpr const char* BadCount = "QRVSystemError_ERR_6101";
constexpr const char* NoAxisPoint = "QRVSystemError_ERR_6102";
constexpr const char* NoItemPlace = "QRVSystemError_ERR_6103";
constexpr const char* NoMirrorPlane = "QRVSystemError_ERR_6104";
constexpr const char* NoPositions = "QRVSystemError_ERR_6105";

constexpr double Tiny = 1e-12;

HRESULT Fail(const char* key, const char* what, const char* source, int line) {
  return QRVSystemErrorCode(key, {QRVUnicodeString(what)}, source, line);
}

// The cells an element designates: a selection's, or those of a feature's body.
QRVListPtrQRVCell CellsOf(QRVBaseUnknown* element) {
  if (QRVIMfBRep_var selection{element})
    return selection->ResolutionTest() > 0 ? selection->GetCells() : QRVListPtrQRVCell();
  if (QRVIGeometricalElement_var stored{element})
    if (QRVBody* body = stored->GetBodyResult()) return body->GetAllCells(-1);
  return {};
}

// The line an element runs along, from its start to its end: a line drawn in a sketch, or the first
// edge of a selection or body.
std::optional<std::pair<QRVMathPoint, QRVMathPoint>> SegmentOf(QRVBaseUnknown* element) {
  if (QRVSketchElementImpl* drawn = QRVSketchElementImpl::From(element)) {
    QRVSketchImpl* owner = QRVSketchImpl::From(drawn->Father());
    if (!owner || drawn->kind != QRV2DKind::Line) return std::nullopt;
    return std::pair{owner->ToSpace(drawn->GetStartPoint()), owner->ToSpace(drawn->GetEndPoint())};
  }
  for (QRVCell* cell : CellsOf(element))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
      QRVVertex* start = edge->GetVertex(QRVEdge::Start);
      QRVVertex* end = edge->GetVertex(QRVEdge::End);
      if (!start || !end) return std::nullopt;
      return std::pair{start->GetMathPoint(), end->GetMathPoint()};
    }
  return std::nullopt;
}

// A plane geometry itself, which a selected face answers too: that one is read as a face.
std::optional<QRVMathPlane> PlaneGeometryOf(QRVBaseUnknown* element) {
  if (QRVIMfBRep_var(element)) return std::nullopt;
  const QRVHandle<QRVPlane> plane = element;
  if (!plane) return std::nullopt;
  return plane->GetMathPlane();
}

// The direction an element gives: a direction's own, a plane's normal, or that of a line or edge from
// its start to its end. None for anything else or a null vector.
std::optional<QRVMathVector> DirectionOf(QRVBaseUnknown* element) {
  if (!element) return std::nullopt;
  std::optional<QRVMathVector> found;
  if (QRVIJWDDirection_var direction{element}) {
    found = direction->GetDirection();
  } else if (const auto plane = PlaneGeometryOf(element)) {
    found = QRVMathVector(plane->GetNormal());
  } else if (const auto segment = SegmentOf(element)) {
    found = segment->second - segment->first;
  }
  if (!found || found->SquareNorm() < Tiny * Tiny) return std::nullopt;
  return *found / found->Norm();
}

// The points an element holds in order: the points drawn in a sketch, the vertices of a body or a
// selection, or the one place of a point element.
std::vector<QRVMathPoint> PointsOf(QRVBaseUnknown* element) {
  std::vector<QRVMathPoint> points;
  if (!element) return points;
  if (QRVSketchImpl* sketch = QRVSketchImpl::From(element)) {
    for (QRVSketchElementImpl* drawn : sketch->Elements())
      if (drawn->kind == QRV2DKind::Point && !drawn->construction)
        points.push_back(sketch->ToSpace(drawn->position));
    return points;
  }
  if (const auto at = QRVPositionOf(element)) return {*at};
  for (QRVCell* cell : CellsOf(element))
    if (auto* vertex = dynamic_cast<QRVVertex*>(cell)) points.push_back(vertex->GetMathPoint());
  return points;
}

// The plane of a mirroring element: a plane's own, or that of the first planar face it carries.
std::optional<QRVMathPlane> MirrorPlaneOf(QRVBaseUnknown* element) {
  if (!element) return std::nullopt;
  if (const auto plane = PlaneGeometryOf(element)) return plane;
  for (QRVCell* cell : CellsOf(element)) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    QRVSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface) continue;
    auto* plane = dynamic_cast<QRVPlane*>(surface);
    if (!plane) plane = dynamic_cast<QRVPlane*>(surface->GetReferenceSurface());
    if (plane) return plane->GetMathPlane();
    return std::nullopt;
  }
  return std::nullopt;
}

// Where the item stands in the view: the centre of its shape there, or of its own body.
std::optional<QRVMathPoint> PlaceOf(QRVBaseUnknown* item, const char* view) {
  QRVBody* body = nullptr;
  if (QRVIZLPBaseComponent_var component{item}) {
    QRVIGeometricalElement* shape = nullptr;
    if (SUCCEEDED(
            component->GetShape(QRVIGeometricalElement::ClassId(), reinterpret_cast<void**>(&shape), view)) &&
        shape) {
      body = shape->GetBodyResult();
      shape->Release();
    }
  }
  if (!body)
    if (QRVIGeometricalElement_var stored{item}) body = stored->GetBodyResult();
  if (!body) return std::nullopt;
  const QRVMathBox box = body->GetBoundingBox();
  if (box.IsEmpty()) return std::nullopt;
  return box.GetCenter();
}

QRVString Named(const std::string& text) { return QRVString(text.c_str()); }

// The instance name of a grid position, counted from 1 in each direction.
QRVString InstanceName(int first, int second) {
  return Named("Instance(" + std::to_string(first) + "," + std::to_string(second) + ")");
}

class QRVPatternInstancesImpl : public virtual QRVIZLP_Pattern, public virtual QRVISmMirror {
  QRV_CLASS(QRVPatternInstancesImpl, QRVBaseUnknown)
 public:
  HRESULT GetPatternedFeature(QRVBaseUnknown_var& feature) override {
    const QRVISpecAttrAccess_var attributes(GetImpl());
    feature = attributes ? Element(*attributes, "Item") : nullptr;
    return feature ? S_OK : E_FAIL;
  }
  // One item is copied; a pattern or mirror without item copies the whole body.
  HRESULT GetBuildType(int& type) override {
    QRVBaseUnknown_var item;
    type = SUCCEEDED(GetPatternedFeature(item)) ? 1 : 3;
    return S_OK;
  }
  HRESULT GetInstances(QRVList<QRVString>& names, QRVList<QRVMathTransformation*>& motions) override {
    const QRVISpecAttrAccess_var attributes(GetImpl());
    const QRVISpecObject_var feature(GetImpl());
    if (!attributes || !feature) return E_FAIL;
    const std::string type = feature->GetType();
    std::vector<std::pair<QRVString, QRVMathTransformation>> made;
    HRESULT code = E_FAIL;
    if (type == RectPattern)
      code = RectangularInstances(*attributes, made);
    else if (type == CircPattern)
      code = CircularInstances(*attributes, made);
    else if (type == UserPattern)
      code = UserInstances(*attributes, made);
    else if (type == Mirror)
      code = MirrorInstance(*attributes, made);
    if (FAILED(code)) return code;
    for (const auto& [name, motion] : made) {
      names.Append(name);
      motions.Append(new QRVMathTransformation(motion));
    }
    return S_OK;
  }

  HRESULT GetMirroringElement(QRVISpecObject_var& element) override {
    const QRVISpecAttrAccess_var attributes(GetImpl());
    element = attributes ? QRVISpecObject_var(Element(*attributes, "MirroringElement").Get()) : nullptr;
    return element ? S_OK : E_FAIL;
  }

 private:
  using Instances = std::vector<std::pair<QRVString, QRVMathTransformation>>;

  static QRVICkeParm_var Parameter(QRVISpecAttrAccess& attributes, const char* key) {
    const QRVISpecAttrKey_var attribute = attributes.GetAttrKey(key);
    return attribute ? QRVICkeParm_var(attributes.GetSpecObject(attribute).Get()) : nullptr;
  }
  // A count or index, 1 when the pattern has none; 0, which no count may be, for a value that is no
  // integer the pattern can hold (not a number, or beyond the integers).
  static int Count(QRVISpecAttrAccess& attributes, const char* key) {
    const QRVICkeParm_var parameter = Parameter(attributes, key);
    if (!parameter) return 1;
    const double value = parameter->Value();
    if (!(std::fabs(value) < std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(std::lround(value));
  }
  // A length in millimetres, 0 when the pattern has none.
  static double Length(QRVISpecAttrAccess& attributes, const char* key) {
    const QRVIParmAsStored_var parameter(Parameter(attributes, key).Get());
    return parameter ? parameter->ValueStored() : 0;
  }
  // An angle in radians, 0 when the pattern has none.
  static double Angle(QRVISpecAttrAccess& attributes, const char* key) {
    const QRVICkeParm_var parameter = Parameter(attributes, key);
    return parameter ? parameter->Value() : 0;
  }
  static bool Boolean(QRVISpecAttrAccess& attributes, const char* key, bool otherwise) {
    const QRVISpecAttrKey_var attribute = attributes.GetAttrKey(key);
    if (!attribute || attributes.GetAttrState(attribute) != QRVAttrValued) return otherwise;
    return attributes.GetBoolean(attribute) != 0;
  }
  static QRVBaseUnknown_var Element(QRVISpecAttrAccess& attributes, const char* key) {
    const QRVISpecAttrKey_var attribute = attributes.GetAttrKey(key);
    return attribute ? QRVBaseUnknown_var(attributes.GetSpecObject(attribute).Get()) : nullptr;
  }

  // Nb1 x Nb2 positions, Step1 apart along Line1 and Step2 along Line2, each direction reversed when
  // its sense is false; the item stands at position (i, j), which makes no instance. Without a second
  // direction the pattern is one row.
  static HRESULT RectangularInstances(QRVISpecAttrAccess& attributes, Instances& made) {
    const std::optional<QRVMathVector> first = DirectionOf(Element(attributes, "Line1"));
    if (!first) return Fail(NoDirection, "Line1", __FILE__, __LINE__);
    const QRVBaseUnknown_var secondElement = Element(attributes, "Line2");
    const std::optional<QRVMathVector> second = DirectionOf(secondElement);
    if (secondElement && !second) return Fail(NoDirection, "Line2", __FILE__, __LINE__);
    const int along = Count(attributes, "Nb1");
    const int across = second ? Count(attributes, "Nb2") : 1;
    if (along < 1) return Fail(BadCount, "Nb1", __FILE__, __LINE__);
    if (across < 1) return Fail(BadCount, "Nb2", __FILE__, __LINE__);
    const double sense1 = Boolean(attributes, "Sens1", true) ? 1.0 : -1.0;
    const double sense2 = Boolean(attributes, "Sens2", true) ? 1.0 : -1.0;
    const QRVMathVector step1 = sense1 * Length(attributes, "Step1") * *first;
    const QRVMathVector step2 =
        second ? sense2 * Length(attributes, "Step2") * *second : QRVMathVector(0, 0, 0);
    const int i = std::clamp(Count(attributes, "i"), 1, along);
    const int j = std::clamp(Count(attributes, "j"), 1, across);
    for (int b = 1; b <= across; ++b)
      for (int a = 1; a <= along; ++a)
        if (a != i || b != j)
          made.emplace_back(InstanceName(a, b),
                            QRVMathTransformation(double(a - i) * step1 + double(b - j) * step2));
    return S_OK;
  }

  // AngularNumber positions about the axis along Direction (reversed when AxialSens is false) through
  // OriginPoint, AngularStep apart, or spread over the whole turn for a complete crown; on each of
  // RadialNumber circles RadialStep apart, outwards from the axis towards the item. The item stands at
  // (AngularPosition, RadialPosition). Each instance turns with its position, or, without instance
  // rotation, is only moved there.
  HRESULT CircularInstances(QRVISpecAttrAccess& attributes, Instances& made) {
    const QRVBaseUnknown_var directionElement = Element(attributes, "Direction");
    std::optional<QRVMathVector> axis = DirectionOf(directionElement);
    if (!axis) return Fail(NoDirection, "Direction", __FILE__, __LINE__);
    if (!Boolean(attributes, "AxialSens", true)) *axis = -1.0 * *axis;
    std::optional<QRVMathPoint> origin;
    if (const QRVBaseUnknown_var point = Element(attributes, "OriginPoint"))
      origin = QRVPositionOf(point.Get());
    if (!origin)
      if (const auto segment = SegmentOf(directionElement.Get())) origin = segment->first;
    if (!origin) return Fail(NoAxisPoint, "OriginPoint", __FILE__, __LINE__);

    const int angular = Count(attributes, "AngularNumber");
    const int radial = Count(attributes, "RadialNumber");
    if (angular < 1) return Fail(BadCount, "AngularNumber", __FILE__, __LINE__);
    if (radial < 1) return Fail(BadCount, "RadialNumber", __FILE__, __LINE__);
    const double step = Boolean(attributes, "CompleteCrown", false) ? 2 * std::numbers::pi / angular
                                                                    : Angle(attributes, "AngularStep");
    const int a0 = std::clamp(Count(attributes, "AngularPosition"), 1, angular);
    const int r0 = std::clamp(Count(attributes, "RadialPosition"), 1, radial);
    const bool rotated = Boolean(attributes, "InstanceRotation", true);

    // The item's place, needed to go outwards or to move without turning.
    std::optional<QRVMathPoint> place;
    QRVMathVector outwards(0, 0, 0);
    if (radial > 1 || !rotated) {
      QRVBaseUnknown_var item;
      if (SUCCEEDED(GetPatternedFeature(item)))
        place =
            PlaceOf(item.Get(), QRVIZLPBaseComponent_var(GetImpl())
                                    ? QRVIZLPBaseComponent_var(GetImpl())->GetCreationView().ConvertToChar()
                                    : "");
      if (!place) return Fail(NoItemPlace, "Item", __FILE__, __LINE__);
      const QRVMathVector offset = *place - *origin;
      const QRVMathVector across = offset - (offset * *axis) * *axis;
      if (radial > 1 && across.Norm() < 1e-6) return Fail(NoItemPlace, "Item", __FILE__, __LINE__);
      if (radial > 1) outwards = across / across.Norm();
    }
    const double radialStep = Length(attributes, "RadialStep");
    const QRVMathLine line(*origin, *axis);
    for (int r = 1; r <= radial; ++r)
      for (int a = 1; a <= angular; ++a) {
        if (a == a0 && r == r0) continue;
        const QRVMathTransformation turn(double(a - a0) * step, line);
        const QRVMathTransformation out(double(r - r0) * radialStep * outwards);
        QRVMathTransformation motion = turn * out;
        if (!rotated) motion = QRVMathTransformation(motion * *place - *place);
        made.emplace_back(InstanceName(a, r), motion);
      }
    return S_OK;
  }

  // One instance at each point of StepElt after the first, which is the item's own place; each named by
  // the rank of its point.
  static HRESULT UserInstances(QRVISpecAttrAccess& attributes, Instances& made) {
    const std::vector<QRVMathPoint> points = PointsOf(Element(attributes, "StepElt").Get());
    if (points.empty()) return Fail(NoPositions, "StepElt", __FILE__, __LINE__);
    for (std::size_t k = 1; k < points.size(); ++k)
      made.emplace_back(Named("Instance(" + std::to_string(k + 1) + ")"),
                        QRVMathTransformation(points[k] - points.front()));
    return S_OK;
  }

  // The one instance of a mirror: the reflection through its plane.
  static HRESULT MirrorInstance(QRVISpecAttrAccess& attributes, Instances& made) {
    const std::optional<QRVMathPlane> plane = MirrorPlaneOf(Element(attributes, "MirroringElement").Get());
    if (!plane) return Fail(NoMirrorPlane, "MirroringElement", __FILE__, __LINE__);
    made.emplace_back(Named("Mirrored"), QRVMathTransformation(*plane));
    return S_OK;
  }
};
QRV_BOA(QRVIZLP_Pattern, QRVPatternInstancesImpl, RectPattern, CircPattern, UserPattern, Mirror);
QRV_BOA(QRVISmMirror, QRVPatternInstancesImpl, Mirror);

}  // namespace

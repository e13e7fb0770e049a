// Positioning sketches on the faces of a sheet. The sketch lies on the support face, or on a plane tangent
// to it, with its origin point at the placement; that point is then constrained to the references so that
// the sketcher moves it with them.
#include <memory>
#include <optional>
#include <set>

#include "QRVBendoraInputError.h"
#include "QRVCurve.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVDistanceMin.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmPositioningSketchFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVPoint.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSurface.h"

namespace {

// The sketcher's codes, as the positioning sketch passes them.
constexpr int OriginSymbol = 7;
constexpr int DistanceConstraint = QRV2DDistance;
constexpr int ConcentricConstraint = QRV2DConcentric;
constexpr int CoincidentConstraint = QRV2DCoincident;

QRVMathPoint PointOf(const double position[3]) { return {position[0], position[1], position[2]}; }

QRVList<QRVGeometry*> GeometriesOf(QRVBaseUnknown* support) {
  const QRVIMfGeom_var geometry(support);
  return geometry ? geometry->GetGeometries() : QRVList<QRVGeometry*>();
}

QRVFace* FirstFaceOf(QRVBaseUnknown* support) {
  const QRVIMfBRep_var selection(support);
  // The cells are read only after ResolutionTest gives a positive result; otherwise the selection
  // counts as having no face. Callers accept null: the projection then uses a sign of 1, and
  // CheckSupport skips its test of the sheet side.
  if (!selection || selection->ResolutionTest() <= 0) return nullptr;
  for (QRVCell* cell : selection->GetCells())
    if (auto* face = dynamic_cast<QRVFace*>(cell)) return face;
  return nullptr;
}

// The plane that carries the support, when it is planar.
QRVPlane* PlaneOf(QRVBaseUnknown* support) {
  // Only the first geometry is looked at, and these lists count from 1. Null means either no
  // geometry or a first one that is not a plane, and CreateSketchOnSupport then takes the
  // tangent-plane path.
  const QRVList<QRVGeometry*> geometries = GeometriesOf(support);
  return geometries.IsEmpty() ? nullptr : dynamic_cast<QRVPlane*>(geometries[1]);
}

QRVGeoFactory* GeometryFactoryOf(QRVBaseUnknown* container) {
  const QRVIPrtContainer_var part(container);
  return part ? part->GetGeometricContainer() : nullptr;
}

struct Projection {
  QRVMathPoint point;
  QRVMathVector normal;
};

// A circle that a reference designates: an edge selection's curve, a curve itself or a circle drawn in a
// sketch; its centre in space.
struct Circularity {
  // True for any curve, straight ones included; centre is filled only for a circular one whose
  // place in space is known. A line gives true with no centre, a point gives false with no centre.
  bool curve = false;
  std::optional<QRVMathPoint> centre;
};

Circularity GetCircleCenter(QRVBaseUnknown* reference) {
  if (!reference) return {};
  // A drawn element is handled apart because its centre is in sketch coordinates and has to pass
  // through its father sketch to reach space. If the father is not a sketch, centre stays empty.
  if (const QRVI2DElement_var drawn{reference}) {
    const QRV2DKind kind = drawn->GetKind();
    if (kind == QRV2DKind::Point) return {};
    if (kind == QRV2DKind::Line) return {.curve = true, .centre = std::nullopt};
    const QRVISketch_var sketch(QRVISpecObject_var(reference)->GetFather().Get());
    return {.curve = true,
            .centre = sketch ? std::optional(sketch->ToSpace(drawn->GetCenter())) : std::nullopt};
  }
  QRVCurve* curve = nullptr;
  if (QRVIMfGeom_var{reference}) {
    const QRVList<QRVGeometry*> geometries = GeometriesOf(reference);
    curve = geometries.IsEmpty() ? nullptr : dynamic_cast<QRVCurve*>(geometries[1]);
  } else {
    curve = dynamic_cast<QRVCurve*>(reference->GetImpl());
  }
  if (!curve) return {};
  if (auto* circle = dynamic_cast<QRVCircle*>(curve)) return {.curve = true, .centre = circle->GetCenter()};
  return {.curve = true, .centre = std::nullopt};
}

// The centre of a planar face bounded by two circles and nothing else. A full circle comes as two half
// arcs on one curve, so the circles are told apart by their curves.
std::optional<QRVMathPoint> CentreOfRing(QRVFace& face) {
  // A washer face arrives as four half arcs on two circles, so the set ends with 2 entries and a
  // centre is returned; a plain disc has two arcs on one circle, size 1, and gives nothing. One
  // edge that is not circular ends the search at once.
  std::set<QRVCircle*> circles;
  std::optional<QRVMathPoint> centre;
  for (QRVCell* cell : face.GetAllCells(1)) {
    auto* circle = dynamic_cast<QRVCircle*>(static_cast<QRVEdge*>(cell)->GetEdgeCurve()->GetCurve());
    if (!circle) return std::nullopt;
    circles.insert(circle);
    centre = circle->GetCenter();
  }
  return circles.size() == 2 ? centre : std::nullopt;
}

// The sketch's edition, closed on every path out of the scope.
class Edition {
 public:
  explicit Edition(const QRVISketch_var& sketch) : _sketch(sketch) { _sketch->OpenEdition(); }
  Edition(const Edition&) = delete;
  Edition& operator=(const Edition&) = delete;
  ~Edition() {
    if (_open) _sketch->CloseEdition();
  }
  void Close() {
    // The flag drops before the call, so that the destructor does not close a second time if
    // CloseEdition throws.
    _open = false;
    _sketch->CloseEdition();
  }

 private:
  QRVISketch_var _sketch;
  bool _open = true;
};

}  // namespace

// The three sketch methods follow one path: clear the outputs, check the support, make the sketch
// with CreateSketchOnSupport, then add the origin point inside an Edition. support is both input
// and output: on a plane it comes back null and plane stays null, while on a curved support it is
// kept and plane receives the tangent plane that carries the sketch.
class QRVSmPositioningSketchFactory : public virtual QRVISmPositioningSketchFactory {
  QRV_CLASS(QRVSmPositioningSketchFactory, QRVBaseUnknown)
 public:
  HRESULT CreatePositioningSketch(const double position[3], const QRVISpecObject_var& reference1,
                                  const QRVISpecObject_var& reference2, QRVISpecObject_var& support,
                                  QRVISpecObject_var& plane, QRVISketch_var& sketch) override {
    plane = nullptr;
    sketch = nullptr;
    if (const HRESULT code = CheckSupport(support); FAILED(code)) return code;
    // Read before the sketch is made: CreateSketchOnSupport sets support to null in the planar
    // case, and a test after it would find no plane.
    const bool planar = QRVHandle<QRVPlane>(support.Get());
    const Circularity first = GetCircleCenter(reference1.Get());
    const Circularity second = GetCircleCenter(reference2.Get());
    // With one circular edge on a plane the origin is its centre; otherwise it keeps a distance to each
    // reference, through the centre of a circular one on a plane.
    const bool concentric = !reference2 && first.curve && first.centre && planar;
    try {
      if (const HRESULT code = CreateSketchOnSupport(position, support, plane, sketch); FAILED(code))
        return code;
      // Declared inside the try block, so that on an exception its destructor closes the edition
      // before the handler below runs.
      Edition edition(sketch);
      QRVI2DElement_var origin = CreateOrigin(sketch);
      const QRVI2DConstraintFactory_var constraints(sketch.Get());
      if (concentric) {
        constraints->CreateConstraint(ConcentricConstraint, reference1.Get(), origin.Get(), nullptr, nullptr,
                                      0, 1);
      } else {
        TieToReference(sketch, origin, reference1, planar ? first.centre : std::nullopt);
        if (reference2) TieToReference(sketch, origin, reference2, planar ? second.centre : std::nullopt);
      }
      edition.Close();
    } catch (const QRVException&) {
      // A sketch made before the failure is still the caller's positioning sketch.
      return sketch ? S_OK : E_FAIL;
    }
    return S_OK;
  }

  HRESULT CreateSketchOnPoint(const QRVISpecObject_var& point, QRVISpecObject_var& support,
                              QRVISpecObject_var& plane, QRVISketch_var& sketch) override {
    plane = nullptr;
    sketch = nullptr;
    if (const HRESULT code = CheckSupport(support); FAILED(code)) return code;
    const QRVPoint_var geometric(point.Get());
    // An object that gives no point is not reported as an error: the result is S_OK with plane and
    // sketch null, so the caller has to test sketch.
    if (!geometric) return S_OK;
    QRVMathPoint projected = geometric->GetMathPoint();
    if (const HRESULT code = ProjectOnSupport(projected, support, projected); FAILED(code)) return code;
    const double at[3] = {projected.GetX(), projected.GetY(), projected.GetZ()};
    QRVISketch_var made;
    if (const HRESULT code = CreateSketchOnSupport(at, support, plane, made); FAILED(code) || !made)
      return code;
    try {
      Edition edition(made);
      QRVI2DElement_var origin = CreateOrigin(made);
      QRVI2DConstraintFactory_var(made.Get())
          ->CreateConstraint(CoincidentConstraint, point.Get(), origin.Get(), nullptr, nullptr, 0, 1);
      edition.Close();
    } catch (const QRVException&) {
      return E_FAIL;
    }
    // Handed out only once the edition has closed. Unlike in CreatePositioningSketch, a failure
    // while the sketch is being filled returns E_FAIL and leaves sketch null.
    sketch = made;
    return S_OK;
  }

  HRESULT CreateSketchAtPosition(const double position[3], QRVISpecObject_var& support,
                                 QRVISpecObject_var& plane, QRVISketch_var& sketch) override {
    plane = nullptr;
    sketch = nullptr;
    if (const HRESULT code = CheckSupport(support); FAILED(code)) return code;
    double origin[3] = {position[0], position[1], position[2]};
    // On a planar ring the given position gives way to the ring's centre; elsewhere it is used as
    // it is. For (12, 3, 0) on a washer centred at (10, 0, 0), the sketch is placed at (10, 0, 0).
    if (QRVIMfFsur_var(support.Get()) && PlaneOf(support.Get()))
      if (QRVFace* face = FirstFaceOf(support.Get()))
        if (const auto centre = CentreOfRing(*face)) centre->GetCoord(origin[0], origin[1], origin[2]);
    QRVISketch_var made;
    if (const HRESULT code = CreateSketchOnSupport(origin, support, plane, made); FAILED(code)) return code;
    try {
      Edition edition(made);
      CreateOrigin(made);
      edition.Close();
    } catch (const QRVException&) {
      return E_FAIL;
    }
    sketch = made;
    return S_OK;
  }

  HRESULT CreateTangentPlane(const double position[3], const QRVISpecObject_var& support,
                             QRVISpecObject_var& plane) override {
    plane = nullptr;
    if (!support) return E_FAIL;
    if (const HRESULT code = CheckSupport(support); FAILED(code)) return code;
    const QRVIContainer_var container = support->GetFeatContainer();
    if (!QRVIPrtContainer_var(container.Get()) || !QRVIMfFsur_var(support.Get())) return E_FAIL;
    Projection foot;
    if (const HRESULT code = ProjectOnSupportWithNormal(PointOf(position), support, foot); FAILED(code))
      return code;
    // The foot and the oriented normal give a temporary mathematical plane. Its first direction
    // lies in the tangent plane and serves as the direction that the point on the surface needs;
    // its components become length parameters because CreateDirection is given parameters, not
    // numbers.
    const QRVMathPlane tangent(foot.point, foot.normal);
    const QRVMathVector u = tangent.GetFirstDirection();

    const QRVIJWDFactory_var datums(container.Get());
    const QRVICkeParmFactory_var parameters(container.Get());
    // Without them no plane can be made, and the caller would put its sketch on nothing.
    if (!datums || !parameters) return E_FAIL;
    const QRVICkeParm_var x = parameters->CreateLength("X", u.GetX());
    const QRVICkeParm_var y = parameters->CreateLength("Y", u.GetY());
    const QRVICkeParm_var z = parameters->CreateLength("Z", u.GetZ());
    const QRVISpecObject_var direction = datums->CreateDirection(x.Get(), y.Get(), z.Get());
    const QRVISpecObject_var point = datums->CreatePoint(foot.point);
    // A length of 0 asks for no offset along the direction, so the point on the surface stays at
    // the foot found above.
    const QRVICkeParm_var length = parameters->CreateLength("Length", 0.0);
    const QRVISpecObject_var onSurface =
        datums->CreatePointOnSurface(support.Get(), point.Get(), direction.Get(), length.Get());
    plane = datums->CreateTangentPlane(support.Get(), onSurface.Get());
    return plane ? S_OK : E_FAIL;
  }

 private:
  QRVIContainer_var Container() const { return QRVIContainer_var(GetImpl()); }

  // A face of the skin of a sheet-metal result: bottom or top.
  static HRESULT CheckSupport(const QRVISpecObject_var& support) {
    // The tests run in order: the support is a selection, it comes from a storage feature, and its
    // first face is on the bottom or the top. When no face can be resolved, the third test is
    // skipped and the support is accepted.
    const QRVIMfBRep_var selection(support.Get());
    if (!selection) return E_FAIL;
    if (!QRVIZLP_FeatForTopoStorage_var(selection->GetSupport().Get()))
      return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0107", QRV_HERE);
    if (QRVFace* face = FirstFaceOf(support.Get())) {
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(face, type);
      if (type != QRVSmBottomFace && type != QRVSmTopFace)
        return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0108", QRV_HERE);
    }
    return S_OK;
  }

  // The point of the support's surfaces nearest the position: the first surface that holds it within the
  // resolution, else the nearest of all (the first on a tie).
  HRESULT ProjectOnSupportWithNormal(const QRVMathPoint& position, const QRVISpecObject_var& support,
                                     Projection& projected) const {
    QRVGeoFactory* factory = GeometryFactoryOf(Container().Get());
    if (!factory) return E_FAIL;
    const double resolution = factory->GetTolerance().GetResolution();
    // A sign of 0 is later treated as 1, and so is a support without a face, so that the normal is
    // never multiplied by zero.
    const short sign = FirstFaceOf(support.Get()) ? FirstFaceOf(support.Get())->GetSign() : 1;
    double nearest = QRVMathInfinite;
    return QRVProtect(
        [&] {
          for (QRVGeometry* geometry : GeometriesOf(support.Get())) {
            auto* surface = dynamic_cast<QRVSurface*>(geometry);
            if (!surface) continue;
            QRVCartesianPoint* point = factory->CreateCartesianPoint(position);
            std::unique_ptr<QRVDistanceMin> distance;
            try {
              distance.reset(QRVDynCreateDistanceMin(factory, point, surface));
            } catch (const QRVException&) {
              factory->Remove(point);
              throw;
            }
            // The temporary point is removed on both paths, here and before the rethrow, so that
            // none is left behind in the part's geometry.
            factory->Remove(point);
            const QRVMathPoint foot = distance->GetPoint();
            const double d = foot.DistanceTo(position);
            if (d < nearest) {
              nearest = d;
              QRVSurParam param;
              distance->GetParam(param);
              projected = {foot, surface->EvalNormal(param) * (sign == 0 ? 1 : sign)};
            }
            // With a resolution of 0.001 and surfaces at distances 0.4, 0.0005 and 0, the second
            // one is kept and the third is not looked at.
            if (d <= resolution) break;
          }
          return S_OK;
        },
        QRV_HERE);
  }

  HRESULT ProjectOnSupport(const QRVMathPoint& position, const QRVISpecObject_var& support,
                           QRVMathPoint& projected) const {
    // The foot starts at the position itself, so a support without a surface gives the position
    // back unchanged. Working on this copy also lets a caller pass one variable as both position
    // and projected, as CreateSketchOnPoint does.
    Projection foot{position, {}};
    const HRESULT code = ProjectOnSupportWithNormal(position, support, foot);
    if (SUCCEEDED(code)) projected = foot.point;
    return code;
  }

  // The sketch on the support's plane, or on a plane tangent to a support that is not planar.
  HRESULT CreateSketchOnSupport(const double position[3], QRVISpecObject_var& support,
                                QRVISpecObject_var& plane, QRVISketch_var& sketch) {
    plane = nullptr;
    sketch = nullptr;
    const QRVISketchFactory_var sketches(Container().Get());
    if (!sketches) return E_FAIL;
    // A planar support needs no plane feature and no projection: the position is taken as it is
    // for the origin, with the plane's own two directions as axes.
    if (QRVPlane* carrier = PlaneOf(support.Get())) {
      const QRVMathPlane axis = carrier->GetMathPlane();
      sketch = sketches->CreateSketch(PointOf(position), axis.GetFirstDirection(), axis.GetSecondDirection());
      sketch->SetSupport(support.Get());
      // A support without a father is put under the sketch. The handle is then cleared whether or
      // not that was needed, so callers must read what they want from support before this call.
      if (!support->GetFather()) QRVINewDescendants_var(sketch.Get())->AddChild(support.Get());
      support = nullptr;
      return S_OK;
    }
    if (const HRESULT code = CreateTangentPlane(position, support, plane); FAILED(code)) return code;
    // The new plane has to be updated before its geometry is read for the axes of the sketch.
    plane->Update();
    const QRVMathPlane axis = QRVHandle<QRVPlane>(plane.Get())->GetMathPlane();
    sketch = sketches->CreateSketch(axis.GetOrigin(), axis.GetFirstDirection(), axis.GetSecondDirection());
    sketch->SetSupport(plane.Get());
    return S_OK;
  }

  static QRVI2DElement_var CreateOrigin(const QRVISketch_var& sketch) {
    QRVI2DElement_var origin = QRVI2DWFFactory_var(sketch.Get())->CreatePoint({0, 0});
    QRVIPointGraphicProperties_var(origin.Get())->SetPointSymbol(OriginSymbol);
    return origin;
  }

  // A distance from the origin to the reference, or to the centre of a circular one, which is made
  // concentric with it.
  static void TieToReference(const QRVISketch_var& sketch, const QRVI2DElement_var& origin,
                             const QRVISpecObject_var& reference, const std::optional<QRVMathPoint>& centre) {
    const QRVI2DConstraintFactory_var constraints(sketch.Get());
    auto made = [](const QRVI2DConstraint_var& constraint) {
      QRVISpecObject_var(constraint.Get())->Update();
    };
    if (!centre) {
      made(constraints->CreateConstraint(DistanceConstraint, origin.Get(), reference.Get(), nullptr, nullptr,
                                         0, 1));
      return;
    }
    QRVMathPoint o;
    QRVMathVector h, v;
    sketch->GetAbsoluteAxis(o, h, v);
    // The centre is expressed in the sketch's axes, and dividing by each norm keeps the
    // coordinates true lengths. With o = (10, 0, 0), h = (2, 0, 0), v = (0, 1, 0) and a centre at
    // (13, 4, 0), offset is (3, 4, 0) and the point is (6 / 2, 4 / 1) = (3, 4).
    const QRVMathVector offset = *centre - o;
    const QRVI2DElement_var point =
        QRVI2DWFFactory_var(sketch.Get())->CreatePoint({offset * h / h.Norm(), offset * v / v.Norm()});
    made(
        constraints->CreateConstraint(DistanceConstraint, origin.Get(), point.Get(), nullptr, nullptr, 0, 1));
    made(constraints->CreateConstraint(ConcentricConstraint, point.Get(), reference.Get(), nullptr, nullptr,
                                       0, 1));
  }
};

QRV_BOA(QRVISmPositioningSketchFactory, QRVSmPositioningSketchFactory, "QRVFeatCont");

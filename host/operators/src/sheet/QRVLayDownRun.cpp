#include "QRVLayDownRun.h"

#include <BRepBndLib.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <IntRes2d_IntersectionSegment.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp.hxx>
#include <gp_Ax2d.hxx>
#include <gp_Lin2d.hxx>
#include <gp_Trsf2d.hxx>
#include <optional>
#include <utility>

#include "QRVCellSurgery.h"
#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVGeoFactoryState.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVSurface.h"

namespace {
// Points of a curve tested against a surface that has no closed-form test with it.
constexpr int kSamples = 9;
constexpr double kParallel = 1e-9;

double PlaneTolerance(const QRVFace& face, double tolerance) {
  const Handle(Geom_Surface)& surface = face.GetSurface()->Kernel().surface;
  if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface))
    return tolerance / std::max(1.0, cylinder->Radius());
  return tolerance;
}

// A classifier samples every loop of its face, so each is taken when a curve or point first reaches the
// face: most support faces are ruled out by their boxes.
struct SupportFace {
  QRVFace* face;
  Bnd_Box box;
  TopoDS_Face twin;
  double tolerance;
  std::vector<QRVHalfEdge> halves;

  // Whether a curve of the box, grown by the tolerance, may come within the tolerance of the border
  // edge in the face's parameters: on a plane or a cylinder those are no shorter than the lengths they
  // stand for, so a border edge whose box keeps further off cannot. On other surfaces it always may.
  bool MayMeet(std::size_t half, const Bnd_Box& box) const {
    if (!metric) {
      const Handle(Geom_Surface)& surface = face->GetSurface()->Kernel().surface;
      metric = !Handle(Geom_Plane)::DownCast(surface).IsNull() ||
                       !Handle(Geom_CylindricalSurface)::DownCast(surface).IsNull()
                   ? 1
                   : -1;
    }
    if (metric < 0) return true;
    if (halfBoxes.empty()) halfBoxes.resize(halves.size());
    Bnd_Box& border = halfBoxes[half];
    if (border.IsVoid()) {
      const QRVEdge& edge = *halves[half].edge;
      const QRVEdgeCurve* curve = edge.GetEdgeCurve();
      if (!curve || curve->GetCurve()->Kernel().curve.IsNull()) return true;
      const QRVCrvLimits range = edge.GetParamRange();
      BndLib_Add3dCurve::AddOptimal(GeomAdaptor_Curve(curve->GetCurve()->Kernel().curve), range.GetLow(),
                                    range.GetHigh(), 3 * tolerance, border);
    }
    return !border.IsOut(box);
  }

  // At the tolerance.
  const BRepTopAdaptor_FClass2d& Classifier() const { return Taken(classifier, tolerance); }
  // At the resolution: which side of the border a piece lies on that stays within the tolerance of it.
  const BRepTopAdaptor_FClass2d& Fine() const {
    return Taken(fine, QRVGetDefaultTolerance().GetResolution());
  }

 private:
  const BRepTopAdaptor_FClass2d& Taken(std::shared_ptr<const BRepTopAdaptor_FClass2d>& taken,
                                       double at) const {
    if (!taken) taken = QRVKernelBridge::ClassifierOf(*face, PlaneTolerance(*face, at));
    return *taken;
  }
  mutable std::shared_ptr<const BRepTopAdaptor_FClass2d> classifier, fine;
  mutable std::vector<Bnd_Box> halfBoxes;
  mutable int metric = 0;
};

bool SamplesOn(const Handle(Geom_Curve) & curve, double t0, double t1, const Handle(Geom_Surface) & surface,
               double tolerance) {
  for (int i = 0; i <= kSamples; ++i) {
    const gp_Pnt point = curve->Value(t0 + (t1 - t0) * i / kSamples);
    GeomAPI_ProjectPointOnSurf projection(point, surface);
    if (!projection.NbPoints() || projection.LowerDistance() > tolerance) return false;
  }
  return true;
}

// Whether the curve lies in the surface: in closed form for lines and circles on planes, cylinders and
// cones, so that a curve that only runs close to a surface for a while is never taken for one on it.
bool LiesOn(const Handle(Geom_Curve) & curve, double t0, double t1, const Handle(Geom_Surface) & surface,
            double tolerance) {
  const auto line = Handle(Geom_Line)::DownCast(curve);
  const auto circle = Handle(Geom_Circle)::DownCast(curve);
  if (const auto plane = Handle(Geom_Plane)::DownCast(surface)) {
    const gp_Pln pln = plane->Pln();
    if (line)
      return pln.Distance(curve->Value(t0)) <= tolerance && pln.Distance(curve->Value(t1)) <= tolerance;
    if (circle)
      return circle->Axis().Direction().IsParallel(pln.Axis().Direction(), kParallel) &&
             pln.Distance(circle->Location()) <= tolerance;
  } else if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface)) {
    const gp_Cylinder cyl = cylinder->Cylinder();
    const gp_Lin axis(cyl.Axis());
    if (line)
      return line->Lin().Direction().IsParallel(axis.Direction(), kParallel) &&
             std::abs(axis.Distance(curve->Value(t0)) - cyl.Radius()) <= tolerance;
    if (circle)
      return circle->Axis().Direction().IsParallel(axis.Direction(), kParallel) &&
             axis.Distance(circle->Location()) <= tolerance &&
             std::abs(circle->Radius() - cyl.Radius()) <= tolerance;
  } else if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(surface)) {
    const gp_Cone con = cone->Cone();
    const gp_Lin axis(con.Axis());
    if (circle && (!circle->Axis().Direction().IsParallel(axis.Direction(), kParallel) ||
                   axis.Distance(circle->Location()) > tolerance))
      return false;
    if (line && axis.Distance(line->Lin()) > tolerance) return false;
  }
  return SamplesOn(curve, t0, t1, surface, tolerance);
}

// Whether the p-curve is defined over the whole range of the edge.
bool CoversRange(const Handle(Geom2d_Curve) & curve, double t0, double t1) {
  if (curve.IsNull()) return false;
  if (curve->IsPeriodic()) return true;
  const double slack = Precision::PConfusion() * std::max(1.0, std::abs(t1 - t0));
  return curve->FirstParameter() <= t0 + slack && curve->LastParameter() >= t1 - slack;
}

// The parameters of a point on an elementary surface, in closed form.
std::optional<gp_Pnt2d> ParametersOn(const Handle(Geom_Surface) & surface, const gp_Pnt& point) {
  double u = 0, v = 0;
  if (const auto plane = Handle(Geom_Plane)::DownCast(surface))
    ElSLib::Parameters(plane->Pln(), point, u, v);
  else if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface))
    ElSLib::Parameters(cylinder->Cylinder(), point, u, v);
  else if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(surface))
    ElSLib::Parameters(cone->Cone(), point, u, v);
  else if (const auto sphere = Handle(Geom_SphericalSurface)::DownCast(surface))
    ElSLib::Parameters(sphere->Sphere(), point, u, v);
  else if (const auto torus = Handle(Geom_ToroidalSurface)::DownCast(surface))
    ElSLib::Parameters(torus->Torus(), point, u, v);
  else
    return std::nullopt;
  return gp_Pnt2d(u, v);
}

// The change of parameters from one surface to another of the same kind and point set: two planes that
// coincide, or two cylinders, cones, spheres or tori about one axis with the same radii, whatever their
// origins, reference directions and senses. It is rigid, u and v each go to plus or minus the other's
// own u or v up to a shift for the surfaces of revolution, and is read off exactly from the planes'
// frames. Nothing for any other pair; whether the point sets agree is for the caller to check.
std::optional<gp_Trsf2d> ChangeOfParameters(const Handle(Geom_Surface) & from,
                                            const Handle(Geom_Surface) & to, const gp_Pnt2d& at) {
  if (from->DynamicType() != to->DynamicType()) return std::nullopt;
  double m11, m12, m21, m22;
  gp_Pnt2d origin;
  if (const auto source = Handle(Geom_Plane)::DownCast(from)) {
    const gp_Ax3 a = source->Position(), b = Handle(Geom_Plane)::DownCast(to)->Position();
    if (!a.Direction().IsParallel(b.Direction(), kParallel)) return std::nullopt;
    m11 = a.XDirection().Dot(b.XDirection()), m12 = a.YDirection().Dot(b.XDirection());
    m21 = a.XDirection().Dot(b.YDirection()), m22 = a.YDirection().Dot(b.YDirection());
    const gp_Vec offset(b.Location(), a.Location());
    origin.SetCoord(offset.Dot(gp_Vec(b.XDirection())), offset.Dot(gp_Vec(b.YDirection())));
    gp_Trsf2d change;
    change.SetValues(m11, m12, origin.X(), m21, m22, origin.Y());
    return change;
  }
  // About (u, v) the images of steps in u and in v, each a whole unit up to rounding.
  constexpr double step = 0.01, snap = 1e-6;
  const auto image = [&](double du, double dv) {
    return ParametersOn(to, from->Value(at.X() + du, at.Y() + dv));
  };
  const std::optional<gp_Pnt2d> base = image(0, 0), alongU = image(step, 0), alongV = image(0, step);
  if (!base || !alongU || !alongV) return std::nullopt;
  const auto unit = [&](double delta, bool periodic, double period) -> std::optional<double> {
    if (periodic) delta = std::remainder(delta, period);
    const double rounded = std::round(delta / step);
    if (std::abs(rounded) > 1 || std::abs(delta / step - rounded) > snap) return std::nullopt;
    return rounded;
  };
  const double uPeriod = to->IsUPeriodic() ? to->UPeriod() : 0,
               vPeriod = to->IsVPeriodic() ? to->VPeriod() : 0;
  const auto a11 = unit(alongU->X() - base->X(), uPeriod > 0, uPeriod);
  const auto a21 = unit(alongU->Y() - base->Y(), vPeriod > 0, vPeriod);
  const auto a12 = unit(alongV->X() - base->X(), uPeriod > 0, uPeriod);
  const auto a22 = unit(alongV->Y() - base->Y(), vPeriod > 0, vPeriod);
  if (!a11 || !a21 || !a12 || !a22 || std::abs(*a11 * *a22 - *a12 * *a21) != 1) return std::nullopt;
  m11 = *a11, m12 = *a12, m21 = *a21, m22 = *a22;
  gp_Trsf2d change;
  change.SetValues(m11, m12, base->X() - (m11 * at.X() + m12 * at.Y()), m21, m22,
                   base->Y() - (m21 * at.X() + m22 * at.Y()));
  return change;
}

// The curve moved by a rigid change of parameters, on its own parameter. A reflection goes as the mirror
// in the u axis followed by a turn, which is how the kernel keeps it rigid.
Handle(Geom2d_Curve) Moved(const Handle(Geom2d_Curve) & curve, const gp_Trsf2d& change) {
  const gp_Mat2d& m = change.HVectorialPart();
  if (m.Determinant() > 0) return Handle(Geom2d_Curve)::DownCast(curve->Transformed(change));
  gp_Trsf2d mirror, turn;
  mirror.SetMirror(gp_Ax2d(gp::Origin2d(), gp::DX2d()));
  // M = R F with F = diag(1, -1).
  turn.SetValues(m(1, 1), -m(1, 2), change.TranslationPart().X(), m(2, 1), -m(2, 2),
                 change.TranslationPart().Y());
  turn.Multiply(mirror);
  return Handle(Geom2d_Curve)::DownCast(curve->Transformed(turn));
}

// A p-curve the edge already carries that lies on the face's surface over the edge's range: the one on
// that surface itself, or one on another surface of the same point set carried by the change of
// parameters between them. It must follow the edge's own curve within the tolerance at each sample,
// and the carried one its source to the resolution. Null when the edge has none such.
Handle(Geom2d_Curve) KnownCurveOnFace(const QRVEdge& edge, const Handle(Geom_Curve) & curve, double t0,
                                      double t1, const QRVFace& face, double tolerance) {
  const QRVEdgeCurve* edgeCurve = edge.GetEdgeCurve();
  const QRVSurface& target = *face.GetSurface();
  const Handle(Geom_Surface)& surface = target.Kernel().surface;
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  const auto follows = [&](const Handle(Geom2d_Curve) & pcurve, const Handle(Geom2d_Curve) & source,
                           const Handle(Geom_Surface) & sourceSurface) {
    for (int i = 0; i <= kSamples; ++i) {
      const double t = t0 + (t1 - t0) * i / kSamples;
      const gp_Pnt2d uv = pcurve->Value(t);
      const gp_Pnt point = surface->Value(uv.X(), uv.Y());
      if (point.Distance(curve->Value(t)) > tolerance) return false;
      if (source.IsNull()) continue;
      const gp_Pnt2d from = source->Value(t);
      if (point.Distance(sourceSurface->Value(from.X(), from.Y())) > resolution) return false;
    }
    return true;
  };
  std::vector<QRVPCurve*> known;
  for (QRVCurve* component : edgeCurve->GetComponents())
    if (auto* pcurve = dynamic_cast<QRVPCurve*>(component); pcurve && pcurve->GetSurface())
      known.push_back(pcurve);
  // Those on the face's own surface first.
  std::stable_partition(known.begin(), known.end(),
                        [&](const QRVPCurve* pcurve) { return pcurve->GetSurface() == &target; });
  for (const QRVPCurve* pcurve : known) {
    const Handle(Geom2d_Curve)& own = pcurve->Kernel().curve2d;
    if (!CoversRange(own, t0, t1)) continue;
    try {
      if (pcurve->GetSurface() == &target) {
        if (follows(own, nullptr, nullptr)) return Handle(Geom2d_Curve)::DownCast(own->Copy());
        continue;
      }
      const Handle(Geom_Surface)& from = pcurve->GetSurface()->Kernel().surface;
      const std::optional<gp_Trsf2d> change = ChangeOfParameters(from, surface, own->Value((t0 + t1) / 2));
      if (!change) continue;
      const Handle(Geom2d_Curve) carried = Moved(own, *change);
      if (!carried.IsNull() && follows(carried, own, from)) return carried;
    } catch (const Standard_Failure&) {
    }
  }
  return nullptr;
}

// The curve of the edge in the face's parameters, on the turn of a periodic surface that falls within the
// face's box: a p-curve the edge already carries there, else the kernel's projection of its curve. The
// second is true when the first was carried from another surface.
std::pair<Handle(Geom2d_Curve), bool> CurveOnFace(const QRVEdge& edge, const Handle(Geom_Curve) & curve,
                                                  double t0, double t1, const QRVFace& face,
                                                  double tolerance) {
  const Handle(Geom_Surface)& surface = face.GetSurface()->Kernel().surface;
  Handle(Geom2d_Curve) pcurve = KnownCurveOnFace(edge, curve, t0, t1, face, tolerance);
  const bool known = !pcurve.IsNull();
  if (!known) {
    try {
      pcurve = GeomProjLib::Curve2d(curve, t0, t1, surface);
    } catch (const Standard_Failure&) {
      return {nullptr, false};
    }
    if (pcurve.IsNull()) return {nullptr, false};
  }
  if (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(pcurve)) pcurve = trimmed->BasisCurve();
  if (surface->IsUPeriodic()) {
    const QRVSurLimits limits = face.GetLimits();
    const double target = (limits.GetLow().GetParamU() + limits.GetHigh().GetParamU()) / 2;
    const double middle = pcurve->Value((t0 + t1) / 2).X();
    const double period = surface->UPeriod();
    const double shift = period * std::round((target - middle) / period);
    if (shift != 0) pcurve->Translate(gp_Vec2d(shift, 0));
  }
  return {pcurve, known && !edge.GetEdgeCurve()->FindPCurve(*face.GetSurface(), QRVCrvLimits(t0, t1))};
}

// A piece lies in a face when its middle does; a piece so short that its middle falls within the
// tolerance of the face's border lies in it when a point of it is inside and none is outside. A piece
// that stays within the tolerance of the border all along, yet does not run on it, is told the same way
// at the resolution: a side drawn 0.0015 off a bend line, or a piece that short ending on it, lies in
// the face on its side of the line and in no other.
bool PieceInside(const SupportFace& entry, const Handle(Geom2d_Curve) & pcurve, double low, double high) {
  const TopAbs_State middle = entry.Classifier().Perform(pcurve->Value((low + high) / 2));
  if (middle != TopAbs_ON) return middle == TopAbs_IN;
  const auto inside = [&](const BRepTopAdaptor_FClass2d& classifier) {
    bool in = false;
    for (const double t : {low, (3 * low + high) / 4, (low + high) / 2, (low + 3 * high) / 4, high}) {
      const TopAbs_State state = classifier.Perform(pcurve->Value(t));
      if (state == TopAbs_OUT) return std::optional<bool>(false);
      in = in || state == TopAbs_IN;
    }
    return in ? std::optional<bool>(true) : std::nullopt;
  };
  if (const std::optional<bool> coarse = inside(entry.Classifier())) return *coarse;
  return inside(entry.Fine()).value_or(false);
}

// Where a curve crosses a support edge in the face's parameter plane. The crossing that an intersection
// within the tolerance reports lies anywhere in the band where the two curves come that close, up to the
// tolerance over the sine of their angle from where they meet, and so is placed where they do meet, by
// Newton's method from it. When they meet only beyond an end of the curve, that end lies on the support
// edge within the tolerance, and the crossing is that end: a curve that ends on the border within
// rounding is laid whole, never clipped a little short of it.
double Crossing(const Handle(Geom2d_Curve) & own, double t0, double t1, const Handle(Geom2d_Curve) & other,
                double t, double s) {
  constexpr int kSteps = 32;
  const double scale = std::max(1.0, std::abs(t1 - t0));
  double u = t, v = s;
  for (int step = 0; step < kSteps; ++step) {
    gp_Pnt2d p, q;
    gp_Vec2d dp, dq;
    own->D1(u, p, dp);
    other->D1(v, q, dq);
    const gp_Vec2d gap(p, q);
    // own(u) + dp du = other(v) + dq dv
    const double determinant = dp.X() * -dq.Y() - dp.Y() * -dq.X();
    if (std::abs(determinant) <= kParallel * dp.Magnitude() * dq.Magnitude()) return t;
    const double du = (gap.X() * -dq.Y() - gap.Y() * -dq.X()) / determinant;
    const double dv = (dp.X() * gap.Y() - dp.Y() * gap.X()) / determinant;
    u += du;
    v += dv;
    if (std::abs(du) <= 1e-14 * scale && std::abs(dv) <= 1e-14 * std::max(1.0, std::abs(v))) break;
    if (step + 1 == kSteps) return t;
  }
  return std::clamp(u, t0, t1);
}

// Where a curve that comes within the tolerance of a straight border over a stretch [a, b] only touches
// it, as a circle touches its tangent: the parameter of its closest approach, where it runs parallel to
// the border (or the end of the stretch nearer the border when it does so nowhere inside). Nothing when
// it lies along the border there, straight as the border is, or crosses it at a small angle: its distance
// from the border must rise towards each other end of the stretch by more than `rise`, and at least half
// of that rise must come from the curve bending away from its own tangent at the closest approach. An end
// of the stretch within `same` of the closest approach is that point itself, as where the curve stops on
// the border it touches: it has no rise to show.
std::optional<double> TouchingPoint(const Handle(Geom2d_Curve) & pcurve, double a, double b,
                                    const gp_Lin2d& border, double rise, double same) {
  constexpr int kSteps = 16, kHalvings = 60;
  const gp_Dir2d direction = border.Direction();
  const gp_Vec2d normal(-direction.Y(), direction.X());
  const auto off = [&](double t) { return gp_Vec2d(border.Location(), pcurve->Value(t)).Dot(normal); };
  const auto slope = [&](double t) {
    gp_Pnt2d p;
    gp_Vec2d v;
    pcurve->D1(t, p, v);
    return v.Dot(normal);
  };
  std::vector<double> candidates{a, b};
  for (int i = 0; i < kSteps; ++i) {
    double low = a + (b - a) * i / kSteps, high = a + (b - a) * (i + 1) / kSteps;
    const double first = slope(low), last = slope(high);
    if ((first < 0) == (last < 0)) continue;
    for (int halving = 0; halving < kHalvings && high - low > 1e-15 * std::max(1.0, std::abs(high));
         ++halving) {
      const double middle = (low + high) / 2;
      ((slope(middle) < 0) == (first < 0) ? low : high) = middle;
    }
    candidates.push_back((low + high) / 2);
  }
  const double touch = *std::min_element(candidates.begin(), candidates.end(), [&](double s, double t) {
    return std::abs(off(s)) < std::abs(off(t));
  });
  gp_Pnt2d at;
  gp_Vec2d tangent;
  pcurve->D1(touch, at, tangent);
  if (tangent.Magnitude() <= gp::Resolution()) return std::nullopt;
  const gp_Dir2d along(tangent);
  bool anyEnd = false;
  for (const double end : {a, b}) {
    if (std::abs(end - touch) <= 1e-12 * std::max(1.0, std::abs(end)) ||
        pcurve->Value(end).Distance(at) <= same)
      continue;
    anyEnd = true;
    const double risen = std::abs(off(end)) - std::abs(off(touch));
    const double bent = std::abs(gp_Vec2d(at, pcurve->Value(end)).Crossed(gp_Vec2d(along)));
    if (risen <= rise || bent < risen / 2) return std::nullopt;
  }
  if (!anyEnd) return std::nullopt;
  return touch;
}

// Whether the curve over [t0, t1] ends within the stretch [low, high] of its parameters.
bool EndsWithin(const Geom_Curve& curve, double t0, double t1, double low, double high, double tolerance) {
  const auto near = [&](double end, double bound) {
    return curve.Value(end).Distance(curve.Value(bound)) <= tolerance;
  };
  return low <= t0 || high >= t1 || near(t0, low) || near(t1, high);
}

struct Break {
  double t;
  QRVCell* cell;  // the support edge crossed, or its vertex
};
struct Overlap {
  double low, high;
  QRVEdge* edge;
};
// A stretch of a curve that touches a border, and the touching point found on it.
struct Touch {
  double low, high, at;
};

// Takes off the breaks from the first on that lie inside a stretch where the curve touches the border, but
// for its touching point: a crossing found there lies anywhere along the stretch.
void DropBreaksWithin(const std::vector<Touch>& touches, std::size_t first, std::vector<Break>& breaks) {
  const auto loose = [&](const Break& cut) {
    return std::any_of(touches.begin(), touches.end(), [&](const Touch& touch) {
      return cut.t != touch.at && cut.t >= touch.low && cut.t <= touch.high;
    });
  };
  breaks.erase(std::remove_if(breaks.begin() + static_cast<std::ptrdiff_t>(first), breaks.end(), loose),
               breaks.end());
}
}  // namespace

struct QRVLayDownSupport {
  std::vector<SupportFace> faces;
  std::vector<QRVEdge*> wireEdges;
};

namespace {
// Faces whose normals lie closer than this (the sine of their angle) lie along each other.
constexpr double kAlongSine = 0.01;

// Whether the cell is the face, an edge of its loops or a vertex of one.
bool Closes(const SupportFace& entry, const QRVCell& cell) {
  if (&cell == entry.face) return true;
  if (cell.GetDimension() > 1) return false;
  return std::any_of(entry.halves.begin(), entry.halves.end(), [&](const QRVHalfEdge& half) {
    return half.edge == &cell || half.edge->GetVertex(QRVEdge::Start) == &cell ||
           half.edge->GetVertex(QRVEdge::End) == &cell;
  });
}

QRVMathVector NormalAt(const QRVFace& face, const QRVMathPoint& point) {
  const QRVSurface& surface = *face.GetSurface();
  return QRVMathVector(surface.EvalNormal(surface.GetParam(point)));
}

// Whether the support cell only touches the faces at the point: it is a cell of none of them, and each
// face of the support that it bounds leaves their surfaces there at an angle, as the leg of a tear drop
// leaves the wall that its tip rests on. A second sheet laid along them, as a skin over the wall, has
// borders of its own there, which the faces' curves meet.
bool OnlyTouches(const QRVLayDownSupport& support, const QRVCell& cell, const std::vector<QRVCell*>& faces,
                 const QRVMathPoint& point) {
  if (faces.empty()) return false;
  std::vector<QRVMathVector> normals;
  for (const SupportFace& entry : support.faces)
    if (std::find(faces.begin(), faces.end(), entry.face) != faces.end()) {
      if (Closes(entry, cell)) return false;
      normals.push_back(NormalAt(*entry.face, point));
    }
  // The cell's own faces: itself, or those it bounds.
  std::vector<const QRVFace*> own;
  if (cell.GetDimension() == 2) own.push_back(static_cast<const QRVFace*>(&cell));
  for (const SupportFace& entry : support.faces)
    if (cell.GetDimension() < 2 && Closes(entry, cell)) own.push_back(entry.face);
  for (const QRVFace* face : own) {
    const QRVMathVector normal = NormalAt(*face, point);
    for (const QRVMathVector& other : normals)
      if ((normal ^ other).Norm() <= kAlongSine) return false;
  }
  return !own.empty();
}

// The factory's last reading of a support, when it is of this support at this tolerance and over these
// faces, and neither the support's domains nor anything that an index has seen was edited since; else the
// support read anew, kept in its place. Nothing a reading holds can change without such an edit: the
// faces and wires of the support, their loops and the kernel's twins, which go with every such edit.
std::shared_ptr<const QRVLayDownSupport> ReadOnce(QRVGeoFactory& factory, QRVBody& support,
                                                  const QRVListPtrQRVFace& covered, double tolerance) {
  QRVGeoFactoryState::LayDownRead& last = factory.State().lastLayDownRead;
  const auto sameFaces = [&] {
    return std::equal(last.covered.begin(), last.covered.end(), covered.begin(), covered.end());
  };
  if (last.read && last.support == &support &&
      last.indexSerial == QRVGeoFactoryState::IndexSerialOf(support) &&
      last.epoch == factory.GetEditEpoch() && last.tolerance == tolerance && sameFaces())
    return std::static_pointer_cast<const QRVLayDownSupport>(last.read);
  std::shared_ptr<const QRVLayDownSupport> read = QRVLayDownRun::Read(support, covered, tolerance);
  last = {&support,  QRVGeoFactoryState::IndexSerialOf(support), factory.GetEditEpoch(),
          tolerance, {covered.begin(), covered.end()},           read};
  return read;
}
}  // namespace

QRVLayDownRun::QRVLayDownRun(QRVGeoFactory& factory, QRVBody& support, const QRVListPtrQRVFace& covered,
                             double tolerance, int carrierMode, QRVKBWJournalList* journal)
    : QRVLayDownRun(factory, ReadOnce(factory, support, covered, tolerance), tolerance, carrierMode,
                    journal) {}

QRVLayDownRun::QRVLayDownRun(QRVGeoFactory& factory, std::shared_ptr<const QRVLayDownSupport> support,
                             double tolerance, int carrierMode, QRVKBWJournalList* journal)
    : _factory(factory),
      _support(std::move(support)),
      _tolerance(tolerance),
      _carrierMode(carrierMode),
      _journal(journal) {}

std::shared_ptr<const QRVLayDownSupport> QRVLayDownRun::Read(QRVBody& support,
                                                             const QRVListPtrQRVFace& covered,
                                                             double tolerance) {
  auto read = std::make_shared<QRVLayDownSupport>();
  for (QRVCell* cell : support.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    if (!covered.IsEmpty() && !covered.Contains(face)) continue;
    SupportFace& entry = read->faces.emplace_back();
    entry.face = face;
    entry.twin = TopoDS::Face(QRVKernelBridge::TwinOf(*face));
    BRepBndLib::AddOptimal(entry.twin, entry.box, false, false);
    entry.box.Enlarge(tolerance);
    entry.tolerance = tolerance;
    for (QRVLoop* loop : face->GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) entry.halves.push_back(half);
  }
  for (QRVDomain* domain : support.GetDomains())
    if (domain->GetDimension() == 1)
      for (QRVCell* edge : domain->GetCells()) read->wireEdges.push_back(static_cast<QRVEdge*>(edge));
  return read;
}

QRVLayDownRun::~QRVLayDownRun() = default;

// The support cells at a point: a vertex within the resolution, else the edges through it, else the faces
// that hold it. A vertex carries a point no further off than an edge does: an end 0.0015 from a corner of
// the support, on a side that runs beside the corner's edge, stays on the edge it crosses; carried by the
// corner, the laid edge's curve ended off its vertex, and the trim could not close the thin strip between
// the side and the border.
// At the end of a piece that lies on faces, a cell that only touches them there is no carrier: a side of
// a relief drawn 0.00075 inside the wall beside the tip of a tear drop's leg, which rests on the wall,
// ended on the tip's edge and on its corner, and the trim carried the end through the leg.
std::vector<QRVCell*> QRVLayDownRun::CarriersOfPoint(const QRVMathPoint& point,
                                                     const std::vector<QRVCell*>& pieceFaces) const {
  std::vector<QRVCell*> vertices, edges;
  const auto add = [&](std::vector<QRVCell*>& list, QRVCell* cell) {
    if (std::find(list.begin(), list.end(), cell) == list.end() &&
        !OnlyTouches(*_support, *cell, pieceFaces, point))
      list.push_back(cell);
  };
  const gp_Pnt p = ToKernel(point);
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  const auto visitEdge = [&](QRVEdge* edge) {
    for (int side : {QRVEdge::Start, QRVEdge::End})
      if (edge->GetPointAt(side).DistanceTo(point) <= resolution) add(vertices, edge->GetVertex(side));
    if (vertices.empty() && QRVEdgeHolds(*edge, point)) add(edges, edge);
  };
  // The faces whose surface passes within the tolerance: they are classified only when no vertex or edge
  // carries the point.
  struct Near {
    const SupportFace* entry;
    gp_Pnt2d at;
    double off;
  };
  std::vector<Near> near;
  for (const SupportFace& entry : _support->faces) {
    if (entry.box.IsOut(p)) continue;
    for (const QRVHalfEdge& half : entry.halves) visitEdge(half.edge);
    const QRVSurParam uv = entry.face->GetSurface()->GetParam(point);
    const double off = entry.face->GetSurface()->EvalPoint(uv).DistanceTo(point);
    if (off <= _tolerance) near.push_back({&entry, gp_Pnt2d(uv.GetParamU(), uv.GetParamV()), off});
  }
  for (QRVEdge* edge : _support->wireEdges) visitEdge(edge);
  if (!vertices.empty()) return vertices;
  if (!edges.empty()) return edges;

  // The faces within the tolerance, and those of them that hold the point at the resolution: a point
  // a hair off the line between two faces lies in the one on its side, as the pieces that end there do.
  // One face alone is the answer either way.
  std::vector<QRVCell*> faces, holding;
  std::erase_if(near,
                [](const Near& face) { return face.entry->Classifier().Perform(face.at) == TopAbs_OUT; });
  for (const Near& face : near) add(faces, face.entry->face);
  if (faces.size() < 2) return faces;
  for (const Near& face : near)
    if (face.off <= QRVGetDefaultTolerance().GetResolution() &&
        face.entry->Fine().Perform(face.at) != TopAbs_OUT)
      add(holding, face.entry->face);
  return holding.empty() ? faces : holding;
}

QRVEdge* QRVLayDownRun::EdgeAlong(const Geom_Curve& curve, double low, double high) const {
  constexpr int samples = 8;
  const auto held = [&](QRVEdge& edge) {
    for (int i = 0; i <= samples; ++i)
      if (!QRVEdgeHolds(edge, FromKernel(curve.Value(low + (high - low) * i / samples)))) return false;
    return true;
  };
  const QRVMathPoint middle = FromKernel(curve.Value((low + high) / 2));
  for (const SupportFace& entry : _support->faces) {
    if (entry.box.IsOut(ToKernel(middle))) continue;
    for (const QRVHalfEdge& half : entry.halves)
      if (QRVEdgeHolds(*half.edge, middle) && held(*half.edge)) return half.edge;
  }
  return nullptr;
}

std::vector<QRVLayDownRun::Piece> QRVLayDownRun::PiecesOf(const QRVEdge& edge) {
  const Handle(Geom_Curve)& curve = edge.GetEdgeCurve()->GetCurve()->Kernel().curve;
  const QRVCrvLimits range = edge.GetParamRange();
  const double t0 = range.GetLow(), t1 = range.GetHigh();
  Bnd_Box box;
  BndLib_Add3dCurve::AddOptimal(GeomAdaptor_Curve(curve), t0, t1, _tolerance, box);

  std::vector<Break> breaks;
  std::vector<Overlap> overlaps;
  std::vector<std::pair<const SupportFace*, Handle(Geom2d_Curve)>> onFaces;
  for (const SupportFace& entry : _support->faces) {
    if (entry.box.IsOut(box)) continue;
    if (!LiesOn(curve, t0, t1, entry.face->GetSurface()->Kernel().surface, _tolerance)) continue;
    const auto [pcurve, carried] = CurveOnFace(edge, curve, t0, t1, *entry.face, _tolerance);
    if (pcurve.IsNull()) continue;
    // The laid edges keep the edge's curve: the face's surface gets the carried p-curve on it, which the
    // cells laid there then find in place of a projection.
    if (carried) {
      auto kernel = std::make_unique<QRVKernelCurve>();
      kernel->curve2d = Handle(Geom2d_Curve)::DownCast(pcurve->Copy());
      const_cast<QRVEdgeCurve*>(edge.GetEdgeCurve())
          ->AddPCurve(
              *_factory.Make<QRVPCurve>(std::move(kernel), QRVCrvLimits(t0, t1), *entry.face->GetSurface()));
    }
    onFaces.emplace_back(&entry, pcurve);
    const double tolerance2d = PlaneTolerance(*entry.face, _tolerance);
    const Handle(Geom2d_TrimmedCurve) own = new Geom2d_TrimmedCurve(pcurve, t0, t1);
    for (std::size_t at = 0; at < entry.halves.size(); ++at) {
      const QRVHalfEdge& half = entry.halves[at];
      if (!entry.MayMeet(at, box)) continue;
      QRVPCurve* border = half.edge->GetPCurve(*entry.face);
      if (!border) continue;
      const QRVCrvLimits borderRange = half.edge->GetParamRange();
      const Handle(Geom2d_TrimmedCurve) other =
          new Geom2d_TrimmedCurve(border->Kernel().curve2d, borderRange.GetLow(), borderRange.GetHigh());
      Geom2dAPI_InterCurveCurve intersection(own, other, tolerance2d);
      const Geom2dInt_GInter& found = intersection.Intersector();
      // The crossings with this border, kept until its segments are read: a curve that only touches the
      // border is cut at the touching point alone.
      std::vector<Break> crossings;
      const std::size_t firstBreak = breaks.size();
      for (int i = 1; i <= found.NbPoints(); ++i)
        crossings.push_back({Crossing(pcurve, t0, t1, border->Kernel().curve2d, found.Point(i).ParamOnFirst(),
                                      found.Point(i).ParamOnSecond()),
                             half.edge});
      // Within the tolerance, a curve that reaches over the border by less than it meets the border at one
      // point, the apex of the sliver it cuts off; the two crossings that bound the sliver are found
      // without the tolerance, and the sliver between them runs along the border.
      if (found.NbPoints() || found.NbSegments()) {
        Geom2dAPI_InterCurveCurve exact(own, other, Precision::Confusion());
        for (int i = 1; i <= exact.Intersector().NbPoints(); ++i) {
          const IntRes2d_IntersectionPoint& point = exact.Intersector().Point(i);
          crossings.push_back({Crossing(pcurve, t0, t1, border->Kernel().curve2d, point.ParamOnFirst(),
                                        point.ParamOnSecond()),
                               half.edge});
        }
      }
      std::vector<Touch> touched;
      const Handle(Geom_Surface)& surface = entry.face->GetSurface()->Kernel().surface;
      const auto onSurface = [&](const gp_Pnt2d& uv) { return surface->Value(uv.X(), uv.Y()); };
      for (int i = 1; i <= found.NbSegments(); ++i) {
        const IntRes2d_IntersectionSegment& segment = found.Segment(i);
        const double a = segment.FirstPoint().ParamOnFirst(), b = segment.LastPoint().ParamOnFirst();
        // Where the border reaches no further than the tolerance over the segment and the curve does,
        // the curve meets the border across it: a short curve ending on it or crossing it is within the
        // tolerance of it over most of its length without running along it.
        const gp_Pnt2d from = other->Value(segment.FirstPoint().ParamOnSecond());
        const gp_Pnt2d to = other->Value(segment.LastPoint().ParamOnSecond());
        if (onSurface(from).Distance(onSurface(to)) <= _tolerance &&
            curve->Value(a).Distance(curve->Value(b)) > _tolerance) {
          // A curve that ends there, along the border's line as it reaches the border's end, meets the
          // border at its own end, which cuts it already: sought from the middle of the stretch, the two
          // running parallel, the crossing is a point off the border that would cut off a piece beside it.
          const double crossing = Crossing(pcurve, t0, t1, border->Kernel().curve2d, (a + b) / 2,
                                           segment.FirstPoint().ParamOnSecond());
          if (QRVEdgeHolds(*half.edge, FromKernel(curve->Value(crossing))) ||
              !EndsWithin(*curve, t0, t1, std::min(a, b), std::max(a, b), _tolerance))
            breaks.push_back({crossing, half.edge});
          continue;
        }
        // A curve that touches a straight border, as a circle its tangent, comes within the tolerance of
        // it over a short stretch without lying on it: it is cut at the touching point alone, and lies in
        // the face on both sides of it.
        Handle(Geom2d_Curve) straight = border->Kernel().curve2d;
        if (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(straight))
          straight = trimmed->BasisCurve();
        if (const auto line = Handle(Geom2d_Line)::DownCast(straight)) {
          const double resolution = QRVGetDefaultTolerance().GetResolution();
          if (const std::optional<double> touch = TouchingPoint(
                  pcurve, std::min(a, b), std::max(a, b), line->Lin2d(),
                  resolution / 10 * tolerance2d / _tolerance, resolution * tolerance2d / _tolerance)) {
            breaks.push_back({*touch, half.edge});
            touched.push_back({std::min(a, b), std::max(a, b), *touch});
            continue;
          }
        }
        // The curve runs on the border only where it lies within the resolution of it, as the ends
        // of its pieces must to be carried by the border: one a little further off runs beside it.
        if (!QRVEdgeHolds(*half.edge, FromKernel(curve->Value((a + b) / 2)))) continue;
        overlaps.push_back({std::min(a, b), std::max(a, b), half.edge});
        breaks.push_back({a, half.edge});
        breaks.push_back({b, half.edge});
      }
      // The intersector also reports where a touching curve enters the tolerance of the border, as the
      // end of a touch that lies at the end of the curve does: such a crossing would cut off a piece of
      // the curve that runs beside the border, and the face beyond it would keep a sliver of its side.
      for (const Break& crossing : crossings)
        if (std::none_of(touched.begin(), touched.end(), [&](const auto& stretch) {
              return crossing.t >= stretch.low && crossing.t <= stretch.high;
            }))
          breaks.push_back(crossing);
      // Where the curve touches the border it meets it within rounding over a length, as a mitre meets
      // the straight end of a bend laid flat where it ends on it; a crossing found there, within the
      // tolerance or without it, lies anywhere along that length, and the touching point alone cuts.
      DropBreaksWithin(touched, firstBreak, breaks);
    }
  }
  if (onFaces.empty() && _support->wireEdges.empty()) return {};

  std::vector<double> cuts;
  cuts.reserve(breaks.size() + 2);
  cuts.push_back(t0);
  cuts.push_back(t1);
  for (const Break& cut : breaks)
    if (cut.t > t0 && cut.t < t1) cuts.push_back(cut.t);
  std::sort(cuts.begin(), cuts.end());
  std::vector<double> kept;
  kept.reserve(cuts.size() + 1);
  kept.push_back(cuts.front());
  for (double t : cuts)
    if (FromKernel(curve->Value(t)).DistanceTo(FromKernel(curve->Value(kept.back()))) > _tolerance)
      kept.push_back(t);
  if (kept.size() > 1 &&
      FromKernel(curve->Value(kept.back())).DistanceTo(FromKernel(curve->Value(t1))) <= _tolerance)
    kept.back() = t1;
  else
    kept.push_back(t1);

  std::vector<Piece> pieces;
  pieces.reserve(kept.size() - 1);
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
    const double low = kept[i], high = kept[i + 1], middle = (low + high) / 2;
    Piece piece{low, high, {}, {}, {}};
    // The faces that hold the piece, on their surfaces at the resolution. A support edge that runs within
    // the resolution of the piece only touches them when it bounds none of them and leaves them at an
    // angle, as the tip of a tear drop's leg resting on the wall: it cuts nothing of theirs, and the piece
    // lies on them. Laid on the tip's edge, a side of a relief inside the wall went with the leg's free
    // border, and the wall was not cut along it.
    std::vector<QRVCell*> holding;
    const gp_Pnt centre = curve->Value(middle);
    for (const auto& [entry, pcurve] : onFaces) {
      const gp_Pnt2d at = pcurve->Value(middle);
      if (PieceInside(*entry, pcurve, low, high) &&
          entry->face->GetSurface()->Kernel().surface->Value(at.X(), at.Y()).Distance(centre) <=
              QRVGetDefaultTolerance().GetResolution())
        holding.push_back(entry->face);
    }
    const auto runsOn = [&](const QRVEdge& edge) {
      return !OnlyTouches(*_support, edge, holding, FromKernel(centre));
    };
    for (const Overlap& overlap : overlaps)
      if (middle > overlap.low && middle < overlap.high && runsOn(*overlap.edge))
        piece.carriers.push_back(overlap.edge);
    if (piece.carriers.empty())
      for (const auto& [entry, pcurve] : onFaces)
        if (PieceInside(*entry, pcurve, low, high)) piece.carriers.push_back(entry->face);
    for (QRVEdge* wireEdge : _support->wireEdges)
      if (QRVEdgeHolds(*wireEdge, FromKernel(curve->Value(middle))) &&
          QRVEdgeHolds(*wireEdge, FromKernel(curve->Value(low))) &&
          QRVEdgeHolds(*wireEdge, FromKernel(curve->Value(high))))
        piece.carriers.push_back(wireEdge);
    // A piece that stays within the tolerance of one support edge all along runs on that edge and on no
    // face: such is the sliver of a circle that reaches over a straight border by less than the tolerance,
    // whose end between the two crossings is on the border too.
    if (QRVEdge* along = EdgeAlong(*curve, low, high); along && runsOn(*along)) piece.carriers = {along};
    if (piece.carriers.empty()) continue;
    // Mode 1 keeps one carrier, the face that continues the previous edge's when it is one of them.
    if (_carrierMode == 1 && piece.carriers.size() > 1) {
      QRVCell* chosen = piece.carriers.front();
      for (QRVCell* carrier : piece.carriers)
        if (carrier == _previousFace) chosen = carrier;
      piece.carriers = {chosen};
    }
    if (auto* face = dynamic_cast<QRVFace*>(piece.carriers.front())) _previousFace = face;
    std::vector<QRVCell*> faces;
    for (QRVCell* carrier : piece.carriers)
      if (carrier->GetDimension() == 2) faces.push_back(carrier);
    piece.lowEnd = CarriersOfPoint(FromKernel(curve->Value(low)), faces);
    piece.highEnd = CarriersOfPoint(FromKernel(curve->Value(high)), faces);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

void QRVLayDownRun::Report(QRVCell& made, QRVGeometry& source, const std::vector<QRVCell*>& carriers) {
  for (QRVCell* carrier : carriers) made.AddCarrier(*carrier);
  if (!_journal) return;
  QRVListPtrQRVGeometry parents(static_cast<int>(carriers.size()) + 1);
  parents.Append(&source);
  for (QRVCell* carrier : carriers) parents.Append(carrier);
  _journal->ReportCreation(parents, &made);
}

// The vertex at a parameter of a source edge: the image of the source's own vertex there, or a new end
// made by clipping.
QRVVertex* QRVLayDownRun::VertexAt(const QRVEdge& source, double t, const std::vector<QRVCell*>& carriers) {
  const QRVMathPoint point = source.GetEdgeCurve()->Eval(t);
  // The nearer of the source's vertices within the tolerance: on an edge shorter than the tolerance both
  // are, and each end keeps its own.
  QRVVertex* own = nullptr;
  double nearest = 0;
  for (int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* candidate = source.GetVertex(side);
    const double distance =
        std::abs(source.GetParam(side) - t) <= 1e-12 ? 0 : candidate->GetMathPoint().DistanceTo(point);
    if (distance > _tolerance || (own && distance >= nearest)) continue;
    own = candidate;
    nearest = distance;
  }
  if (own) {
    if (const auto known = _imageOfVertex.find(own); known != _imageOfVertex.end()) return known->second;
    QRVVertex* image = _result->CreateVertex(own->GetMathPoint());
    _imageOfVertex[own] = image;
    Report(*image, *own, carriers);
    return image;
  }
  QRVVertex* clipped = _result->CreateVertex(point);
  Report(*clipped, const_cast<QRVEdge&>(source), carriers);
  return clipped;
}

// Consecutive pieces that share a vertex make one wire; a gap starts another. The pieces that meet at
// a closed wire's start make one wire.
void QRVLayDownRun::LayWire(QRVEdgeDomain& wire) {
  std::vector<QRVWire*> laid;
  QRVVertex* reached = nullptr;
  bool complete = true;
  for (const QRVHalfEdge& half : QRVHalfEdgesOf(wire)) {
    const QRVEdge& source = *half.edge;
    std::vector<Piece> pieces = PiecesOf(source);
    double covered = 0;
    for (const Piece& piece : pieces) covered += piece.high - piece.low;
    if (std::abs(covered - source.GetParamRange().GetLength()) > 1e-9 * std::max(1.0, covered))
      complete = false;
    // Walk the pieces in the wire's direction.
    const bool forward = (half.sign * source.GetSign()) > 0;
    if (!forward) std::reverse(pieces.begin(), pieces.end());
    // Two pieces of the edge that meet at a cut share the vertex there.
    const Piece* previous = nullptr;
    for (const Piece& piece : pieces) {
      const double from = forward ? piece.low : piece.high, to = forward ? piece.high : piece.low;
      const bool joined = previous && (forward ? previous->high : previous->low) == from;
      QRVVertex* first = joined ? reached : VertexAt(source, from, forward ? piece.lowEnd : piece.highEnd);
      QRVVertex* last = VertexAt(source, to, forward ? piece.highEnd : piece.lowEnd);
      const short sign = source.GetSign();
      QRVEdge* edge = sign > 0 ? QRVNewEdge(*_result, *source.GetEdgeCurve(), 1, *(forward ? first : last),
                                            piece.low, *(forward ? last : first), piece.high)
                               : QRVNewEdge(*_result, *source.GetEdgeCurve(), -1, *(forward ? last : first),
                                            piece.high, *(forward ? first : last), piece.low);
      Report(*edge, const_cast<QRVEdge&>(source), piece.carriers);
      QRVLaidSourceRecord(*edge, source);
      if (laid.empty() || reached != first) laid.push_back(_result->CreateWire());
      laid.back()->AddCell(*edge, static_cast<short>(half.sign));
      reached = last;
      previous = &piece;
    }
  }
  if (!complete) _whole = false;
  if (laid.size() > 1 && wire.IsClosed() &&
      laid.back()->GetVertex(laid.back()->GetCellCount()) == laid.front()->GetVertex(0)) {
    QRVWire* first = laid.front();
    for (int position = 1; position <= first->GetCellCount(); ++position) {
      short sign;
      QRVEdge* edge = first->GetEdge(position, &sign);
      laid.back()->AddCell(*edge, sign);
    }
    laid.erase(laid.begin());
  }
  for (QRVWire* result : laid) _result->AddDomain(*result);
}

void QRVLayDownRun::LayVertex(QRVVertex& vertex) {
  const std::vector<QRVCell*> carriers = CarriersOfPoint(vertex.GetMathPoint());
  if (carriers.empty()) {
    _whole = false;
    return;
  }
  QRVVertex* image = _result->CreateVertex(vertex.GetMathPoint());
  Report(*image, vertex, carriers);
  QRVDomain* domain = _result->CreateDomain(0);
  domain->AddCell(*image);
  _result->AddDomain(*domain);
}

QRVBody* QRVLayDownRun::Run(QRVBody& body) {
  _result = _factory.CreateBody();
  for (QRVDomain* domain : body.GetDomains()) {
    if (auto* wire = dynamic_cast<QRVEdgeDomain*>(domain)) {
      LayWire(*wire);
    } else if (domain->GetDimension() == 0) {
      for (QRVCell* vertex : domain->GetCells()) LayVertex(static_cast<QRVVertex&>(*vertex));
    } else {
      // Faces and solids are not laid here.
      _whole = false;
    }
  }
  if (_result->GetDomainCount()) return _result;
  // Nothing lies on the support: the empty result is nobody's, and goes with the run.
  _factory.Remove(_result);
  _result = nullptr;
  return nullptr;
}

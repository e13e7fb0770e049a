// Developments. A cylinder of radius R unrolls as (R u, v). A cone unrolls about its apex: a point at the
// slant distance s from the apex and at the angle u round the axis goes to s (sin phi, cos phi) with
// phi = u sin(half apex angle), so that a circle of radius r = s sin(half apex angle) keeps its length;
// the sign of x follows the sign of that sine so that the flat turns as (u, v) do.
#include "QRVDevelopment.h"

#include <ElSLib.hxx>
#include <Geom2dAPI_PointsToBSpline.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <algorithm>
#include <cmath>

#include "QRVTolerance.h"

namespace {
const double Resolution = QRVGetDefaultTolerance().GetResolution();
// Below this a component of a unit direction counts as none.
constexpr double Straightness = 1e-9;
// Fitted curves stay this close to the points they pass through.
constexpr double FitTolerance = 1e-7;
// Fitted stretches have a sample at least this often, and never fewer than the minimum.
constexpr double SampleSpacing = 2.0;
constexpr int MinimumSamples = 17;
constexpr int MaximumSamples = 400;
// Marching steps are at most this long.
constexpr double MarchStep = 0.05;

double NearestTurn(double u, double near, double period) {
  return u + period * std::round((near - u) / period);
}

// The parameters of a stretch, evenly spread from one end to the other.
std::vector<double> Spread(double from, double to, int count) {
  std::vector<double> params;
  for (int i = 0; i < count; ++i) params.push_back(from + (to - from) * i / (count - 1));
  return params;
}
}  // namespace

Handle(Geom_Curve) QRVUntrimmed(Handle(Geom_Curve) curve) {
  while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  return curve;
}

int QRVSampleCount(double length) {
  return std::clamp(static_cast<int>(std::ceil(length / SampleSpacing)) + 1, MinimumSamples, MaximumSamples);
}

std::optional<QRVDevelopment> QRVDevelopment::Of(const Handle(Geom_Surface) & surface, double referenceU) {
  if (Handle(Geom_Plane)::DownCast(surface)) return QRVDevelopment(surface, Kind::Plane, 0);
  if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface)) {
    QRVDevelopment development(surface, Kind::Cylinder, referenceU);
    development._radius = cylinder->Radius();
    return development;
  }
  if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(surface)) {
    QRVDevelopment development(surface, Kind::Cone, referenceU);
    development._radius = cone->RefRadius();
    development._sine = std::sin(cone->SemiAngle());
    return development;
  }
  return std::nullopt;
}

gp_Pnt2d QRVDevelopment::Flat(double u, double v) const {
  switch (_kind) {
    case Kind::Plane:
      return {u, v};
    case Kind::Cylinder:
      return {_radius * u, v};
    case Kind::Cone: {
      const double slant = (_radius + v * _sine) / std::abs(_sine), angle = u * std::abs(_sine);
      return {std::copysign(1.0, _sine) * slant * std::sin(angle), slant * std::cos(angle)};
    }
  }
  return {};
}

gp_Pnt2d QRVDevelopment::Param(const gp_Pnt2d& flat, double nearU) const {
  switch (_kind) {
    case Kind::Plane:
      return flat;
    case Kind::Cylinder:
      return {flat.X() / _radius, flat.Y()};
    case Kind::Cone: {
      const double slant = std::hypot(flat.X(), flat.Y()), opening = std::abs(_sine);
      const double angle =
          NearestTurn(std::atan2(std::copysign(1.0, _sine) * flat.X(), flat.Y()), nearU * opening, 2 * M_PI);
      return {angle / opening, (slant * opening - _radius) / _sine};
    }
  }
  return {};
}

gp_Pnt2d QRVDevelopment::FlatOf(const gp_Pnt& point, double& nearU) const {
  double u = 0, v = 0;
  if (const auto plane = Handle(Geom_Plane)::DownCast(_surface))
    ElSLib::Parameters(plane->Pln(), point, u, v);
  else if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(_surface))
    ElSLib::Parameters(cylinder->Cylinder(), point, u, v);
  else if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(_surface))
    ElSLib::Parameters(cone->Cone(), point, u, v);
  if (_kind != Kind::Plane) u = NearestTurn(u, nearU, 2 * M_PI);
  nearU = u;
  return Flat(u, v);
}

gp_Pnt QRVDevelopment::PointOf(const gp_Pnt2d& flat, double nearU) const {
  const gp_Pnt2d uv = Param(flat, nearU);
  return _surface->Value(uv.X(), uv.Y());
}

// The tangent is a Su + b Sv, and its image a dFlat/du + b dFlat/dv.
gp_Vec2d QRVDevelopment::FlatOf(const gp_Pnt& point, const gp_Vec& tangent) const {
  double u = _referenceU;
  const gp_Pnt2d uv = Param(FlatOf(point, u), u);
  gp_Pnt at;
  gp_Vec su, sv;
  _surface->D1(uv.X(), uv.Y(), at, su, sv);
  const double uu = su.Dot(su), uvDot = su.Dot(sv), vv = sv.Dot(sv);
  const double determinant = uu * vv - uvDot * uvDot;
  const double a = (tangent.Dot(su) * vv - tangent.Dot(sv) * uvDot) / determinant;
  const double b = (tangent.Dot(sv) * uu - tangent.Dot(su) * uvDot) / determinant;
  const double step = 1e-6;
  const gp_Vec2d du(Flat(uv.X(), uv.Y()), Flat(uv.X() + step, uv.Y()));
  const gp_Vec2d dv(Flat(uv.X(), uv.Y()), Flat(uv.X(), uv.Y() + step));
  return (a / step) * du + (b / step) * dv;
}

QRVFlatSpan QRVDevelopment::FlatOf(const Handle(Geom_Curve) & source, double from, double to) const {
  const Handle(Geom_Curve) curve = QRVUntrimmed(source);
  if (_kind == Kind::Plane) {
    const auto plane = Handle(Geom_Plane)::DownCast(_surface);
    const Handle(Geom_Curve) flat =
        QRVUntrimmed(GeomProjLib::ProjectOnPlane(curve, plane, plane->Axis().Direction(), true));
    return {GeomAPI::To2d(flat, plane->Pln()), from, to};
  }
  // A line or circle of the surface has a constant speed, and so has its flat image.
  gp_Pnt start;
  gp_Vec tangent;
  curve->D1(from, start, tangent);
  double u = _referenceU;
  const gp_Pnt2d origin = FlatOf(start, u);
  const gp_Vec2d direction = FlatOf(start, tangent);
  if (direction.Magnitude() > Straightness) {
    const gp_Dir2d unit(direction);
    const double speed = tangent.Magnitude();
    Handle(Geom2d_Curve) image;
    if (Handle(Geom_Line)::DownCast(curve))
      image = new Geom2d_Line(origin, unit);
    else if (Handle(Geom_Circle)::DownCast(curve) && _kind == Kind::Cone)
      image =
          new Geom2d_Circle(gp_Ax2d(gp::Origin2d(), gp_Dir2d(origin.XY())), origin.Distance(gp::Origin2d()),
                            gp_Vec2d(origin.XY()).Crossed(direction) > 0);
    else if (Handle(Geom_Circle)::DownCast(curve))
      image = new Geom2d_Line(origin, unit);
    if (image) {
      const double scale = _kind == Kind::Cone && Handle(Geom_Circle)::DownCast(curve)
                               ? speed / origin.Distance(gp::Origin2d())
                               : speed;
      const QRVFlatSpan span{image, 0, (to - from) * scale};
      // Only what lies on the surface has that image: check it at the far end and the middle.
      bool lies = true;
      for (const double share : {0.5, 1.0}) {
        double near = u;
        const gp_Pnt expected = curve->Value(from + share * (to - from));
        lies = lies && PointOf(image->Value(share * span.to), near).Distance(expected) <= Resolution;
      }
      if (lies) return span;
    }
  }
  TColgp_Array1OfPnt2d points(1, QRVSampleCount(curve->Value(from).Distance(curve->Value(to)) + 1));
  TColStd_Array1OfReal params(1, points.Length());
  const std::vector<double> spread = Spread(from, to, points.Length());
  for (int i = 1; i <= points.Length(); ++i) {
    points(i) = FlatOf(curve->Value(spread[i - 1]), u);
    params(i) = spread[i - 1];
  }
  Geom2dAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, FitTolerance);
  return {Handle(Geom2d_Curve)(fit.Curve()), from, to};
}

std::optional<QRVSpaceSpan> QRVDevelopment::IsoLift(const QRVFlatSpan& flat) const {
  const auto line = Handle(Geom2d_Line)::DownCast(flat.curve);
  const auto circle = Handle(Geom2d_Circle)::DownCast(flat.curve);
  bool alongU = false, alongV = false;
  if (_kind == Kind::Cylinder && line) {
    alongV = std::abs(line->Direction().X()) < Straightness;
    alongU = std::abs(line->Direction().Y()) < Straightness;
  } else if (_kind == Kind::Cone && line) {
    alongV = std::abs(gp_Vec2d(line->Location().XY()).Crossed(gp_Vec2d(line->Direction()))) < Resolution;
  } else if (_kind == Kind::Cone && circle) {
    alongU = circle->Location().Distance(gp::Origin2d()) < Resolution;
  }
  if (!alongU && !alongV) return std::nullopt;
  // The parameters of the iso-curve at the two ends, followed continuously from one to the other.
  double near = _referenceU;
  gp_Pnt2d uv = Param(flat.curve->Value(flat.from), near);
  near = uv.X();
  const Handle(Geom_Curve) iso = alongV ? _surface->UIso(uv.X()) : _surface->VIso(uv.Y());
  const double start = alongV ? uv.Y() : uv.X();
  for (const double t : Spread(flat.from, flat.to, MinimumSamples))
    uv = Param(flat.curve->Value(t), near), near = uv.X();
  const QRVSpaceSpan span{iso, start, alongV ? uv.Y() : uv.X()};
  // The iso-curve's own parameter is u or v: check that it runs as the flat stretch does.
  const gp_Pnt middle = PointOf(flat.curve->Value((flat.from + flat.to) / 2), start);
  if (iso->Value((span.from + span.to) / 2).Distance(middle) > Resolution) return std::nullopt;
  return span;
}

QRVSpaceSpan QRVDevelopment::Lift(const QRVFlatSpan& flat) const {
  if (_kind == Kind::Plane) {
    const gp_Pln plane = Handle(Geom_Plane)::DownCast(_surface)->Pln();
    if (const auto offset = Handle(Geom2d_OffsetCurve)::DownCast(flat.curve))
      return {new Geom_OffsetCurve(GeomAPI::To3d(offset->BasisCurve(), plane), offset->Offset(),
                                   plane.Axis().Direction()),
              flat.from, flat.to};
    return {GeomAPI::To3d(flat.curve, plane), flat.from, flat.to};
  }
  if (const auto iso = IsoLift(flat)) return *iso;
  double near = Param(flat.curve->Value(flat.from), _referenceU).X();
  const double length = flat.curve->Value(flat.from).Distance(flat.curve->Value(flat.to)) +
                        flat.curve->Value(flat.from).Distance(flat.curve->Value((flat.from + flat.to) / 2));
  QRVPathSamples samples;
  for (const double t : Spread(flat.from, flat.to, QRVSampleCount(length))) {
    const gp_Pnt2d uv = Param(flat.curve->Value(t), near);
    near = uv.X();
    samples.points.push_back(_surface->Value(uv.X(), uv.Y()));
    samples.params.push_back(t);
  }
  return {QRVFitCurve(samples), flat.from, flat.to};
}

Handle(Geom_Curve) QRVFitCurve(const QRVPathSamples& samples) {
  const bool rising = samples.params.back() > samples.params.front();
  TColgp_Array1OfPnt points(1, static_cast<int>(samples.points.size()));
  TColStd_Array1OfReal params(1, points.Length());
  for (int i = 1; i <= points.Length(); ++i) {
    const std::size_t k = rising ? i - 1 : points.Length() - i;
    points(i) = samples.points[k];
    params(i) = samples.params[k];
  }
  GeomAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, FitTolerance);
  return Handle(Geom_Curve)(fit.Curve());
}

Handle(Geom_Curve)
    QRVFitDensely(const std::function<gp_Pnt(double)>& pointAt, double from, double to, int count) {
  count = std::clamp(count, 2, MaximumSamples);
  QRVPathSamples samples;
  for (const double t : Spread(from, to, count)) {
    samples.params.push_back(t);
    samples.points.push_back(pointAt(t));
  }
  for (;;) {
    const Handle(Geom_Curve) curve = QRVFitCurve(samples);
    // The points half way, which a denser fit takes as samples.
    QRVPathSamples between;
    double off = 0;
    for (std::size_t i = 0; i + 1 < samples.params.size(); ++i) {
      const double t = (samples.params[i] + samples.params[i + 1]) / 2;
      between.params.push_back(t);
      between.points.push_back(pointAt(t));
      off = std::max(off, curve->Value(t).Distance(between.points.back()));
    }
    if (off <= Resolution / 10 || 2 * samples.params.size() - 1 > MaximumSamples) return curve;
    QRVPathSamples denser;
    for (std::size_t i = 0; i < samples.params.size(); ++i) {
      denser.params.push_back(samples.params[i]);
      denser.points.push_back(samples.points[i]);
      if (i < between.params.size()) {
        denser.params.push_back(between.params[i]);
        denser.points.push_back(between.points[i]);
      }
    }
    samples = std::move(denser);
  }
}

namespace {
// Goes as straight on as the surface allows: the path is the geodesic through the start with the given
// heading, integrated in the surface's parameters with its arc length as the variable (fourth-order
// Runge-Kutta, steps of at most MarchStep), so that the length travelled is the path's own length. Past
// the surface's parameter range the path goes on over the surface's own continuation, as a path that
// leaves a face does beyond its edges; at a point where the parameters degenerate (a pole) a step is
// taken in the tangent plane and falls back onto the surface.
class Marcher {
 public:
  Marcher(const Handle(Geom_Surface) & surface, const gp_Pnt& start, const gp_Vec& direction)
      : _surface(surface), _point(start) {
    const Handle(ShapeAnalysis_Surface) analysis = new ShapeAnalysis_Surface(surface);
    const gp_Pnt2d uv = analysis->ValueOfUV(start, Resolution);
    _state = {uv.X(), uv.Y(), 0, 0};
    _point = surface->Value(uv.X(), uv.Y());
    _heading = direction.Normalized();
    Aim(direction);
  }

  const gp_Pnt& Point() const { return _point; }
  double Travelled() const { return _travelled; }

  void Advance(double length) {
    if (length <= 0) return;
    const int steps = std::max(1, static_cast<int>(std::ceil(length / MarchStep)));
    for (int i = 0; i < steps && !_stopped; ++i) Step(length / steps);
  }

 private:
  struct State {
    double u, v, du, dv;
  };

  // The derivatives of the state along the arc length: the geodesic's equation solved for u'' and v''.
  bool Rate(const State& s, State& rate) const {
    gp_Pnt at;
    gp_Vec su, sv, suu, svv, suv;
    _surface->D2(s.u, s.v, at, su, sv, suu, svv, suv);
    const double e = su.Dot(su), f = su.Dot(sv), g = sv.Dot(sv), det = e * g - f * f;
    if (det <= Degenerate * e * g || e * g <= 0) return false;
    const gp_Vec q = s.du * s.du * suu + 2 * s.du * s.dv * suv + s.dv * s.dv * svv;
    const double a = -q.Dot(su), b = -q.Dot(sv);
    rate = {s.du, s.dv, (g * a - f * b) / det, (e * b - f * a) / det};
    return true;
  }

  // The speed in the parameters for a unit heading in space, its part along the normal left out.
  bool Aim(const gp_Vec& direction) {
    gp_Pnt at;
    gp_Vec su, sv;
    _surface->D1(_state.u, _state.v, at, su, sv);
    const double e = su.Dot(su), f = su.Dot(sv), g = sv.Dot(sv), det = e * g - f * f;
    if (det <= Degenerate * e * g || e * g <= 0) return false;
    const gp_Vec normal = su.Crossed(sv).Normalized();
    gp_Vec d = direction - direction.Dot(normal) * normal;
    if (d.Magnitude() <= Straightness) return false;
    d.Normalize();
    const double a = d.Dot(su), b = d.Dot(sv);
    _state.du = (g * a - f * b) / det;
    _state.dv = (e * b - f * a) / det;
    _heading = d;
    return true;
  }

  static State Plus(const State& s, const State& rate, double h) {
    return {s.u + h * rate.u, s.v + h * rate.v, s.du + h * rate.du, s.dv + h * rate.dv};
  }

  void Step(double h) {
    State k1, k2, k3, k4;
    if (!Rate(_state, k1) || !Rate(Plus(_state, k1, h / 2), k2) || !Rate(Plus(_state, k2, h / 2), k3) ||
        !Rate(Plus(_state, k3, h), k4)) {
      FallBack(h);
      return;
    }
    State next{_state.u + h / 6 * (k1.u + 2 * k2.u + 2 * k3.u + k4.u),
               _state.v + h / 6 * (k1.v + 2 * k2.v + 2 * k3.v + k4.v),
               _state.du + h / 6 * (k1.du + 2 * k2.du + 2 * k3.du + k4.du),
               _state.dv + h / 6 * (k1.dv + 2 * k2.dv + 2 * k3.dv + k4.dv)};
    _state = next;
    gp_Pnt at;
    gp_Vec su, sv;
    _surface->D1(_state.u, _state.v, at, su, sv);
    const gp_Vec velocity = _state.du * su + _state.dv * sv;
    if (velocity.Magnitude() > Straightness) {
      // The speed stays one along the arc; rounding is not let to drift it.
      _state.du /= velocity.Magnitude();
      _state.dv /= velocity.Magnitude();
      _heading = velocity.Normalized();
    }
    _point = at;
    _travelled += h;
  }

  // Across a pole: a step in the tangent plane, fallen back onto the surface, and the heading the step made.
  void FallBack(double h) {
    const Handle(ShapeAnalysis_Surface) analysis = new ShapeAnalysis_Surface(_surface);
    const gp_Pnt2d uv = analysis->NextValueOfUV(gp_Pnt2d(_state.u, _state.v), _point.Translated(h * _heading),
                                                Resolution / 10);
    const gp_Pnt next = _surface->Value(uv.X(), uv.Y());
    const gp_Vec made(_point, next);
    _travelled += made.Magnitude();
    if (made.Magnitude() <= Straightness) {
      _stopped = true;
      return;
    }
    _state.u = uv.X();
    _state.v = uv.Y();
    _point = next;
    if (!Aim(made)) _heading = made.Normalized();
  }

  // Parameters whose first fundamental form has a determinant below this share of E G are degenerate.
  static constexpr double Degenerate = 1e-12;

  Handle(Geom_Surface) _surface;
  State _state{};
  gp_Pnt _point;
  gp_Vec _heading;
  double _travelled = 0;
  bool _stopped = false;
};
}  // namespace

gp_Pnt QRVMarch(const Handle(Geom_Surface) & surface, const gp_Pnt& start, const gp_Vec& direction,
                double distance, bool geodesic) {
  const double step = distance / std::max(MinimumSamples, static_cast<int>(std::ceil(distance / MarchStep)));
  Marcher marcher(surface, start, direction);
  if (geodesic) {
    marcher.Advance(distance);
    return marcher.Point();
  }
  // In space: march until the chord is long enough, then halve the last step until it is exact.
  while (marcher.Point().Distance(start) < distance && marcher.Travelled() < 4 * distance + 1) {
    const Marcher before = marcher;
    marcher.Advance(step);
    if (marcher.Point().Distance(start) < distance) continue;
    double low = 0, high = step;
    for (int i = 0; i < 60 && high - low > 1e-12; ++i) {
      Marcher trial = before;
      trial.Advance((low + high) / 2);
      (trial.Point().Distance(start) < distance ? low : high) = (low + high) / 2;
    }
    marcher = before;
    marcher.Advance(high);
  }
  return marcher.Point();
}

QRVPathSamples QRVMarchPath(const Handle(Geom_Surface) & surface, const gp_Pnt& start,
                            const gp_Vec& direction, double length) {
  const int count = QRVSampleCount(length);
  Marcher marcher(surface, start, direction);
  QRVPathSamples samples{{start}, {0}};
  for (int i = 1; i < count; ++i) {
    marcher.Advance(length / (count - 1));
    samples.points.push_back(marcher.Point());
    samples.params.push_back(length * i / (count - 1));
  }
  return samples;
}

gp_Dir QRVNaturalNormal(const Handle(Geom_Surface) & surface, const gp_Pnt& point) {
  const Handle(ShapeAnalysis_Surface) analysis = new ShapeAnalysis_Surface(surface);
  const gp_Pnt2d uv = analysis->ValueOfUV(point, Resolution);
  gp_Pnt at;
  gp_Vec su, sv;
  surface->D1(uv.X(), uv.Y(), at, su, sv);
  return su.Crossed(sv);
}

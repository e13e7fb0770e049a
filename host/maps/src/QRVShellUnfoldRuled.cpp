// The development of a ruled face that is no plane, cylinder or cone. Take its two border curves a(s)
// and b(s) across the rulings, joined by the rulings r(s) of length w(s), and let a_|_ and b_|_ be the
// parts of a' and b' across the ruling in the tangent plane. In the flat plane the ruling turns at the rate
// (b_|_ - a_|_) / w while a' keeps its parts along and across it:
//
//   A' = (a' . r) R(theta) + a_|_ C(theta),   theta' = (b_|_ - a_|_) / w,
//
// with R the flat ruling and C = Z x R across it, as c = N x r is across r in space. Integrated by
// Runge-Kutta steps, halved until the far end moves by less than 1e-6, and tabulated; a point of a ruling
// lies at its distance from the border along the flat ruling. On a developable face this is its true
// development; on a twisted one it still keeps the lengths of both borders and of every ruling.
#include <Geom_Surface.hxx>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "QRVFaceDevelopmentStream.h"
#include "QRVKBWStream.h"
#include "QRVKernelBridge.h"
#include "QRVShellUnfoldLayout.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"

namespace {
// The integration stops refining when the far end moves by less than this.
constexpr double kIntegration = 1e-6;
constexpr int kFirstSteps = 16;
constexpr int kMostSteps = 1 << 14;
// Normals along a ruling that turn by less than this make it developable.
constexpr double kTwist = 1e-7;
// The layout runs this share of the bounds beyond them on both sides.
constexpr double kMargin = 0.05;
constexpr int kNewtonSteps = 40;

// The surface in the parameters (s, t) that run across and along the rulings.
struct RuledSurface {
  Handle(Geom_Surface) surface;
  bool swapped = false;  // rulings along u: s = v, t = u

  gp_Pnt Point(double s, double t) const { return swapped ? surface->Value(t, s) : surface->Value(s, t); }
  void D1(double s, double t, gp_Pnt& p, gp_Vec& ds, gp_Vec& dt) const {
    if (swapped)
      surface->D1(t, s, p, dt, ds);
    else
      surface->D1(s, t, p, ds, dt);
  }
  // The natural normal of the surface, whichever way its parameters run here.
  gp_Vec Normal(double s, double t) const {
    gp_Pnt p;
    gp_Vec ds, dt;
    D1(s, t, p, ds, dt);
    const gp_Vec n = swapped ? dt.Crossed(ds) : ds.Crossed(dt);
    return n.Magnitude() > 0 ? n.Normalized() : n;
  }
};

bool Straight(const RuledSurface& surface, double s, double t0, double t1, double resolution) {
  const gp_Pnt a = surface.Point(s, t0), b = surface.Point(s, t1);
  const double length = a.Distance(b);
  if (length <= resolution) return false;
  const gp_Vec chord(a, b);
  for (const double share : {0.25, 0.5, 0.75}) {
    const gp_Vec to(a, surface.Point(s, t0 + share * (t1 - t0)));
    if (to.Crossed(chord).Magnitude() / length > resolution) return false;
  }
  return true;
}

struct State {
  double x = 0, y = 0, theta = 0;
  State operator+(const State& o) const { return {x + o.x, y + o.y, theta + o.theta}; }
  State operator*(double k) const { return {k * x, k * y, k * theta}; }
};

class RuledDevelopment final : public QRVFaceDevelopment {
 public:
  RuledDevelopment(RuledSurface surface, double s0, double s1, double t0, double t1)
      : _surface(std::move(surface)), _s0(s0), _s1(s1), _t0(t0), _t1(t1) {
    const double margin = kMargin * (s1 - s0);
    Integrate(s0 - margin, s1 + margin);
  }

  bool Twisted() const {
    for (const double s : _s) {
      const gp_Vec n0 = _surface.Normal(s, _t0), n1 = _surface.Normal(s, _t1);
      if (n0.Crossed(n1).Magnitude() > kTwist) return true;
    }
    return false;
  }

  // Mirrored when the flat turns against the natural normal or the face's normal in its shell runs
  // against its surface, so that the shell's normal goes to the flat plane's.
  void Orient(short side, double s, double t) {
    _mirror = false;
    gp_Vec2d du, dv;
    Derivatives(_surface.swapped ? t : s, _surface.swapped ? s : t, du, dv);
    const bool against = du.Crossed(dv) < 0;
    _mirror = against != (side < 0);
  }

  gp_Pnt2d Flat(double u, double v) const override {
    const double s = _surface.swapped ? v : u, t = _surface.swapped ? u : v;
    const State at = StateAt(s);
    // The point's distance along the ruling from the border a.
    const gp_Pnt a = _surface.Point(s, _t0), b = _surface.Point(s, _t1);
    const gp_Vec ruling(a, b);
    const double along = gp_Vec(a, _surface.Point(s, t)).Dot(ruling) / ruling.Magnitude();
    gp_Pnt2d flat(at.x + along * std::cos(at.theta), at.y + along * std::sin(at.theta));
    if (_mirror) flat.SetY(-flat.Y());
    return flat.Transformed(_motion);
  }

  // Newton steps on the flat point from the given parameters.
  gp_Pnt2d Param(const gp_Pnt2d& flat, const gp_Pnt2d& near) const override {
    double u = near.X(), v = near.Y();
    for (int step = 0; step < kNewtonSteps; ++step) {
      const gp_Pnt2d at = Flat(u, v);
      const gp_Vec2d gap(at, flat);
      if (gap.Magnitude() <= 1e-12 * std::max(1.0, gp_Vec2d(flat.XY()).Magnitude())) break;
      gp_Vec2d du, dv;
      Derivatives(u, v, du, dv);
      const double det = du.Crossed(dv);
      if (std::abs(det) <= 1e-300) break;
      u += gap.Crossed(dv) / det;
      v += du.Crossed(gap) / det;
    }
    return {u, v};
  }

  std::shared_ptr<const QRVFaceDevelopment> Moved(const gp_Trsf2d& motion) const override {
    auto moved = std::make_shared<RuledDevelopment>(*this);
    moved->_motion = motion * _motion;
    return moved;
  }

  // Read back, the rulings are integrated again over the same span of the surface.
  std::int16_t StreamKind() const override { return QRVFaceDevelopmentRuled; }
  void StreamValues(QRVKBWStream& stream) const override {
    stream.WriteBoolean(_surface.swapped);
    for (const double value : {_s0, _s1, _t0, _t1}) stream.WriteDouble(value);
    stream.WriteBoolean(_mirror);
    QRVWriteFlatMotion(stream, _motion);
  }
  void Restore(bool mirror, const gp_Trsf2d& motion) { _mirror = mirror, _motion = motion; }

 private:
  State Rate(double s, const State& state) const {
    gp_Pnt a, b;
    gp_Vec da, db, unused;
    _surface.D1(s, _t0, a, da, unused);
    _surface.D1(s, _t1, b, db, unused);
    const gp_Vec ruling(a, b);
    const double w = ruling.Magnitude();
    const gp_Vec r = ruling / w;
    const gp_Vec ca = _surface.Normal(s, _t0).Crossed(r), cb = _surface.Normal(s, _t1).Crossed(r);
    const double along = da.Dot(r), acrossA = da.Dot(ca), acrossB = db.Dot(cb);
    const double c = std::cos(state.theta), sn = std::sin(state.theta);
    return {along * c - acrossA * sn, along * sn + acrossA * c, (acrossB - acrossA) / w};
  }

  std::vector<State> Run(double from, double to, int steps) const {
    std::vector<State> states{State{}};
    const double h = (to - from) / steps;
    for (int i = 0; i < steps; ++i) {
      const double s = from + i * h;
      const State& y = states.back();
      const State k1 = Rate(s, y), k2 = Rate(s + h / 2, y + k1 * (h / 2)),
                  k3 = Rate(s + h / 2, y + k2 * (h / 2));
      const State k4 = Rate(s + h, y + k3 * h);
      states.push_back(y + (k1 + k2 * 2 + k3 * 2 + k4) * (h / 6));
    }
    return states;
  }

  void Integrate(double from, double to) {
    std::vector<State> coarse = Run(from, to, kFirstSteps);
    int steps = kFirstSteps;
    while (steps < kMostSteps) {
      std::vector<State> fine = Run(from, to, 2 * steps);
      steps *= 2;
      const State &c = coarse.back(), &f = fine.back();
      const double moved =
          std::hypot(c.x - f.x, c.y - f.y) + std::abs(c.theta - f.theta) * std::hypot(f.x, f.y);
      coarse = std::move(fine);
      if (moved < kIntegration) break;
    }
    _states = std::move(coarse);
    _s.clear();
    _rates.clear();
    for (int i = 0; i <= steps; ++i) {
      _s.push_back(from + (to - from) * i / steps);
      _rates.push_back(Rate(_s.back(), _states[i]));
    }
  }

  // Cubic Hermite between the tabulated states, by their rates; straight on beyond the table.
  State StateAt(double s) const {
    const double h = _s[1] - _s[0];
    const int last = static_cast<int>(_s.size()) - 2;
    const int i = std::clamp(static_cast<int>(std::floor((s - _s[0]) / h)), 0, last);
    const double x = (s - _s[i]) / h;
    const double h00 = 2 * x * x * x - 3 * x * x + 1, h10 = x * x * x - 2 * x * x + x;
    const double h01 = -2 * x * x * x + 3 * x * x, h11 = x * x * x - x * x;
    return _states[i] * h00 + _rates[i] * (h10 * h) + _states[i + 1] * h01 + _rates[i + 1] * (h11 * h);
  }

  RuledSurface _surface;
  double _s0, _s1, _t0, _t1;
  std::vector<double> _s;
  std::vector<State> _states, _rates;
  bool _mirror = false;
  gp_Trsf2d _motion;
};
}  // namespace

// Ruled as the host recognises it within the face's bounds; the rulings run along v where the iso-curves
// of u are straight, as on an extrusion, and along u otherwise.
std::shared_ptr<const QRVFaceDevelopment> QRVRuledDevelopment(const QRVFace& face, short orientation,
                                                              bool& developable) {
  developable = false;
  const QRVSurface* surface = face.GetSurface();
  if (!surface || surface->Kernel().surface.IsNull()) return nullptr;
  const QRVSurLimits bounds = face.GetLimits();
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  if (!QRVSurfaceToCanonic::IsRuledSurface(surface, bounds, resolution)) return nullptr;
  double u0, u1, v0, v1;
  bounds.GetExtremities(u0, u1, v0, v1);
  if (u1 - u0 <= 1e-12 || v1 - v0 <= 1e-12) return nullptr;
  RuledSurface ruled{surface->Kernel().surface, false};
  double s0 = u0, s1 = u1, t0 = v0, t1 = v1;
  const bool alongV = dynamic_cast<const QRVExtrusion*>(surface) ||
                      std::ranges::all_of(std::initializer_list<double>{0.0, 0.5, 1.0}, [&](double share) {
                        return Straight(ruled, s0 + share * (s1 - s0), t0, t1, resolution);
                      });
  if (!alongV) {
    ruled.swapped = true;
    std::swap(s0, t0), std::swap(s1, t1);
  }
  try {
    auto development = std::make_shared<RuledDevelopment>(ruled, s0, s1, t0, t1);
    development->Orient(static_cast<short>(face.GetSign() * orientation), (s0 + s1) / 2, (t0 + t1) / 2);
    developable = !development->Twisted();
    return development;
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

std::shared_ptr<const QRVFaceDevelopment> QRVReadRuledDevelopment(QRVKBWStream& stream,
                                                                  const QRVSurface& surface) {
  bool swapped = false, mirror = false;
  double span[4];
  stream.ReadBoolean(swapped);
  for (double& value : span) stream.ReadDouble(value);
  stream.ReadBoolean(mirror);
  const gp_Trsf2d motion = QRVReadFlatMotion(stream);
  const auto wide = [](double low, double high) {
    return std::isfinite(low) && std::isfinite(high) && high - low > 1e-12;
  };
  if (!wide(span[0], span[1]) || !wide(span[2], span[3]))
    stream.Refuse("a ruled development over an empty or unbounded span");
  if (surface.Kernel().surface.IsNull()) stream.Refuse("a ruled development of a surface of no geometry");
  try {
    auto read = std::make_shared<RuledDevelopment>(RuledSurface{surface.Kernel().surface, swapped}, span[0],
                                                   span[1], span[2], span[3]);
    read->Restore(mirror, motion);
    return read;
  } catch (const Standard_Failure&) {
    stream.Refuse("a ruled development its surface cannot have");
  }
}

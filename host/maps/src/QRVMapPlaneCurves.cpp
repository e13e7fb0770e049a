/*
 * Finds the exact image of a plane curve under an affine change of parameters, and the space curve
 * that a p-curve draws on a cylinder. Each function tries the analytic kinds first and falls back
 * on a spline only when none fits. Parameters matter as much as shape: a changed curve comes with
 * the scale and shift that lead from the source's parameter to its own. The remaining functions
 * turn a spline back into an analytic curve and test whether such a curve lies on a given
 * cylinder.
 */
#include "QRVMapPlaneCurves.h"

#include <Geom2dConvert.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Conic.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <cmath>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Lin2d.hxx>
#include <tuple>

#include "QRVKernelAnalytic.h"
#include "QRVKernelBridge.h"

namespace {
// Directions of the plane closer than this to an axis are taken along it.
constexpr double kAlong = 1e-12;
// Radii this close make a circle.
constexpr double kRound = 1e-12;
// The tolerance of a 3D curve approximated from its p-curve.
constexpr double kApproximation = 1e-9;

QRVScaledCurve2d Line(const gp_Lin2d& line, const QRVAffine2d& change) {
  // gp_Dir2d makes the direction a unit vector, so its lost length becomes the scale. With u
  // doubled, a line along u has the direction (2, 0) and the scale 2: the source's t = 3 lies at 6
  // on the image. The change must not flatten the direction to zero, which gp_Dir2d refuses.
  const gp_Vec2d direction = change(gp_Vec2d(line.Direction()));
  return {new Geom2d_Line(change(line.Location()), gp_Dir2d(direction)), direction.Magnitude(), 0};
}

// A conic c + M (cos t, sin t) becomes c' + M' (cos t, sin t). With M'^T M' = V S^2 V^T and V the
// rotation by delta, M' V has orthogonal columns: the image is the conic on them at t - delta, its first
// axis the longer one.
QRVScaledCurve2d Conic(const Handle(Geom2d_Conic) & conic, double r1, double r2, const QRVAffine2d& change) {
  const gp_Ax22d& axes = conic->Position();
  const gp_Vec2d m1 = change(gp_Vec2d(axes.XDirection()) * r1), m2 = change(gp_Vec2d(axes.YDirection()) * r2);
  const double p = m1.SquareMagnitude(), q = m1.Dot(m2), r = m2.SquareMagnitude();
  // The columns at delta and delta + pi/2 are orthogonal when tan(2 delta) = 2q / (p - r). For a
  // unit circle with v tripled, p = 1, q = 0 and r = 9 give delta = pi/2, so u1 = (0, 3) and u2 =
  // (-1, 0). The source's t = pi/2 then falls on the image's parameter 0, at the end of the major
  // axis.
  double delta = 0.5 * std::atan2(2 * q, p - r);
  const auto column = [&](double angle) { return m1 * std::cos(angle) + m2 * std::sin(angle); };
  // The half angle already leads to the longer column except for rounding. The exchange settles
  // near ties, since an ellipse cannot be built with a major radius below its minor one.
  if (column(delta).Magnitude() < column(delta + M_PI / 2).Magnitude()) delta += M_PI / 2;
  const gp_Vec2d u1 = column(delta), u2 = column(delta + M_PI / 2);
  // Both directions are passed because a mirroring change makes the frame left-handed, and the
  // parameter must still run from u1 towards u2.
  const gp_Ax22d image(change(axes.Location()), gp_Dir2d(u1), gp_Dir2d(u2));
  const double major = u1.Magnitude(), minor = u2.Magnitude();
  if (major - minor <= kRound * major) return {new Geom2d_Circle(image, major), 1, -delta};
  return {new Geom2d_Ellipse(image, major, minor), 1, -delta};
}

QRVScaledCurve2d Spline(const Handle(Geom2d_BSplineCurve) & spline, const QRVAffine2d& change) {
  // The poles are moved on a copy, as the source handle may be shared. An affine change acts on
  // the poles alone: knots and weights stay, and with them the parameter.
  Handle(Geom2d_BSplineCurve) image = Handle(Geom2d_BSplineCurve)::DownCast(spline->Copy());
  for (int i = 1; i <= image->NbPoles(); ++i) image->SetPole(i, change(image->Pole(i)));
  return {image, 1, 0};
}
}  // namespace

QRVScaledCurve2d QRVChangeParameters(const Handle(Geom2d_Curve) & curve, const QRVAffine2d& a, double first,
                                     double last) {
  // A trimmed curve has its basis's parameter, so the trims are taken off to see the kind beneath,
  // and the image comes back untrimmed.
  Handle(Geom2d_Curve) basis = curve;
  while (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(basis)) basis = trimmed->BasisCurve();
  if (const auto line = Handle(Geom2d_Line)::DownCast(basis)) return Line(line->Lin2d(), a);
  if (const auto circle = Handle(Geom2d_Circle)::DownCast(basis))
    return Conic(circle, circle->Radius(), circle->Radius(), a);
  if (const auto ellipse = Handle(Geom2d_Ellipse)::DownCast(basis))
    return Conic(ellipse, ellipse->MajorRadius(), ellipse->MinorRadius(), a);
  if (const auto spline = Handle(Geom2d_BSplineCurve)::DownCast(basis)) return Spline(spline, a);
  // Only here do first and last count: they bound a curve that may be infinite, such as a
  // parabola, before its conversion.
  return Spline(Geom2dConvert::CurveToBSplineCurve(new Geom2d_TrimmedCurve(basis, first, last)), a);
}

Handle(Geom_Curve)
    QRVCurveOnCylinder(const Handle(Geom2d_Curve) & pcurve, const Handle(Geom_CylindricalSurface) & cylinder,
                       double first, double last) {
  if (const auto line = Handle(Geom2d_Line)::DownCast(pcurve)) {
    const gp_Pnt2d origin = line->Location();
    const gp_Dir2d direction = line->Direction();
    const gp_Ax3 axes = cylinder->Position();
    // At constant u the line is a ruling. As v measures length along the axis, the space line has
    // the p-curve's own parameter, and the sign of Y gives its sense.
    if (std::abs(direction.X()) <= kAlong)
      return new Geom_Line(cylinder->Value(origin.X(), origin.Y()),
                           gp_Dir(axes.Direction().XYZ() * direction.Y()));
    // At constant v the line is a circle whose X direction points at the starting angle, so both
    // parameters are 0 together. From (pi/2, 5) with direction (-1, 0), radial is the axes' Y and
    // turning their X; the normal Y x X makes the circle turn backwards at height 5.
    if (std::abs(direction.Y()) <= kAlong) {
      const double u = origin.X();
      const gp_Dir radial(axes.XDirection().XYZ() * std::cos(u) + axes.YDirection().XYZ() * std::sin(u));
      const gp_Dir turning((axes.YDirection().XYZ() * std::cos(u) - axes.XDirection().XYZ() * std::sin(u)) *
                           direction.X());
      const gp_Pnt centre = axes.Location().Translated(gp_Vec(axes.Direction()) * origin.Y());
      return new Geom_Circle(gp_Ax2(centre, radial.Crossed(turning), radial), cylinder->Radius());
    }
  }
  return QRVKernelBridge::CurveOnSurface(pcurve, cylinder, first, last, kApproximation);
}

Handle(Geom_Curve) QRVRecognisedCurve(const Handle(Geom_Curve) & curve, double first, double last,
                                      double tolerance, double& start, double& end) {
  const Handle(Geom_Curve) recognised = QRVRecogniseCurve(curve, first, last, tolerance);
  // The same handle coming back means that nothing was recognised; start and end are then left
  // untouched.
  if (recognised.IsNull() || recognised == curve) return nullptr;
  std::tie(start, end) = QRVRangeOn(recognised, curve->Value(first), curve->Value(last));
  return recognised;
}

bool QRVLiesOnCylinder(const Handle(Geom_Curve) & curve, const gp_Cylinder& cylinder) {
  constexpr double kParallel = 1e-9, kOn = 1e-5;
  const gp_Lin axis(cylinder.Axis());
  // IsParallel also accepts opposite directions, so a ruling may run either way.
  if (const auto line = Handle(Geom_Line)::DownCast(curve))
    return line->Lin().Direction().IsParallel(axis.Direction(), kParallel) &&
           std::abs(axis.Distance(line->Lin().Location()) - cylinder.Radius()) <= kOn;
  if (const auto circle = Handle(Geom_Circle)::DownCast(curve))
    return circle->Axis().Direction().IsParallel(axis.Direction(), kParallel) &&
           axis.Distance(circle->Location()) <= kOn && std::abs(circle->Radius() - cylinder.Radius()) <= kOn;
  if (const auto ellipse = Handle(Geom_Ellipse)::DownCast(curve)) {
    const gp_Ax2& position = ellipse->Position();
    // This is the cosine of the plane's tilt, and a section's major radius is the cylinder's
    // divided by it. With radius 10 and a tilt of 60 degrees, slope is 0.5 and the major radius
    // 20, and 20 * 0.5 gives 10 back.
    const double slope = std::abs(position.Direction().Dot(axis.Direction()));
    return axis.Distance(position.Location()) <= kOn &&
           std::abs(position.YDirection().Dot(axis.Direction())) <= kParallel &&
           std::abs(ellipse->MinorRadius() - cylinder.Radius()) <= kOn &&
           std::abs(ellipse->MajorRadius() * slope - cylinder.Radius()) <= kOn;
  }
  // Reached by curves of other kinds, for which true means untested.
  return true;
}

bool QRVLiesOnCoaxialCylinder(const Handle(Geom_Curve) & curve, const gp_Ax3& axes) {
  if (curve.IsNull()) return true;
  // The radius comes from the curve itself, so the test asks whether the curve keeps that distance
  // from the axis. A missing curve passes.
  return QRVLiesOnCylinder(curve, gp_Cylinder(axes, gp_Lin(axes.Axis()).Distance(curve->Value(0))));
}

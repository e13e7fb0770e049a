// Curves of the (u, v) plane under an affine change of parameters, diagonal ones (u, v) -> (a u + b, c v + d)
// among them, and the 3D curves that a p-curve gives on a plane or a cylinder with the same parameter. Kernel
// types: for the map's own sources.
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>

// The image curve, whose parameter is scale t + shift at the source's t: a line or a conic keeps its
// kind, and anything else becomes a spline with the source's parameter.
struct QRVScaledCurve2d {
  Handle(Geom2d_Curve) curve;
  double scale = 1, shift = 0;
};
struct QRVDiagonal2d {
  double a = 1, b = 0, c = 1, d = 0;
  gp_Pnt2d operator()(const gp_Pnt2d& p) const { return {a * p.X() + b, c * p.Y() + d}; }
  gp_Vec2d operator()(const gp_Vec2d& v) const { return {a * v.X(), c * v.Y()}; }
};
// Any affine change (u, v) -> (a u + b v + tu, c u + d v + tv), a diagonal one among them.
struct QRVAffine2d {
  double a = 1, b = 0, c = 0, d = 1, tu = 0, tv = 0;
  QRVAffine2d() = default;
  QRVAffine2d(double a, double b, double c, double d, double tu, double tv)
      : a(a), b(b), c(c), d(d), tu(tu), tv(tv) {}
  QRVAffine2d(const QRVDiagonal2d& g) : a(g.a), d(g.c), tu(g.b), tv(g.d) {}  // NOLINT: a diagonal is one
  gp_Pnt2d operator()(const gp_Pnt2d& p) const {
    return {a * p.X() + b * p.Y() + tu, c * p.X() + d * p.Y() + tv};
  }
  gp_Vec2d operator()(const gp_Vec2d& v) const { return {a * v.X() + b * v.Y(), c * v.X() + d * v.Y()}; }
};
QRVScaledCurve2d QRVChangeParameters(const Handle(Geom2d_Curve) & curve, const QRVAffine2d& change,
                                     double first, double last);

// The 3D curve of a p-curve on a cylinder: a ruling, a circle, or an approximation to 1e-6 that keeps
// the p-curve's parameter.
Handle(Geom_Curve)
    QRVCurveOnCylinder(const Handle(Geom2d_Curve) & pcurve, const Handle(Geom_CylindricalSurface) & cylinder,
                       double first, double last);

// Whether a line, a circle or an ellipse lies on the cylinder within 1e-5: a ruling, a circle about its
// axis, or the section of a plane through the axis, whose minor axis is square to it and as long as the
// radius. Any other curve is left to the caller.
bool QRVLiesOnCylinder(const Handle(Geom_Curve) & curve, const gp_Cylinder& cylinder);
// The same on the cylinder of these axes through the curve's point at the parameter 0.
bool QRVLiesOnCoaxialCylinder(const Handle(Geom_Curve) & curve, const gp_Ax3& axes);

// The line, circle or ellipse that a spline is between the parameters, within the tolerance, running
// from `start` to `end` of its own parameters; null when it is none of them. A circle made through the
// spline's start begins there at 0; an ellipse wherever its major axis puts the start.
Handle(Geom_Curve) QRVRecognisedCurve(const Handle(Geom_Curve) & curve, double first, double last,
                                      double tolerance, double& start, double& end);

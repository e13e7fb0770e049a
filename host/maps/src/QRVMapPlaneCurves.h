// Curves of the (u, v) plane under a diagonal change of parameters (u, v) -> (a u + b, c v + d), and the 3D
// curves that a p-curve gives on a plane or a cylinder with the same parameter. Kernel types: for the
// map's own sources.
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
QRVScaledCurve2d QRVChangeParameters(const Handle(Geom2d_Curve) & curve, const QRVDiagonal2d& change,
                                     double first, double last);

// The 3D curve of a p-curve on a cylinder: a ruling, a circle, or an approximation to 1e-6 that keeps
// the p-curve's parameter.
Handle(Geom_Curve)
    QRVCurveOnCylinder(const Handle(Geom2d_Curve) & pcurve, const Handle(Geom_CylindricalSurface) & cylinder,
                       double first, double last);

// The line or circle that a spline is between the parameters, within the tolerance, running from its
// start at the parameter 0 to `end`; null when it is neither.
Handle(Geom_Curve) QRVRecognisedCurve(const Handle(Geom_Curve) & curve, double first, double last,
                                      double tolerance, double& end);

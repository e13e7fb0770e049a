#include "QRVKernelAnalytic.h"

#include <GeomLib_IsPlanarSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <array>
#include <gce_MakeCirc.hxx>

namespace {
// Enough samples to tell a line or an arc from a spline that only passes through a few of their points.
constexpr int kSamples = 16;

bool IsFreeForm(const Handle(Geom_Curve) & curve) {
  return curve->IsKind(STANDARD_TYPE(Geom_BSplineCurve)) || curve->IsKind(STANDARD_TYPE(Geom_BezierCurve));
}

std::array<gp_Pnt, kSamples + 1> Samples(const Handle(Geom_Curve) & curve, double first, double last) {
  std::array<gp_Pnt, kSamples + 1> points;
  for (int i = 0; i <= kSamples; ++i) points[i] = curve->Value(first + (last - first) * i / kSamples);
  return points;
}

template <class Distance>
bool AllWithin(const std::array<gp_Pnt, kSamples + 1>& points, double tolerance, Distance distance) {
  for (const gp_Pnt& point : points)
    if (distance(point) > tolerance) return false;
  return true;
}
}  // namespace

Handle(Geom_Curve)
    QRVAnalyticCurve(const Handle(Geom_Curve) & curve, double first, double last, double tolerance) {
  if (!IsFreeForm(curve)) return curve;
  const auto points = Samples(curve, first, last);
  const gp_Pnt& start = points.front();
  const gp_Pnt& end = points.back();
  if (start.Distance(end) > tolerance) {
    const gp_Lin line(start, gp_Dir(gp_Vec(start, end)));
    if (AllWithin(points, tolerance, [&](const gp_Pnt& p) { return line.Distance(p); }))
      return new Geom_Line(line);
  }
  // Through the ends and the middle, starting at the start and turning towards the middle.
  gce_MakeCirc circle(start, points[kSamples / 2], end);
  if (!circle.IsDone()) return curve;
  const gp_Circ& found = circle.Value();
  if (!AllWithin(points, tolerance,
                 [&](const gp_Pnt& p) { return std::abs(found.Location().Distance(p) - found.Radius()); }))
    return curve;
  const gp_Vec radial(found.Location(), start), towards(found.Location(), points[1]);
  const gp_Dir normal(radial.Crossed(towards));
  return new Geom_Circle(gp_Ax2(found.Location(), normal, gp_Dir(radial)), found.Radius());
}

Handle(Geom_Surface) QRVAnalyticSurface(const Handle(Geom_Surface) & surface, double tolerance) {
  if (!surface->IsKind(STANDARD_TYPE(Geom_BSplineSurface)) &&
      !surface->IsKind(STANDARD_TYPE(Geom_BezierSurface)))
    return surface;
  GeomLib_IsPlanarSurface planar(surface, tolerance);
  if (!planar.IsPlanar()) return surface;
  // The plane keeps the natural normal of the spline, so that the face keeps its side.
  double u0, u1, v0, v1;
  surface->Bounds(u0, u1, v0, v1);
  gp_Pnt point;
  gp_Vec du, dv;
  surface->D1((u0 + u1) / 2, (v0 + v1) / 2, point, du, dv);
  const gp_Pln& plane = planar.Plan();
  const gp_Dir normal = du.Crossed(dv).Dot(gp_Vec(plane.Axis().Direction())) < 0
                            ? plane.Axis().Direction().Reversed()
                            : plane.Axis().Direction();
  return new Geom_Plane(gp_Ax3(plane.Location(), normal));
}

// The recognition of analytic geometry: splines, swept surfaces and any other curves and surfaces that
// are really lines, circles, ellipses, planes, cylinders or cones, within a tolerance. The importer
// stores what it finds, and the wrappers answer with it, so both see the same shapes.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>
#include <utility>
#include <vector>

// The line, circle or ellipse that the curve is between the parameters, within the tolerance; the curve
// itself when it is analytic already (a trimmed one gives its basis), and null when it is none of them.
Handle(Geom_Curve)
    QRVRecogniseCurve(const Handle(Geom_Curve) & curve, double first, double last, double tolerance);
// The parameters of two points on a line, circle or ellipse, from the first to the second; on a closed
// curve the first lies in the turn that begins at the seam, a start on the seam at 0, and the second runs
// on past the seam, so that the range is never empty and never longer than a turn.
std::pair<double, double> QRVRangeOn(const Handle(Geom_Curve) & form, const gp_Pnt& start, const gp_Pnt& end);

// The parameter range of a surface that the recognition samples.
struct QRVKernelUVRange {
  double u0, u1, v0, v1;
};
// The plane, cylinder or cone that the surface is over the range, within the tolerance, with the natural
// normal of the surface at the middle of the range; the surface itself when it is a plane, cylinder or
// cone already, and null when it is none of them. The circles of a cylinder or cone start on the first
// direction of its axis at the low end of the range, so that the range maps onto angles from 0.
Handle(Geom_Surface) QRVRecogniseSurface(const Handle(Geom_Surface) & surface, const QRVKernelUVRange& range,
                                         double tolerance);
// The same, but the surface itself when it is none of them.
Handle(Geom_Surface)
    QRVAnalyticSurface(const Handle(Geom_Surface) & surface, const QRVKernelUVRange& range, double tolerance);
// The plane that the surface is over its own bounds, and otherwise the surface itself.
Handle(Geom_Surface) QRVAnalyticSurface(const Handle(Geom_Surface) & surface, double tolerance);

// The exact (u, v) box of points on a cylinder or cone, such as samples of the edges of a face found on
// it. The angles go round from the start of the points, however they lie across the seam.
QRVKernelUVRange QRVSpanOn(const std::vector<gp_Pnt>& points, const Handle(Geom_Surface) & surface);

// The true-length plane of a support. A plane, a cylinder and a cone unroll onto a plane without
// stretching, so that distances and angles on the surface are those of that flat plane, and the surface's
// geodesics are its straight lines. Parallels, straight extensions and shortest paths are then drawn in
// the flat and carried back. Other surfaces have no such plane: on them a path is marched step by step
// and the points are fitted.
//
// The flat turns as the surface's natural normal does, so that with N = e x natural normal the left of a
// flat direction T is e x (T turned a quarter counter-clockwise).
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <functional>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>
#include <memory>
#include <optional>
#include <vector>

// A stretch of a curve from one parameter to another, in either order.
template <class Curve>
struct QRVSpan {
  Handle(Curve) curve;
  double from = 0, to = 0;
};
using QRVFlatSpan = QRVSpan<Geom2d_Curve>;
using QRVSpaceSpan = QRVSpan<Geom_Curve>;

class QRVDevelopment {
 public:
  // The development of a plane, a cylinder or a cone; none for other surfaces. Flat points are taken on the
  // turn of u nearest the reference, which is that of the face being worked on.
  static std::optional<QRVDevelopment> Of(const Handle(Geom_Surface) & surface, double referenceU = 0);

  const Handle(Geom_Surface) & Surface() const { return _surface; }
  gp_Pnt2d Flat(double u, double v) const;
  // The (u, v) of a flat point, on the turn of u nearest the reference.
  gp_Pnt2d Param(const gp_Pnt2d& flat, double nearU) const;
  // The flat point of a point of the surface, and its u on the turn nearest the reference.
  gp_Pnt2d FlatOf(const gp_Pnt& point, double& nearU) const;
  gp_Pnt PointOf(const gp_Pnt2d& flat, double nearU) const;
  // The flat image of a vector tangent to the surface at the point.
  gp_Vec2d FlatOf(const gp_Pnt& point, const gp_Vec& tangent) const;

  // The flat image of a curve of the surface between two of its parameters: lines and circles of the
  // flat for the surface's lines and circles, which keep a parameter proportional to theirs, and a fitted
  // curve with the parameter of the source otherwise.
  QRVFlatSpan FlatOf(const Handle(Geom_Curve) & curve, double from, double to) const;
  // The curve of the surface over a flat stretch: its line or circle where the flat stretch runs along
  // a generatrix or a circle of the surface, a fitted curve with the flat parameter otherwise.
  QRVSpaceSpan Lift(const QRVFlatSpan& flat) const;

 private:
  enum class Kind { Plane, Cylinder, Cone };
  QRVDevelopment(const Handle(Geom_Surface) & surface, Kind kind, double referenceU)
      : _surface(surface), _kind(kind), _referenceU(referenceU) {}
  std::optional<QRVSpaceSpan> IsoLift(const QRVFlatSpan& flat) const;

  Handle(Geom_Surface) _surface;
  Kind _kind;
  double _referenceU;
  double _radius = 0;  // of the cylinder, or of the cone at v = 0
  double _sine = 1;    // of the cone's half apex angle: its radius grows by that much per unit of v
};

// The curve under any trimming.
Handle(Geom_Curve) QRVUntrimmed(Handle(Geom_Curve) curve);

// Points of the surface along a path, with the parameters they are fitted at.
struct QRVPathSamples {
  std::vector<gp_Pnt> points;
  std::vector<double> params;
};
// A curve through the points at their parameters, within the resolution.
Handle(Geom_Curve) QRVFitCurve(const QRVPathSamples& samples);
// A curve through the points of a function over a range, sampled evenly from count points on and twice as
// densely each time until the curve is within a tenth of the resolution of the function half way between
// the samples too (or the samples are at their most).
Handle(Geom_Curve)
    QRVFitDensely(const std::function<gp_Pnt(double)>& pointAt, double from, double to, int count);

// Marches on the surface from a point, setting off along a tangent direction and going as straight on as
// the surface allows, until the path is that long (geodesic) or its end that far from the start (in space).
gp_Pnt QRVMarch(const Handle(Geom_Surface) & surface, const gp_Pnt& start, const gp_Vec& direction,
                double distance, bool geodesic);
// The points of such a path of that length, at equal steps of length from the start, which is the parameter.
QRVPathSamples QRVMarchPath(const Handle(Geom_Surface) & surface, const gp_Pnt& start,
                            const gp_Vec& direction, double length);

// The surface's natural normal at the foot of the point.
gp_Dir QRVNaturalNormal(const Handle(Geom_Surface) & surface, const gp_Pnt& point);

// Enough samples for a fitted stretch of that length.
int QRVSampleCount(double length);

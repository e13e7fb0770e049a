// A stretch of curve on a surface moved across the surface, square to itself, by a distance that may vary
// along it: the one step behind parallels and behind the free edges that a skin extension moves outwards.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>

#include "QRVDevelopment.h"

struct QRVCurveOffset {
  Handle(Geom_Curve) curve;
  double low = 0, high = 0;
  Handle(Geom_Surface) surface;
  // The turn of u of the face being worked on.
  double referenceU = 0;
  // The face's oriented normal is this sign times the surface's natural normal.
  short normalSign = 1;
  // The distance at a parameter of the curve, positive to the left of its rising direction about N.
  std::function<double(double)> distance;
  // Measured on the surface, or else in space.
  bool geodesic = true;
};

// The moved stretch, from the image of the point at low to that of the point at high; none when it
// vanishes, as an arc does that shrinks to nothing. Lines and arcs of a plane stay lines and arcs, and so
// do the generatrices and circles of cylinders and cones; with a distance that varies linearly a line of a
// plane stays a line. Everything else is fitted through points moved exactly.
std::optional<QRVSpaceSpan> QRVOffsetAcross(const QRVCurveOffset& offset);

// A moved stretch taken the way its source is travelled: its parameters at the images of the source's
// running start and end.
struct QRVRunningImage {
  Handle(Geom_Curve) curve;
  double start = 0, end = 0;
  double Low() const { return std::min(start, end); }
  double High() const { return std::max(start, end); }
};
// The image travelled the way its source is, from the offset of that source between low and high.
QRVRunningImage QRVRunning(const QRVSpaceSpan& image, bool rising);
// Where two consecutive images meet, trimmed or run on as far as their own extent: the crossing nearest the
// end of the first, or that end when they do not cross.
gp_Pnt QRVJunction(const QRVRunningImage& first, const QRVRunningImage& second);
// The parameter of the image nearest the point, searched as far past its range as QRVJunction goes; of
// several, on a closed curve too, the one nearest the hint.
double QRVParamNear(const QRVRunningImage& image, const gp_Pnt& point, double hint);

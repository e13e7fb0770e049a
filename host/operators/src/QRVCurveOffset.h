// A stretch of curve on a surface moved across the surface, square to itself, by a distance that may vary
// along it: the one step behind parallels and behind the free edges that a skin extension moves outwards.
#pragma once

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

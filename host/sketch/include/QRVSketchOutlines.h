// Closed outlines drawn on a sketch from their dimensions.
#pragma once

#include "QRVISketch.h"

// A rectangle of arc centres (+-a, +-b) on the sketch's plane, its corners rounded by arcs of radius r,
// drawn counter-clockwise from the left end of its lower side.
inline void QRVDrawRoundedRectangle(QRVI2DWFFactory& draw, double a, double b, double r) {
  draw.CreateLine({-a, -b - r}, {a, -b - r});
  draw.CreateArc({a, -b - r}, {1, 0}, {a + r, -b});
  draw.CreateLine({a + r, -b}, {a + r, b});
  draw.CreateArc({a + r, b}, {0, 1}, {a, b + r});
  draw.CreateLine({a, b + r}, {-a, b + r});
  draw.CreateArc({-a, b + r}, {-1, 0}, {-a - r, b});
  draw.CreateLine({-a - r, b}, {-a - r, -b});
  draw.CreateArc({-a - r, -b}, {0, -1}, {-a, -b - r});
}

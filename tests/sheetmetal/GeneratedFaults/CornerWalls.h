// Two walls turned up by a quarter turn on two edges of a plate that meet at a corner, their ends joined
// there: the kinds of the ends, the edits of a corner, and what two walls closed against each other hold.
#pragma once

#include <numbers>

#include "QRVISmBendExtremity.h"

using Kind = QRVISmBendExtremity::Type;
inline constexpr double Pi = std::numbers::pi;

// A corner made at one thickness and radius and reached by an edit of them, zero for a value the edit
// leaves as it was.
struct CornerEdit {
  const char* name;
  double t, r;        // when the flanges are made
  double newT, newR;  // after the edit
};

// A plate length x width with a wall of leg legX on an edge x = const and one of leg legY on an edge
// y = const, their ends at the corner closed against each other, at the thickness t, the inner radius r
// and the K factor k: the plate, each wall's quarter bend and leg along its edge, and what the closed
// corner adds to each wall: of the bend's prolongation by r, what lies inside the mitre, and its leg
// r t leg.
struct ClosedCornerWalls {
  double length, width, legX, legY, k;

  double Folded(double t, double r) const {
    const double section = ((r + t) * (r + t) - r * r) / 2;
    return length * width * t + Pi / 2 * section * (width + length) + t * (legX * width + legY * length) +
           2 * r * section + r * t * (legX + legY);
  }
  double Flat(double t, double r) const {
    const double rho = r + k * t;
    return length * width * t + rho * Pi / 2 * (width + length) * t + t * (legX * width + legY * length) +
           2 * t * r * rho + r * t * (legX + legY);
  }
};

// Points against wires, for the static services.
#pragma once

#include <optional>

#include "QRVOperatorKit.h"

// The vertex of a point body, or null.
QRVVertex* QRVVertexOf(const QRVBody* body);

// A normal foot of a point on an edge of a wire.
struct QRVWireFoot {
  QRVWireEdge edge;
  double param;
  QRVMathPoint point;
  double distance;
};
// The nearest foot on the edges of the body's wires, the ends of an edge included, no farther than the
// maximum when it is not negative.
std::optional<QRVWireFoot> QRVNearestFootOnWires(const QRVMathPoint& point, const QRVBody& wires,
                                                 double maximum);

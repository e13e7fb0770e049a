// Circles of a radius tangent to two curves of a support, found in the support's developed plane, where
// they are true circles.
#pragma once

#include <gp_Circ2d.hxx>
#include <vector>

#include "QRVBody.h"
#include "QRVDevelopment.h"
#include "QRVEdge.h"
#include "QRVVertex.h"

// An edge of a support in the developed plane, with its range there and on its own curve.
struct QRVFlatEdge {
  QRVEdge* edge = nullptr;
  QRVFlatSpan flat;
  double low = 0, high = 0;  // on the edge's 3D curve, at flat.from and flat.to
  // The parameter of the 3D curve at a flat parameter: the two are proportional.
  double CurveParam(double flatParam) const {
    return low + (flatParam - flat.from) / (flat.to - flat.from) * (high - low);
  }
};
QRVFlatEdge QRVFlatEdgeOf(const QRVDevelopment& development, QRVEdge& edge);

// A circle tangent to two flat edges within their ranges: the flat parameter and point of each contact.
struct QRVTangentCircle {
  gp_Circ2d circle;  // counter-clockwise
  double param[2];
  gp_Pnt2d contact[2];
};
std::vector<QRVTangentCircle> QRVTangentCircles(const QRVFlatEdge& a, const QRVFlatEdge& b, double radius);

// The shorter arc of the circle between its two contacts, in flat angles: from the first contact when
// counter-clockwise is true, else from the second, so that the arc runs counter-clockwise in the flat.
struct QRVFlatArc {
  double from, to;  // from < to, less than a half turn apart
  bool startsAtFirst;
};
QRVFlatArc QRVShorterArc(const QRVTangentCircle& tangent);

// The stretch of an edge between two of its curve's parameters, on its own edge curve and with its sign
// on it, bounded by the two vertices there.
QRVEdge* QRVEdgeStretch(QRVBody& body, const QRVEdge& edge, double a, QRVVertex& atA, double b,
                        QRVVertex& atB);
// The sign with which an edge runs from the vertex.
inline short QRVRunsFrom(const QRVEdge& edge, const QRVVertex& vertex) {
  return edge.GetVertex(QRVEdge::Start) == &vertex ? 1 : -1;
}

// Circles of a radius tangent to two curves of a support, found in the support's developed plane, where
// they are true circles.
#pragma once

#include <gp_Circ2d.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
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

// On a support that does not develop there is no flat in which corners are circles. A corner's centre is
// then where the two parallels at the radius cross on the surface, and its arc is the set of points at
// geodesic distance R from that centre between the two contacts.
struct QRVCurvedSupport {
  Handle(Geom_Surface) surface;
  double referenceU = 0;  // the turn of u of the face being worked on
  short normalSign = 1;   // N is this sign times the surface's natural normal
  gp_Dir Normal(const gp_Pnt& point) const;
};

// An edge on such a support, with the range of its own 3D curve.
struct QRVCurveStretch {
  QRVEdge* edge = nullptr;
  Handle(Geom_Curve) curve;
  double low = 0, high = 0;
};
QRVCurveStretch QRVCurveStretchOf(QRVEdge& edge);

// A centre at geodesic distance R from both edges within their ranges, and the contacts: the points of the
// edges' curves at those parameters.
struct QRVSurfaceCorner {
  gp_Pnt centre;
  double param[2];
  gp_Pnt contact[2];
};
std::vector<QRVSurfaceCorner> QRVSurfaceCorners(const QRVCurvedSupport& support, const QRVCurveStretch& a,
                                                const QRVCurveStretch& b, double radius);

// The shorter arc about the centre from one contact to the other, through points at geodesic distance R
// from it and fitted within the resolution. Its parameter rises counter-clockwise about N; it starts at the
// first contact when startsAtFirst is true. None when a contact is not at geodesic distance R from the
// centre after all, as where the surface's border stopped a parallel short, or when the points do not fit.
struct QRVSurfaceArc {
  QRVSpaceSpan span;
  bool startsAtFirst = true;
};
std::optional<QRVSurfaceArc> QRVArcAbout(const QRVCurvedSupport& support, const QRVSurfaceCorner& corner,
                                         double radius);

// The shortest path of the surface between two of its points, fitted; its parameter rises from a to b.
// None when no geodesic shot from a reaches b within a tenth of the resolution.
std::optional<QRVSpaceSpan> QRVGeodesicOn(const QRVCurvedSupport& support, const gp_Pnt& a, const gp_Pnt& b);

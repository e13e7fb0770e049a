// What the extensions of wires share: the free ends of a wire, the path that goes on from an end, and the
// result wire, which keeps the input's edges and direction and adds the new stretches at its ends.
//
// A path goes on from the end along the tangent (continuity 1) or along the end edge's own curve, keeping its
// curvature (continuity 2). On a support it stays on the faces: straight on in each face's flat, or marched
// on other surfaces, and from one face into the next across their common edge with the angle it makes with
// that edge. It is cut at every edge of the support and ends at the support's free border.
#pragma once

#include <map>
#include <optional>

#include "QRVDevelopment.h"
#include "QRVOperatorKit.h"

struct QRVWireEnd {
  QRVWire* wire;
  QRVVertex* vertex;
  bool atStart;  // vertex 0 of the wire, else its last vertex
  QRVEdge* edge;
  gp_Pnt point;
  gp_Vec outwards;  // unit, out of the wire
};

// The free ends of an open wire, start first; none for a closed one.
std::vector<QRVWireEnd> QRVFreeEnds(QRVWire& wire);
// The free end of the body's wires at that vertex, or within the resolution of it.
std::optional<QRVWireEnd> QRVEndAt(const QRVBody& wires, const QRVVertex& vertex);

// How far a path goes: a length, the first meeting with a limit body, or the support's free border.
struct QRVPathStop {
  double length = QRVMathInfinite;
  const QRVBody* limit = nullptr;
};

struct QRVExtensionPath {
  std::vector<QRVSpaceSpan> stretches;  // from the end outwards, each from its inner to its outer parameter
  bool metLimit = false;
  bool reachedBorder = false;
};

// The path from the end; the support may be empty. The length is measured along the path.
QRVExtensionPath QRVPathFrom(const QRVWireEnd& end, int continuity,
                             const std::vector<QRVSupportFace>& support, const QRVPathStop& stop);

// A run straight on over the surface of the face, from a point along a tangent heading: a line of the face's
// flat, or a marched path; it is not cut at the face's border.
QRVSpaceSpan QRVStraightOnSurface(const QRVSupportFace& face, const gp_Pnt& point, const gp_Vec& heading,
                                  double length);

// The path straight on from a point of the support along a tangent heading.
QRVExtensionPath QRVPathOn(const gp_Pnt& point, const gp_Vec& heading,
                           const std::vector<QRVSupportFace>& support, const QRVPathStop& stop);

// The parameter, along the stretch from its start, at which it first meets the body, past the start itself.
std::optional<double> QRVFirstMeeting(const QRVSpaceSpan& stretch, const QRVBody& body);

// The support face that holds the point, and of several the one that also holds the point ahead, if given.
const QRVSupportFace* QRVFaceHolding(const QRVMathPoint& point, const std::vector<QRVSupportFace>& support,
                                     const QRVMathPoint* ahead = nullptr);

// Whether the point lies on the body: on a face, an edge or a vertex of it.
bool QRVTouches(const gp_Pnt& point, const QRVBody& body);

// A body with the wires of the input, those with extensions rebuilt around their own edges: each new edge
// is created from the end vertex it goes on from, and so is the new end vertex. New cells lie on the
// support's cells. The orders go into the journal, which may be null, and the body is finished by the mode.
QRVBody* QRVExtendedWires(QRVGeoFactory& factory, const QRVBody& wires,
                          const std::vector<std::pair<QRVWireEnd, QRVExtensionPath>>& extensions,
                          const std::vector<QRVSupportFace>& support, QRVKBWJournalList* journal,
                          int freezeMode);

// The small steps of cell-graph construction that the makers, copies and fills share. Every edge made here
// has the sign 1 on its curve and runs from the vertex at its low parameter to the one at its high parameter;
// every face has the sign 1 in the shell it is made for.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

struct QRVSignedEdge {
  QRVEdge* edge;
  short sign;
};

namespace QRVCellBuild {
// An edge on the curve over the range, sign 1 on it.
QRVEdge* Edge(QRVBody& body, QRVCurve& curve, const QRVCrvLimits& range, QRVVertex& low, QRVVertex& high);
// An edge over an existing edge curve, sign 1 on it.
QRVEdge* Edge(QRVBody& body, QRVEdgeCurve& curve, const QRVCrvLimits& range, QRVVertex& low, QRVVertex& high);
// A straight edge between two vertices, or null when they coincide.
QRVEdge* Segment(QRVBody& body, QRVVertex& start, QRVVertex& end);

// The ranges of the edges that a stretch of curve gives: two halves for a full turn of a closed curve (a
// circle is cut at its start and half way round), else the stretch itself.
std::vector<QRVCrvLimits> EdgeRanges(const QRVCurve& curve, const QRVCrvLimits& range);
// True when the stretch is a whole turn of a closed curve.
bool IsFullTurn(const QRVCurve& curve, const QRVCrvLimits& range);

template <class Domain>
Domain* Fill(Domain& domain, const std::vector<QRVSignedEdge>& edges) {
  for (const auto& [edge, sign] : edges) domain.AddCell(*edge, sign);
  return &domain;
}
QRVLoop* Loop(QRVBody& body, const std::vector<QRVSignedEdge>& edges, int location = QRVLoop::Outer);
QRVWire* Wire(QRVBody& body, const std::vector<QRVSignedEdge>& edges);
QRVFace* Face(QRVBody& body, QRVSurface& surface, short sign, const std::vector<QRVLoop*>& loops);
// Domains, not yet added to the body. A shell's faces have the sign 1 unless given.
QRVShell* Shell(QRVBody& body, const std::vector<QRVFace*>& faces, const std::vector<short>& signs = {});
// A lump of one volume bounded by the shell, added to the body; the shell is not a domain of it.
QRVVolume* Solid(QRVBody& body, QRVShell& shell);
// A body with one vertex domain.
QRVVertex* LoneVertex(QRVBody& body, const QRVMathPoint& point);
// The vertex of a point body; an error for a null body or one without a vertex.
QRVVertex* PointVertex(QRVBody* body);

// The loop reversed: the other running order, and the signs negated.
std::vector<QRVSignedEdge> Reversed(const std::vector<QRVSignedEdge>& edges);
// The start vertex of an edge as a loop or wire meets it, and the end one.
QRVVertex* FirstVertex(const QRVSignedEdge& edge);
QRVVertex* LastVertex(const QRVSignedEdge& edge);
// The unit tangent of a signed edge at its middle, in the running direction.
QRVMathDirection RunningTangent(const QRVSignedEdge& edge);
// Points along the edges in running order, so many per edge, each edge's end left to the next.
std::vector<QRVMathPoint> RunningSamples(const std::vector<QRVSignedEdge>& edges, int perEdge = 16);
// The (u, v) of those points on the surface: read off the edges' p-curves there when they have them, else
// found by projection.
std::vector<QRVMathPoint2D> RunningParameters(const QRVSurface& surface,
                                              const std::vector<QRVSignedEdge>& edges, int perEdge = 16);
// The signed area that the closed chain of edges encloses in the surface's (u, v), counter-clockwise
// positive: the sign that a face on the surface needs to lie on the chain's left.
double ParameterArea(const QRVSurface& surface, const std::vector<QRVSignedEdge>& edges);
// The edges of a loop or wire in running order.
std::vector<QRVSignedEdge> EdgesOf(const QRVEdgeDomain& domain);
}  // namespace QRVCellBuild

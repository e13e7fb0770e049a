// The exact geometry of thickness: curves carried along a face's normal, the offset of a face's surface,
// and the ruled surface between an edge and its image.
//
// Along a plane, a cylinder or a cone the normal is constant on rulings and on circles about the axis,
// so their images are lines and circles again, with the parameter of their source: the image of the
// point at t is the point at t of the image.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "QRVCurve.h"
#include "QRVFace.h"
#include "QRVSurface.h"

// P + d N, with N the face's own normal at P times the sign.
QRVMathPoint QRVCarryPoint(const QRVFace& face, short sign, const QRVMathPoint& point, double distance);
// The image of the curve under P -> P + d N, found from its point at t0; null when it shrinks to a point
// (a circle on the axis). Throws TopOpInShellCurrentRestriction for a curve that has no exact image there.
QRVCurve* QRVCarryCurve(const QRVCurve& curve, double t0, const QRVFace& face, short sign, double distance);
// The image of an edge of the near face under P -> P + d N on the far face, for any curve: a line or circle
// as QRVCarryCurve gives it, or else the edge's p-curve carried by the change of parameters from the near
// surface to the far one, which is rigid between parallel planes and between coaxial cylinders or cones,
// with its 3D curve approximated from that p-curve. Null when the image shrinks to a point; throws
// TopOpInShellCurrentRestriction when the two surfaces are not such a pair.
QRVEdgeCurve* QRVCarryEdge(const QRVEdge& edge, const QRVFace& nearFace, short sign, double distance,
                           const QRVFace& farFace);
// The same onto a far surface that no face carries yet.
QRVEdgeCurve* QRVCarryEdgeOnto(const QRVEdge& edge, const QRVFace& nearFace, short sign, double distance,
                               QRVSurface& far);
// Where the curve, near its parameter t and within `span` of it, meets the edge within the resolution:
// the parameter on the curve nearest t, and the point. Nothing when they do not meet.
std::optional<std::pair<double, QRVMathPoint>> QRVMeetingOnCurve(const QRVCurve& curve, double t, double span,
                                                                 const QRVEdge& edge);
// The points where the two edges cross within the resolution, strictly inside the first edge's range, by
// the parameter on the first edge.
std::vector<std::pair<double, QRVMathPoint>> QRVCrossings(const QRVEdge& first, const QRVEdge& second);
// The stretch from a to b of the intersection of the two surfaces that passes through both points, as an
// edge curve with the parameters of the two points; null when no intersection passes through both.
QRVEdgeCurve* QRVIntersectionThrough(const QRVSurface& first, const QRVSurface& second, const QRVMathPoint& a,
                                     const QRVMathPoint& b, double& ta, double& tb);
// The surface of the face moved by d along its own normal times the sign: a plane, cylinder, cone or torus
// of the same kind and parametrisation, or null when it shrinks onto its axis or a torus's tube onto its
// central circle. Throws OffsetPastAxis when the distance reaches beyond them.
QRVSurface* QRVOffsetOf(const QRVFace& face, short sign, double distance);

// The surface ruled between the near edge's curve over its range and the far curve (or the far point
// when the image shrank): a plane, cylinder, cone or extrusion, limited to the span of the face.
QRVSurface* QRVRuledSurface(const QRVEdge& nearEdge, const QRVEdge* farEdge, const QRVMathPoint& farPoint);

// Gives an edge that runs from the near vertex along an end ruling of a surface that the kernel ruled
// between two curves its p-curve there: the ruling at that end of u, from v = 0 on the near curve to v = 1
// on the far one, on the edge's own parameter. The edge may stand off that ruling by up to the resolution,
// as where its vertex was put on a border, and so lie past the end of the bounded surface, where the
// kernel's projection finds no curve. Nothing is given to a surface of another kind, to an edge that is no
// line, or to one whose ends lie further than the resolution from the ruling's.
void QRVLayOnEndRuling(const QRVEdge& edge, const QRVVertex& nearVertex, QRVSurface& ruled);

// True when the two surfaces are one geometry, the same point set with the same natural normal.
bool QRVSameGeometry(const QRVSurface& a, const QRVSurface& b);

// True when the point lies on the face's surface within the resolution, inside its loops or on them.
bool QRVFaceHolds(const QRVFace& face, const QRVMathPoint& point);

/*
 * Builds test geometry by hand in a sketch's body. Arcs are edges between existing vertices, and
 * shells and wires gather finished cells and join the body as domains. The free functions combine
 * these steps into a rectangular face or a circle of two arcs. Neighbouring cells connect by
 * sharing the same vertex or edge pointers, so callers pass those on instead of creating equal
 * points again.
 */
#include "MapFixtures.h"

#include <cmath>

#include "QRVCurve.h"
#include "QRVDomain.h"

QRVEdge* Sketch::Arc(const QRVMathAxis& axis, QRVVertex* start, QRVVertex* end) {
  const QRVMathPlane plane(axis.GetOrigin(), axis.GetFirstDirection(), axis.GetSecondDirection());
  const auto angleOf = [&](const QRVMathPoint& point) {
    const QRVMathVector d = point - axis.GetOrigin();
    return std::atan2(d * axis.GetSecondDirection(), d * axis.GetFirstDirection());
  };
  const double from = angleOf(start->GetMathPoint());
  double to = angleOf(end->GetMathPoint());
  while (to <= from + 1e-12) to += 2 * QRVPI;
  // Only the start sets the radius; the end must lie at the same distance from the axis.
  const double radius = start->GetMathPoint().DistanceTo(axis.GetOrigin());
  QRVEdge* edge = body->CreateEdge();
  edge->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateCircle(plane, radius, from, to), {from, to}), 1);
  edge->SetVertex(QRVEdge::Start, *start, from);
  edge->SetVertex(QRVEdge::End, *end, to);
  return edge;
}

QRVShell* Sketch::Shell(const std::vector<QRVFace*>& faces) {
  QRVShell* shell = body->CreateShell();
  for (QRVFace* face : faces) shell->AddCell(*face, 1);
  body->AddDomain(*shell);
  return shell;
}

QRVWire* Sketch::Wire(QRVVertex* start, const std::vector<QRVEdge*>& edges) {
  QRVWire* wire = body->CreateWire();
  for (QRVEdge* edge : edges) {
    // An edge that does not begin at the current vertex is taken as reversed, so the edges must
    // come in chain order.
    const bool forward = edge->GetVertex(QRVEdge::Start) == start;
    wire->AddCell(*edge, forward ? 1 : -1);
    start = edge->GetVertex(forward ? QRVEdge::End : QRVEdge::Start);
  }
  body->AddDomain(*wire);
  return wire;
}

QRVPlane* PlaneOf(QRVGeoFactory& factory, const QRVMathPoint& origin, const QRVMathVector& first,
                  const QRVMathVector& second) {
  return factory.CreatePlane(QRVMathPlane(origin, first, second));
}

QRVFace* Rectangle(Sketch& sketch, const QRVMathPoint& origin, const QRVMathVector& first,
                   const QRVMathVector& second, double a, double b) {
  const QRVMathDirection u(first), v(second);
  QRVVertex* corners[] = {sketch.Vertex(origin), sketch.Vertex(origin + a * u),
                          sketch.Vertex(origin + a * u + b * v), sketch.Vertex(origin + b * v)};
  std::vector<QRVEdge*> edges;
  for (int i = 0; i < 4; ++i) edges.push_back(sketch.Line(corners[i], corners[(i + 1) % 4]));
  return sketch.Face(PlaneOf(sketch.factory, origin, u, v), 1, {sketch.Loop(corners[0], edges)});
}

std::vector<QRVEdge*> Circle(Sketch& sketch, const QRVMathAxis& axis, double radius, QRVVertex** start) {
  QRVVertex* a = sketch.Vertex(axis.GetOrigin() + radius * axis.GetFirstDirection());
  QRVVertex* b = sketch.Vertex(axis.GetOrigin() - radius * axis.GetFirstDirection());
  if (start) *start = a;
  // The second arc runs from pi to 2 pi.
  return {sketch.Arc(axis, a, b), sketch.Arc(axis, b, a)};
}

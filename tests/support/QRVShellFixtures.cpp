/*
 * Draws wires and faces for tests straight from points. Profile grows a chain in which a segment
 * starts at the last vertex, shares it with the segment before and leaves its end as the new last;
 * Body then gathers the edges into a wire. SketchCells leaves the sharing to the caller, who
 * passes the same vertices and edges on, and who also adds the faces to a domain.
 */
#include "QRVShellFixtures.h"

#include <cmath>

#include "QRVCurve.h"
#include "QRVDomain.h"

Profile::Profile(QRVGeoFactory& factory, const QRVMathPoint& start)
    : factory(factory), body(factory.CreateBody()), last(body->CreateVertex(start)) {}

Profile& Profile::LineTo(const QRVMathPoint& end) {
  const QRVMathPoint a = last->GetMathPoint();
  QRVVertex* next = body->CreateVertex(end);
  QRVEdge* edge = body->CreateEdge();
  edge->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(a, end), {0, a.DistanceTo(end)}), 1);
  edge->SetVertex(QRVEdge::Start, *last, 0);
  edge->SetVertex(QRVEdge::End, *next, a.DistanceTo(end));
  edges.push_back(edge);
  last = next;
  return *this;
}

Profile& Profile::ArcTo(const QRVMathPoint& centre, const QRVMathPoint& end) {
  const QRVMathPoint a = last->GetMathPoint();
  const QRVMathVector first = a - centre, towards = end - centre;
  const double radius = first.Norm();
  const QRVMathDirection x(first), normal(first ^ towards);
  // Turned towards the end, so the angle falls between 0 and pi. About the origin from (1, 0, 0)
  // to (0, 1, 0), the normal is +z, y is (0, 1, 0) and the angle is atan2(1, 0) = pi / 2. Three
  // points on one line would leave no normal.
  const QRVMathDirection y(normal ^ x);
  const QRVMathPlane plane(centre, x, y);
  const double angle = std::atan2(towards * y, towards * x);
  QRVVertex* next = body->CreateVertex(end);
  QRVEdge* edge = body->CreateEdge();
  edge->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateCircle(plane, radius, 0, angle), {0, angle}), 1);
  edge->SetVertex(QRVEdge::Start, *last, 0);
  edge->SetVertex(QRVEdge::End, *next, angle);
  edges.push_back(edge);
  last = next;
  return *this;
}

QRVBody* Profile::Body() {
  QRVWire* wire = body->CreateWire();
  for (QRVEdge* edge : edges) wire->AddCell(*edge, 1);
  body->AddDomain(*wire);
  body->Completed();
  return body;
}

QRVEdge* SketchCells::Line(QRVVertex* start, QRVVertex* end) {
  const QRVMathPoint a = start->GetMathPoint(), b = end->GetMathPoint();
  QRVEdge* edge = body->CreateEdge();
  edge->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateLine(a, b), {0, a.DistanceTo(b)}), 1);
  edge->SetVertex(QRVEdge::Start, *start, 0);
  edge->SetVertex(QRVEdge::End, *end, a.DistanceTo(b));
  return edge;
}

QRVLoop* SketchCells::Loop(QRVVertex* start, const std::vector<QRVEdge*>& edges) {
  QRVLoop* loop = body->CreateLoop();
  for (QRVEdge* edge : edges) {
    // Edges must come in path order, as one that does not start at the current vertex counts as
    // reversed: A-B, C-B, C-A from A get 1, -1, 1.
    const bool forward = edge->GetVertex(QRVEdge::Start) == start;
    loop->AddCell(*edge, forward ? 1 : -1);
    start = edge->GetVertex(forward ? QRVEdge::End : QRVEdge::Start);
  }
  return loop;
}

QRVFace* SketchCells::Face(QRVSurface* surface, short sign, const std::vector<QRVLoop*>& loops) {
  QRVFace* face = body->CreateFace();
  face->SetSurface(*surface, sign);
  for (QRVLoop* loop : loops) face->AddLoop(*loop);
  return face;
}

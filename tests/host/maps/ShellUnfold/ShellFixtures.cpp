#include "ShellFixtures.h"

#include <cmath>
#include <limits>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVSurface.h"
#include "QRVTopPrism.h"
#include "QRVTopRevol.h"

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

QRVBody* Extruded(QRVGeoFactory& factory, QRVBody* profile, const QRVMathVector& direction, double length) {
  QRVTopData topData;
  QRVTopPrism* prism = QRVCreateTopPrism(&factory, &topData, profile, direction, 0, length);
  EXPECT_EQ(prism->Run(), 0);
  QRVBody* result = prism->GetResult();
  delete prism;
  return result;
}

QRVBody* Revolved(QRVGeoFactory& factory, QRVBody* profile, const QRVMathAxis& axis, double angle) {
  QRVTopData topData;
  QRVTopRevol* revol = QRVCreateTopRevol(&factory, &topData, profile, axis, 0, angle);
  EXPECT_EQ(revol->Run(), 0);
  QRVBody* result = revol->GetResult();
  delete revol;
  return result;
}

QRVShell* OnlyShell(const QRVBody& body) {
  QRVShell* shell = nullptr;
  int count = 0;
  for (QRVDomain* domain : body.GetDomains())
    if (auto* found = dynamic_cast<QRVShell*>(domain)) shell = found, ++count;
  EXPECT_EQ(count, 1);
  return shell;
}

std::vector<QRVFace*> FacesOf(const QRVBody& body) {
  std::vector<QRVFace*> faces;
  for (QRVCell* cell : body.GetAllCells(2)) faces.push_back(static_cast<QRVFace*>(cell));
  return faces;
}

std::vector<QRVEdge*> EdgesOf(const QRVBody& body) {
  std::vector<QRVEdge*> edges;
  for (QRVCell* cell : body.GetAllCells(1)) edges.push_back(static_cast<QRVEdge*>(cell));
  return edges;
}

std::vector<QRVFace*> FacesOfType(const QRVBody& body, unsigned int typeCode) {
  std::vector<QRVFace*> faces;
  for (QRVFace* face : FacesOf(body))
    if (face->GetSurface()->IsATypeOf(typeCode)) faces.push_back(face);
  return faces;
}

std::vector<QRVEdge*> SharedEdges(const QRVBody& body) {
  std::vector<QRVEdge*> shared;
  for (QRVEdge* edge : EdgesOf(body)) {
    int faces = 0;
    for (QRVFace* face : FacesOf(body)) {
      const QRVList<QRVCell*> edges = face->GetAllCells(1);
      for (QRVCell* cell : edges) faces += cell == edge;
    }
    if (faces == 2) shared.push_back(edge);
  }
  return shared;
}

namespace {
template <class Cell>
Cell* Nearest(const std::vector<Cell*>& cells, const QRVMathPoint& point) {
  Cell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (Cell* cell : cells)
    if (const double distance = cell->GetOwnPoint().DistanceTo(point); distance < best)
      best = distance, nearest = cell;
  return nearest;
}
}  // namespace

QRVEdge* EdgeNear(const QRVBody& body, const QRVMathPoint& point) { return Nearest(EdgesOf(body), point); }
QRVFace* FaceNear(const QRVBody& body, const QRVMathPoint& point) { return Nearest(FacesOf(body), point); }

bool IsOneFlatPlane(const QRVBody& body, QRVMathPlane& plane) {
  bool first = true;
  for (QRVFace* face : FacesOf(body)) {
    const auto* surface = dynamic_cast<const QRVPlane*>(face->GetSurface());
    if (!surface) return false;
    const QRVMathPlane own = surface->GetMathPlane();
    if (first) {
      plane = own;
      first = false;
      continue;
    }
    if (own.GetOrigin().DistanceTo(plane.GetOrigin()) > 1e-9 ||
        (QRVMathVector(own.GetFirstDirection()) - QRVMathVector(plane.GetFirstDirection())).Norm() > 1e-9 ||
        (QRVMathVector(own.GetSecondDirection()) - QRVMathVector(plane.GetSecondDirection())).Norm() > 1e-9)
      return false;
  }
  return !first;
}

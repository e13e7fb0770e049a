#include "ShellFixtures.h"

#include <cmath>
#include <limits>
#include <memory>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"

QRVBody* SphericalCap(QRVGeoFactory& factory, double radius, double angle) {
  QRVSurface* sphere = factory.CreateSphere(QRVMathOIJK, radius);
  const QRVSurLimits limits(0, 2 * QRVPI, QRVPIBY2 - angle, QRVPIBY2);
  QRVTopData none(nullptr, nullptr);
  std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(&factory, &none, sphere, &limits));
  skin->Run();
  return skin->GetResult();
}

std::vector<QRVEdge*> Meridians(const QRVBody& cap) {
  std::vector<QRVEdge*> meridians;
  for (QRVCell* cell : cap.GetAllCells(1)) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    int faces = 0;
    for (QRVCell* face : cap.GetAllCells(2))
      for (const QRVLoop* loop : dynamic_cast<QRVFace*>(face)->GetLoops()) faces += loop->Contains(edge);
    if (faces == 2) meridians.push_back(edge);
  }
  return meridians;
}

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
  std::unique_ptr<QRVTopPrism> prism(QRVCreateTopPrism(&factory, &topData, profile, direction, 0, length));
  prism->Run();
  return prism->GetResult();
}

std::vector<QRVFace*> FacesOf(const QRVBody& body) {
  std::vector<QRVFace*> faces;
  for (QRVCell* cell : body.GetAllCells(2)) faces.push_back(dynamic_cast<QRVFace*>(cell));
  return faces;
}

std::vector<QRVEdge*> EdgesOf(const QRVBody& body) {
  std::vector<QRVEdge*> edges;
  for (QRVCell* cell : body.GetAllCells(1)) edges.push_back(dynamic_cast<QRVEdge*>(cell));
  return edges;
}

QRVEdge* EdgeNear(const QRVBody& body, const QRVMathPoint& point) {
  QRVEdge* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVEdge* edge : EdgesOf(body))
    if (const double distance = edge->GetOwnPoint().DistanceTo(point); distance < best)
      best = distance, nearest = edge;
  return nearest;
}

std::vector<QRVMathPoint> MapPoints(QRVGeoFactory& factory, QRVIMapTransformation& map,
                                    const std::vector<QRVMathPoint>& points, QRVMapTransformationMode mode) {
  QRVBody* body = factory.CreateBody();
  for (const QRVMathPoint& point : points) {
    QRVDomain* lone = body->CreateDomain(0);
    lone->AddCell(*body->CreateVertex(point));
    body->AddDomain(*lone);
  }
  QRVTopData topData;
  map.SetInputBody(body);
  std::vector<QRVMathPoint> images;
  if (FAILED(map.Run(&topData, mode, 10)) || !map.GetImage()) return images;
  for (QRVCell* vertex : map.GetImage()->GetAllCells(0)) images.push_back(vertex->GetOwnPoint());
  return images;
}

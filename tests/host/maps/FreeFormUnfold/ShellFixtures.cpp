/*
 * Builds small bodies through a geometry factory and picks out their cells for tests to measure.
 * The builders run a topology operator held in a unique_ptr, so the operator dies on return while
 * its result goes on as a raw pointer. The queries filter a body's cells by dimension: 0 for
 * vertices, 1 for edges, 2 for faces.
 */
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
  // Latitudes run up to the pole at pi/2: an angle of 0.25 starts the cap at about 1.3208.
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
    // Counts over the loops of every face: a rim edge bounds one face and stays at 1, a shared
    // meridian reaches 2.
    int faces = 0;
    for (QRVCell* face : cap.GetAllCells(2))
      for (const QRVLoop* loop : dynamic_cast<QRVFace*>(face)->GetLoops()) faces += loop->Contains(edge);
    if (faces == 2) meridians.push_back(edge);
  }
  return meridians;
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
  // A failed run or a missing image gives an empty list, so check the size before indexing.
  if (FAILED(map.Run(&topData, mode, 10)) || !map.GetImage()) return images;
  for (QRVCell* vertex : map.GetImage()->GetAllCells(0)) images.push_back(vertex->GetOwnPoint());
  return images;
}

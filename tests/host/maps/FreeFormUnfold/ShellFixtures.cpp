#include "ShellFixtures.h"

#include <memory>

#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVTopMakers.h"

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

// The skin of the quarter cylinder of radius 50 about the z axis from (50, 0) to (0, 50), 0 <= z <= 100:
// the face that hopper unfolding tests lay flat.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMakers.h"

// The skin, or null when the skin operator fails.
inline QRVBody* QuarterCylinderSkin(QRVGeoFactory& factory, QRVSoftwareConfiguration* configuration) {
  QRVCylinder* cylinder = factory.CreateCylinder(QRVMathOIJK, 50, 0, 100, 0, QRVPIBY2);
  QRVTopData topData(configuration, nullptr);
  std::unique_ptr<QRVFaceOperator> face(QRVCreateTopSkin(&factory, &topData, cylinder));
  if (face->Run() != 0) return nullptr;
  return face->GetResult();
}

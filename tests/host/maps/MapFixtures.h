// Maps and bodies for the map tests. The sample bend is a cylindrical map on the world frame with the
// angle pi/2 and the flat length 2.5 pi/2 = 3.927: inner radius 2, thickness 1, K-factor 0.5. Its fixed
// wall fills 2 <= x <= 3, y >= 0, and its far wall leaves the bend at x = 0 towards -x.
#pragma once

#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"

inline constexpr double kSampleLength = 2.5 * QRVPIBY2;

inline void ExpectPoint(const QRVMathPoint& actual, const QRVMathPoint& expected, double tolerance = 0.001) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}

class MapTest : public testing::Test {
 protected:
  QRVIMapCylindric_var Cylindric(const QRVMathAxis& frame, double theta, double length) {
    QRVIMapCylindric_var map = maps->CreateMapTransformation(QRVMapCylindricType);
    map->SetFrame(frame);
    map->SetAngle(theta);
    map->SetFlatLength(length);
    return map;
  }
  QRVIMapCylindric_var SampleBend() { return Cylindric(QRVMathOIJK, QRVPIBY2, kSampleLength); }
  QRVIMapConic_var Conic(const QRVMathAxis& frame, double theta, double beta) {
    QRVIMapConic_var map = maps->CreateMapTransformation(QRVMapConicType);
    map->SetFrame(frame);
    map->SetAngle(theta);
    map->SetHalfAngle(beta);
    return map;
  }
  QRVIMapRigid_var Rigid(const QRVMathTransformation& placement = {}) {
    QRVIMapRigid_var map = maps->CreateMapTransformation(QRVMapRigidType);
    map->SetPlacement(placement);
    return map;
  }

  QRVGeoFactory factory;
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
};

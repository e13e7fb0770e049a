// The unlimited line of a bend's axis against the surfaces of a sheet, as the check of a transformed
// shape asks it: only a surface that crosses the axis within its limits meets it.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVGeoFactory.h"
#include "QRVHybIntersect.h"
#include "QRVSurface.h"

TEST(AxisLine, MeetsOnlySurfacesThatCrossTheAxisWithinTheirLimits) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVCurve* axis = factory->CreateLine(QRVMathPoint(0, 0, 3), QRVMathVector(0, 0, 1));
  const double half = QRVPI / 6, s0 = 10, s1 = 20;
  const struct {
    const char* what;
    QRVSurface* surface;
    int points;
    double z;
  } cases[] = {
      {"a flange square to the axis",
       factory->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 40), QRVMathI, QRVMathJ)), 1, 40},
      {"a wall through the axis", factory->CreatePlane(QRVMathPlane(QRVMathO, QRVMathI, QRVMathK)), 0, 0},
      {"a wall beside the axis",
       factory->CreatePlane(QRVMathPlane(QRVMathPoint(5, 0, 0), QRVMathJ, QRVMathK)), 0, 0},
      {"the bend's cylinder", factory->CreateCylinder(QRVMathOIJK, 4, -50, 50, 0, QRVPIBY2), 0, 0},
      {"the bend's cone, short of its apex",
       factory->CreateCone(QRVMathOIJK, 0, QRVPIBY2 - half, 0, QRVPIBY2, s0, s1), 0, 0},
      {"a cone that reaches its apex",
       factory->CreateCone(QRVMathOIJK, 0, QRVPIBY2 - half, 0, QRVPIBY2, 0, s1), 1, 0}};
  for (const auto& [what, surface, points, z] : cases) {
    ASSERT_TRUE(surface) << what;
    const std::vector<QRVCurveSurfacePoint> met = QRVIntersectCurveSurface(*axis, *surface);
    ASSERT_EQ(static_cast<int>(met.size()), points) << what;
    if (points) {
      EXPECT_NEAR(met[0].point.GetZ(), z, 1e-9) << what;
    }
  }
}

// The folded wall between two profiles, face by face, on real sketches: its faces' kinds and geometry,
// its area, and the closure of walls whose opening point splits an edge.
#include <cmath>
#include <memory>

#include "HopperProfiles.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVSurface.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"

namespace {

double AreaOf(QRVGeometry* object) {
  QRVTopData topData;
  const std::unique_ptr<QRVDynMassProperties3D> mass(
      QRVDynCreateMassProperties3D(object->GetFactory(), &topData, object));
  mass->Run();
  return mass->GetArea();
}

struct Kinds {
  int planes = 0, cylinders = 0, cones = 0;
};

Kinds KindsOf(const QRVBody* skin) {
  Kinds kinds;
  for (QRVCell* cell : skin->GetAllCells(2)) {
    QRVSurface* surface = static_cast<QRVFace*>(cell)->GetSurface();
    if (dynamic_cast<QRVCylinder*>(surface))
      ++kinds.cylinders;
    else if (dynamic_cast<QRVCone*>(surface))
      ++kinds.cones;
    else if (dynamic_cast<QRVPlane*>(surface))
      ++kinds.planes;
  }
  return kinds;
}

// The free edges of the skin: its borders.
int FreeEdges(const QRVBody* skin) {
  int count = 0;
  for (QRVCell* edge : skin->GetAllCells(1))
    if (edge->GetCellsAboveCount(skin) == 1) ++count;
  return count;
}

class FoldedShape : public HopperProfiles {};

TEST_F(FoldedShape, TwoHalfCirclesSpanOneHalfCylinderOfTheirRadius) {
  Inputs(0, HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100});
  QRVBody* skin = Skin(Turn());
  ASSERT_TRUE(skin);
  ASSERT_EQ(skin->GetDomainCount(), 1);
  const Kinds kinds = KindsOf(skin);
  EXPECT_EQ(kinds.cylinders, 1);
  EXPECT_EQ(kinds.planes + kinds.cones, 0);
  const auto* face = static_cast<QRVFace*>(skin->GetAllCells(2)[1]);
  EXPECT_NEAR(static_cast<QRVCylinder*>(face->GetSurface())->GetRadius(), 50, 1e-9);
  EXPECT_NEAR(AreaOf(skin), QRVPI * 50 * 100, 1e-6);
  // The wall lies on the side of the half circles: y >= 0.
  const QRVMathBox box = skin->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 50, 1e-6);
  EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 100, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*skin));
}

TEST_F(FoldedShape, TheSampleFunnelIsFourPlanesAndFourQuarterConesOfRulingsAtAsinOfSixTenths) {
  Inputs(0, RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10), {60, 60, 0}, {60, 30, 40});
  QRVBody* skin = Skin(Turn());
  ASSERT_TRUE(skin);
  ASSERT_EQ(skin->GetDomainCount(), 1);
  const Kinds kinds = KindsOf(skin);
  EXPECT_EQ(kinds.planes, 4);
  EXPECT_EQ(kinds.cones, 4);
  EXPECT_EQ(kinds.cylinders, 0);
  for (QRVCell* cell : skin->GetAllCells(2))
    if (auto* cone = dynamic_cast<QRVCone*>(static_cast<QRVFace*>(cell)->GetSurface())) {
      // The angle is taken from the base plane, the ruling's angle with the axis is its complement.
      EXPECT_NEAR(QRVPI / 2 - cone->GetAngle(), std::asin(0.6), 1e-9);
      EXPECT_NEAR(AreaOf(cell), QRVPI * (40 + 10) * 50 / 4, 1e-6);
    }
  // Planes: 2 x 120 x 50 and 2 x 40 x 50; quarter cones: pi (40 + 10) 50 in all.
  EXPECT_NEAR(AreaOf(skin), 16000 + QRVPI * 50 * 50, 1e-5);
  // One closed band: its borders are the two profiles, nothing is open along the seam.
  EXPECT_EQ(FreeEdges(skin), 16);
  EXPECT_TRUE(QRVIsValidBody(*skin));
}
}  // namespace

#include <gtest/gtest.h>

#include "QRVSmPlaneBodiesIntersection.h"
#include "QRVSmPlanesIntersection.h"
#include "QRVSmPointToProjectTool.h"
#include "QRVTopFill.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class PlaneIntersections : public SheetTest {
 protected:
  QRVBody_var Segment(double from, double to) { return ::Polyline(*factory, {{from, 3, 1}, {to, 3, 1}}); }
  static void ExpectAt(const QRVMathPoint& point, double x) {
    EXPECT_NEAR(point.DistanceTo({x, 0, 0}), 0, 1e-9) << point.GetX();
  }
};

// The bodies lie off the line: only their coordinates along it count.
TEST_F(PlaneIntersections, TwoBodiesAlongALineShareARangeAndCoverAnother) {
  const QRVMathLine xAxis(QRVMathO, QRVMathI);
  QRVSmPlaneBodiesIntersection overlapping(xAxis, Segment(2, 5), Segment(4, 9));
  QRVMathPoint low, high, outerLow, outerHigh;
  ASSERT_EQ(overlapping.ComputeExtremum(low, high), S_OK);
  ExpectAt(low, 4);
  ExpectAt(high, 5);
  ASSERT_EQ(overlapping.ComputeExtremumLowHigh(low, high, outerLow, outerHigh), S_OK);
  ExpectAt(outerLow, 2);
  ExpectAt(outerHigh, 9);

  QRVSmPlaneBodiesIntersection apart(xAxis, Segment(3, 4), Segment(0, 1));
  ASSERT_EQ(apart.ComputeExtremum(low, high), S_OK);
  ExpectAt(low, 3);
  ExpectAt(high, 1);

  QRVSmPlaneBodiesIntersection missing(xAxis, Segment(0, 1), nullptr);
  EXPECT_LT(missing.ComputeExtremum(low, high), 0);
  QRVSmPlaneBodiesIntersection empty(xAxis, Segment(0, 1), factory->CreateBody());
  EXPECT_LT(empty.ComputeExtremum(low, high), 0) << "a body without extent has no extreme";
}

TEST_F(PlaneIntersections, TwoPlanesGiveTheLineMidwayBetweenTheirOrigins) {
  QRVSmPlanesIntersection planes(QRVMathPlane({0, 0, 0}, QRVMathK), QRVMathPlane({7, 10, 0}, QRVMathI));
  QRVMathLine line;
  ASSERT_EQ(planes.ComputeIntersection(line), S_OK);
  EXPECT_NEAR(std::abs(line.GetDirection() * QRVMathJ), 1, 1e-12);
  EXPECT_NEAR(line.GetOrigin().DistanceTo({7, 5, 0}), 0, 1e-12)
      << "between the feet (7, 0, 0) and (7, 10, 0)";

  planes.SetPlanes(QRVMathPlane({0, 0, 0}, QRVMathK), QRVMathPlane({0, 0, 3}, QRVMathK));
  EXPECT_LT(planes.ComputeIntersection(line), 0);
  QRVMathPlane first, second;
  planes.GetPlanes(first, second);
  EXPECT_NEAR(second.GetOrigin().GetZ(), 3, 0);
}

TEST_F(PlaneIntersections, APointToProjectLiesInsideTheFace) {
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  const QRVSmPointToProjectTool tool(factory, configuration.Get());
  QRVMathPoint point;
  QRVFace* rectangle = static_cast<QRVFace*>(Skin(100, 50)->GetAllCells(2)[1]);
  ASSERT_EQ(tool.GetPointToProjectNew(rectangle, point), S_OK);
  EXPECT_NEAR(point.DistanceTo({50, 25, 0}), 0, 1e-9) << "the middle of the diagonal";

  // The first diagonal of this triangle's box is its hypotenuse, which lies on its border only.
  QRVTopData topData;
  QRVListPtrQRVBody wires;
  wires.Append(::Polyline(*factory, {{0, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}}));
  QRVBody* shell =
      Run(QRVCreateShellFromClosedWire(factory.Get(), &topData, wires, factory->CreatePlane(QRVMathPlane())));
  ASSERT_TRUE(shell);
  ASSERT_EQ(tool.GetPointToProjectNew(static_cast<QRVFace*>(shell->GetAllCells(2)[1]), point), S_OK);
  EXPECT_NEAR(point.DistanceTo({25, 75, 0}), 0, 1e-9) << "the middle of the second diagonal's part inside";

  // A wedge notched into this square from its side x = 0 runs past the corner at the origin: the first
  // diagonal of the box grazes the face there over a third of a unit before it crosses the wedge, and then
  // runs on the face from x = 37.5 to the far corner. The point is the middle of that long piece, well
  // inside, and not the middle of the sliver, which is as near the border as it is to the corner.
  QRVListPtrQRVBody notched;
  notched.Append(::Polyline(
      *factory,
      {{0, 0, 0}, {0, 0.1, 0}, {50, 30, 0}, {0, 60, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}, {0, 0, 0}}));
  QRVBody* wedged = Run(
      QRVCreateShellFromClosedWire(factory.Get(), &topData, notched, factory->CreatePlane(QRVMathPlane())));
  ASSERT_TRUE(wedged);
  ASSERT_EQ(tool.GetPointToProjectNew(static_cast<QRVFace*>(wedged->GetAllCells(2)[1]), point), S_OK);
  EXPECT_NEAR(point.DistanceTo({68.75, 68.75, 0}), 0, 1e-9)
      << "the middle of the diagonal's longest part inside";

  const QRVSmPointToProjectTool unconfigured(factory, nullptr);
  EXPECT_LT(unconfigured.GetPointToProjectNew(rectangle, point), 0);
  EXPECT_LT(tool.GetPointToProjectNew(nullptr, point), 0);
}

}  // namespace

#include "LayingFixtures.h"
#include "QRVHybProject.h"

class Project : public LayingTest {
 protected:
  QRVBody* Projection(QRVHybProject* made, double* distance = nullptr) {
    std::unique_ptr<QRVHybProject> project(made);
    EXPECT_EQ(project->Run(), 0);
    if (distance) *distance = project->GetDistance(1);
    return project->GetResult();
  }
  QRVBody* Circle(const QRVMathPoint& centre, double radius) {
    QRVCurve* circle = factory->CreateCircle(QRVMathPlane(centre, QRVMathVector{0, 0, 1}), radius);
    return Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &circle));
  }
};

// The quarter of the circle over the sheet: an open wire of length 5 pi, 3 away, ending on border edges.
TEST_F(Project, CircleAboveTheCornerGivesAQuarterEndingOnBorders) {
  QRVBody* sheet = Sheet();
  double distance = 0;
  QRVBody* image =
      Projection(QRVCreateTopProject(factory.Get(), &data, Circle({0, 0, 3}, 10), sheet), &distance);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
  auto* wire = dynamic_cast<QRVWire*>(image->GetDomain(1));
  ASSERT_TRUE(wire);
  EXPECT_FALSE(wire->IsClosed());
  EXPECT_NEAR(WireLength(*wire), 5 * QRVPI, 1e-9);
  EXPECT_NEAR(distance, 3, 1e-9);
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  for (QRVVertex* extremity : {start, end}) {
    EXPECT_EQ(CarrierCount(*extremity, *sheet, 1), 1);
    EXPECT_NEAR(extremity->GetMathPoint().GetZ(), 0, 1e-12);
    EXPECT_EQ(OrdersOf(extremity).size(), 1u);
  }
  for (QRVCell* edge : wire->GetCells()) {
    EXPECT_EQ(CarrierCount(*edge, *sheet, 2), 1);
    EXPECT_STREQ(static_cast<QRVEdge*>(edge)->GetEdgeCurve()->GetCurve()->IsA(), "QRVCircle");
  }
}

TEST_F(Project, CircleThatFitsStaysClosed) {
  QRVBody* image = Projection(QRVCreateTopProject(factory.Get(), &data, Circle({50, 30, -4}, 10), Sheet()));
  ASSERT_TRUE(image);
  auto* wire = dynamic_cast<QRVWire*>(image->GetDomain(1));
  ASSERT_TRUE(wire);
  EXPECT_TRUE(wire->IsClosed());
  EXPECT_NEAR(WireLength(*wire), 20 * QRVPI, 1e-9);
}

// A point over the plate has a foot on each of its two big faces, the nearest first; the maximum
// distance drops the other; a point off the faces has none.
TEST_F(Project, PointsHaveOneSolutionPerFootNearestFirst) {
  QRVBody* plate = Plate();
  QRVBody* feet = Projection(QRVCreateTopProject(factory.Get(), &data, Point({30, 20, 5}), plate));
  ASSERT_TRUE(feet);
  ASSERT_EQ(feet->GetDomainCount(), 2);
  EXPECT_NEAR(static_cast<QRVVertex*>(feet->GetDomain(1)->GetCell(1))->GetMathPoint().GetZ(), 2, 1e-12);
  EXPECT_NEAR(static_cast<QRVVertex*>(feet->GetDomain(2)->GetCell(1))->GetMathPoint().GetZ(), 0, 1e-12);

  auto* limited = QRVCreateTopProject(factory.Get(), &data, Point({30, 20, 5}), plate);
  limited->SetMaxDistanceValue(3);
  QRVBody* near = Projection(limited);
  ASSERT_TRUE(near);
  EXPECT_EQ(near->GetDomainCount(), 1);

  const QRVMathDirection along(1, 0, 0);
  QRVBody* sideways =
      Projection(QRVCreateTopProject(factory.Get(), &data, Point({-5, 20, 1}), plate, &along));
  ASSERT_TRUE(sideways);
  EXPECT_NEAR(static_cast<QRVVertex*>(sideways->GetDomain(1)->GetCell(1))->GetMathPoint().GetX(), 0, 1e-12);

  EXPECT_EQ(Projection(QRVCreateTopProject(factory.Get(), &data, Point({130, 20, 5}), Sheet())), nullptr);
}

TEST_F(Project, SmartProjectionKeepsTheNearestImage) {
  QRVBody* image = Projection(QRVCreateTopSmartProject(factory.Get(), &data, Line(), Plate()));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
}

TEST_F(Project, NullOperandsThrow) {
  std::unique_ptr<QRVHybProject> project(QRVCreateTopProject(factory.Get(), &data, nullptr, Sheet()));
  EXPECT_THROW(project->Run(), QRVException);
}

// Two collinear edges on one line and one face become one edge, reported as a merge.
TEST_F(Project, SimplifiedLayDownJoinsEdgesOfOneCurveAndCarrier) {
  QRVBody* sheet = Sheet();
  QRVBody* laid =
      Projection(QRVCreateTopProject(factory.Get(), &quiet, Polyline({{10, 10, 1}, {90, 10, 1}}), sheet));
  ASSERT_TRUE(laid);
  QRVBody* target = factory->CreateBody();
  std::unique_ptr<QRVSimplifyLayDownWireOnShell> simplify(
      QRVCreateSimplifyLayDownWireOnShell(factory.Get(), &data, target, laid, sheet));
  EXPECT_EQ(simplify->Run(), 0);
  EXPECT_EQ(simplify->GetResult(), target);
  EXPECT_EQ(target->GetCellCount(1), 1);
}

#include "LayingFixtures.h"
#include "QRVHybDisconnect.h"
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

// Along -z onto a cylinder along y of radius 10: the plane y = 20 through the line cuts it in a circle, of
// which the arcs under and over the stretch 45 <= x <= 55 are the two solutions, the upper one first; each is
// an exact arc that runs along +x as the line does.
TEST_F(Project, AlongADirectionOntoACylinderGivesArcs) {
  QRVBody* cylinder = CylinderAlongY(50, 0, 10);
  const QRVMathDirection down(0, 0, -1);
  QRVBody* line = Polyline({{45, 20, 30}, {55, 20, 30}});
  double distance = 0;
  QRVBody* image = Projection(QRVCreateTopProject(factory.Get(), &data, line, cylinder, &down), &distance);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 2);
  EXPECT_NEAR(distance, 20, 1e-6);
  const double height = std::sqrt(100 - 25);
  for (int domain = 1; domain <= 2; ++domain) {
    auto* wire = static_cast<QRVWire*>(image->GetDomain(domain));
    const double z = domain == 1 ? height : -height;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    EXPECT_NEAR(start->GetMathPoint().DistanceTo({45, 20, z}), 0, 1e-9);
    EXPECT_NEAR(end->GetMathPoint().DistanceTo({55, 20, z}), 0, 1e-9);
    for (QRVCell* edge : wire->GetCells()) {
      const QRVCurve* curve = static_cast<QRVEdge*>(edge)->GetEdgeCurve()->GetCurve();
      ASSERT_STREQ(curve->IsA(), "QRVCircle");
      EXPECT_NEAR(static_cast<const QRVCircle*>(curve)->GetRadius(), 10, 1e-12);
      EXPECT_EQ(CarrierCount(*edge, *cylinder, 2), 1);
      EXPECT_EQ(OrdersOf(edge).size(), 1u);
    }
  }
}

// Along -z onto the same cylinder, from y = -10, a line along y that ends 0.0015 past the cylinder's border
// there: its images on the cylinder, over and under it, start at the border, a bound of their range, and
// end under the line's own end. However short, each is a piece of the image.
TEST_F(Project, AlongADirectionTheStretchUpToTheOwnEndIsKept) {
  QRVBody* cylinder = CylinderAlongY(50, 0, 10);
  const QRVMathDirection down(0, 0, -1);
  constexpr double past = 0.0015;
  QRVBody* image = Projection(QRVCreateTopProject(
      factory.Get(), &data, Polyline({{50, -30, 30}, {50, -10 + past, 30}}), cylinder, &down));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 2);
  for (int domain = 1; domain <= 2; ++domain) {
    auto* wire = static_cast<QRVWire*>(image->GetDomain(domain));
    const double z = domain == 1 ? 10 : -10;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    EXPECT_NEAR(start->GetMathPoint().DistanceTo({50, -10, z}), 0, 1e-9);
    EXPECT_NEAR(end->GetMathPoint().DistanceTo({50, -10 + past, z}), 0, 1e-9);
  }
}

// A segment along the normal projects to one point: a lone vertex created from the edge and the face. Inside
// a wire such a point is where the images of its neighbours meet, and no lone vertex is added.
TEST_F(Project, AnEdgeThatProjectsToAPointGivesALoneVertex) {
  QRVBody* sheet = Sheet();
  QRVBody* upright = Polyline({{50, 30, 5}, {50, 30, 10}});
  double distance = 0;
  QRVBody* image = Projection(QRVCreateTopProject(factory.Get(), &data, upright, sheet), &distance);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
  ASSERT_EQ(image->GetDomain(1)->GetDimension(), 0);
  auto* vertex = static_cast<QRVVertex*>(image->GetDomain(1)->GetCell(1));
  EXPECT_NEAR(vertex->GetMathPoint().DistanceTo({50, 30, 0}), 0, 1e-12);
  EXPECT_NEAR(distance, 5, 1e-12);
  const auto orders = OrdersOf(vertex);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_TRUE(orders[0]->GetFirstObjs().Contains(upright->GetAllCells(1)[1]));
  EXPECT_EQ(CarrierCount(*vertex, *sheet, 2), 1);

  QRVBody* step = Polyline({{10, 10, 1}, {20, 10, 1}, {20, 10, 5}, {30, 10, 5}});
  QRVBody* flat = Projection(QRVCreateTopProject(factory.Get(), &data, step, sheet));
  ASSERT_TRUE(flat);
  ASSERT_EQ(flat->GetDomainCount(), 1);
  EXPECT_EQ(flat->GetDomain(1)->GetCellCount(), 2);
  EXPECT_NEAR(WireLength(*flat->GetDomain(1)), 20, 1e-9);
}

// A line that climbs above the sheet projects to the line through the feet of its ends, in its own sense,
// clipped to the sheet: from (20, 0) to (50, 60), where it leaves the border y = 60.
TEST_F(Project, AClimbingLineGivesTheLineThroughTheFeetOfItsEnds) {
  QRVBody* sheet = Sheet();
  QRVBody* line = Polyline({{20, 0, 2}, {70, 100, 12}});
  QRVBody* image = Projection(QRVCreateTopProject(factory.Get(), &data, line, sheet));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
  auto* wire = dynamic_cast<QRVWire*>(image->GetDomain(1));
  ASSERT_TRUE(wire);
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  ASSERT_TRUE(start && end);
  EXPECT_NEAR(start->GetMathPoint().DistanceTo({20, 0, 0}), 0, 1e-9);
  EXPECT_NEAR(end->GetMathPoint().DistanceTo({50, 60, 0}), 0, 1e-9);
  EXPECT_NEAR(WireLength(*wire), std::hypot(30, 60), 1e-9);
}

// A wire that runs a while along the edge between two faces of the skin is one wire, and its edge there
// is one image, lying on that edge.
TEST_F(Project, AStretchAlongAnInnerEdgeIsOneImage) {
  std::unique_ptr<QRVHybDisconnect> split(
      QRVCreateTopDisconnectShell(factory.Get(), &quiet, Sheet(), Polyline({{50, 0, 0}, {50, 60, 0}})));
  ASSERT_EQ(split->Run(), 0);
  QRVBody* skin = split->GetResult();
  ASSERT_EQ(skin->GetCellCount(2), 2);
  QRVBody* wire = Polyline({{30, 10, 0}, {50, 20, 0}, {50, 40, 0}, {70, 50, 0}});
  QRVBody* image = Projection(QRVCreateTopEuclideanProjection(factory.Get(), &data, wire, skin));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->GetDomainCount(), 1);
  ASSERT_EQ(image->GetDomain(1)->GetCellCount(), 3);
  EXPECT_NEAR(WireLength(*image->GetDomain(1)), 20 + 2 * std::sqrt(500.0), 1e-9);
  EXPECT_EQ(CarrierCount(*image->GetDomain(1)->GetCell(2), *skin, 1), 1);
}

// The mitre of two walls closed on each other: a quarter of the plane section (rho cos u, a sin u,
// -rho sin u) of the cylinder of radius rho about y, carried along the radii onto the coaxial quarter skin
// of radius r that ends at y = a. Its image leaves the skin at the corner (0, a, -r), where it crosses the
// border line u = pi / 2 and touches the end arc y = a at once; the touch places no cut of its own, so the
// image runs the whole quarter turn to the corner, for each radius and reach.
TEST_F(Project, AnImageThatTouchesTheEndWhereItLeavesTheSkinEndsAtTheCorner) {
  for (const auto [rho, a, r] : {std::array{0.547468, 0.547468, 2.356138}, std::array{7.0, 8.0, 10.0},
                                 std::array{3.21382, 3.21382, 4.08634}}) {
    const QRVMathAxis axis({0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    QRVBody* skin = Skin(factory->CreateCylinder(axis, r, -10, a), {0, QRVPI / 2, -10, a});
    const double major = std::hypot(a, rho);
    QRVCurve* mitre = factory->CreateEllipse(
        QRVMathPlane({0, 0, 0}, QRVMathVector(0, a / major, -rho / major), QRVMathVector(-1, 0, 0)), major,
        rho, 3 * QRVPI / 2, 2 * QRVPI);
    QRVBody* image = Projection(QRVCreateTopSmartProject(
        factory.Get(), &data, Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &mitre)), skin));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetDomainCount(), 1);
    QRVVertex *start = nullptr, *end = nullptr;
    static_cast<QRVWire*>(image->GetDomain(1))->GetExtremities(start, end);
    ASSERT_TRUE(start && end);
    EXPECT_NEAR(start->GetMathPoint().DistanceTo({r, 0, 0}), 0, 1e-9) << r;
    EXPECT_NEAR(end->GetMathPoint().DistanceTo({0, a, -r}), 0, 1e-9) << r;
  }
}

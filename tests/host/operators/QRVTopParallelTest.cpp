#include "LayingFixtures.h"
#include "QRVTopParallel.h"

class Parallel : public LayingTest {
 protected:
  QRVBody* ParallelOf(QRVBody* wire, QRVBody* support, double distance, short side, bool geodesic = false) {
    std::unique_ptr<QRVDistanceTool> tool(
        geodesic ? QRVCreateTopGeodesicDistanceTool(factory.Get(), &data, side,
                                                    factory->CreateConstantLaw(distance))
                 : QRVCreateTopEuclidianDistanceTool(factory.Get(), &data, side,
                                                     factory->CreateConstantLaw(distance)));
    return Run(QRVCreateTopParallel(factory.Get(), &data, wire, support, tool.get()));
  }
  static double MiddleY(const QRVBody& body) { return body.GetBoundingBox().GetCenter().GetY(); }
};

// Side 1 is N x T: y = 25 for the line; 15 with the line reversed in its wire, or on the inverted sheet.
TEST_F(Parallel, SideIsNormalCrossTangent) {
  QRVBody* line = Line();
  QRVBody* left = ParallelOf(line, Sheet(), 5, 1);
  ASSERT_TRUE(left);
  EXPECT_NEAR(MiddleY(*left), 25, 1e-9);
  EXPECT_NEAR(left->GetBoundingBox().GetLow().GetX(), 0, 1e-9);
  EXPECT_NEAR(left->GetBoundingBox().GetHigh().GetX(), 100, 1e-9);

  QRVBody* reversed = Line();
  static_cast<QRVWire*>(reversed->GetDomain(1))->Reverse();
  QRVBody* right = ParallelOf(reversed, Sheet(), 5, 1);
  ASSERT_TRUE(right);
  EXPECT_NEAR(MiddleY(*right), 15, 1e-9);

  QRVBody* inverted = Sheet();
  static_cast<QRVShell*>(inverted->GetDomain(1))->Invert();
  QRVBody* under = ParallelOf(Line(), inverted, 5, 1, true);
  ASSERT_TRUE(under);
  EXPECT_NEAR(MiddleY(*under), 15, 1e-9);
}

// The parallel runs as the wire does; its edges come from the source edges and its ends from the wire's
// ends, and it lies on the sheet.
TEST_F(Parallel, KeepsDirectionJournalAndLinks) {
  QRVBody* sheet = Sheet();
  QRVBody* line = Line();
  QRVBody* parallel = ParallelOf(line, sheet, 5, -1);
  ASSERT_TRUE(parallel);
  auto* wire = static_cast<QRVWire*>(parallel->GetDomain(1));
  QRVVertex *start = nullptr, *end = nullptr;
  QRVMathDirection tangent;
  wire->GetExtremities(start, end, &tangent);
  EXPECT_NEAR(tangent.GetX(), 1, 1e-12);
  EXPECT_NEAR(start->GetMathPoint().DistanceTo({0, 15, 0}), 0, 1e-9);
  QRVVertex *sourceStart = nullptr, *sourceEnd = nullptr;
  static_cast<QRVWire*>(line->GetDomain(1))->GetExtremities(sourceStart, sourceEnd);
  ASSERT_EQ(OrdersOf(start).size(), 1u);
  EXPECT_TRUE(OrdersOf(start)[0]->GetFirstObjs().Contains(sourceStart));
  EXPECT_EQ(CarrierCount(*start, *sheet, 1), 1);
  for (QRVCell* edge : wire->GetCells()) EXPECT_EQ(CarrierCount(*edge, *sheet, 2), 1);
}

// At a corner the neighbours meet; a counter-clockwise circle shrinks with side 1, and vanishes without
// an error when the distance passes its radius.
TEST_F(Parallel, CornersMeetAndArcsShrinkOrVanish) {
  QRVBody* corner = ParallelOf(Polyline({{10, 10, 0}, {50, 10, 0}, {50, 50, 0}}), Sheet(), 5, 1);
  ASSERT_TRUE(corner);
  ASSERT_EQ(corner->GetDomainCount(), 1);
  EXPECT_NEAR(WireLength(*corner->GetDomain(1)), 35 + 35, 1e-9);

  QRVCurve* circle = factory->CreateCircle(QRVMathPlane({50, 30, 0}, QRVMathVector{0, 0, 1}), 10);
  QRVBody* ring = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &circle));
  QRVBody* smaller = ParallelOf(ring, Sheet(), 4, 1);
  ASSERT_TRUE(smaller);
  EXPECT_NEAR(WireLength(*smaller->GetDomain(1)), 2 * QRVPI * 6, 1e-9);
  EXPECT_EQ(ParallelOf(ring, Sheet(), 12, 1), nullptr);
}

TEST_F(Parallel, MissingToolOrWireIsAnError) {
  std::unique_ptr<QRVTopParallel> parallel(
      QRVCreateTopParallel(factory.Get(), &data, Line(), Sheet(), nullptr));
  EXPECT_THROW(parallel->Run(), QRVException);
  std::unique_ptr<QRVDistanceTool> tool(
      QRVCreateTopEuclidianDistanceTool(factory.Get(), &data, 1, factory->CreateConstantLaw(5)));
  std::unique_ptr<QRVTopParallel> noWire(
      QRVCreateTopParallel(factory.Get(), &data, Sheet(), Sheet(), tool.get()));
  EXPECT_THROW(noWire->Run(), QRVException);
}

TEST(LawUtilities, PiecewiseConstantLawsHoldTheirValues) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  const QRVLawUtilities utilities(factory.Get(), nullptr);
  const double whole[] = {-QRVMathInfinite, QRVMathInfinite}, five[] = {5};
  QRVLaw* constant = utilities.CreatePiecewiseConstantLaw(2, whole, five);
  ASSERT_TRUE(constant);
  EXPECT_EQ(constant->Evaluate(0.3), 5);
  // The conversion is a law of its own, which its caller removes without touching the law converted.
  QRVCompositeLaw* composite = utilities.ConvertToCompositeLaw(constant, 1);
  ASSERT_TRUE(composite);
  EXPECT_NE(composite, constant);
  EXPECT_EQ(composite->Evaluate(0.3), 5);
  QRVSampledLaw* ramp = factory->CreateSampledLaw({0, 1}, {2, 4});
  EXPECT_EQ(utilities.ConvertToCompositeLaw(ramp, 1)->Evaluate(0.25), 2.5);
}

// On a cylinder of radius 10 the parallel at 5 to a generatrix is the generatrix 0.5 rad away when measured
// on the surface, and 2 asin(5 / 20) = 0.505361 rad away when measured in space; both are exact lines on the
// left.
TEST_F(Parallel, OnACylinderTheDistanceIsAnArcOrAChord) {
  QRVBody* cylinder = CylinderAlongY(50, 10, 10);
  for (const auto& [geodesic, angle] : {std::pair{true, 0.5}, std::pair{false, 0.505361}}) {
    QRVBody* parallel = ParallelOf(Polyline({{50, 0, 0}, {50, 60, 0}}), cylinder, 5, 1, geodesic);
    ASSERT_TRUE(parallel);
    ASSERT_EQ(parallel->GetDomainCount(), 1);
    auto* wire = static_cast<QRVWire*>(parallel->GetDomain(1));
    ASSERT_EQ(wire->GetCellCount(), 1);
    auto* edge = static_cast<QRVEdge*>(wire->GetCell(1));
    EXPECT_STREQ(edge->GetEdgeCurve()->GetCurve()->IsA(), "QRVLine");
    const QRVMathPoint point = edge->GetOwnPoint();
    // Seen from the axis, the bottom line is straight down and the left of +y there is +x.
    EXPECT_NEAR(std::atan2(point.GetX() - 50, 10 - point.GetZ()), angle, 1e-6);
    EXPECT_NEAR(edge->GetLength(), 60, 1e-9);
    EXPECT_EQ(CarrierCount(*edge, *cylinder, 2), 1);
  }
}

// On a cone whose half apex angle is 30 degrees, a circle moved 4 up the generatrices is the circle 2 wider;
// on a torus the parallel of the outer equator is marched along the tube.
TEST_F(Parallel, OnConesExactlyAndOnOtherSurfacesByMarching) {
  const double slant = 10, half = QRVPI / 6;
  QRVCone* cone = factory->CreateCone(QRVMathAxis(), 20, QRVPI / 2 - half, 0, 2 * QRVPI, 0, 30);
  QRVBody* conical = Skin(cone, {0, 2 * QRVPI, 0, 30});
  const double radius = 20 + slant * std::sin(half);
  QRVCurve* circle =
      factory->CreateCircle(QRVMathPlane({0, 0, slant * std::cos(half)}, QRVMathVector{0, 0, 1}), radius);
  QRVBody* wider = ParallelOf(Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &circle)), conical, 4, 1, true);
  ASSERT_TRUE(wider);
  ASSERT_EQ(wider->GetDomainCount(), 1);
  EXPECT_TRUE(static_cast<QRVWire*>(wider->GetDomain(1))->IsClosed());
  for (QRVCell* cell : wider->GetDomain(1)->GetCells()) {
    const QRVCurve* curve = static_cast<QRVEdge*>(cell)->GetEdgeCurve()->GetCurve();
    ASSERT_STREQ(curve->IsA(), "QRVCircle");
    EXPECT_NEAR(static_cast<const QRVCircle*>(curve)->GetRadius(), radius + 2, 1e-9);
  }

  QRVTorus* torus = factory->CreateTorus(QRVMathAxis(), 30, 5);
  QRVBody* toric = Skin(torus, {0, 2 * QRVPI, -1, 1});
  QRVCurve* equator = factory->CreateCircle(QRVMathPlane({0, 0, 0}, QRVMathVector{0, 0, 1}), 35);
  QRVBody* marched = ParallelOf(Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &equator)), toric, 2, 1, true);
  ASSERT_TRUE(marched);
  // Up the tube by 2 / 5 rad.
  for (QRVCell* cell : marched->GetAllCells(1)) {
    const QRVMathPoint point = cell->GetOwnPoint();
    EXPECT_NEAR(std::hypot(point.GetX(), point.GetY()), 30 + 5 * std::cos(0.4), 1e-4);
    EXPECT_NEAR(point.GetZ(), 5 * std::sin(0.4), 1e-4);
  }
}

// A varying law runs from 0 to 1 along the whole wire and is read at every point: from 2 to 6 along the line
// in two edges, the parallel is two straight edges through y = 22, 24 and 26; along a half circle, the middle
// of the image is 4 inside.
TEST_F(Parallel, AVaryingLawIsReadAlongTheWire) {
  QRVLaw* growing = factory->CreateSampledLaw({0, 1}, {2, 6});
  std::unique_ptr<QRVDistanceTool> tool(QRVCreateTopEuclidianDistanceTool(factory.Get(), &data, 1, growing));
  QRVBody* parallel = Run(QRVCreateTopParallel(
      factory.Get(), &data, Polyline({{0, 20, 0}, {50, 20, 0}, {100, 20, 0}}), Sheet(), tool.get()));
  ASSERT_TRUE(parallel);
  auto* wire = static_cast<QRVWire*>(parallel->GetDomain(1));
  ASSERT_EQ(wire->GetCellCount(), 2);
  const QRVMathPoint expected[] = {{0, 22, 0}, {50, 24, 0}, {100, 26, 0}};
  for (int r = 0; r <= 2; ++r)
    EXPECT_NEAR(wire->GetVertex(r)->GetMathPoint().DistanceTo(expected[r]), 0, 1e-9);
  for (QRVCell* edge : wire->GetCells())
    EXPECT_STREQ(static_cast<QRVEdge*>(edge)->GetEdgeCurve()->GetCurve()->IsA(), "QRVLine");

  QRVCurve* circle = factory->CreateCircle(QRVMathPlane({50, 30, 0}, QRVMathVector{0, 0, 1}), 20);
  const QRVCrvLimits half(0, QRVPI);
  QRVBody* arc = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &circle, &half));
  QRVBody* inside = Run(QRVCreateTopParallel(factory.Get(), &data, arc, Sheet(), tool.get()));
  ASSERT_TRUE(inside);
  const auto* image = static_cast<QRVEdge*>(inside->GetDomain(1)->GetCell(1));
  EXPECT_NEAR(image->GetOwnPoint().DistanceTo({50, 30, 0}), 16, 1e-6);
  EXPECT_NEAR(image->GetPointAt(QRVEdge::Start).DistanceTo({68, 30, 0}), 0, 1e-6);
  EXPECT_NEAR(image->GetPointAt(QRVEdge::End).DistanceTo({36, 30, 0}), 0, 1e-6);
}

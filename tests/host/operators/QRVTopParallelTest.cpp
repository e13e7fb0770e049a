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
  EXPECT_EQ(utilities.ConvertToCompositeLaw(constant, 1), constant);
}

#include "LayingFixtures.h"
#include "QRVGeoFactoryState.h"
#include "QRVHybIntersect.h"
#include "QRVTopBooleanOperator.h"

class Intersect : public LayingTest {
 protected:
  QRVBody* Intersection(QRVBody* a, QRVBody* b, QRVTopData* topData = nullptr) {
    return Run(QRVCreateTopIntersect(factory.Get(), topData ? topData : &data, a, b));
  }
  static QRVWire* OnlyWire(const QRVBody& body) {
    EXPECT_EQ(body.GetDomainCount(), 1);
    return dynamic_cast<QRVWire*>(body.GetDomain(1));
  }
  // The cut of a circle that leaves the strip across its side x = 100 of the strip's own frame, whose first
  // direction is given: one vertex where it leaves, and each edge on the strip's face short of the side,
  // or on the side itself.
  static void ExpectLeavesAtTheSide(QRVBody& cut, QRVBody& strip, const QRVMathPoint& leaves,
                                    const QRVMathVector& first) {
    int atTheSide = 0;
    for (QRVCell* cell : cut.GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(leaves) < 1e-9) ++atTheSide;
    EXPECT_EQ(atTheSide, 1);
    for (QRVCell* cell : cut.GetAllCells(1)) {
      const auto& edge = static_cast<QRVEdge&>(*cell);
      if (CarrierCount(edge, strip, 2) == 0) {
        EXPECT_EQ(CarrierCount(edge, strip, 1), 1);
        continue;
      }
      constexpr int Samples = 16;
      for (int i = 0; i <= Samples; ++i) {
        QRVCrvParam at;
        at.SetParam(double(i) / Samples, edge.GetParamRange());
        const QRVMathVector offset = edge.GetEdgeCurve()->Eval(at) - QRVMathPoint(0, 0, 0);
        EXPECT_LE(offset * first, 100 + 1e-9) << "sample " << i;
      }
    }
  }
};

// The disc runs counter-clockwise about its normal, up or down; its prism is a solid with inward normals
// either way, so the cut of the sheet runs clockwise about +z.
TEST_F(Intersect, DiscPrismCutsTheSheetInOneClockwiseWire) {
  for (const double facing : {1.0, -1.0}) {
    QRVBody* disc = Disc({50, 30, -1}, 5, {0, 0, facing});
    QRVBody* solid = Prism(disc, {0, 0, 1}, 0, 2);
    QRVBody* sheet = Sheet();
    QRVBody* cut = Intersection(solid, sheet);
    ASSERT_TRUE(cut);
    QRVWire* wire = OnlyWire(*cut);
    ASSERT_TRUE(wire);
    EXPECT_TRUE(wire->IsClosed());
    EXPECT_EQ(wire->GetCellCount(), 2);
    EXPECT_NEAR(WireLength(*wire), 10 * QRVPI, 1e-9);
    EXPECT_LT(SignedAreaAboutZ(*wire), 0) << "facing " << facing;
    for (QRVCell* edge : wire->GetCells()) {
      EXPECT_EQ(CarrierCount(*edge, *sheet, 2), 1);
      EXPECT_EQ(CarrierCount(*edge, *solid, 2), 1);
      EXPECT_EQ(OrdersOf(edge).size(), 1u);
    }
  }
}

// Rule 9: the plane y = 20 of normal +y, as A, cuts the sheet along z x y = -x.
TEST_F(Intersect, PlaneAndSheetRunAlongNormalOfBCrossNormalOfA) {
  QRVBody* plane =
      Skin(factory->CreatePlane(QRVMathPlane({0, 20, 0}, QRVMathVector{0, 1, 0})), {-200, 200, -200, 200});
  QRVBody* cut = Intersection(plane, Sheet());
  ASSERT_TRUE(cut);
  QRVWire* wire = OnlyWire(*cut);
  ASSERT_TRUE(wire);
  QRVVertex *start = nullptr, *end = nullptr;
  QRVMathDirection tangent;
  wire->GetExtremities(start, end, &tangent);
  EXPECT_NEAR(tangent.GetX(), -1, 1e-12);
  EXPECT_NEAR(start->GetMathPoint().GetX(), 100, 1e-9);
  EXPECT_NEAR(end->GetMathPoint().GetX(), 0, 1e-9);
  EXPECT_NEAR(WireLength(*wire), 100, 1e-9);
}

// Faces that touch along a border give that stretch, on an edge of each; 0.01 apart they do not meet.
TEST_F(Intersect, CoplanarFacesMeetWhereTheyTouch) {
  QRVBody* sheet = Sheet();
  QRVBody* touching = Skin(factory->CreatePlane(QRVMathPlane()), {100, 200, 10, 40});
  QRVBody* cut = Intersection(sheet, touching);
  ASSERT_TRUE(cut);
  QRVWire* wire = OnlyWire(*cut);
  ASSERT_TRUE(wire);
  EXPECT_NEAR(WireLength(*wire), 30, 1e-9);
  for (QRVCell* edge : wire->GetCells()) {
    EXPECT_EQ(CarrierCount(*edge, *sheet, 1), 1);
    EXPECT_EQ(CarrierCount(*edge, *touching, 1), 1);
  }
  EXPECT_EQ(QRVTopBooleanOperator(factory.Get()).IsInterBodyRelimitingAConfusionOn(cut, sheet), 0);

  QRVBody* apart = Skin(factory->CreatePlane(QRVMathPlane()), {100.01, 200, 10, 40});
  EXPECT_EQ(Intersection(sheet, apart), nullptr);
}

// A wall that starts a little more than the resolution before the bend meets the flat face in a piece that
// short and the bend in an arc; the piece is kept, and the two make one wire from the wall's start.
TEST_F(Intersect, APieceAHairLongerThanTheResolutionIsKept) {
  const double arc = 10 * std::acos(0.9);  // on the bend down to z = -1
  for (const double before : {0.0015, 0.0025, 0.5}) {
    QRVBody* wall = Prism(Polyline({{40 - before, 30, -1}, {52, 30, -1}}), {0, 0, 1}, 0, 2);
    QRVBody* cut = Intersection(wall, BentSkin());
    ASSERT_TRUE(cut);
    QRVWire* wire = OnlyWire(*cut);
    ASSERT_TRUE(wire) << "before " << before;
    EXPECT_EQ(wire->GetCellCount(), 2) << "before " << before;
    EXPECT_NEAR(WireLength(*wire), before + arc, 1e-6) << "before " << before;
  }
}

// A circle centred beyond the corner (100, 60) of a strip above y = 60 passes 0.00098 outside that corner
// and crosses the strip's side x = 100 at 36 degrees, 0.0017 from it. It leaves the strip at the side:
// what the strip carries ends there, and the rest, which lies within the resolution of the side down to
// the corner, runs on the side.
TEST_F(Intersect, ACircleCrossingASideNearItsCornerLeavesTheFaceAtTheSide) {
  const double a = 3.2, b = 2.3, rho = std::hypot(a, b) - 0.00098;
  QRVBody* solid = Prism(Disc({100 + a, 60 + b, -1}, rho, {0, 0, 1}), {0, 0, 1}, 0, 2);
  QRVBody* strip = Rectangle(0, 100, 60, 70);
  QRVBody* cut = Intersection(solid, strip);
  ASSERT_TRUE(cut);
  const QRVMathPoint leaves(100, 60 + b - std::sqrt(rho * rho - a * a), 0);
  EXPECT_NEAR(leaves.GetY(), 60.0017, 1e-4);
  ExpectLeavesAtTheSide(*cut, *strip, leaves, {1, 0, 0});
}

// In a strip's own frame, a circle of radius 5 about (100 - 5 cos 1deg, 70) crosses the strip's side
// x = 100 at 1 degree, 0.087 below the corner (100, 70), and runs on within 0.00076 of the side up to the
// corner. The strip is turned so that the circle's start falls 0.002 before the crossing: the curve goes
// on through its start, and the crossing is kept there as anywhere else on the turn.
TEST_F(Intersect, AShallowCrossingJustPastTheCirclesStartLeavesTheFaceAtTheSide) {
  const double radius = 5, angle = QRVPI / 180, turn = angle + 0.002 - QRVPI / 2;
  const QRVMathVector first(std::cos(turn), std::sin(turn), 0), second(-std::sin(turn), std::cos(turn), 0);
  const auto world = [&](double x, double y, double z) {
    return QRVMathPoint(0, 0, z) + first * x + second * y;
  };
  QRVBody* solid =
      Prism(Disc(world(100 - radius * std::cos(angle), 70, -1), radius, {0, 0, 1}), {0, 0, 1}, 0, 2);
  QRVBody* strip = Skin(factory->CreatePlane(QRVMathPlane({0, 0, 0}, first, second)), {0, 100, 60, 70});
  QRVBody* cut = Intersection(solid, strip);
  ASSERT_TRUE(cut);
  const QRVMathPoint leaves = world(100, 70 - radius * std::sin(angle), 0);
  ExpectLeavesAtTheSide(*cut, *strip, leaves, first);
}

TEST_F(Intersect, OverlappingCoplanarFacesGiveTheBorderOfTheirCommonZone) {
  QRVBody* sheet = Sheet();
  QRVBody* overlap = Skin(factory->CreatePlane(QRVMathPlane()), {50, 200, 10, 40});
  QRVBody* cut = Intersection(sheet, overlap);
  ASSERT_TRUE(cut);
  QRVWire* wire = OnlyWire(*cut);
  ASSERT_TRUE(wire);
  EXPECT_TRUE(wire->IsClosed());
  EXPECT_NEAR(WireLength(*wire), 2 * (50 + 30), 1e-9);
  EXPECT_EQ(QRVTopBooleanOperator(factory.Get()).IsInterBodyRelimitingAConfusionOn(cut, sheet), 1);
  EXPECT_EQ(QRVTopBooleanOperator(factory.Get()).IsInterBodyRelimitingAConfusionOn(cut, Plate()), 0);

  // What the intersection noted goes with it.
  factory->Remove(cut);
  factory->Collect();
  EXPECT_TRUE(factory->State().confusions.empty());
}

// 0.00001 off tangency the kernel's section finds nothing; the closed form finds the line of contact.
TEST_F(Intersect, NearlyTangentCylinderTouchesTheSheetAlongOneLine) {
  QRVBody* sheet = Sheet();
  QRVBody* cylinder = CylinderAlongY(50, 5.00001, 5);
  QRVBody* cut = Intersection(sheet, cylinder);
  ASSERT_TRUE(cut);
  QRVWire* wire = OnlyWire(*cut);
  ASSERT_TRUE(wire);
  ASSERT_EQ(wire->GetCellCount(), 1);
  EXPECT_NEAR(WireLength(*wire), 60, 1e-9);
  EXPECT_STREQ(static_cast<QRVEdge*>(wire->GetCell(1))->GetEdgeCurve()->GetCurve()->IsA(), "QRVLine");
}

TEST_F(Intersect, NoContactOrNoOperandGivesNull) {
  QRVBody* sheet = Sheet();
  QRVBody* above =
      Skin(factory->CreatePlane(QRVMathPlane({0, 0, 5}, QRVMathVector{0, 0, 1})), {0, 100, 0, 60});
  EXPECT_EQ(Intersection(sheet, above), nullptr);
  EXPECT_EQ(Intersection(sheet, nullptr), nullptr);
  EXPECT_EQ(Intersection(factory->CreateBody(), sheet), nullptr);
  EXPECT_EQ(sheet->GetDomainCount(), 1);
}

// A wire meets a shell in points and in the stretches that lie on it, which keep its direction.
TEST_F(Intersect, WireAndShellGiveCrossingsAndStretches) {
  QRVBody* sheet = Sheet();
  QRVBody* across = Polyline({{50, 30, -5}, {50, 30, 5}});
  QRVBody* points = Intersection(across, sheet);
  ASSERT_TRUE(points);
  ASSERT_EQ(points->GetDomainCount(), 1);
  EXPECT_EQ(points->GetDomain(1)->GetDimension(), 0);
  const auto* vertex = static_cast<QRVVertex*>(points->GetDomain(1)->GetCell(1));
  EXPECT_NEAR(vertex->GetMathPoint().DistanceTo({50, 30, 0}), 0, 1e-12);
  EXPECT_EQ(CarrierCount(*vertex, *sheet, 2), 1);

  QRVBody* lying = Polyline({{120, 20, 0}, {50, 20, 0}, {50, 80, 0}});
  QRVBody* stretches = Intersection(sheet, lying);
  ASSERT_TRUE(stretches);
  ASSERT_EQ(stretches->GetDomainCount(), 1);
  QRVWire* wire = OnlyWire(*stretches);
  ASSERT_TRUE(wire);
  EXPECT_NEAR(WireLength(*wire), 50 + 40, 1e-9);
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  EXPECT_NEAR(start->GetMathPoint().DistanceTo({100, 20, 0}), 0, 1e-9);
  EXPECT_NEAR(end->GetMathPoint().DistanceTo({50, 60, 0}), 0, 1e-9);
  EXPECT_EQ(CarrierCount(*start, *sheet, 1), 1);
}

TEST_F(Intersect, WiresGiveCrossingsOnceAndOverlapsInTheDirectionOfA) {
  QRVBody* line = Line();
  QRVBody* corner = Polyline({{30, 0, 0}, {30, 20, 0}, {60, 40, 0}});
  QRVBody* crossing = Intersection(line, corner);
  ASSERT_TRUE(crossing);
  ASSERT_EQ(crossing->GetDomainCount(), 1);
  EXPECT_EQ(crossing->GetDomain(1)->GetDimension(), 0);

  QRVBody* along = Polyline({{80, 20, 0}, {40, 20, 0}});
  QRVBody* overlap = Intersection(line, along);
  ASSERT_TRUE(overlap);
  QRVWire* wire = OnlyWire(*overlap);
  ASSERT_TRUE(wire);
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  EXPECT_NEAR(start->GetMathPoint().GetX(), 40, 1e-9);
  EXPECT_NEAR(end->GetMathPoint().GetX(), 80, 1e-9);
}

TEST(CurveSurface, MeetsInPointsWithItsEndsAndNoneWhenInside) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSurface* plane = factory->CreatePlane(QRVMathPlane());
  const auto through =
      QRVIntersectCurveSurface(*factory->CreateLine(QRVMathPoint(0, 0, -1), QRVMathPoint(0, 0, 1)), *plane);
  ASSERT_EQ(through.size(), 1u);
  EXPECT_NEAR(through[0].onCurve, 1, 1e-12);
  const auto ending =
      QRVIntersectCurveSurface(*factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(0, 0, 1)), *plane);
  ASSERT_EQ(ending.size(), 1u);
  EXPECT_NEAR(ending[0].onCurve, 0, 1e-12);
  EXPECT_TRUE(
      QRVIntersectCurveSurface(*factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(5, 3, 0)), *plane)
          .empty());
}

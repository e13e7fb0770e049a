// The rounded corner on real sheets: the arc that cuts a convex corner, the face that fills a concave
// one, and the radius that does not fit.
#include <cmath>
#include <memory>
#include <vector>

#include "CornerSheets.h"
#include "QRVBehaviours.h"
#include "QRVCurve.h"
#include "QRVFace.h"
#include "QRVSmCornerChamferDiagnosisData.h"
#include "QRVSmCornerOperator.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

namespace {

// The operator receives the addresses of the sheet's topData and of the edge list, so both have to
// outlive it. The list is a non-const reference, which keeps a temporary from being passed.
std::unique_ptr<QRVSmCornerOperator> CornerOn(CornerSheet& sheet, QRVListPtrQRVEdge& edges, double radius) {
  return std::make_unique<QRVSmCornerOperator>(sheet.factory, &sheet.topData, sheet.skin, &edges, sheet.solid,
                                               radius);
}

// The unit tangent of the edge at its end nearest the point.
QRVMathVector TangentAt(const QRVEdge& edge, const QRVMathPoint& point) {
  // A point equally far from both ends counts as nearest the End. The tangent keeps the edge's own
  // direction and may point towards the point or away from it, so callers compare it without
  // regard to sign.
  const int side =
      edge.GetPointAt(QRVEdge::Start).DistanceTo(point) < edge.GetPointAt(QRVEdge::End).DistanceTo(point)
          ? QRVEdge::Start
          : QRVEdge::End;
  return edge.GetTangent(edge.GetParam(side));
}

// The distance of the point from the line of a straight edge.
double DistanceToLine(const QRVEdge& edge, const QRVMathPoint& point) {
  const QRVMathPoint origin = edge.GetPointAt(QRVEdge::Start);
  const QRVMathVector along = edge.GetPointAt(QRVEdge::End) - origin;
  // The cross product's length is the distance times the length of the edge. For a side from (100,
  // 0) to (100, 60) and the point (90, 0) that is 600 / 60 = 10. The line is unbounded, so a point
  // past the edge's end still gives 0; an edge of no length would divide by zero.
  return ((point - origin) ^ along).Norm() / along.Norm();
}

}  // namespace

TEST(ConvexCorner, TheArcOfTheRadiusIsTangentToBothBoundariesAndLiesOnTheSkin) {
  auto plate = MakePlate();
  struct Case {
    double x, y;
    QRVMathPoint onFirstSide, onSecondSide, centre;
  };
  // From (100, 0) the sides run towards -x and +y, so radius 10 puts the contacts at (90, 0) and
  // (100, 10) and the centre at (90, 10). The second case has its sides running towards +x and -y.
  for (const Case& c : {Case{100, 0, {90, 0, 0}, {100, 10, 0}, {90, 10, 0}},
                        Case{0, 60, {10, 60, 0}, {0, 50, 0}, {10, 50, 0}}}) {
    SCOPED_TRACE(testing::Message() << "corner (" << c.x << ", " << c.y << ")");
    QRVListPtrQRVEdge edges;
    edges.Append(plate->EdgeAt(c.x, c.y));
    auto corner = CornerOn(*plate, edges, 10);
    ASSERT_EQ(corner->Run(), 0);
    QRVBody* result = corner->GetResult();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetDomainCount(), 1);
    const QRVListPtrQRVEdge arcs = EdgesOfBody(*result);
    ASSERT_EQ(arcs.Size(), 1);
    // These lists count from 1, so this is the first and only arc.
    const QRVEdge& arc = *arcs[1];
    EXPECT_TRUE(arc.GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle))
        << "a circle, not a sampled curve";
    // A quarter circle of radius 10 is 10 * pi / 2 = 5 pi long, about 15.71.
    EXPECT_NEAR(arc.GetLength(), 5 * QRVPI, 1e-6);
    EXPECT_NEAR(arc.GetOwnPoint().DistanceTo(c.centre), 10, 1e-6);

    QRVMathPoint start, end;
    EndsOfFirstWire(*result, start, end);
    // The pair is compared in either order, because the direction of the arc is not part of what
    // is tested.
    ASSERT_TRUE(SamePair(start, end, c.onFirstSide, c.onSecondSide)) << "the contacts are 10 from the corner";
    // Tangent to each boundary at its contact.
    QRVVertex_var vertex;
    QRVEdge_var first, second;
    corner->GetCornerVertexAndEdges(vertex, first, second);
    ASSERT_TRUE(vertex && first && second);
    EXPECT_NEAR(vertex->GetMathPoint().DistanceTo({c.x, c.y, 0}), 0, 1e-9) << "the corner on the skin side";
    for (QRVEdge* boundary : {first.Get(), second.Get()}) {
      // The contact that belongs to this boundary is the one on its line. At (100, 0) the contact
      // (90, 0) is at distance 0 from the side y = 0 and the other contact is 10 off it, so the
      // choice is clear.
      const QRVMathPoint contact = DistanceToLine(*boundary, start) < 1e-6 ? start : end;
      // For unit tangents the cross product's length is the sine of the angle between them, 0
      // whether they run the same way or opposite ways. The boundary is straight, so its tangent
      // at the start holds at the contact too.
      EXPECT_NEAR((TangentAt(arc, contact) ^ boundary->GetTangent(boundary->GetParam(QRVEdge::Start))).Norm(),
                  0, 1e-6);
    }
    // On the skin face, its ends on the skin's border edges.
    for (QRVCell* carrier : arc.GetAllCarriers()) EXPECT_TRUE(carrier->BelongsTo(plate->skin));
    // Without this check an arc with no carriers at all would pass the loop above without a single
    // comparison.
    EXPECT_GT(arc.GetAllCarriers().Size(), 0);
  }
}

TEST(ConvexCorner, AFreeCornerOfABracketsLegIsRoundedOnTheLegsPlane) {
  auto bracket = MakeBracket();
  QRVEdge* corner = LegFreeCorner(*bracket);
  ASSERT_TRUE(corner);
  QRVListPtrQRVEdge edges;
  edges.Append(corner);
  auto op = CornerOn(*bracket, edges, 10);
  ASSERT_EQ(op->Run(), 0);
  const QRVListPtrQRVEdge arcs = EdgesOfBody(*op->GetResult());
  ASSERT_EQ(arcs.Size(), 1);
  EXPECT_NEAR(arcs[1]->GetLength(), 5 * QRVPI, 1e-6);
  // A quarter circle of radius 10 between two axis-parallel sides spans exactly 10 along each of
  // them and nothing across its plane, so the box shows the plane and the size together.
  const QRVMathBox box = arcs[1]->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 0, 1e-6) << "in the leg's plane x = const";
  EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), 10, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 10, 1e-6);
}

// Longer than the leg's side of 30 the arc goes on round the bend: in the flat of the skin's wall and bend
// the corner is a right angle, the arc a quarter circle, each contact R from the corner along its side.
TEST(ConvexCorner, AnArcLongerThanTheLegsSideRunsOnRoundTheBendAsTheDevelopedQuarterCircle) {
  // The arc passes the side of 30 by 1 and by 5. Both stay within the bend, whose quarter turn is
  // at least 4 * pi / 2 = 6.28 long on the skin, so the end never reaches the base plate.
  for (const double radius : {31.0, 35.0}) {
    SCOPED_TRACE(radius);
    auto bracket = MakeBracket();
    QRVListPtrQRVEdge edges;
    edges.Append(LegFreeCorner(*bracket));
    ASSERT_TRUE(edges[1]);
    auto op = CornerOn(*bracket, edges, radius);
    ASSERT_EQ(op->Run(), 0);
    const QRVListPtrQRVEdge arcs = EdgesOfBody(*op->GetResult());
    ASSERT_EQ(arcs.Size(), 2) << "one on the wall, one on the bend";
    // Unrolling the bend keeps lengths, so the two pieces together measure a plain quarter circle:
    // for R 35 about 54.98.
    EXPECT_NEAR(arcs[1]->GetLength() + arcs[2]->GetLength(), radius * QRVPI / 2, 1e-6);
    // The wall's piece lies in the skin's plane x = 100 + r, r the skin's radius on the bend about
    // (100, y, 6); the ends are 36 - R up the leg's free edge and R - 30 round the bend.
    const QRVMathBox box = arcs[1]->GetBoundingBox().GetLow().GetZ() > 6 - 1e-6 ? arcs[1]->GetBoundingBox()
                                                                                : arcs[2]->GetBoundingBox();
    const double r = box.GetLow().GetX() - 100;
    EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 0, 1e-6);
    // The bend has the radius 4 inside and 4 + 2 outside, and either one is accepted, depending on
    // which side the skin lies.
    EXPECT_TRUE(std::abs(r - 4) < 1e-6 || std::abs(r - 6) < 1e-6) << r;
    // What is left of R after the side of 30 is an arc length on the bend, and dividing by r turns
    // it into an angle. With R 35 and r 6 it is 5 / 6 = 0.833 rad, which puts the end at about x =
    // 104.03, z = 1.56.
    const double angle = (radius - 30) / r;
    const QRVMathPoint onFreeEdge(100 + r, radius, 36),
        onBend(100 + r * std::cos(angle), 0, 6 - r * std::sin(angle));
    std::vector<QRVMathPoint> ends;
    for (QRVCell* cell : op->GetResult()->GetAllCells(0)) ends.push_back(cell->GetOwnPoint());
    // Two free ends and one vertex shared where the pieces meet at the bend line; pieces that were
    // not joined would give four.
    ASSERT_EQ(ends.size(), 3u);
    const auto nearest = [&](const QRVMathPoint& point) {
      double best = QRVMathInfinite;
      for (const QRVMathPoint& end : ends) best = std::min(best, end.DistanceTo(point));
      return best;
    };
    EXPECT_NEAR(nearest(onFreeEdge), 0, 1e-6);
    EXPECT_NEAR(nearest(onBend), 0, 1e-6);
  }
}

TEST(ConvexCorner, BoundaryEdgesComeInOneOrderWhicheverWayTheEdgeRuns) {
  // first x second points along the thickness edge away from the skin: +z on the bottom skin.
  auto plate = MakePlate();
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 60.0}, {0.0, 60.0}}) {
    QRVListPtrQRVEdge edges;
    edges.Append(plate->EdgeAt(x, y));
    auto corner = CornerOn(*plate, edges, 10);
    ASSERT_EQ(corner->Run(), 0);
    QRVVertex_var vertex;
    QRVEdge_var first, second;
    corner->GetCornerVertexAndEdges(vertex, first, second);
    // Gives the direction leaving the corner: an edge that ends at the corner has its tangent
    // reversed. The vertex is compared by identity, not by position.
    auto away = [&](QRVEdge* edge) {
      const bool atStart = edge->GetVertex(QRVEdge::Start) == vertex.Get();
      const QRVMathVector t = edge->GetTangent(edge->GetParam(atStart ? QRVEdge::Start : QRVEdge::End));
      return atStart ? t : -t;
    };
    // With the sides at right angles the product is 1 in the expected order and -1 when swapped,
    // so 0.5 separates them clearly. At (100, 0) the first side has to be the one along +y and the
    // second the one along -x.
    EXPECT_GT((away(first.Get()) ^ away(second.Get())) * QRVMathVector(0, 0, 1), 0.5) << x << ", " << y;
  }
}

TEST(ConvexCorner, FourCornersComeInOneResultOfFourArcs) {
  auto plate = MakePlate();
  QRVListPtrQRVEdge edges;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 60.0}, {0.0, 60.0}})
    edges.Append(plate->EdgeAt(x, y));
  auto corner = CornerOn(*plate, edges, 10);
  ASSERT_EQ(corner->Run(), 0);
  const QRVListPtrQRVEdge arcs = EdgesOfBody(*corner->GetResult());
  ASSERT_EQ(arcs.Size(), 4);
  for (QRVEdge* arc : arcs) EXPECT_NEAR(arc->GetLength(), 5 * QRVPI, 1e-6);
  // The fixture extracts the skin with a journal of its own, so extraction adds nothing to this
  // count.
  EXPECT_GT(plate->journal.GetEntryCount(), 0) << "the corner reports into the build's journal";
}

TEST(ConvexCorner, ARadiusLongerThanABoundaryEdgeGoesOnAlongTheEdgeThatContinuesIt) {
  auto plate = MakeSplitPlate();
  ASSERT_TRUE(plate->EdgeAt(50, 0)) << "the border along y = 0 is two edges";
  QRVListPtrQRVEdge edges;
  edges.Append(plate->EdgeAt(100, 0));
  // The first edge from (100, 0) is 50 long, so radius 55 has to go 5 further, to x = 45 on the
  // next edge.
  auto corner = CornerOn(*plate, edges, 55);
  ASSERT_EQ(corner->Run(), 0);
  const QRVListPtrQRVEdge arcs = EdgesOfBody(*corner->GetResult());
  double length = 0;
  // The lengths are summed because the number of pieces the arc comes in is not fixed here.
  for (QRVEdge* arc : arcs) length += arc->GetLength();
  EXPECT_NEAR(length, 55 * QRVPI / 2, 1e-6);
  QRVMathPoint start, end;
  EndsOfFirstWire(*corner->GetResult(), start, end);
  EXPECT_TRUE(SamePair(start, end, {45, 0, 0}, {100, 55, 0})) << "the contact past the first edge's end";
}

TEST(ConcaveCorner, TheCornerFaceFillsTheInnerCornerOnTheSkin) {
  auto plate = MakeLPlate();
  for (const double radius : {10.0, 15.0}) {
    QRVListPtrQRVEdge edges;
    edges.Append(plate->EdgeAt(50, 50));
    auto corner = CornerOn(*plate, edges, radius);
    ASSERT_EQ(corner->Run(), 0);
    QRVBody* face = corner->GetResult();
    ASSERT_TRUE(face);
    ASSERT_EQ(face->GetCellCount(2), 1);
    // The face is the square of side R at the inner corner less a quarter disc: about 21.46 for R
    // 10 and 48.29 for R 15.
    EXPECT_NEAR(QRVBodyArea(*face), radius * radius * (1 - QRVPI / 4), 1e-6);
    auto* cornerFace = static_cast<QRVFace*>(face->GetAllCells(2)[1]);
    const QRVMathBox box = cornerFace->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-9) << "on the bottom skin";
    // The face reaches out from (50, 50) by R along both sides, into the notch of the L.
    EXPECT_NEAR(box.GetHigh().GetX(), 50 + radius, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetY(), 50 + radius, 1e-6);
  }
}

// On the bracket's leg the side of 30 goes on through the bend, where the arcs are sought again; the
// other side, the leg's free edge, is 50 long.
TEST(CornerFailures, ARadiusThatDoesNotFitThrowsItsInputError) {
  struct Case {
    const char* what;
    bool onBracket;
    double radius;
  };
  // 200 is longer than either side of the plate, 100 and 60. On the bracket 60 already fails
  // because the free edge ends at 50, however far the other side can go on.
  for (const Case& c : {Case{"the plate's corner", false, 200}, Case{"the bracket's leg corner", true, 60},
                        Case{"the bracket's leg corner", true, 200}}) {
    SCOPED_TRACE(testing::Message() << c.what << ", R " << c.radius);
    auto sheet = c.onBracket ? MakeBracket() : MakePlate();
    QRVListPtrQRVEdge edges;
    edges.Append(c.onBracket ? LegFreeCorner(*sheet) : sheet->EdgeAt(100, 0));
    ASSERT_TRUE(edges[1]);
    auto corner = CornerOn(*sheet, edges, c.radius);
    EXPECT_EQ(KeyThrownBy([&] { corner->Run(); }), "QRVBendoraInputError_ERR_0300");
  }
}

TEST(CornerFailures, AnOperatorWithoutInputsAnswersFailureAndAnEmptyResult) {
  auto plate = MakePlate();
  // This operator gets no skin, edges, solid or radius; the one below has them all except for an
  // empty edge list. Both answer -1 instead of throwing, and the result is a body with no domains,
  // not null.
  std::unique_ptr<QRVSmCornerOperator> corner(QRVCreateQRVSmCornerOperator(plate->factory, &plate->topData));
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->Run(), -1);
  ASSERT_TRUE(corner->GetResult());
  EXPECT_EQ(corner->GetResult()->GetDomainCount(), 0);
  QRVListPtrQRVEdge none;
  auto empty = CornerOn(*plate, none, 10);
  EXPECT_EQ(empty->Run(), -1);
}

// The L plate with R 60 at (0, 0) and at (100, 0), where the side of 50 is too short.
class Diagnosis : public testing::Test {
 protected:
  void SetUp() override {
    sheet = MakeLPlate();
    // The order counts: the corner that fits, with two sides of 100, is edges[1], and the one that
    // fails is edges[2]. The tests below refer to them by these positions.
    edges.Append(sheet->EdgeAt(0, 0));
    edges.Append(sheet->EdgeAt(100, 0));
    data.SetAllEdges(edges);
    // The diagnosis mode outlives a single test, so its value is kept here and put back in
    // TearDown; otherwise it would carry over into later tests.
    wasOn = IsDiagnosisModeOn();
  }
  void TearDown() override { SetDiagnosisModeOn(wasOn); }
  std::unique_ptr<CornerSheet> sheet;
  QRVListPtrQRVEdge edges;
  QRVSmCornerChamferDiagnosisData data;
  bool wasOn = false;
};

TEST_F(Diagnosis, OnAFailedEdgeIsRecordedAndTheOthersAreBuilt) {
  SetDiagnosisModeOn(true);
  auto corner = CornerOn(*sheet, edges, 60);
  corner->SetDiagnosisData(&data);
  ASSERT_EQ(corner->Run(), 0);
  const QRVListPtrQRVEdge arcs = EdgesOfBody(*corner->GetResult());
  ASSERT_EQ(arcs.Size(), 1) << "the one corner that fits";
  EXPECT_NEAR(arcs[1]->GetLength(), 30 * QRVPI, 1e-6);
  QRVListPtrQRVEdge faulty, all;
  data.GetFaultyEdgeList(faulty);
  data.GetAllEdges(all);
  ASSERT_EQ(faulty.Size(), 1);
  // Recorded is the very edge that was passed in, compared by pointer.
  EXPECT_EQ(faulty[1], edges[2]);
  EXPECT_EQ(all.Size(), 2);
}

TEST_F(Diagnosis, OffOrBelowItsLevelTheFirstFailedEdgeEndsTheRun) {
  struct Case {
    bool on, withData;
    short level;
  };
  // Each case takes away one of the three conditions: the mode, the data object, the level. The
  // first failed edge then throws, although the corner before it fits, and nothing is recorded.
  for (const Case& c : {Case{false, true, 400}, Case{true, false, 400}, Case{true, true, 62}}) {
    SCOPED_TRACE(testing::Message() << c.on << c.withData << c.level);
    SetDiagnosisModeOn(c.on);
    sheet->AtLevel(c.level);
    QRVSmCornerChamferDiagnosisData fresh;
    auto corner = CornerOn(*sheet, edges, 60);
    if (c.withData) corner->SetDiagnosisData(&fresh);
    EXPECT_EQ(KeyThrownBy([&] { corner->Run(); }), "QRVBendoraInputError_ERR_0300");
    QRVListPtrQRVEdge faulty;
    fresh.GetFaultyEdgeList(faulty);
    EXPECT_EQ(faulty.Size(), 0);
  }
}

TEST_F(Diagnosis, AReportEdgeIsRecordedInPlaceOfItsInputEdge) {
  SetDiagnosisModeOn(true);
  QRVListPtrQRVEdge reported;
  // Report edges match the input edges by position, so the failure of edges[2] has to show up as
  // reported[2]. Neither of these two edges is an input, which makes a mix-up visible.
  reported.Append(sheet->EdgeAt(0, 100));
  reported.Append(sheet->EdgeAt(50, 100));
  auto corner = CornerOn(*sheet, edges, 60);
  corner->SetDiagnosisData(&data);
  corner->SetReportEdges(reported);
  ASSERT_EQ(corner->Run(), 0);
  QRVListPtrQRVEdge faulty;
  data.GetFaultyEdgeList(faulty);
  ASSERT_EQ(faulty.Size(), 1);
  EXPECT_EQ(faulty[1], reported[2]);
}
TEST(ConcaveCorner, StoredBeforeTheCornerFaceTheArcClosesAFaceMergedOnTheSkin) {
  auto plate = MakeLPlate();
  // The level is set before the operator is made and run, as in the other tests that depend on it.
  plate->AtLevel(331);
  QRVListPtrQRVEdge edges;
  edges.Append(plate->EdgeAt(50, 50));
  auto corner = CornerOn(*plate, edges, 10);
  ASSERT_EQ(corner->Run(), 0);
  QRVBody* face = corner->GetResult();
  ASSERT_EQ(face->GetCellCount(2), 1);
  EXPECT_NEAR(QRVBodyArea(*face), 100 * (1 - QRVPI / 4), 1e-6);
  // Its sides along the boundaries lie on the skin's border edges.
  int onSkin = 0;
  for (QRVEdge* edge : EdgesOfBody(*face))
    for (QRVCell* carrier : edge->GetAllCarriers()) onSkin += carrier->BelongsTo(plate->skin) ? 1 : 0;
  // One hit for each of the two straight sides is the least expected. The count is of carriers,
  // not edges, so a side with several carriers on the skin adds more than one.
  EXPECT_GE(onSkin, 2);
}

namespace {

// The using-declaration makes the base's selection step callable from the test, so it can be tried
// on prepared arcs without a whole run.
class TwoArcs : public QRVSmCornerOperator {
 public:
  using QRVSmCornerOperator::QRVSmCornerOperator;
  using QRVSmCornerOperator::SelectCornerSolution;
};

}  // namespace

// The corner at the origin between the boundaries along +x and +y; the arc of the corner touches the
// first boundary at (10, 0), a stray arc at (30, 0) turns away from the corner.
TEST(TwoSolutions, EveryLevelsRuleKeepsTheArcOfTheCorner) {
  auto plate = MakePlate();
  QRVGeoFactory& factory = *plate->factory;
  const QRVMathVector up(0, 0, 1);
  for (const short level : {306, 307, 342, 343, 400})
    for (const bool strayFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << "level " << level << (strayFirst ? ", stray arc first" : ""));
      plate->AtLevel(level);
      WireDrawing firstBoundary(factory, {0, 0, 0});
      firstBoundary.LineTo({100, 0, 0});
      WireDrawing secondBoundary(factory, {0, 0, 0});
      secondBoundary.LineTo({0, 100, 0});
      WireDrawing corner(factory, {10, 0, 0});
      // Turning clockwise about (10, 10), the arc goes from (10, 0) to (0, 10) and so meets both
      // boundaries.
      corner.ArcAbout({10, 10, 0}, -up, QRVPI / 2);
      WireDrawing stray(factory, {30, 0, 0});
      // The stray arc turns the other way about (30, 10) and ends at (40, 10), so it touches the
      // first boundary but never reaches the second.
      stray.ArcAbout({30, 10, 0}, up, QRVPI / 2);
      QRVBody* laid = factory.CreateBody();
      for (QRVBody* arc :
           strayFirst ? std::vector{stray.Body(), corner.Body()} : std::vector{corner.Body(), stray.Body()})
        laid->AddDomain(*arc->GetDomain(1));
      QRVDomain* kept = corner.Body()->GetDomain(1);
      // The drawing starts at the origin, so the wire's first vertex is the corner itself.
      auto* vertex = static_cast<QRVWire*>(firstBoundary.Body()->GetDomain(1))->GetVertex(0);

      QRVListPtrQRVEdge none;
      TwoArcs op(plate->factory, &plate->topData, plate->skin, &none, plate->solid, 10);
      // The body is changed in place: it goes in with two domains and has to come out with one,
      // the same domain object that was drawn as the corner's arc.
      ASSERT_EQ(op.SelectCornerSolution(firstBoundary.Body(), secondBoundary.Body(), laid, vertex), S_OK);
      ASSERT_EQ(laid->GetDomainCount(), 1);
      EXPECT_EQ(laid->GetDomain(1), kept);
    }
}

// Wires made from points on or off a sheet, and the wire geometry services: splines between points,
// the part of a wire between two points, lengths and tangents.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVSmCreateWire.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTopConvert.h"
#include "QRVSm_GeomOperator.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

QRVWire* FirstWireOf(const QRVBody_var& body) { return dynamic_cast<QRVWire*>(body->GetDomain(1)); }

class WireGeometry : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVTopData* context = &topData;

  QRVBody_var Point(const QRVMathPoint& point) {
    QRVBody_var body;
    EXPECT_EQ(QRVSmTopConvert(&topData, factory.Get()).CreatePoint(point, body), S_OK);
    return body;
  }
  double Length(const QRVBody_var& wire) {
    double length = -1;
    EXPECT_EQ(QRVSm_GeomOperator::LengthPtPtAlongWire(factory, wire, length, &topData), S_OK);
    return length;
  }
  QRVMathVector TangentAt(const QRVBody_var& wire, const QRVMathPoint& at) {
    QRVBody_var foot;
    EXPECT_EQ(QRVSm_GeomOperator::ProjectPointOnWire(factory, Point(at), wire, foot, &topData), S_OK);
    QRVMathVector tangent;
    EXPECT_EQ(QRVSm_GeomOperator::TangentFromWirePt(factory, wire, foot, tangent, &topData), S_OK);
    return tangent;
  }
  // A 100 x 50 plate 2 thick with typed bottom and top faces.
  QRVBody* TypedPlate() {
    QRVBody* plate = Plate(100, 50, 2);
    QRVSmExtractTools::SetBottomTopLinkedFaces(FaceAt(*plate, {50, 25, 0}), FaceAt(*plate, {50, 25, 2}));
    return plate;
  }
};

TEST_F(WireGeometry, ASplineBetweenTwoPointsMeetsThemAlongTheirTangents) {
  const QRVMathPoint a(0, 0, 0), b(100, 0, 0);
  const QRVMathVector ta(1, 1, 0), tb(1, -1, 0);
  QRVBody_var spline, merged;
  ASSERT_EQ(QRVSm_GeomOperator::CreateEdgesOnSupportFromTowPointsAndTangents(
                factory, Point(a), Point(b), ta, tb, QRVBody_var(), spline, context, merged),
            S_OK);
  ASSERT_TRUE(merged);
  QRVVertex *start = nullptr, *end = nullptr;
  FirstWireOf(merged)->GetExtremities(start, end);
  ASSERT_TRUE(start && end);
  EXPECT_NEAR(start->GetMathPoint().DistanceTo(a), 0, 1e-9);
  EXPECT_NEAR(end->GetMathPoint().DistanceTo(b), 0, 1e-9);
  EXPECT_NEAR((TangentAt(merged, a) ^ QRVMathDirection(ta)).Norm(), 0, 1e-6);
  EXPECT_NEAR((TangentAt(merged, b) ^ QRVMathDirection(tb)).Norm(), 0, 1e-6);

  // Tangents pointing back towards the first point are turned round: the same spline.
  QRVBody_var turned, turnedMerged;
  ASSERT_EQ(QRVSm_GeomOperator::CreateEdgesOnSupportFromTowPointsAndTangents(
                factory, Point(a), Point(b), -1 * ta, -1 * tb, QRVBody_var(), turned, context, turnedMerged),
            S_OK);
  EXPECT_NEAR(Length(turnedMerged), Length(merged), 1e-9);
  EXPECT_GT(Length(merged), 100);
}

TEST_F(WireGeometry, ASplineOperatorNumbersItsEdgeFromTheStartPoint) {
  QRVSmCreateWireSpline op(factory.Get(), topData, nullptr, {0, 0, 0}, {1, 0, 0}, {50, 20, 0}, {1, 0, 0});
  EXPECT_EQ(op.GetOperatorId(), "QRVSmCreateWireSpline");
  QRVBody* wire = nullptr;
  ASSERT_EQ(op.Resolve(&wire), S_OK);
  ASSERT_NE(wire, nullptr);
  journal.Tass();
  const auto created = OrdersOf(journal, QRVKBWJournal::Creation);
  ASSERT_EQ(created.size(), 3u);  // two vertices, one edge
  const QRVKBWJournalInfo* number = created.back()->GetAssociatedInfo();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetNumber(), 1);
}

TEST_F(WireGeometry, APolylineJoinsTwoPointsOfOneFaceAndRefusesTwoFaces) {
  QRVBody* plate = TypedPlate();
  QRVSmCreateWirePLine onTop(factory.Get(), topData, plate, {10, 10, 2}, {90, 40, 2});
  QRVBody* wire = nullptr;
  ASSERT_EQ(onTop.Resolve(&wire), S_OK);
  EXPECT_EQ(wire->GetCellCount(1), 1);
  EXPECT_NEAR(Length(wire), std::hypot(80, 30), 1e-6);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Creation).size(), 0u);  // nested under the operator's own

  QRVSmCreateWirePLine across(factory.Get(), topData, plate, {10, 10, 2}, {90, 40, 0});
  EXPECT_TRUE(FAILED(across.Resolve(&wire)));
  EXPECT_EQ(wire, nullptr);
  QRVSmCreateWirePLine unsupported(factory.Get(), topData, nullptr, {0, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(FAILED(unsupported.Resolve(&wire)));
}

TEST_F(WireGeometry, ALineCutsTheSheetAcrossAndDropsItsSideEdges) {
  QRVBody* plate = TypedPlate();
  QRVSmCreateWireLine op(factory.Get(), topData, plate, {20, 25, 2}, QRVMathDirection(1, 0, 0));
  op.SetStartTangent({3, 0, 0});
  EXPECT_NEAR(op.GetStartTangent().Norm(), 1, 1e-12);
  QRVBody* wire = nullptr;
  ASSERT_EQ(op.Resolve(&wire), S_OK);
  // The plane y = 25 meets the plate along its top and bottom lines; the bits on the side faces go.
  double total = 0;
  for (QRVEdge* edge : EdgesOf(*wire)) {
    EXPECT_NEAR(edge->GetOwnPoint().GetY(), 25, 1e-9);
    total += edge->GetLength();
  }
  EXPECT_NEAR(total, 200, 1e-6);
}

TEST_F(WireGeometry, APieceOfAWireIsKeptBetweenTwoPoints) {
  QRVBody_var open = Polyline(*factory, {{0, 0, 0}, {30, 0, 0}, {60, 0, 0}, {100, 0, 0}});
  QRVBody_var square = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
  const struct {
    const char* what;
    QRVBody_var wire;
    QRVMathPoint first, second;
    double length;
  } cases[] = {
      {"inside an open wire", open, {10, 0, 0}, {80, 0, 0}, 70},
      {"the same in reverse", open, {80, 0, 0}, {10, 0, 0}, 70},
      {"at its extremities", open, {0, 0, 0}, {100, 0, 0}, 100},
      {"from a vertex", open, {30, 0, 0}, {45, 0, 0}, 15},
      {"forwards round a closed wire", square, {10, 5, 0}, {5, 0, 0}, 30},
      {"through its closing vertex", square, {0, 5, 0}, {5, 0, 0}, 10},
  };
  for (const auto& [what, wire, first, second, length] : cases) {
    QRVBody_var piece;
    ASSERT_EQ(QRVSm_GeomOperator::KeepWireBetweenTwoPoints(factory, Point(first), Point(second), wire, piece,
                                                           &topData),
              S_OK)
        << what;
    double measured = 0;
    for (QRVEdge* edge : EdgesOf(*piece)) measured += edge->GetLength();
    EXPECT_NEAR(measured, length, 1e-6) << what;
  }
  QRVBody_var piece;
  EXPECT_EQ(QRVSm_GeomOperator::KeepWireBetweenTwoPoints(factory, Point({1, 0, 0}), Point({2, 0, 0}), open,
                                                         piece, nullptr),
            E_FAIL);
}

TEST_F(WireGeometry, WireLengthsAndTangentsComeFromTheFirstWireThroughThePoint) {
  QRVBody_var wire = Polyline(*factory, {{0, 0, 0}, {30, 0, 0}, {30, 40, 0}});
  EXPECT_NEAR(Length(wire), 70, 1e-6);
  FirstWireOf(wire)->Reverse();
  EXPECT_NEAR(Length(wire), 70, 1e-6);
  QRVBody_var closed = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}});
  double length = 0;
  EXPECT_EQ(QRVSm_GeomOperator::LengthPtPtAlongWire(factory, closed, length, &topData), E_FAIL);

  // Two wires: the tangent is that of the one through the point, and a point on neither fails cleanly.
  QRVBody_var two = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}});
  QRVBody* second = Polyline(*factory, {{0, 5, 0}, {0, 15, 0}});
  two->AddDomain(*second->GetDomain(1));
  QRVBody_var onSecond = factory->CreateBody();
  QRVDomain* domain = onSecond->CreateDomain(0);
  domain->AddCell(*FirstWireOf(second)->GetVertex(0));
  onSecond->AddDomain(*domain);
  QRVMathVector tangent;
  ASSERT_EQ(QRVSm_GeomOperator::TangentFromWirePt(factory, two, onSecond, tangent, &topData), S_OK);
  EXPECT_NEAR(tangent.GetY(), 1, 1e-9);

  EXPECT_EQ(QRVSm_GeomOperator::TangentFromWirePt(factory, two, Point({50, 50, 0}), tangent, &topData),
            E_FAIL);
}

}  // namespace

// The small queries the neutral-bodies operator reads its working bodies with: on an open wire of three
// edges (0,0,0) -> (10,0,0) -> (10,10,0) -> (0,10,0), on the closed square of the same corners, and on
// one plate's skin.
#include <gtest/gtest.h>

#include "QRVCurve.h"
#include "QRVPoint.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "SheetFixtures.h"

namespace {
struct Queries : QRVSmCreateNeutralBodiesOperator {
  using QRVSmCreateNeutralBodiesOperator::AddParamOnListInIncreaseOrder;
  using QRVSmCreateNeutralBodiesOperator::CreateInifinitePlaneBody;
  using QRVSmCreateNeutralBodiesOperator::CreateIntersection;
  using QRVSmCreateNeutralBodiesOperator::CreateMaxExtrapolBorder;
  using QRVSmCreateNeutralBodiesOperator::CreateMiddlePointsOnCurve;
  using QRVSmCreateNeutralBodiesOperator::CreateMinExtrapolBorder;
  using QRVSmCreateNeutralBodiesOperator::CreateTopPosSur;
  using QRVSmCreateNeutralBodiesOperator::GetBodyFirstWire;
  using QRVSmCreateNeutralBodiesOperator::GetDomainBorderCellsNegativeSide;
  using QRVSmCreateNeutralBodiesOperator::GetDomainBorderCellsPositiveSide;
  using QRVSmCreateNeutralBodiesOperator::GetEdgeFirstExtremity;
  using QRVSmCreateNeutralBodiesOperator::GetEdgeTangentOnCommonVertex;
  using QRVSmCreateNeutralBodiesOperator::GetFaceBody;
  using QRVSmCreateNeutralBodiesOperator::GetFirstVertexTangent;
  using QRVSmCreateNeutralBodiesOperator::GetMaxDistancePlane;
  using QRVSmCreateNeutralBodiesOperator::GetNextCell;
  using QRVSmCreateNeutralBodiesOperator::GetOuterDomain;
  using QRVSmCreateNeutralBodiesOperator::GetPreviousCell;
  using QRVSmCreateNeutralBodiesOperator::GetRefCurvesPoint;
  using QRVSmCreateNeutralBodiesOperator::GetSameCurve;
  using QRVSmCreateNeutralBodiesOperator::GetSecondVertexTangent;
  using QRVSmCreateNeutralBodiesOperator::GetTangentOnVertex;
  using QRVSmCreateNeutralBodiesOperator::GetVertexOnEdge;
  using QRVSmCreateNeutralBodiesOperator::IsCurveInside;
  using QRVSmCreateNeutralBodiesOperator::IsEdgeParallelToDirection;
  using QRVSmCreateNeutralBodiesOperator::IsWireSameDirection;
  using QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator;
  using QRVSmCreateNeutralBodiesOperator::RemoveCrvParmList;
  using QRVSmCreateNeutralBodiesOperator::UpdateCurveExtremum;
};
}  // namespace

class NeutralBodiesQueries : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData{configuration, nullptr};
  Queries queries{factory.Get(), topData};
  QRVBody* open = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  QRVBody* square = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});

  QRVWire* WireOf(QRVBody* body) const {
    QRVWire* wire = nullptr;
    EXPECT_EQ(queries.GetBodyFirstWire(body, wire), S_OK);
    return wire;
  }
};

TEST_F(NeutralBodiesQueries, BodiesGiveTheirFirstWireAndTheirOnlyFace) {
  QRVWire* wire = WireOf(open);
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire->GetCellCount(), 3);
  QRVWire* none = nullptr;
  EXPECT_EQ(queries.GetBodyFirstWire(nullptr, none), E_FAIL);
  const Sheet plate = MakeSheet(*factory, {.first = 10, .width = 10});
  EXPECT_EQ(queries.GetBodyFirstWire(plate.bottom, none), E_FAIL);
  EXPECT_EQ(none, nullptr);

  EXPECT_EQ(queries.GetFaceBody(plate.bottom), plate.bottomFaces[0]);
  EXPECT_EQ(queries.GetFaceBody(plate.solid), nullptr) << "six faces";
  EXPECT_EQ(queries.GetFaceBody(open), nullptr);
}

TEST_F(NeutralBodiesQueries, EdgeEndsGiveTheirPointsAndTangents) {
  QRVWire* wire = WireOf(open);
  ASSERT_NE(wire, nullptr);
  QRVEdge* first = wire->GetEdge(1);
  QRVEdge* second = wire->GetEdge(2);
  QRVMathPoint point;
  QRVMathVector tangent;
  ASSERT_EQ(queries.GetFirstVertexTangent(first, point, tangent), S_OK);
  EXPECT_NEAR(point.DistanceTo({0, 0, 0}), 0, 1e-12);
  EXPECT_NEAR((tangent - QRVMathVector(1, 0, 0)).Norm(), 0, 1e-12);
  ASSERT_EQ(queries.GetSecondVertexTangent(second, point, tangent), S_OK);
  EXPECT_NEAR(point.DistanceTo({10, 10, 0}), 0, 1e-12);
  EXPECT_NEAR((tangent - QRVMathVector(0, 1, 0)).Norm(), 0, 1e-12);
  EXPECT_EQ(queries.GetFirstVertexTangent(nullptr, point, tangent), E_FAIL);
  EXPECT_EQ(queries.GetSecondVertexTangent(wire->GetVertex(0), point, tangent), E_FAIL) << "not an edge";

  QRVVertex* vertex = nullptr;
  ASSERT_EQ(queries.GetEdgeFirstExtremity(first, 1, vertex), S_OK);
  EXPECT_EQ(vertex, first->GetVertex(QRVEdge::Start));
  ASSERT_EQ(queries.GetEdgeFirstExtremity(first, -1, vertex), S_OK);
  EXPECT_EQ(vertex, first->GetVertex(QRVEdge::End));
  EXPECT_EQ(queries.GetEdgeFirstExtremity(wire->GetVertex(0), 1, vertex), E_FAIL);

  // The first edge at the second's start vertex, which they share: its end tangent.
  QRVCell* common = nullptr;
  int end = 9;
  ASSERT_EQ(queries.GetEdgeTangentOnCommonVertex(first, second, tangent, common, end), S_OK);
  EXPECT_EQ(common, second->GetVertex(QRVEdge::Start));
  EXPECT_EQ(end, 2);
  EXPECT_NEAR((tangent - QRVMathVector(1, 0, 0)).Norm(), 0, 1e-12);
  EXPECT_EQ(queries.GetEdgeTangentOnCommonVertex(first, wire->GetEdge(3), tangent, common, end), E_FAIL);
  EXPECT_EQ(common, nullptr);

  // The wire's tangent at its start and at its end, both along its travel.
  ASSERT_EQ(queries.GetTangentOnVertex(open, wire->GetVertex(0), tangent), S_OK);
  EXPECT_NEAR((tangent - QRVMathVector(1, 0, 0)).Norm(), 0, 1e-12);
  ASSERT_EQ(queries.GetTangentOnVertex(open, wire->GetVertex(3), tangent), S_OK);
  EXPECT_NEAR((tangent - QRVMathVector(-1, 0, 0)).Norm(), 0, 1e-12);
  EXPECT_EQ(queries.GetTangentOnVertex(square, wire->GetVertex(0), tangent), E_FAIL) << "another body";

  EXPECT_TRUE(queries.IsEdgeParallelToDirection(first, {-3, 0, 0}));
  EXPECT_FALSE(queries.IsEdgeParallelToDirection(second, {1, 0, 0}));
}

// Around the closed square from edge 1: forward through edges 2 and 3 of the list up to edge 4, which is
// not in it; backward, edge 4 comes first and ends the walk at once.
TEST_F(NeutralBodiesQueries, WalksAroundADomainStopAtTheFirstCellNotListed) {
  QRVWire* wire = WireOf(square);
  ASSERT_NE(wire, nullptr);
  QRVListPtrQRVCell listed{wire->GetEdge(2), wire->GetEdge(3)};
  QRVCell* cell = nullptr;
  short orientation = 0;
  queries.GetNextCell(wire, 1, listed, cell, orientation);
  EXPECT_EQ(cell, wire->GetEdge(3));
  EXPECT_EQ(orientation, 1);
  EXPECT_TRUE(listed.IsEmpty()) << "the cells found are taken out of the list";

  listed = {wire->GetEdge(2), wire->GetEdge(3)};
  cell = nullptr;
  queries.GetPreviousCell(wire, 1, listed, cell, orientation);
  EXPECT_EQ(cell, nullptr);
  EXPECT_EQ(listed.Size(), 2);

  // Backward from edge 1 across the closing: edges 4 and 3, then edge 2 is not listed.
  listed = {wire->GetEdge(4), wire->GetEdge(3), wire->GetEdge(1)};
  queries.GetPreviousCell(wire, 1, listed, cell, orientation);
  EXPECT_EQ(cell, wire->GetEdge(3));
  EXPECT_EQ(listed, QRVListPtrQRVCell{wire->GetEdge(1)});
  queries.GetNextCell(nullptr, 1, listed, cell, orientation);
  EXPECT_EQ(listed.Size(), 1);
}

TEST_F(NeutralBodiesQueries, TheLargestDistanceToAPlaneIsNeverBelowMinusOne) {
  const struct {
    const char* name;
    QRVListValQRVMathPoint points;
    double expected;
  } cases[] = {{"no point", {}, -1.0},
               {"all more than 1 below", {{0, 0, -3}, {5, 5, -1.5}}, -1.0},
               {"one just below", {{0, 0, -3}, {1, 1, -0.25}}, -0.25},
               {"the highest above", {{0, 0, 2}, {1, 1, 7}, {2, 2, -4}}, 7.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(queries.GetMaxDistancePlane({0, 0, 0}, {0, 0, 1}, c.points), c.expected);
  }
}

TEST_F(NeutralBodiesQueries, CurvesOfEdgeCurvesAndTheirParameters) {
  QRVWire* wire = WireOf(open);
  ASSERT_NE(wire, nullptr);
  QRVEdgeCurve* first = wire->GetEdge(1)->GetEdgeCurve();
  QRVEdgeCurve* second = wire->GetEdge(2)->GetEdgeCurve();
  ASSERT_TRUE(first && second);
  QRVCurve* curve = nullptr;
  ASSERT_EQ(queries.GetSameCurve(first, first, curve), S_OK);
  EXPECT_EQ(curve, first->GetCurve());
  EXPECT_TRUE(queries.IsCurveInside(first, curve));
  EXPECT_FALSE(queries.IsCurveInside(second, curve));
  EXPECT_FALSE(queries.IsCurveInside(nullptr, curve));
  EXPECT_EQ(queries.GetSameCurve(first, second, curve), E_FAIL);
  EXPECT_EQ(curve, nullptr);
  EXPECT_EQ(queries.GetSameCurve(nullptr, second, curve), E_FAIL);

  // A parameter below the range lowers its low end; one above raises its high end; one inside changes
  // nothing.
  QRVCrvParam low = 2, high = 4;
  for (const double t : {1.0, 6.0, 3.0}) {
    QRVPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(*first, t);
    ASSERT_EQ(queries.UpdateCurveExtremum(point, first, low, high), S_OK);
  }
  EXPECT_DOUBLE_EQ(low.GetParamValue(), 1.0);
  EXPECT_DOUBLE_EQ(high.GetParamValue(), 6.0);
  EXPECT_EQ(queries.UpdateCurveExtremum(nullptr, first, low, high), E_FAIL);

  QRVListPtrQRVCrvParam params{new QRVCrvParam(1), new QRVCrvParam(2)};
  queries.RemoveCrvParmList(params);
  EXPECT_TRUE(params.IsEmpty());
}

// Parameters go in increasing order, a value equal to one already there after it; the middle points lie
// halfway between successive parameters, on the curve.
TEST_F(NeutralBodiesQueries, ParametersInIncreasingOrderAndTheirMiddlePoints) {
  QRVWire* wire = WireOf(open);
  ASSERT_NE(wire, nullptr);
  QRVCurve* curve = wire->GetEdge(1)->GetEdgeCurve()->GetCurve();
  QRVListPtrQRVCrvParam params;
  QRVCrvParam equal(2);
  for (const double t : {6.0, 2.0, 8.0}) queries.AddParamOnListInIncreaseOrder(params, QRVCrvParam(t));
  queries.AddParamOnListInIncreaseOrder(params, equal);
  ASSERT_EQ(params.Size(), 4);
  const double expected[] = {2, 2, 6, 8};
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(params[i]->GetParamValue(), expected[i - 1]);
  EXPECT_NE(params[2], &equal) << "a copy goes in the list";
  EXPECT_EQ(params[1]->GetParamValue(), params[2]->GetParamValue());

  QRVListValQRVMathPoint points{{99, 99, 99}};
  queries.CreateMiddlePointsOnCurve(curve, params, points);
  ASSERT_EQ(points.Size(), 3) << "the list is emptied first";
  const QRVMathPoint middles[] = {curve->Eval(2.0), curve->Eval(4.0), curve->Eval(7.0)};
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(points[i].DistanceTo(middles[i - 1]), 0, 1e-12);
  queries.RemoveCrvParmList(params);
  queries.CreateMiddlePointsOnCurve(curve, params, points);
  EXPECT_TRUE(points.IsEmpty());
}

// The plane x = -3 cuts the left half arc of a circle of radius 5 twice, at (-3, 4) and (-3, -4): the
// crossing point is the middle of the arc between them, (-5, 0). A plane across the open wire cuts two of its
// edges once each: the crossing points are then every vertex of the wire.
TEST_F(NeutralBodiesQueries, CrossingPointsOnTheReferenceCurves) {
  const auto cut = [&](QRVBody* wire, const QRVMathPoint& point, const QRVMathVector& normal) {
    QRVBody* plane = nullptr;
    EXPECT_EQ(queries.CreateInifinitePlaneBody(point, normal, &plane), S_OK);
    QRVBody* inter = nullptr;
    EXPECT_EQ(queries.CreateIntersection(wire, plane, topData, &inter), S_OK);
    return inter;
  };
  QRVBody* circle = Circle(*factory, {0, 0, 0}, {0, 0, 1}, 5, {0, 1, 0});
  QRVListValQRVMathPoint points;
  ASSERT_EQ(queries.GetRefCurvesPoint(cut(circle, {-3, 0, 0}, {1, 0, 0}), circle, points), S_OK);
  ASSERT_EQ(points.Size(), 1);
  EXPECT_NEAR(points[1].DistanceTo({-5, 0, 0}), 0, 1e-9);

  ASSERT_EQ(queries.GetRefCurvesPoint(cut(open, {4, 0, 0}, {1, 0, 0}), open, points), S_OK);
  ASSERT_EQ(points.Size(), 4);
  const QRVMathPoint corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (const QRVMathPoint& corner : corners) {
    bool found = false;
    for (const QRVMathPoint& point : points) found = found || point.DistanceTo(corner) < 1e-9;
    EXPECT_TRUE(found) << corner.GetX() << ", " << corner.GetY();
  }
  EXPECT_EQ(queries.GetRefCurvesPoint(nullptr, open, points), E_FAIL);
  EXPECT_TRUE(points.IsEmpty());
}

// Around the bend face of a bent skin from its edge on the first wall: on either side the first cell is
// the side edge there, a border of the skin, and the walk stops at the edge on the far wall, which two
// faces share.
TEST_F(NeutralBodiesQueries, BorderWalksOnBothSidesOfAListedEdge) {
  const Sheet sheet = MakeSheet(*factory, {.first = 40, .width = 50, .angle = 90, .second = 30});
  QRVFace* bend = sheet.bottomFaces[1];
  ASSERT_NE(bend, nullptr);
  QRVDomain* loop = queries.GetOuterDomain(bend);
  ASSERT_NE(loop, nullptr);
  ASSERT_EQ(loop->GetCellCount(), 4);
  QRVEdge* onWall = EdgeBetween(*sheet.bottom, {0, 0, 0}, {0, 50, 0});
  ASSERT_NE(onWall, nullptr);
  const int r = loop->Locate(onWall);
  ASSERT_GT(r, 0);
  const auto at = [&](int position) { return loop->GetCell((position + 3) % 4 + 1); };

  const struct {
    const char* side;
    bool positive;
    QRVCell* border;
  } cases[] = {{"positive", true, at(r + 1)}, {"negative", false, at(r - 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    QRVCell *first = nullptr, *lastListed = nullptr, *last = nullptr, *next = nullptr;
    const HRESULT code = c.positive
                             ? queries.GetDomainBorderCellsPositiveSide(sheet.bottom, loop, onWall, {onWall},
                                                                        first, lastListed, last, next)
                             : queries.GetDomainBorderCellsNegativeSide(sheet.bottom, loop, onWall, {onWall},
                                                                        first, lastListed, last, next);
    ASSERT_EQ(code, S_OK);
    EXPECT_EQ(first, c.border);
    EXPECT_EQ(last, c.border);
    EXPECT_EQ(lastListed, onWall);
    EXPECT_EQ(next, at(r + 2));
  }
  QRVCell *first = nullptr, *lastListed = nullptr, *last = nullptr, *next = nullptr;
  EXPECT_EQ(queries.GetDomainBorderCellsPositiveSide(sheet.bottom, nullptr, onWall, {onWall}, first,
                                                     lastListed, last, next),
            E_FAIL);
}

// A wire laid on a plate's skin from (10, 25) to its border y = 0 at (20, 0): its vertex there lies on that
// border edge. With no reference edge to judge it by, the wire's direction is judged there, against the
// border as its face's loop runs: the wire and its reverse get opposite answers.
TEST_F(NeutralBodiesQueries, AWireEndingOnTheBorderOfItsSupportIsJudgedThere) {
  const Sheet plate = MakeSheet(*factory, {.first = 40, .width = 50});
  QRVEdge* border = EdgeBetween(*plate.bottom, {0, 0, 0}, {40, 0, 0});
  ASSERT_NE(border, nullptr);
  QRVBody* laid = nullptr;
  ASSERT_EQ(queries.CreateTopPosSur(Polyline(*factory, {{10, 25, 0}, {20, 0, 0}}), plate.bottom,
                                    QRVBodyFreezeOff, topData, &laid),
            S_OK);
  ASSERT_NE(laid, nullptr);
  QRVVertex* vertex = nullptr;
  QRVEdge* edge = nullptr;
  int sign = 0;
  ASSERT_EQ(queries.GetVertexOnEdge(laid, plate.bottom, vertex, edge, sign), S_OK);
  EXPECT_NEAR(vertex->GetMathPoint().DistanceTo({20, 0, 0}), 0, 1e-9);
  EXPECT_EQ(edge, border);
  EXPECT_EQ(std::abs(sign), 1);
  EXPECT_EQ(queries.GetVertexOnEdge(laid, nullptr, vertex, edge, sign), E_FAIL);
  EXPECT_EQ(vertex, nullptr);
  EXPECT_EQ(edge, nullptr);
  QRVBody* inside = nullptr;
  ASSERT_EQ(queries.CreateTopPosSur(Polyline(*factory, {{10, 25, 0}, {20, 20, 0}}), plate.bottom,
                                    QRVBodyFreezeOff, topData, &inside),
            S_OK);
  EXPECT_EQ(queries.GetVertexOnEdge(inside, plate.bottom, vertex, edge, sign), E_FAIL) << "no border reached";

  QRVBody* forward = Polyline(*factory, {{10, 25, 0}, {20, 0, 0}});
  QRVBody* backward = Polyline(*factory, {{20, 0, 0}, {10, 25, 0}});
  const unsigned char a = queries.IsWireSameDirection(forward, {}, {}, plate.bottom);
  const unsigned char b = queries.IsWireSameDirection(backward, {}, {}, plate.bottom);
  EXPECT_NE(a, b);
  EXPECT_EQ(queries.IsWireSameDirection(forward, {}, {}, nullptr), 0);
}

// The plane x = 5 crosses the closed square on its first edge, the end cell, and on its third. From the
// end cell the border runs forward (second end) over the edge x = 10 and backward (first end) over the
// edge x = 0, each up to the crossed edge and not including it.
TEST_F(NeutralBodiesQueries, TheExtrapolatedBorderOfEachEndRunsUpToTheCrossedEdge) {
  QRVWire* wire = WireOf(square);
  ASSERT_NE(wire, nullptr);
  QRVBody* plane = nullptr;
  ASSERT_EQ(queries.CreateInifinitePlaneBody({5, 0, 0}, {1, 0, 0}, &plane), S_OK);
  QRVBody* inter = nullptr;
  ASSERT_EQ(queries.CreateIntersection(square, plane, topData, &inter), S_OK);
  const struct {
    const char* end;
    bool maximum;
    QRVMathPoint from, to;
  } cases[] = {{"second end", true, {10, 0, 0}, {10, 10, 0}}, {"first end", false, {0, 10, 0}, {0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    QRVBody* border = nullptr;
    const HRESULT code =
        c.maximum ? queries.CreateMaxExtrapolBorder(square, inter, wire->GetEdge(1), {1, 0, 0}, border)
                  : queries.CreateMinExtrapolBorder(square, inter, wire->GetEdge(1), {1, 0, 0}, border);
    ASSERT_EQ(code, S_OK);
    ASSERT_NE(border, nullptr);
    const QRVList<QRVCell*> edges = border->GetAllCells(1);
    ASSERT_EQ(edges.Size(), 1);
    EXPECT_EQ(edges[1], EdgeBetween(*square, c.from, c.to));
  }
  QRVBody* border = nullptr;
  queries.CreateMaxExtrapolBorder(nullptr, inter, wire->GetEdge(1), {1, 0, 0}, border);
  EXPECT_EQ(border, nullptr);
}

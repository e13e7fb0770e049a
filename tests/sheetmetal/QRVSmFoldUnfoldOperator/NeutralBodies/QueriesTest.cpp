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
  using QRVSmCreateNeutralBodiesOperator::GetBodyFirstWire;
  using QRVSmCreateNeutralBodiesOperator::GetEdgeFirstExtremity;
  using QRVSmCreateNeutralBodiesOperator::GetEdgeTangentOnCommonVertex;
  using QRVSmCreateNeutralBodiesOperator::GetFaceBody;
  using QRVSmCreateNeutralBodiesOperator::GetFirstVertexTangent;
  using QRVSmCreateNeutralBodiesOperator::GetMaxDistancePlane;
  using QRVSmCreateNeutralBodiesOperator::GetNextCell;
  using QRVSmCreateNeutralBodiesOperator::GetPreviousCell;
  using QRVSmCreateNeutralBodiesOperator::GetSameCurve;
  using QRVSmCreateNeutralBodiesOperator::GetSecondVertexTangent;
  using QRVSmCreateNeutralBodiesOperator::GetTangentOnVertex;
  using QRVSmCreateNeutralBodiesOperator::IsCurveInside;
  using QRVSmCreateNeutralBodiesOperator::IsEdgeParallelToDirection;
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

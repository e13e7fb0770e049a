#include "LayingFixtures.h"
#include "QRVUnFoldedAeroGeomTools.h"
#include "QRVUnFoldedAeroTopoEval.h"
#include "QRVUnFoldedAeroTopoTools.h"

class Services : public LayingTest {
 protected:
  static QRVMathPoint PointOf(const QRVBody_var& body) { return body->GetAllCells(0)[1]->GetOwnPoint(); }
};

// The nearest solution on a shell, within the maximum; on a wire, the normal foot that lies on its edge.
TEST_F(Services, ClosestProjectionOnAShellOrAWire) {
  QRVBody_var plate = Plate();
  QRVBody_var above = Point({30, 20, 5});
  QRVBody_var nearest;
  ASSERT_EQ(QRVUnFoldedAeroTopoTools::GetClosestProjection(factory, above, plate, nearest, &data), S_OK);
  ASSERT_EQ(nearest->GetDomainCount(), 1);
  EXPECT_NEAR(PointOf(nearest).DistanceTo({30, 20, 2}), 0, 1e-12);
  EXPECT_LT(QRVUnFoldedAeroTopoTools::GetClosestProjection(factory, above, plate, nearest, &data, 1), 0);

  QRVBody_var line = Line();
  QRVBody_var foot;
  ASSERT_EQ(QRVUnFoldedAeroTopoEval::ProjectPointOnWire(factory, Point({30, 25, 0}), line, foot, nullptr),
            S_OK);
  EXPECT_NEAR(PointOf(foot).DistanceTo({30, 20, 0}), 0, 1e-12);
  QRVListPtrQRVCell carriers;
  ASSERT_EQ(QRVUnFoldedAeroTopoTools::FindLyingOnSupportFromBody(foot->GetAllCells(0)[1], line, carriers),
            S_OK);
  EXPECT_EQ(carriers[1], line->GetAllCells(1)[1]);
  EXPECT_LT(QRVUnFoldedAeroTopoEval::ProjectPointOnWire(factory, Point({120, 25, 0}), line, foot, nullptr),
            0);
  EXPECT_LT(QRVUnFoldedAeroTopoTools::GetClosestProjection(factory, nullptr, line, foot, nullptr), 0);
}

// On the plate's face z = 2 the oriented normal points into the material.
TEST_F(Services, NormalOfTheShellAtItsNearestPoint) {
  QRVMathDirection normal;
  QRVPoint_var projected;
  ASSERT_EQ(QRVUnFoldedAeroTopoTools::GetShellMathNormalAtVertex(
                factory, Plate(), factory->CreateCartesianPoint({30, 20, 5}), normal, projected),
            S_OK);
  EXPECT_NEAR(normal.GetZ(), -1, 1e-12);
  EXPECT_NEAR(projected->GetMathPoint().DistanceTo({30, 20, 2}), 0, 1e-9);
  EXPECT_LT(QRVUnFoldedAeroTopoTools::GetShellMathNormalAtVertex(
                factory, Line(), factory->CreateCartesianPoint({}), normal, projected),
            0);
}

// Half the length from vertex 0, also round a closed wire; a point at a length from another; lengths between
// points, never negative; the tangent in the direction of travel and a plane square to it.
TEST_F(Services, PointsLengthsAndTangentsAlongWires) {
  QRVBody_var line = Line();
  QRVBody_var middle;
  ASSERT_EQ(QRVUnFoldedAeroTopoTools::MiddlePointOnWire(factory, &data, line, middle), S_OK);
  EXPECT_NEAR(PointOf(middle).DistanceTo({50, 20, 0}), 0, 1e-9);
  QRVCurve* circle = factory->CreateCircle(QRVMathPlane({50, 30, 0}, QRVMathVector{0, 0, 1}), 10);
  QRVBody_var ring = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, &circle));
  ASSERT_EQ(QRVUnFoldedAeroTopoTools::MiddlePointOnWire(factory, &data, ring, middle), S_OK);
  EXPECT_NEAR(PointOf(middle).DistanceTo({40, 30, 0}), 0, 1e-9);

  QRVBody_var at30 = Point({30, 20, 0}), further;
  ASSERT_EQ(QRVUnFoldedAeroGeomTools::CreatePointOnWire(factory, line, at30, further, 25, &data), S_OK);
  EXPECT_NEAR(PointOf(further).DistanceTo({55, 20, 0}), 0, 1e-9);
  double length = 0;
  ASSERT_EQ(QRVUnFoldedAeroGeomTools::LengthPtPtAlongWire(factory, further, at30, line, length, &data), S_OK);
  EXPECT_NEAR(length, 25, 1e-9);

  QRVBody_var reversed = Line();
  static_cast<QRVWire*>(reversed->GetDomain(1))->Reverse();
  QRVMathVector tangent;
  ASSERT_EQ(QRVUnFoldedAeroTopoEval::TangentFromWirePt(factory, reversed, at30, tangent, &data), S_OK);
  EXPECT_NEAR(tangent.GetX(), -1, 1e-12);
  EXPECT_LT(QRVUnFoldedAeroTopoEval::TangentFromWirePt(factory, reversed, Point({30, 25, 0}), tangent, &data),
            0);
  QRVBody_var plane;
  ASSERT_EQ(QRVUnFoldedAeroGeomTools::CreatePlaneNrmlToCrvPnt(factory, line, at30, plane, &data), S_OK);
  const auto* face = static_cast<QRVFace*>(plane->GetAllCells(2)[1]);
  EXPECT_NEAR(std::abs(face->GetOwnNormal(face->GetOwnParam()).GetX()), 1, 1e-12);
  EXPECT_NEAR(face->GetOwnPoint().GetX(), 30, 1e-9);
  EXPECT_TRUE(face->GetBoundingBox().IsContaining(QRVMathPoint(30, 500, 300)))
      << "the plane reaches what lies far from the wire";
}

// The plane x = 30 meets the sheet along 60; the shortest vector runs from the first body to the second.
TEST_F(Services, IntersectionAndDistance) {
  QRVBody_var wall =
      Skin(factory->CreatePlane(QRVMathPlane({30, 0, 0}, QRVMathVector{1, 0, 0})), {-100, 100, -100, 100});
  QRVBody_var cut;
  ASSERT_EQ(QRVUnFoldedAeroGeomTools::IntersectPlaneShell(factory, wall, Sheet(), cut, &data), S_OK);
  EXPECT_NEAR(WireLength(*cut->GetDomain(1)), 60, 1e-9);
  QRVBody_var away =
      Skin(factory->CreatePlane(QRVMathPlane({300, 0, 0}, QRVMathVector{1, 0, 0})), {-1, 1, -1, 1});
  EXPECT_LT(QRVUnFoldedAeroGeomTools::IntersectPlaneShell(factory, away, Sheet(), cut, &data), 0);

  QRVMathVector vector;
  ASSERT_EQ(QRVUnFoldedAeroTopoEval::DistanceTo(Point({50, 30, 7}), Sheet(), vector), S_OK);
  EXPECT_NEAR((vector - QRVMathVector(0, 0, -7)).Norm(), 0, 1e-12);
}

// The merged wire ends on the given vertices, its end edges rebuilt over their own curves; a duplicate has
// new cells, each modified from its source; the borders of a sheet are its edges, of a wire its ends.
TEST_F(Services, MergedDuplicatedAndBorderCells) {
  QRVBody_var wire = Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  QRVBody_var start = Point({0, 0, 0}), end = Point({10, 10, 0}), merged;
  ASSERT_EQ(QRVUnFoldedAeroTopoEval::ExtremitiesWireMerger(factory, wire, end, start, merged, &data), S_OK);
  auto* domain = static_cast<QRVWire*>(merged->GetDomain(1));
  EXPECT_EQ(domain->GetVertex(0), start->GetAllCells(0)[1]);
  EXPECT_EQ(domain->GetVertex(2), end->GetAllCells(0)[1]);
  EXPECT_EQ(domain->GetVertex(1), static_cast<QRVWire*>(wire->GetDomain(1))->GetVertex(1));
  for (QRVCell* edge : domain->GetCells()) {
    ASSERT_EQ(OrdersOf(edge).size(), 1u);
    EXPECT_EQ(OrdersOf(edge)[0]->GetType(), QRVKBWJournal::Modification);
  }
  EXPECT_LT(
      QRVUnFoldedAeroTopoEval::ExtremitiesWireMerger(factory, wire, Point({5, 5, 0}), start, merged, &data),
      0);

  QRVBody_var copy;
  QRVTopData* topData = &data;
  ASSERT_EQ(QRVUnFoldedAeroTopoEval::WireDuplication(factory, wire, copy, topData), S_OK);
  EXPECT_EQ(copy->GetCellCount(1), 2);
  for (QRVCell* edge : copy->GetAllCells(1)) {
    EXPECT_FALSE(edge->BelongsTo(wire));
    EXPECT_EQ(OrdersOf(edge).size(), 1u);
  }

  QRVListPtrQRVCell sheetBorder, wireEnds;
  ASSERT_EQ(QRVUnFoldedAeroTopoTools::FindBorderCellsFromBody(Sheet(), sheetBorder), S_OK);
  EXPECT_EQ(sheetBorder.Size(), 4);
  ASSERT_EQ(QRVUnFoldedAeroTopoTools::FindBorderCellsFromBody(wire, wireEnds), S_OK);
  EXPECT_EQ(wireEnds.Size(), 2);
  QRVListPtrQRVCell none;
  EXPECT_LT(QRVUnFoldedAeroTopoTools::FindBorderCellsFromBody(Plate(), none), 0);
}

/*
 * Checks shortest distances and their nearest points between bodies, from a point to a curve or
 * surface, and the search for the face that holds a vertex. The expected values follow from simple
 * right triangles and radii. The distance between bodies is an operator that has to run before it
 * is read, while projections and distances from a point can be read as soon as they are created.
 * Bad input shows accordingly: as an exception from Run, as one from the creator, or as a negative
 * code from the search.
 */
#include "LayingFixtures.h"
#include "QRVDistanceMin.h"

class Distance : public LayingTest {};

TEST_F(Distance, BetweenBodiesWithTheNearestPointsAndCells) {
  QRVBody* sheet = Sheet();
  // The point stands 7 above the inside of the 100 x 60 sheet, so its foot is within the face and
  // the supporting cell has dimension 2, not an edge or a vertex.
  QRVBody* point = Point({50, 30, 7});
  std::unique_ptr<QRVDistanceMinTopo> distance(QRVCreateDistanceMinTopo(factory.Get(), &data, point, sheet));
  EXPECT_EQ(distance->Run(), 0);
  EXPECT_NEAR(distance->GetDistance(), 7, 1e-12);
  QRVMathPoint onPoint, onSheet;
  distance->GetPoints(onPoint, onSheet);
  EXPECT_NEAR(onSheet.DistanceTo({50, 30, 0}), 0, 1e-12);
  QRVCell *first = nullptr, *second = nullptr;
  distance->GetSupportCells(first, second);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetDimension(), 2);
  EXPECT_TRUE(second->BelongsTo(sheet));

  // Creating the operator with a null body is accepted; the refusal comes from Run.
  std::unique_ptr<QRVDistanceMinTopo> none(QRVCreateDistanceMinTopo(factory.Get(), &data, nullptr, sheet));
  EXPECT_THROW(none->Run(), QRVException);
}

TEST_F(Distance, FeetOnACurveAndASurfaceNearestFirst) {
  QRVCurve* circle = factory->CreateCircle(QRVMathPlane(), 10);
  // The normals from (20, 0, 0) meet the circle at (10, 0, 0) and (-10, 0, 0), at distances 10 and
  // 30.
  std::unique_ptr<QRVProjection> onCircle(QRVCreateProjection({20, 0, 0}, *circle));
  ASSERT_EQ(onCircle->GetNumberOfSolutions(), 2);
  EXPECT_NEAR(onCircle->GetSolutions()[0].distance, 10, 1e-12);
  EXPECT_NEAR(onCircle->GetSolutions()[1].distance, 30, 1e-12);

  std::unique_ptr<QRVProjection> onPlane(
      QRVCreateProjection({3, 4, 5}, *factory->CreatePlane(QRVMathPlane())));
  ASSERT_EQ(onPlane->GetNumberOfSolutions(), 1);
  EXPECT_NEAR(onPlane->GetSolutions()[0].distance, 5, 1e-12);
  EXPECT_NEAR(onPlane->GetSolutions()[0].onSurface.GetParamU(), 3, 1e-12);
}

// The nearest point is a normal foot inside the limits, or else an end of the curve or a point on the border
// of the surface's parameter box.
TEST_F(Distance, FromAPointToACurveOrASurfaceWithinTheirLimits) {
  // The foot on the unlimited line would be at x = -3, before the segment starts, so the start is
  // nearest: the root of 3² + 4² is 5, at parameter 0.
  QRVPoint* beyond = factory->CreateCartesianPoint({-3, 4, 0});
  QRVCurve* segment = factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(10, 0, 0));
  std::unique_ptr<QRVDistanceMin> toSegment(QRVCreateDistanceMin(factory.Get(), nullptr, beyond, segment));
  EXPECT_NEAR(toSegment->GetDistance(), 5, 1e-12);
  QRVCrvParam t;
  toSegment->GetParam(t);
  EXPECT_NEAR(t, 0, 1e-12);

  const QRVMathAxis axis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  QRVCylinder* cylinder = factory->CreateCylinder(axis, 10, 0, 50);
  // The point is 4 off the z axis towards y, so the wall is 10 - 4 = 6 away, at a quarter turn and
  // height 20.
  QRVPoint* inside = factory->CreateCartesianPoint({0, 4, 20});
  std::unique_ptr<QRVDistanceMin> toCylinder(QRVDynCreateDistanceMin(factory.Get(), inside, cylinder));
  EXPECT_NEAR(toCylinder->GetDistance(), 6, 1e-9);
  QRVSurParam uv;
  toCylinder->GetParam(uv);
  EXPECT_NEAR(uv.GetParamU(), QRVPI / 2, 1e-9);
  EXPECT_NEAR(uv.GetParamV(), 20, 1e-9);

  QRVPlane* plane = factory->CreatePlane(QRVMathPlane());
  // The limits decide the answer: the unlimited plane would be 40 away, but x stops at 100, so the
  // nearest point is 30 aside and 40 below, at 50.
  plane->SetLimits(QRVSurLimits(0, 100, 0, 60));
  std::unique_ptr<QRVDistanceMin> toPlane(
      CreateDistanceMin(factory.Get(), factory->CreateCartesianPoint({130, 30, 40}), plane));
  EXPECT_NEAR(toPlane->GetDistance(), 50, 1e-9);
  EXPECT_NEAR(toPlane->GetPoint().DistanceTo({100, 30, 0}), 0, 1e-9);

  EXPECT_THROW(QRVCreateDistanceMin(factory.Get(), nullptr, nullptr, segment), QRVException);
  EXPECT_THROW(QRVDynCreateDistanceMin(factory.Get(), beyond, static_cast<QRVSurface*>(nullptr)),
               QRVException);
}

// The first face that holds the vertex, from 1, with the edge it lies on; 0 when no face holds it.
TEST_F(Distance, SearchFindsTheFirstFaceThatHoldsAVertex) {
  QRVBody* plate = Plate();
  QRVListPtrQRVFace faces;
  for (QRVCell* cell : plate->GetAllCells(2)) faces.Append(static_cast<QRVFace*>(cell));
  const auto search = [&](const QRVMathPoint& at, QRVEdge*& edge, QRVSurParam& param) {
    QRVBody* point = Point(at);
    QRVCrvParam t;
    // Starts at -1, which is neither a face number nor the 0 for not found, so an index left unset
    // would show.
    int index = -1;
    EXPECT_EQ(QRVNewTopoSearchPointOnFaces(factory.Get(), nullptr, faces,
                                           static_cast<QRVVertex*>(point->GetAllCells(0)[1]), param, index, t,
                                           edge),
              S_OK);
    return index;
  };
  QRVEdge* edge = nullptr;
  QRVSurParam param;
  const int top = search({30, 20, 2}, edge, param);
  ASSERT_GT(top, 0);
  EXPECT_NEAR(faces[top]->GetSurface()->EvalPoint(param).DistanceTo({30, 20, 2}), 0, 1e-9);
  EXPECT_EQ(edge, nullptr);

  // This point lies on the edge shared by the top and a side. Either face may be found, but the
  // edge must be one of its own.
  const int side = search({100, 20, 2}, edge, param);
  ASSERT_GT(side, 0);
  ASSERT_TRUE(edge);
  EXPECT_TRUE(faces[side]->GetAllCells(1).Contains(edge));
  // Halfway through the thickness of 2 no face holds the point. That gives index 0 and still S_OK,
  // as search checks.
  EXPECT_EQ(search({30, 20, 1}, edge, param), 0);

  QRVCrvParam t;
  int index = -1;
  EXPECT_LT(QRVNewTopoSearchPointOnFaces(factory.Get(), nullptr, faces, nullptr, param, index, t, edge), 0);
}

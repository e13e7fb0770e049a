#include "LayingFixtures.h"
#include "QRVDistanceMin.h"

class Distance : public LayingTest {};

TEST_F(Distance, BetweenBodiesWithTheNearestPointsAndCells) {
  QRVBody* sheet = Sheet();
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

  std::unique_ptr<QRVDistanceMinTopo> none(QRVCreateDistanceMinTopo(factory.Get(), &data, nullptr, sheet));
  EXPECT_THROW(none->Run(), QRVException);
}

TEST_F(Distance, FeetOnACurveAndASurfaceNearestFirst) {
  QRVCurve* circle = factory->CreateCircle(QRVMathPlane(), 10);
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

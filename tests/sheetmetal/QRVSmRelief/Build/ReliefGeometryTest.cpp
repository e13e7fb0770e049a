// The geometry of a predefined relief on the part P: the bend axes that its supports give, where they
// cross, and the circle drawn about that point.
#include <cstdio>
#include <memory>
#include <tuple>

#include "QRVGeoFactory.h"
#include "QRVIZLP_BendResults.h"
#include "QRVKBWJournalList.h"
#include "QRVSm_CornerRelief_BuildTools.h"
#include "QRVVertex.h"
#include "ReliefFixture.h"

TEST_F(ReliefOnPartP, EachFlangeGivesItsBendAxisHalfwayAcrossItsFlatZone) {
  p.k = 0.400515;
  QRVGeoFactory* factory = part.Host().Factory();
  ASSERT_TRUE(factory);
  for (const auto& [flange, fixed, along] : {std::tuple{flangeA, 0, 1}, std::tuple{flangeB, 1, 0}}) {
    QRVBody_var axis;
    ASSERT_EQ(QRVIZLP_BendResults_var(flange.Get())->GetAxisBody(nullptr, factory, axis), S_OK);
    ASSERT_TRUE(axis);
    for (QRVCell* cell : axis->GetAllCells(0)) {
      const QRVMathPoint point = static_cast<QRVVertex*>(cell)->GetPoint()->GetMathPoint();
      const double coordinates[3] = {point.GetX(), point.GetY(), point.GetZ()};
      EXPECT_NEAR(coordinates[fixed], (fixed ? 60 : 100) + p.HalfZone(), 1e-6);
      std::printf("axis point %g %g %g\n", coordinates[0], coordinates[1], coordinates[2]);
      (void)along;
    }
  }
}

// The corner relief between the flanges A and B of the part P, cut in both views.
#include <cmath>
#include <numbers>

#include "ReliefFixture.h"

namespace {

// The figures of a circle of radius rho centred where the bend axes cross, a from the wall's edges: the
// share of the wall and of each leg, W = L, and that of each zone, Z.
struct CrossingCircle {
  double w, z;
};
CrossingCircle AtTheCrossing(double rho, double a) {
  const double h = std::sqrt(rho * rho - a * a);
  const double w = rho * rho * (std::numbers::pi / 4 - std::asin(a / rho)) - a * (h - a);
  const double z = a * h + rho * rho * std::asin(a / rho) - 2 * a * a;
  return {w, z};
}

}  // namespace

TEST_F(ReliefOnPartP, DefaultReliefIsTheCircleOfRadiusTPlusRWhereTheBendAxesCross) {
  p.k = 0.400515;
  const CrossingCircle c = AtTheCrossing(6, p.HalfZone());
  EXPECT_NEAR(c.w, 0.430121, 1e-6);
  EXPECT_NEAR(c.z, 13.625882, 1e-6);
  ASSERT_TRUE(AddRelief(flangeA, flangeB));
  ASSERT_EQ(part.Update(), "");
  EXPECT_NEAR(p.RemovedFlat(c.w, c.z, c.w), 57.084, 5e-4);
  EXPECT_NEAR(p.RemovedFolded(c.w, c.z, c.w), 59.343, 5e-4);
  ExpectVolumes(p.Flat() - p.RemovedFlat(c.w, c.z, c.w), p.Folded() - p.RemovedFolded(c.w, c.z, c.w));
}

// A multi corner relief made as a host command makes it, through its factory, with its corner added from
// the bend faces of Part P, cut through the update in both views. Without relief P is 20813.261 flat and
// 20913.274 folded. With a = (R + Kt)pi/4 = 3.770720, f = (R + t/2)/(R + Kt) = 1.041443 and rho the
// relief's radius, h = sqrt(rho^2 - a^2): a circle about the crossing of the bend axes takes the area
// W = L = rho^2(pi/4 - asin(a/rho)) - a(h - a) from the wall and from each leg and Z = a h + rho^2
// asin(a/rho)
// - 2a^2 from each bend zone, so it removes t(W + 2Z + 2L) flat and t(W + 2fZ + 2L) folded.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CornerPartFixture.h"

namespace {

constexpr double a = 3.770720;
constexpr double f = 1.041443;
constexpr double t = 2;
constexpr double FlatWithout = 20813.261;
constexpr double FoldedWithout = 20913.274;

struct Removed {
  double flat;
  double folded;
};

Removed CircleAtTheCrossing(double rho) {
  const double h = std::sqrt(rho * rho - a * a);
  const double w = rho * rho * (std::numbers::pi / 4 - std::asin(a / rho)) - a * (h - a);
  const double z = a * h + rho * rho * std::asin(a / rho) - 2 * a * a;
  return {t * (3 * w + 2 * z), t * (3 * w + 2 * f * z)};
}

}  // namespace

class Update : public CornerPart {
 protected:
  void Make(const char* view) {
    Part().Host().Views()->SetCurrentView(view);
    ASSERT_TRUE(NewRelief());
    Part().Host().Views()->SetCurrentView(QRVFoldedView);
    ASSERT_EQ(multi->AddCorner(Select(InnerA()), Select(InnerB()), nullptr, nullptr), S_OK);
  }
};

TEST_F(Update, TheFactorysCircleIsCutAtTheCrossingOfTheBendAxes) {
  for (const char* view : {QRVFlatView, QRVFoldedView}) {
    Make(view);
    ASSERT_EQ(Part().Update(), "") << view;
    const Removed removed = CircleAtTheCrossing(6);
    EXPECT_NEAR(removed.flat, 57.084, 1e-3);
    EXPECT_NEAR(removed.folded, 59.343, 1e-3);
    EXPECT_VOLUME(Part().Flat(), FlatWithout - removed.flat);
    EXPECT_VOLUME(Part().Folded(), FoldedWithout - removed.folded);
    ExpectSoundSheet(Part());
    TearDown();
    ASSERT_EQ(Part().Update(), "");
  }
}

// A new dimension and a new type take effect at the next update: a square of side 12 about the crossing
// takes A = 144 - (6 + a)^2 from the sheet flat, and its zones Z = 2a(6 - a) grow by f folded.
TEST_F(Update, ANewTypeAndDimensionAreCutAtTheNextUpdate) {
  Make(QRVFlatView);
  ASSERT_EQ(Part().Update(), "");
  ASSERT_EQ(multi->ModifyProfileType(MultiCornerReliefProfile::Square), S_OK);
  ASSERT_EQ(multi->ValuateDimension(12), S_OK);
  ASSERT_EQ(Part().Update(), "");
  const double area = 144 - (6 + a) * (6 + a);
  const double zone = 2 * a * (6 - a);
  EXPECT_NEAR(t * area, 97.066, 1e-3);
  EXPECT_VOLUME(Part().Flat(), FlatWithout - t * area);
  EXPECT_VOLUME(Part().Folded(), FoldedWithout - t * (area + 2 * (f - 1) * zone));
  ExpectSoundSheet(Part());
}

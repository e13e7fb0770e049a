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

// A new type, dimension and centre take effect at the next update. A square of side 12 about the crossing
// takes A = 144 - (6 + a)^2 from the sheet flat, and its zones Z = 2a(6 - a) grow by f folded; about the
// wall's corner (100, 60) three quarters of a square of side 6 or of a circle of radius 3 lie on the sheet.
TEST_F(Update, ANewTypeDimensionAndCentreAreCutAtTheNextUpdate) {
  const double area = 144 - (6 + a) * (6 + a);
  const double zone = 2 * a * (6 - a);
  const double pi = std::numbers::pi;
  struct Case {
    int type;
    double dimension;
    bool centred;
    Removed removed;
  };
  Make(QRVFlatView);
  ASSERT_EQ(Part().Update(), "");
  for (const Case& c :
       {Case{MultiCornerReliefProfile::Square, 12, false, {t * area, t * (area + 2 * (f - 1) * zone)}},
        Case{MultiCornerReliefProfile::Square, 6, true, {t * 27, t * 9 * (1 + 2 * f)}},
        Case{MultiCornerReliefProfile::Circle,
             3,
             true,
             {t * 0.75 * pi * 9, t * 0.25 * pi * 9 * (1 + 2 * f)}}}) {
    ASSERT_EQ(multi->ModifyProfileType(c.type), S_OK);
    ASSERT_EQ(multi->ValuateDimension(c.dimension), S_OK);
    if (c.centred) {
      ASSERT_EQ(multi->SetCornerCenter(1, Point({100, 60, 0})), S_OK);
    }
    ASSERT_EQ(Part().Update(), "") << c.type << " " << c.dimension;
    EXPECT_VOLUME(Part().Flat(), FlatWithout - c.removed.flat);
    EXPECT_VOLUME(Part().Folded(), FoldedWithout - c.removed.folded);
    ExpectSoundSheet(Part());
  }
}

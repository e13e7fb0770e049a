// Two bending flanges that meet at a corner of a plate 100 x 60 x 2 with bends of inner radius 4: F1 of leg
// 30 turned up on the edge y = 0, then F2 of leg 30 on the edge x = 100, on the result of F1. The K factor
// is the standard one, log10(min(100, 20 R / t)) / 4.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "BendingFlange.h"
#include "QRVSheetPart.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double R = 4;

double StandardK(double t) { return std::log10(std::min(100.0, 20 * R / t)) / 4; }
double BendAllowance(double t) { return (R + StandardK(t) * t) * Pi / 2; }

// Plain flanges along edges of that total length, the corners left open: each adds its quarter bend and its
// leg.
double OpenFolded(double t, double length) {
  return 100 * 60 * t + Pi / 4 * ((R + t) * (R + t) - R * R) * length + 30 * t * length;
}
double OpenFlat(double t, double length) { return 100 * 60 * t + length * (BendAllowance(t) + 30) * t; }

struct Corner {
  SheetPart part = Plate({100, 60, 2});
  QRVISpecObject_var f1, f2;

  Corner(const std::vector<BendEnd>& f1Ends, const std::vector<BendEnd>& f2Ends) {
    part.WithRadius(R);
    EXPECT_EQ(part.Update(), "");
    f1 = AddBendingFlange(part, {.edge = {50, 0, 0}, .ends = f1Ends});
    EXPECT_EQ(part.Update(), "");
    f2 = AddBendingFlange(part, {.edge = {100, 30, 0}, .ends = f2Ends});
  }
};

TEST(BendingFlangeCorner, WithoutExtremitiesBuildsAsTwoPlainFlangesWithTheCornerOpen) {
  Corner corner({}, {});
  corner.part.Update();
  ExpectSoundSheet(corner.part);
  EXPECT_NEAR(OpenFolded(2, 160), 24113.274, 1e-3);
  EXPECT_NEAR(OpenFlat(2, 160), 24013.261, 1e-3);
  EXPECT_VOLUME(corner.part.Folded(), OpenFolded(2, 160));
  EXPECT_VOLUME(corner.part.Flat(), OpenFlat(2, 160));
}

}  // namespace

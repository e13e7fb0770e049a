// Two bending flanges turned up by a quarter turn on the edges y = 0 and x = 100 of a plate 100 x 60,
// closed against each other at their corner, legs 30. At a thickness of 5 and a radius of 8.65 the cut's
// shape holds an edge a hair longer than the resolution up the first flange's leg, where the mitre meets
// the top of its outer bend: its two ends both fall on the end of the border between the bend and the
// leg, so it cuts nothing and the trim passes it by. Made so, or reached by an edit of the thickness or
// the radius, the corner builds with the volumes of its walls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BendingFlange.h"
#include "QRVSheetPart.h"

namespace {

using Kind = QRVISmBendExtremity::Type;
constexpr double Pi = 3.14159265358979323846;
constexpr double K = 0.4, Leg = 30;

struct EditCase {
  const char* name;
  double t, r;        // when the flanges are made
  double newT, newR;  // after the edit, or zero for none
};

// The plate with its two walls along 160 of its border, and what the closed corner adds to each: of the
// bend's prolongation by R, what lies inside the mitre, and its leg R t 30.
double Folded(double t, double r) {
  const double section = ((r + t) * (r + t) - r * r) / 2;
  return 100 * 60 * t + Pi / 2 * section * 160 + Leg * t * 160 + 2 * (r * section + r * t * Leg);
}
double Flat(double t, double r) {
  const double rho = r + K * t;
  return 100 * 60 * t + 160 * (rho * Pi / 2 + Leg) * t + 2 * (t * r * rho + r * t * Leg);
}

class ClosedCornerEdit : public testing::TestWithParam<EditCase> {};

TEST_P(ClosedCornerEdit, CutsTheCornerOnTheMitre) {
  const EditCase& c = GetParam();
  SheetPart part = Plate({100, 60, c.t});
  part.WithRadius(c.r).WithOwnKFactor(K);
  ASSERT_EQ(part.Update(), "");
  const QRVMathPoint corner = {100, 0, 0};
  ASSERT_TRUE(AddBendingFlange(part, {.edge = {50, 0, 0}, .leg = Leg, .ends = {{corner, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddBendingFlange(part, {.edge = {100, 30, 0}, .leg = Leg, .ends = {{corner, Kind::Closed}}}));
  ASSERT_EQ(part.Update(), "");
  double t = c.t, r = c.r;
  if (c.newT > 0) part.WithThickness(t = c.newT);
  if (c.newR > 0) part.WithRadius(r = c.newR);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), Folded(t, r));
  EXPECT_VOLUME(part.Flat(), Flat(t, r));
}

INSTANTIATE_TEST_SUITE_P(Corners, ClosedCornerEdit,
                         testing::Values(EditCase{"ThinSheet", 2.5, 8.65, 0, 0},
                                         EditCase{"MadeThick", 5, 8.65, 0, 0},
                                         EditCase{"ThickenedByAnEdit", 2.5, 8.65, 5, 0},
                                         EditCase{"ThinnedByAnEdit", 5, 8.65, 2.5, 0},
                                         EditCase{"RadiusEdited", 5, 4, 0, 8.65},
                                         EditCase{"BothEdited", 2, 4, 5.00426, 8.64846}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

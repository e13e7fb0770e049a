// Two bending flanges turned up by a quarter turn on the edges y = 0 and x = 100 of a plate 100 x 60,
// closed against each other at their corner, legs 30. At a thickness of 5 and a radius of 8.65 the cut's
// shape holds an edge a hair longer than the resolution up the first flange's leg, where the mitre meets
// the top of its outer bend: its two ends both fall on the end of the border between the bend and the
// leg, so it cuts nothing and the trim passes it by. Made so, or reached by an edit of the thickness or
// the radius, the corner builds with the volumes of its walls.
#include <gtest/gtest.h>

#include <string>

#include "BendingFlange.h"
#include "CornerWalls.h"
#include "QRVSheetPart.h"

namespace {

constexpr double K = 0.4, Leg = 30;
constexpr ClosedCornerWalls Walls = {100, 60, Leg, Leg, K};

class ClosedCornerEdit : public testing::TestWithParam<CornerEdit> {};

TEST_P(ClosedCornerEdit, CutsTheCornerOnTheMitre) {
  const CornerEdit& c = GetParam();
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
  EXPECT_VOLUME(part.Folded(), Walls.Folded(t, r));
  EXPECT_VOLUME(part.Flat(), Walls.Flat(t, r));
}

INSTANTIATE_TEST_SUITE_P(Corners, ClosedCornerEdit,
                         testing::Values(CornerEdit{"ThinSheet", 2.5, 8.65, 0, 0},
                                         CornerEdit{"MadeThick", 5, 8.65, 0, 0},
                                         CornerEdit{"ThickenedByAnEdit", 2.5, 8.65, 5, 0},
                                         CornerEdit{"ThinnedByAnEdit", 5, 8.65, 2.5, 0},
                                         CornerEdit{"RadiusEdited", 5, 4, 0, 8.65},
                                         CornerEdit{"BothEdited", 2, 4, 5.00426, 8.64846}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

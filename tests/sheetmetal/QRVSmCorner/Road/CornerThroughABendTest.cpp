// Rounded corners on the free end of the bracket's leg: the corner is computed in its definition view
// and carried through the bend into the other one, where the flat pattern cut from the blank has the
// same corners as the folded part.
#include <gtest/gtest.h>

#include "CornerFixture.h"
#include "QRVBody.h"

namespace {

// The leg's free thickness edges: at the top of the leg folded, at the end of the blank flat.
constexpr QRVMathPoint FoldedLegCorners[] = {{105, 0, 36}, {105, 50, 36}};
constexpr double FlatLength = 137.541440;

struct BendCase {
  const char* name;
  const char* view;
};

class LegCorners : public testing::TestWithParam<BendCase> {
 protected:
  QRVISmCorner_var RoundLeg(SheetPart& part) {
    const bool flat = std::string(GetParam().view) == QRVFlatView;
    const double x = flat ? FlatLength : 0;
    if (flat) return AddCorner(part, {{x, 0, 1}, {x, 50, 1}}, 10, QRVFlatView);
    return AddCorner(part, {FoldedLegCorners[0], FoldedLegCorners[1]}, 10, QRVFoldedView);
  }
};

// The bracket is 13785.398 folded and 13754.144 flat; each corner takes 100 (1 - pi / 4) t from both.
TEST_P(LegCorners, AreRoundedInBothViews) {
  SheetPart part = Bracket();
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(RoundLeg(part));
  ASSERT_EQ(part.Update(), "");

  ExpectSoundSheet(part);
  EXPECT_EQ(LumpCount(part.Folded()), 1);
  EXPECT_EQ(LumpCount(part.Flat()), 1);
  EXPECT_VOLUME(part.Folded(), 13699.557);
  EXPECT_VOLUME(part.Flat(), 13668.303);
}

// At t = 3 the K factor is 0.356492 and the blank 137.963115 long: the corners follow the thicker sheet.
TEST_P(LegCorners, FollowTheThickness) {
  SheetPart part = Bracket();
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(RoundLeg(part));
  ASSERT_EQ(part.Update(), "");

  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 20667.146);
  EXPECT_VOLUME(part.Flat(), 20565.706);
}

INSTANTIATE_TEST_SUITE_P(Views, LegCorners,
                         testing::Values(BendCase{"Folded", QRVFoldedView}, BendCase{"Flat", QRVFlatView}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

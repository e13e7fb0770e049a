// A rounded corner's result is a sheet that later features build on in both views: a second corner
// defined in the other view, and a flange on an edge of the rounded plate.
#include <gtest/gtest.h>

#include "CornerFixture.h"
#include "QRVBody.h"

namespace {

constexpr double FlatLength = 137.541440;

// One leg corner rounded in the folded view, the other in the flat pattern after it.
TEST(CornersInBothViews, RoundTheLegOneAfterTheOther) {
  SheetPart part = Bracket();
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddCorner(part, {{105, 0, 36}}, 10));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddCorner(part, {{FlatLength, 50, 1}}, 10, QRVFlatView));
  ASSERT_EQ(part.Update(), "");

  ExpectSoundSheet(part);
  EXPECT_EQ(LumpCount(part.Folded()), 1);
  EXPECT_EQ(LumpCount(part.Flat()), 1);
  EXPECT_VOLUME(part.Folded(), 13699.557);
  EXPECT_VOLUME(part.Flat(), 13668.303);
}

// The plate 100 x 50 rounded at (0, 0), then bent up on its edge x = 100 as the bracket is.
TEST(FlangeAfterACorner, BendsTheRoundedPlate) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddCorner(part, {{0, 0, 1}}, 10));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30}));
  ASSERT_EQ(part.Update(), "");

  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 13785.398 - CornerArea(10) * 2);
  EXPECT_VOLUME(part.Flat(), 13754.144 - CornerArea(10) * 2);
}

}  // namespace

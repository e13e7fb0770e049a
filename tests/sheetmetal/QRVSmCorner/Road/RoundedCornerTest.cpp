// The rounded corner through the part's update: a convex corner of radius R loses R^2 (1 - pi / 4) t, a
// concave one gains as much, in the view where it is defined and in the other one alike.
#include <gtest/gtest.h>

#include <vector>

#include "CornerFixture.h"
#include "QRVBody.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double T = 2;

void ExpectOneSoundLump(const SheetPart& part) {
  ExpectSoundSheet(part);
  EXPECT_EQ(LumpCount(part.Folded()), 1);
  EXPECT_EQ(LumpCount(part.Flat()), 1);
}

struct PlateCase {
  const char* name;
  const char* view;
  std::vector<QRVMathPoint> corners;
  int faces;
};

class RoundedPlate : public testing::TestWithParam<PlateCase> {};

// The plate 100 x 60 rounded at the default radius, 10, is the same in both views.
TEST_P(RoundedPlate, LosesItsCornersInBothViews) {
  const PlateCase& c = GetParam();
  SheetPart part = Plate({100, 60, T});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddCorner(part, c.corners, 0, c.view));
  ASSERT_EQ(part.Update(), "");

  ExpectOneSoundLump(part);
  const double volume = 12000 - c.corners.size() * CornerArea(10) * T;
  EXPECT_VOLUME(part.Folded(), volume);
  EXPECT_VOLUME(part.Flat(), volume);
  EXPECT_EQ(FaceCount(part.Folded()), c.faces);
  EXPECT_EQ(FaceCount(part.Flat()), c.faces);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, RoundedPlate,
    testing::Values(
        PlateCase{"OneFolded", QRVFoldedView, {{100, 0, 1}}, 7},
        PlateCase{"FourFolded", QRVFoldedView, {{0, 0, 1}, {100, 0, 1}, {100, 60, 1}, {0, 60, 1}}, 10},
        PlateCase{"OneFlat", QRVFlatView, {{100, 0, 1}}, 7},
        PlateCase{"FourFlat", QRVFlatView, {{0, 0, 1}, {100, 0, 1}, {100, 60, 1}, {0, 60, 1}}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundedCorner, FillsTheInnerCornerOfTheLPlate) {
  SheetPart part = LPlate();
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddCorner(part, {{50, 50, 1}}, 10));
  ASSERT_EQ(part.Update(), "");

  ExpectOneSoundLump(part);
  EXPECT_VOLUME(part.Folded(), 15000 + CornerArea(10) * T);
  EXPECT_VOLUME(part.Flat(), 15000 + CornerArea(10) * T);
}

TEST(RoundedCorner, FollowsANewRadiusAtTheNextUpdate) {
  SheetPart part = Plate({100, 60, T});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISmCorner_var corner = AddCorner(part, {{100, 0, 1}}, 10);
  ASSERT_TRUE(corner);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 12000 - CornerArea(10) * T);

  ASSERT_EQ(corner->SetRadius(15), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectOneSoundLump(part);
  EXPECT_VOLUME(part.Folded(), 12000 - CornerArea(15) * T);
  EXPECT_VOLUME(part.Flat(), 12000 - CornerArea(15) * T);
}

}  // namespace

// The sound-sheet check on a plate bent by a flat bend, once the skins of the wall before the bend are
// spoilt in one view. A wall whose skins lost their type and link still has untyped side faces that reach
// both skins of the bend, and a wall whose skins were typed the wrong way round is still linked across the
// sheet one thickness apart: what tells them is how the wall's skins run into the bend's.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVTestPart.h"

namespace {

constexpr double L = 100, W = 50, T = 1, At = 60;

class SoundSheetCheck : public testing::TestWithParam<const char*> {
 protected:
  SheetPart part = Plate({L, W, T});

  void SetUp() override {
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.FlatBend({.at = At, .length = W}));
    ASSERT_EQ(part.Update(), "");
    ExpectSoundSheet(part);
  }

  // The fixed point is near the origin: the wall before the bend stays where it was drawn in both views.
  QRVFace* Wall(double z) const { return part.FaceAt(GetParam(), {At / 3, W / 2, z}); }

  // The failures of the check that hold the words.
  int Caught(const std::string& words) const {
    testing::TestPartResultArray failures;
    {
      const testing::ScopedFakeTestPartResultReporter reporter(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      ExpectSoundSheet(part);
    }
    int caught = 0;
    for (int i = 0; i < failures.size(); ++i)
      caught += std::string(failures.GetTestPartResult(i).message()).find(words) != std::string::npos;
    return caught;
  }
};

TEST_P(SoundSheetCheck, CatchesAWallWhoseSkinsLostTheirType) {
  if (HasFailure()) return;
  // As a feature that failed to pair the skins leaves them.
  for (QRVFace* skin : {Wall(0), Wall(T)}) {
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(QRVSmExtractTools::UnLinkedFace(skin), S_OK);
    EXPECT_EQ(QRVSmExtractTools::SetFaceType(skin, QRVSmNoFaceType), S_OK);
  }
  // Each of the two skins runs into the bend's skin of its side, and each lies across the sheet from the
  // other.
  EXPECT_EQ(Caught("goes on without a crease from the skin face"), 2);
  EXPECT_EQ(Caught("lies one thickness across the material"), 2);
}

TEST_P(SoundSheetCheck, CatchesAWallWhoseSkinsWereTypedTheWrongWayRound) {
  if (HasFailure()) return;
  QRVFace* bottom = Wall(0);
  QRVFace* top = Wall(T);
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(QRVSmExtractTools::SetFaceType(bottom, QRVSmTopFace), S_OK);
  EXPECT_EQ(QRVSmExtractTools::SetFaceType(top, QRVSmBottomFace), S_OK);
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(bottom, linked);
  EXPECT_EQ(linked, top) << "the swapped skins are still linked to each other";
  // Each wall skin meets the bend's skin of its side, a meeting that both faces report.
  EXPECT_EQ(Caught("into the skin face of the other type"), 4);
}

INSTANTIATE_TEST_SUITE_P(Views, SoundSheetCheck, testing::Values(QRVFoldedView, QRVFlatView),
                         [](const auto& info) {
                           return std::string(info.param) == QRVFoldedView ? "Folded" : "Flat";
                         });

}  // namespace

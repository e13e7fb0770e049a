// The sound-sheet check on a plate bent by a flat bend, once the skins of the wall before the bend are
// spoilt in one view. A wall whose skins lost their type and link still has untyped side faces that reach
// both skins of the bend, and a wall whose skins were typed the wrong way round is still linked across the
// sheet one thickness apart: what tells them is how the wall's skins run into the bend's.
//
// The check also tells the outer face of a sharp bend, a cylinder of radius t about the corner where the
// inner skins meet, from the inner face of a bend whose radius is the thickness, which may have an edge of
// the body on its axis's line too: the foot of the leg of a flange on the next edge of the wall, past the
// corner.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"

namespace {

constexpr double L = 100, W = 50, T = 1, At = 60;

// The failures of the check on the part that hold the words.
int FailuresHolding(const SheetPart& part, const std::string& words) {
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

  int Caught(const std::string& words) const { return FailuresHolding(part, words); }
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

// Flanges turned up by a quarter turn on the edges y = 0 and x = L, each along the whole edge: the foot of
// each leg, t + R above the wall and R to 2 R past its neighbour's edge, lies on the line of the neighbour's
// bend axis. With R = t the inner face of each bend is a cylinder of radius t about that line.
SheetPart CornerOfTwoFlanges(double r) {
  SheetPart part = Plate({L, W, T});
  part.WithRadius(r);
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {L / 2, 0, 0}}));
  EXPECT_TRUE(part.Flange({.edge = {L, W / 2, 0}}));
  EXPECT_EQ(part.Update(), "");
  return part;
}

// A bend whose inner radius is the thickness is no sharp bend: its inner face keeps its linked face.
TEST(SharpBendCheck, TakesNoBendOfRadiusTForASharpOne) {
  for (const double r : {T, T + 0.0004}) {
    SCOPED_TRACE(r);
    const SheetPart part = CornerOfTwoFlanges(r);
    if (testing::Test::HasFailure()) return;
    ExpectSoundSheet(part);
  }
}

// The outer face of a sharp bend, a cylinder of radius t about the corner, has no face across the sheet:
// two such faces linked to each other are both caught.
TEST(SharpBendCheck, CatchesTheOuterFacesOfSharpBendsLinkedToAFace) {
  const SheetPart part = CornerOfTwoFlanges(0);
  if (testing::Test::HasFailure()) return;
  ExpectSoundSheet(part);
  const double off = T / std::sqrt(2);
  QRVFace* first = part.FaceAt(QRVFoldedView, {L / 2, -off, T - off});
  QRVFace* second = part.FaceAt(QRVFoldedView, {L + off, W / 2, T - off});
  for (QRVFace* outer : {first, second}) {
    ASSERT_NE(outer, nullptr);
    const auto* cylinder = dynamic_cast<const QRVCylinder*>(outer->GetSurface());
    ASSERT_NE(cylinder, nullptr);
    ASSERT_NEAR(cylinder->GetRadius(), T, 1e-9);
  }
  EXPECT_EQ(QRVSmExtractTools::SetLinkedFaces(first, second), S_OK);
  EXPECT_EQ(FailuresHolding(part, "the outer face of a sharp bend linked to a face"), 2);
}

INSTANTIATE_TEST_SUITE_P(Views, SoundSheetCheck, testing::Values(QRVFoldedView, QRVFlatView),
                         [](const auto& info) {
                           return std::string(info.param) == QRVFoldedView ? "Folded" : "Flat";
                         });

}  // namespace

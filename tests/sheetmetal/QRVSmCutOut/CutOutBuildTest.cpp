// Cut-outs cut through a plate 100 x 60 x 2, in both views, by the update engine.
#include "CutOutFixture.h"
#include "QRVMfErrUpdate.h"

namespace {

struct ProfileCase {
  const char* name;
  double height;     // of the sketch: the bottom or the top skin
  bool clockwise;    // the sense in which the rectangle is drawn
  bool flipped;      // the sketch's normal
  const char* view;  // current at the creation
  int skin = 1;      // the skin the cut-out works on: 0 top, 1 bottom
};

void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

class Rectangles : public CutOut, public testing::WithParamInterface<ProfileCase> {};

// However the rectangle is drawn and wherever it lies, the cut removes 20 x 10 through the sheet in
// both views.
TEST_P(Rectangles, CutThroughTheSheetInBothViews) {
  const ProfileCase& c = GetParam();
  part.Host().Views()->SetCurrentView(c.view);
  // A flipped sketch's second axis runs along -y.
  const QRVICutOut_var cutOut =
      AddCutOut(Sketch(Rectangle(30, c.flipped ? -30 : 20, 20, 10, c.clockwise), c.height, c.flipped));
  ASSERT_EQ(cutOut->SetSkinType(c.skin), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - 20 * 10 * 2);
}

INSTANTIATE_TEST_SUITE_P(
    CutOuts, Rectangles,
    testing::Values(ProfileCase{"OnTheBottom", 0, false, false, QRVFoldedView},
                    ProfileCase{"DrawnClockwise", 0, true, false, QRVFoldedView},
                    ProfileCase{"OnTheTop", 2, false, false, QRVFoldedView},
                    ProfileCase{"OnAFlippedSketch", 0, false, true, QRVFoldedView},
                    ProfileCase{"OnTheTopSkin", 2, false, false, QRVFoldedView, 0},
                    ProfileCase{"OnTheTopSkinFromBelow", 0, true, false, QRVFoldedView, 0},
                    ProfileCase{"CreatedInTheFlatView", 0, false, false, QRVFlatView},
                    ProfileCase{"OnTheTopSkinInTheFlatView", 2, false, false, QRVFlatView, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The cut keeps the other side of the profile: only the rectangle stays.
TEST_F(CutOut, AnInvertedSideKeepsTheInside) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  ASSERT_EQ(cutOut->InvertSide(), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(20 * 10 * 2);
}

TEST_F(CutOut, ACircleCutsItsDisc) {
  AddCutOut(Sketch([](QRVI2DWFFactory& draw) { draw.CreateCircle({50, 30}, 5); }));
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - pi * 25 * 2);
}

// Only the half of the rectangle over the sheet is cut.
TEST_F(CutOut, ARectangleHalfOverTheEdgeCutsItsInnerHalf) {
  AddCutOut(Sketch(Rectangle(90, 20, 20, 10)));
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - 10 * 10 * 2);
}

// A profile beside the sheet leaves it unusable: the update fails on the cut-out, and the sheet before
// it is untouched.
TEST_F(CutOut, AProfileThatMissesTheSheetFailsTheUpdate) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(200, 20, 20, 10)));
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVSmCutOutError_ERR_0100"), std::string::npos) << error;
  const QRVMfErrUpdate_var stored = QRVIUpdateError_var(cutOut.Get())->GetUpdateError();
  ASSERT_TRUE(stored);
  EXPECT_NE(std::string(stored->GetNLSMessage().ConvertToChar()).find("QRVSmCutOutError_ERR_0100"),
            std::string::npos);
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFoldedView, "result")), PlateVolume);
}

}  // namespace

// Cut-outs cut through a plate 100 x 60 x 2, in both views, by the update engine.
#include "CutOutFixture.h"
#include "QRVFace.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVMfErrUpdate.h"
#include "QRVMsgCatalog.h"
#include "QRVSelections.h"

namespace {

struct ProfileCase {
  const char* name;
  double height;     // of the sketch: the bottom or the top skin
  bool clockwise;    // the sense in which the rectangle is drawn
  bool flipped;      // the sketch's normal
  const char* view;  // current at the creation
  int skin = 1;      // the skin the cut-out works on: 0 top, 1 bottom, 2 both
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
                    ProfileCase{"WithTwoSkins", 0, false, false, QRVFoldedView, 2},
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

// A bow tie has no inside to cut.
TEST_F(CutOut, AProfileThatCrossesItselfFailsTheUpdate) {
  AddCutOut(
      Sketch([](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{30, 20}, {50, 30}, {50, 20}, {30, 30}}); }));
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVSmCutOutError_ERR_0230"), std::string::npos) << error;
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

namespace {

// The plate bent up at x = 40 with the radius 4, K factor 0.4 and 90 degrees: the bottom skin is the outer
// one, and the moved leg stands at x = 40 + r + t from the height r + t. A rectangle on the moved leg is
// carried across the bend into the other view.
class BentCutOut : public CutOut, public testing::WithParamInterface<const char*> {
 protected:
  static constexpr double r = 4, t = 2, k = 0.4;
  static constexpr double flatBend = (r + k * t) * pi / 2;
  static constexpr double foldedBend = (r + t / 2) * pi / 2;
  void SetUp() override {
    part.WithRadius(r).WithKFactor(k).Bend({.at = 40});
    ASSERT_EQ(part.Update(), "");
  }
};

TEST_P(BentCutOut, ARectangleOnTheMovedLegIsCutInBothViews) {
  const bool flat = std::string(GetParam()) == QRVFlatView;
  part.Host().Views()->SetCurrentView(GetParam());
  QRVISpecObject_var profile;
  if (flat) {
    profile = Sketch(Rectangle(70, 20, 20, 10));
  } else {
    // The moved leg's outer face, with the flat x of 70 at the height r + t + 70 - 40 - flatBend.
    const QRVISketch_var sketch = QRVISketchFactory_var(part.Host().Container())
                                      ->CreateSketch({40 + r + t, 0, 0}, {0, 1, 0}, {0, 0, 1});
    sketch->OpenEdition();
    const double z = r + t + 70 - 40 - flatBend;
    DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{20, z}, {30, z}, {30, z + 20}, {20, z + 20}});
    sketch->CloseEdition();
    profile = QRVISpecObject_var(sketch.Get());
  }
  AddCutOut(profile);
  // The view shown at the update is not the one the profile was drawn in: the cut-out is still designed
  // in the view of its creation.
  part.Host().Views()->SetCurrentView(flat ? QRVFoldedView : QRVFlatView);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  constexpr double cut = 20 * 10 * t;
  EXPECT_VOLUME(part.Flat(), PlateVolume - cut);
  EXPECT_VOLUME(part.Folded(), PlateVolume - 60 * t * (flatBend - foldedBend) - cut);
}

// Drawn on the flat pattern, the line's ends are carried onto the border of the folded leg.
TEST_F(BentCutOut, AnOpenLineOnTheMovedLegCutsItsEndOffInBothViews) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  AddCutOut(Sketch([](QRVI2DWFFactory& draw) { draw.CreateLine({80, -10}, {80, 70}); }));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  constexpr double cut = 20 * 60 * t;
  EXPECT_VOLUME(part.Flat(), PlateVolume - cut);
  EXPECT_VOLUME(part.Folded(), PlateVolume - 60 * t * (flatBend - foldedBend) - cut);
}

// Along the line where the flat wall meets the bend, which side the cut keeps cannot be told.
TEST_F(BentCutOut, ARectangleAlongTheBendLineFailsTheUpdate) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  AddCutOut(Sketch(Rectangle(20, 20, 20, 10)));
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVSmCutOutError_ERR_0320"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(CreatedInEitherView, BentCutOut, testing::Values(QRVFlatView, QRVFoldedView),
                         [](const auto& info) {
                           return std::string(info.param) == QRVFlatView ? "Flat" : "Folded";
                         });

// A new thickness and a moved profile rebuild both views.
TEST_F(CutOut, BothViewsFollowANewProfileOrThickness) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var larger = Sketch(Rectangle(30, 20, 30, 20));
  ASSERT_EQ(cutOut->SetProfile(larger), S_OK);
  QRVISpecObject_var(cutOut.Get())->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - 30 * 20 * 2);

  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), (100 * 60 - 30 * 20) * 3);
  EXPECT_VOLUME(part.Flat(), (100 * 60 - 30 * 20) * 3);
}

}  // namespace

namespace {

// The shape each view reports stays in its storage: the other view maps it, and a saved part keeps it.
TEST_F(CutOut, TheReportedShapesStayInTheirStorages) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    const QRVBody* shape = QRVStoredBody(QRVStorage(QRVISpecObject_var(cutOut.Get()), view, "shape"));
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->IsRemoved());
  }
}

}  // namespace

namespace {

// A cut-out cuts the sheet that the one before it left.
TEST_F(CutOut, TwoCutOutsCutOneAfterTheOther) {
  AddCutOut(Sketch(Rectangle(10, 20, 20, 10)));
  ASSERT_EQ(part.Update(), "");
  AddCutOut(Sketch(Rectangle(60, 20, 20, 10)));
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - 2 * 20 * 10 * 2);
}

}  // namespace

namespace {

// A line drawn across the plate cuts away the material on its right, up to the border of the sheet.
TEST_F(CutOut, AnOpenLineAcrossThePlateCutsOffOneSide) {
  AddCutOut(Sketch([](QRVI2DWFFactory& draw) { draw.CreateLine({80, -10}, {80, 70}); }));
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - 20 * 60 * 2);
}

}  // namespace

namespace {

class SupportedCutOut : public CutOut {
 protected:
  // A face of the last sheet feature's result in the view, as a selection.
  QRVISpecObject_var Select(const char* view, const QRVMathPoint& at) const {
    const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
    return QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, at), result).Get())->Featurize();
  }
};

// The skin is restricted to the supports while the shape is computed; the sheet is rebuilt whole.
TEST_F(SupportedCutOut, OnASelectedFaceTheSheetIsCutWhole) {
  const QRVISpecObject_var face = Select(QRVFoldedView, {50, 30, 0});
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  ASSERT_EQ(cutOut->AddSupport(face), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - 20 * 10 * 2);
}

TEST_F(SupportedCutOut, OnTheWallTheSheetIsCutWhole) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  ASSERT_EQ(cutOut->AddSupport(part.Wall()), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - 20 * 10 * 2);
}

TEST_F(SupportedCutOut, ADeactivatedSheetAsSupportFailsTheUpdate) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(30, 20, 20, 10)));
  ASSERT_EQ(cutOut->AddSupport(part.Wall()), S_OK);
  QRVIMechanicalProperties_var(part.Wall().Get())->InActivate();
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVSmCutOutError_ERR_0510"), std::string::npos) << error;
}

}  // namespace

namespace {

// A strip across the plate leaves it in two pieces: valid, with a warning on the cut-out.
TEST_F(CutOut, AStripAcrossThePlateSplitsItWithAWarning) {
  const QRVICutOut_var cutOut = AddCutOut(Sketch(Rectangle(45, -10, 10, 80)));
  ASSERT_EQ(part.Update(), "");
  ExpectBothViews(PlateVolume - 10 * 60 * 2);
  const QRVIMfSynchroFailureReport_var report(part.Host().Container());
  ASSERT_TRUE(report);
  const std::string split =
      QRVMsgCatalog::BuildMessage("QRVSmCutOutError", "CutOut_WarningMessage_02_1", {}, QRVUnicodeString())
          .ConvertToChar();
  int warnings = 0;
  for (int i = 1; i <= report->GetFailureCount(); ++i)
    if (std::string(report->GetFailureText(i).ConvertToChar()) == split) {
      ++warnings;
      EXPECT_TRUE(report->GetFailureFeature(i) == QRVISpecObject_var(cutOut.Get()));
    }
  EXPECT_GE(warnings, 1);
}

}  // namespace

// A slot drawn on an unfolded bracket (wall 100 x 50 x 1, R = 1, K = 0.5, a flange of leg 30 on the
// edge x = 100) from x = 95 to a side just inside the bend zone, then folded back. A side far enough from
// the bend line on every skin folds with the slot; one within the resolution of the line is refused by
// the cut-out, one within it on the inner skin alone by the fold, and no solid of a wrong shape is ever
// made.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVDistanceMin.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVISketch.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

QRVISpecObject_var Select(const QRVISpecObject_var& feature, const QRVMathPoint& point) {
  return FaceFeatureNear(feature, QRVFoldedView, point);
}

struct Slot {
  std::string cutOut, fold;
  double before = 0, after = 0;
};

// The slot 20 <= y <= 30 to the gap beyond the bend line, cut while unfolded and folded back.
Slot CutAndFold(double gap) {
  constexpr double t = 1, R = 1;
  SheetPart part = Plate({100, 50, t});
  part.WithRadius(R).WithOwnKFactor(0.5);
  EXPECT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({.leg = 30});
  EXPECT_EQ(part.Update(), "");
  Slot slot;
  slot.before = QRVBodyVolume(*part.Folded());
  const QRVIZLP_Factory_var factory(part.Host().Container());
  QRVISpecObject_var unfold, angle;
  EXPECT_EQ(factory->CreateUnfold(flange, unfold), S_OK);
  const QRVISmFoldUnfold_var u(unfold.Get());
  EXPECT_EQ(u->SetReference(Select(flange, {50, 25, t})), S_OK);
  const double a = Pi / 4;
  EXPECT_EQ(u->AddFoldUnfoldFace(Select(flange, {100 + R * std::sin(a), 25, R + t - R * std::cos(a)}), angle),
            S_OK);
  EXPECT_EQ(part.Host().Update(), "");
  const QRVISpecObject_var profile = part.Sketch([&](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{95, 20}, {100 + gap, 20}, {100 + gap, 30}, {95, 30}});
  });
  QRVISpecObject_var made;
  EXPECT_EQ(factory->CreateCutOut(part.Last(), made), S_OK);
  const QRVICutOut_var cutOut(made.Get());
  EXPECT_EQ(cutOut->SetProfile(profile), S_OK);
  EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  slot.cutOut = part.Host().Update();
  if (!slot.cutOut.empty()) return slot;
  const QRVISpecObject_var input = part.Last();
  QRVISpecObject_var fold;
  EXPECT_EQ(factory->CreateFold(input, fold), S_OK);
  const QRVISmFoldUnfold_var f(fold.Get());
  EXPECT_EQ(f->SetReference(Select(input, {50, 25, t})), S_OK);
  EXPECT_EQ(f->SelectAllFaces(), S_OK);
  slot.fold = part.Host().Update();
  if (slot.fold.empty()) {
    ExpectSoundSheet(part, fold);
    slot.after = QRVBodyVolume(*QRVStoredBody(QRVStorage(fold.Get(), QRVFoldedView, "result").Get()));
  }
  return slot;
}

// 0.003 beyond the line on the flat pattern is 0.002 on the inner skin: the slot folds. With K = 0.5 the
// neutral layer is the middle one, so the strip's piece of the slot keeps its flat volume.
TEST(CutOutNearTheBendLine, ASideClearOfTheLineOnEverySkinFoldsWithTheSlot) {
  const Slot slot = CutAndFold(0.003);
  ASSERT_EQ(slot.cutOut, "");
  ASSERT_EQ(slot.fold, "");
  EXPECT_NEAR(slot.before - slot.after, (5 + 0.003) * 10 * 1, 1e-6 * slot.before);
}

TEST(CutOutNearTheBendLine, ASideWithinTheResolutionOfTheLineIsRefusedByTheCutOut) {
  const Slot slot = CutAndFold(0.0005);
  EXPECT_NE(slot.cutOut.find("QRVSmCutOutError_ERR_0320"), std::string::npos) << slot.cutOut;
}

// 0.0012 beyond the line on the flat pattern is 0.0016 on the outer skin but 0.0008 on the inner one: the
// slot's edges across that strip would be arcs shorter than the resolution there, and the fold says so.
TEST(CutOutNearTheBendLine, ASideWithinTheResolutionOfTheLineOnTheInnerSkinIsRefusedByTheFold) {
  const Slot slot = CutAndFold(0.0012);
  ASSERT_EQ(slot.cutOut, "");
  EXPECT_NE(slot.fold.find("QRVBendoraInputError_ERR_0726"), std::string::npos) << slot.fold;
}

}  // namespace

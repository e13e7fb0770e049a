// A slot drawn in the folded part across the bend of a bracket laid flat by an unfold (wall 100 x 50,
// R = 2, K = 0.3, a flange of leg 30 on the edge x = 100), from x = 95 to a side near the line where the
// strip's bend zone meets its leg, and folded back. The sheet is then made thinner, from 2 to 1.5: the
// zone, (R + K t) pi / 2 wide, narrows by 0.24 and brings its far line to the slot's side, which stays
// where it was drawn. A side that the edit leaves further from the line than the resolution, on the leg or in
// the zone, is cut again in both views; one that it leaves within the resolution runs along the line,
// where the side to cut cannot be told, and the cut-out refuses it as it refuses a side drawn there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CutOutFixture.h"
#include "QRVBody.h"
#include "QRVISmFoldUnfold.h"
#include "QRVTestParamNames.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double R = 2, K = 0.3, DrawnThickness = 2, EditedThickness = 1.5;
constexpr double SlotStart = 95, SlotLow = 20, SlotWidth = 10;

double Zone(double t) { return (R + K * t) * pi / 2; }

struct SideAfterTheEdit {
  const char* name;
  double gap;  // from the far line of the edited zone to the slot's side, positive on the leg
  bool cut;    // else refused as running along the line
};
std::string QRVParamText(const SideAfterTheEdit& c) { return c.name; }
QRV_PARAM_PRINTER(SideAfterTheEdit)

class SlotAcrossAnUnfoldedBend : public testing::TestWithParam<SideAfterTheEdit> {
 protected:
  SheetPart part = Plate({100, 50, DrawnThickness});
  QRVISpecObject_var flange;

  QRVISpecObject_var Select(const QRVISpecObject_var& feature, const QRVMathPoint& point) const {
    return FaceFeatureNear(feature, QRVFoldedView, point);
  }
  // The bracket, its bend unfolded about the wall's top skin, the slot cut across the strip and the
  // bend folded back.
  void CutAndFold(double side) {
    part.WithRadius(R).WithOwnKFactor(K);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.leg = 30});
    ASSERT_EQ(part.Update(), "");
    const QRVIZLP_Factory_var factory(part.Host().Container());
    QRVISpecObject_var unfold, angle;
    ASSERT_EQ(factory->CreateUnfold(flange, unfold), S_OK);
    const QRVISmFoldUnfold_var unfolding(unfold.Get());
    const double t = DrawnThickness, a = pi / 4;
    ASSERT_EQ(unfolding->SetReference(Select(flange, {50, 25, t})), S_OK);
    ASSERT_EQ(unfolding->AddFoldUnfoldFace(
                  Select(flange, {100 + R * std::sin(a), 25, R + t - R * std::cos(a)}), angle),
              S_OK);
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var profile = part.Sketch([&](QRVI2DWFFactory& draw) {
      DrawPolygon(draw, {{SlotStart, SlotLow},
                         {side, SlotLow},
                         {side, SlotLow + SlotWidth},
                         {SlotStart, SlotLow + SlotWidth}});
    });
    QRVISpecObject_var made;
    ASSERT_EQ(factory->CreateCutOut(part.Last(), made), S_OK);
    const QRVICutOut_var cutOut(made.Get());
    ASSERT_EQ(cutOut->SetProfile(profile), S_OK);
    ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    ASSERT_EQ(part.Update(), "");
    const QRVISpecObject_var input = part.Last();
    QRVISpecObject_var fold;
    ASSERT_EQ(factory->CreateFold(input, fold), S_OK);
    const QRVISmFoldUnfold_var folding(fold.Get());
    ASSERT_EQ(folding->SetReference(Select(input, {50, 25, t})), S_OK);
    ASSERT_EQ(folding->SelectAllFaces(), S_OK);
    ASSERT_EQ(part.Update(), "");
  }
  double FlangeVolume(const char* view) const {
    return QRVBodyVolume(*QRVStoredBody(QRVStorage(flange, view, "result").Get()));
  }
};

// Cut again, the slot takes its flat rectangle from the flat pattern; folded, its piece on the zone
// becomes a piece of the bend whose angle is that piece over R + K t, and the rest stays flat.
TEST_P(SlotAcrossAnUnfoldedBend, IsCutAgainOrRefusedAfterTheSheetIsMadeThinner) {
  const SideAfterTheEdit c = GetParam();
  const double zone = Zone(EditedThickness), reach = zone + c.gap;
  ASSERT_GT(Zone(DrawnThickness) - reach, 0.1) << "the side must lie clear in the zone before the edit";
  ASSERT_NO_FATAL_FAILURE(CutAndFold(100 + reach));

  part.WithThickness(EditedThickness);
  const std::string error = part.Host().Update();
  if (!c.cut) {
    EXPECT_NE(error.find("QRVSmCutOutError_ERR_0320"), std::string::npos) << error;
    return;
  }
  ASSERT_EQ(error, "");
  ExpectSoundSheet(part);
  const double t = EditedThickness, onZone = std::min(reach, zone), onLeg = std::max(0.0, reach - zone);
  const double folded =
      (100 - SlotStart + onLeg) * SlotWidth * t + onZone / (R + K * t) * (R + t / 2) * t * SlotWidth;
  EXPECT_VOLUME(part.Flat(), FlangeVolume(QRVFlatView) - (100 - SlotStart + reach) * SlotWidth * t);
  EXPECT_VOLUME(part.Folded(), FlangeVolume(QRVFoldedView) - folded);
}

INSTANTIATE_TEST_SUITE_P(CutOuts, SlotAcrossAnUnfoldedBend,
                         testing::Values(SideAfterTheEdit{"OnTheLegClearOfTheLine", 0.005, true},
                                         SideAfterTheEdit{"InTheZoneClearOfTheLine", -0.005, true},
                                         SideAfterTheEdit{"OnTheLegWithinTheResolution", 0.0005, false},
                                         SideAfterTheEdit{"InTheZoneWithinTheResolution", -0.0005, false},
                                         SideAfterTheEdit{"OnTheLine", 0, false}),
                         QRVParamName());

}  // namespace

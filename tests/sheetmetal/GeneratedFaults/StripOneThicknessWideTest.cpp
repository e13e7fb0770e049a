// A cut-out drawn across the unfolded bend of a flange (wall 100 x 50, a flange on the edge x = 100) that
// leaves a strip of the sheet one thickness wide beside it: at the leg's end or along the flange's side.
// The strip's two side faces stand one thickness apart and face each other, as a skin and its linked face
// do; they are side faces all the same, and the part is a sound sheet unfolded and folded back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVICutOut.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double L = 100, W = 50, Wall = 5;

enum class Strip { AtTheLegsEnd, AlongTheFlangesSide };

struct Case {
  const char* name;
  double t, r, k, turn, leg;  // the flange's turn in degrees
  Strip strip;
  double width;  // of the strip left beside the cut-out
};

class StripOneThicknessWide : public testing::TestWithParam<Case> {};

TEST_P(StripOneThicknessWide, BesideACutOutAcrossTheUnfoldedBendIsASoundSheet) {
  const Case c = GetParam();
  SheetPart part = Plate({L, W, c.t});
  part.WithRadius(c.r).WithOwnKFactor(c.k);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({.edge = {L, W / 2, 0}, .leg = c.leg, .angle = 180 - c.turn});
  ASSERT_TRUE(flange);
  ASSERT_EQ(part.Update(), "");
  const double folded = QRVBodyVolume(*part.Folded());

  // The bend about the axis x = L, z = t + r: its inner skin halfway round.
  const double turn = c.turn * Pi / 180, half = turn / 2;
  const QRVIZLP_Factory_var factory(part.Host().Container());
  QRVISpecObject_var unfold, angle;
  ASSERT_EQ(factory->CreateUnfold(flange, unfold), S_OK);
  const QRVISmFoldUnfold_var u(unfold.Get());
  ASSERT_EQ(u->SetReference(FaceFeatureNear(flange, QRVFoldedView, {L / 2, W / 2, c.t})), S_OK);
  ASSERT_EQ(u->AddFoldUnfoldFace(
                FaceFeatureNear(flange, QRVFoldedView,
                                {L + c.r * std::sin(half), W / 2, c.t + c.r - c.r * std::cos(half)}),
                angle),
            S_OK);
  ASSERT_EQ(part.Host().Update(), "");
  const double flat = QRVBodyVolume(*QRVStoredBody(QRVStorage(unfold.Get(), QRVFoldedView, "result").Get()));

  // Unfolded, the zone runs over L <= x <= L + zone and the leg beyond it to the leg's end.
  const double zone = (c.r + c.k * c.t) * turn, end = L + zone + c.leg;
  const bool atTheEnd = c.strip == Strip::AtTheLegsEnd;
  const double x0 = L - Wall, x1 = atTheEnd ? end - c.width : L + zone + c.leg / 2;
  const double y0 = atTheEnd ? 20 : c.width, y1 = atTheEnd ? 30 : 10;
  const QRVISpecObject_var profile = part.Sketch(
      [&](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); });
  QRVISpecObject_var made;
  ASSERT_EQ(factory->CreateCutOut(part.Last(), made), S_OK);
  const QRVICutOut_var cutOut(made.Get());
  ASSERT_EQ(cutOut->SetProfile(profile), S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Host().Update(), "");
  ExpectSoundSheet(part, made);
  const double h = y1 - y0;
  EXPECT_NEAR(QRVBodyVolume(*QRVStoredBody(QRVStorage(made.Get(), QRVFoldedView, "result").Get())),
              flat - (x1 - x0) * h * c.t, 1e-6 * flat);

  const QRVISpecObject_var input = part.Last();
  QRVISpecObject_var fold;
  ASSERT_EQ(factory->CreateFold(input, fold), S_OK);
  const QRVISmFoldUnfold_var f(fold.Get());
  ASSERT_EQ(f->SetReference(FaceFeatureNear(input, QRVFoldedView, {L / 2, W / 2, c.t})), S_OK);
  ASSERT_EQ(f->SelectAllFaces(), S_OK);
  ASSERT_EQ(part.Host().Update(), "");
  ExpectSoundSheet(part, fold);
  // Folded, the cut-out's piece of the zone is its flat piece thickened from the neutral layer's radius to
  // the middle one's.
  const double inZone = std::fmin(x1, L + zone) - L, elsewhere = (x1 - x0) - inZone;
  const double removed = h * c.t * (elsewhere + inZone * (c.r + c.t / 2) / (c.r + c.k * c.t));
  EXPECT_NEAR(QRVBodyVolume(*QRVStoredBody(QRVStorage(fold.Get(), QRVFoldedView, "result").Get())),
              folded - removed, 1e-6 * folded);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, StripOneThicknessWide,
    testing::Values(Case{"AtTheLegsEnd", 1, 1, 0.5, 90, 10, Strip::AtTheLegsEnd, 1},
                    Case{"AlongTheFlangesSide", 1, 1, 0.5, 90, 10, Strip::AlongTheFlangesSide, 1},
                    // The generator's sheet and flange, the strip 0.0004 short of the thickness.
                    Case{"AtTheEndOfAnOpenFlange", 4.59022, 1.29301, 0.299571, 49.157, 9.58836,
                         Strip::AtTheLegsEnd, 4.5898},
                    Case{"AlongTheSideOfAnOpenFlange", 4.59022, 1.29301, 0.299571, 49.157, 9.58836,
                         Strip::AlongTheFlangesSide, 4.59022}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

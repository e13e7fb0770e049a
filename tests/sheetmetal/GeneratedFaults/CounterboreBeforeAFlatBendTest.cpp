// A counterbored hole drilled from the top skin, then a flat bend drawn in the flat pattern: the bend's
// trim pairs each piece of the bottom skin with the piece of the top skin across the thickness, seen
// from a point of the bottom piece. Where that point lies under the counterbore but outside the bore,
// the top skin is open right above it. The wall's skins must still be paired and typed, so that a cut-out
// made on the wall afterwards finds its sheet, and both views lose what the hole and the cut-out take.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVICutOut.h"
#include "QRVIPrtHole.h"
#include "QRVISketch.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVTestHole3D.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double L = 100, W = 50, K = 0.4, At = 60;
constexpr double Bore = 2, Counter = 4, Depth = 0.3;
// The cut-out on the wall, clear of the hole.
constexpr double CutX = 10, CutY = 10, CutSide = 8;

// A 3D hole drilled from the top skin of the flat pattern at (x, y) up to the last face, counterbored.
void DrillCounterbored(SheetPart& part, double x, double y) {
  const QRVMathPoint at(x, y, part.Thickness());
  const QRVISpecObject_var face = SelectedFace(part, QRVFlatView, at);
  ASSERT_TRUE(face);
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISpecObject_var hole =
      QRVIZLP_Factory_var(part.Host().Container())->CreateHole3D(at, face, nullptr, 1);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  const QRVINewHole_var made(hole.Get());
  ASSERT_TRUE(made);
  made->GetDiameterParm()->Valuate(Bore / 1000);
  QRVIPrismLimit_var(made->GetBottomLimit().Get())->SetLimit(QRVLimitUpToLast, 1, nullptr);
  made->SetHoleType(QRVPrtHoleCounterbored);
  const QRVICounterBoredHole_var counterbore(hole.Get());
  counterbore->GetCounterDiameterParm()->Valuate(Counter / 1000);
  counterbore->GetCounterDepthParm()->Valuate(Depth / 1000);
  ASSERT_EQ(part.Update(), "");
}

void CutOutOnTheWall(SheetPart& part) {
  const QRVISpecObject_var profile = part.Sketch([](QRVI2DWFFactory& draw) {
    DrawPolygon(
        draw,
        {{CutX, CutY}, {CutX + CutSide, CutY}, {CutX + CutSide, CutY + CutSide}, {CutX, CutY + CutSide}});
  });
  part.Host().Views()->SetCurrentView(QRVFlatView);
  QRVISpecObject_var made;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), made), S_OK);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  const QRVICutOut_var cutOut(made.Get());
  ASSERT_TRUE(cutOut);
  ASSERT_EQ(cutOut->SetProfile(profile), S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
}

struct Case {
  const char* name;
  double t, r;
  int side;
  double editedR;  // the radius the part is given once built, none when zero
};

class CounterboreBeforeAFlatBend : public testing::TestWithParam<Case> {};

TEST_P(CounterboreBeforeAFlatBend, KeepsTheWallsSkinsForTheNextFeature) {
  const Case c = GetParam();
  const double r = c.editedR > 0 ? c.editedR : c.r;
  // The wall's piece of the flat pattern ends where the zone begins. The point paired from is the middle
  // of that piece, unless the diagonal of its box crosses the bore; the hole's centre lies 1.2 off the
  // middle, square to the diagonal: the bore clears the diagonal, the counterbore covers the middle.
  const double wallEnd = At - (r + K * c.t) * Pi / 4, diagonal = std::hypot(wallEnd, W);
  const double x = wallEnd / 2 - 1.2 * W / diagonal, y = W / 2 + 1.2 * wallEnd / diagonal;
  SheetPart part = Plate({L, W, c.t});
  part.WithRadius(c.r).WithOwnKFactor(K);
  ASSERT_EQ(part.Update(), "");
  DrillCounterbored(part, x, y);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(part.FlatBend({.at = At, .length = W, .side = c.side, .drawnFlat = true}));
  ASSERT_EQ(part.Update(), "");
  // The bend's own result must already be a sound sheet, not only the cut-out's that finds its skins.
  ExpectSoundSheet(part);
  if (c.editedR > 0) {
    part.WithRadius(c.editedR);
    ASSERT_EQ(part.Update(), "");
  }
  CutOutOnTheWall(part);
  if (testing::Test::HasFatalFailure()) return;
  ExpectSoundSheet(part);

  const double holes = Pi * Bore * Bore / 4 * c.t + Pi * (Counter * Counter - Bore * Bore) / 4 * Depth;
  const double flat = L * W * c.t - holes - CutSide * CutSide * c.t;
  EXPECT_VOLUME(part.Flat(), flat);
  EXPECT_VOLUME(part.Folded(), flat + W * Pi / 2 * c.t * c.t * (0.5 - K));
}

INSTANTIATE_TEST_SUITE_P(Holes, CounterboreBeforeAFlatBend,
                         testing::Values(Case{"BentUp", 1, 1, 1, 0}, Case{"BentDown", 1, 1, -1, 0},
                                         Case{"AfterARadiusEdit", 1.3, 2.5, -1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

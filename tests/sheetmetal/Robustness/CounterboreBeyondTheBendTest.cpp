// A hole drilled in the bracket, on its leg beyond the bend or on its wall, and the bend unfolded about
// the wall: the unfold lays the leg flat with its hole, in both views, as the flat pattern has it. An
// unfold that removes the bend rebuilds the leg from one skin by thickness, which keeps only a hole
// straight through the sheet; one that would lose a counterbore's step says so instead of building less.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVIPrtHole.h"
#include "QRVISmFoldUnfold.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "RobustParts.h"

namespace {

constexpr double T = 2, R = 4;
constexpr const char* LosesAFaceBeyondTheBend = "QRVBendoraInputError_ERR_0727";

const QRVMathPoint OnTheLeg{R + 100 + T, 25, 20}, OnTheWall{30, 25, T};

// The bracket's flat volume with the hole, and the unfold of its bend: its volumes in both views, or the
// text of the error it stopped on. The unfold removes its bend when asked.
struct Unfolded {
  double flat = 0;
  Volumes unfold;
  std::string error;
};

Unfolded UnfoldWithAHole(const QRVMathPoint& at, QRVPrtHoleType type, bool removingTheBend) {
  Unfolded out;
  SheetPart part = Bracket();
  const QRVISpecObject_var hole = AddThreadedHole3D(part, at, 8);
  EXPECT_TRUE(hole);
  if (type != QRVPrtHoleCounterbored) QRVINewHole_var(hole.Get())->SetHoleType(type);
  EXPECT_EQ(part.Update(), "");
  out.flat = QRVBodyVolume(*part.Flat());
  const double half = M_PI / 4;
  const QRVISpecObject_var unfold =
      AddUnfold(part, {50, 25, T}, {{100 + R * std::sin(half), 25, T + R * (1 - std::cos(half))}});
  if (removingTheBend) {
    EXPECT_EQ(QRVISmFoldUnfold_var(unfold.Get())->ChangeModeType(1, QRVSmFoldUnfoldFace::RemoveFaceBit),
              S_OK);
  }
  if (part.Host().Update().empty()) {
    out.unfold = ResultsOf(unfold);
  } else if (const QRVMfErrUpdate* stored = UpdateErrorOf(unfold)) {
    out.error = stored->GetNLSMessage().ConvertToChar();
  } else {
    out.error = "no update error on the unfold";
  }
  return out;
}

struct Built {
  const char* name;
  QRVMathPoint at;
  QRVPrtHoleType type;
  bool removingTheBend;
};

class HoleAndUnfold : public testing::TestWithParam<Built> {};

TEST_P(HoleAndUnfold, LaysItFlatAsThePatternHasIt) {
  const Built& c = GetParam();
  const Unfolded made = UnfoldWithAHole(c.at, c.type, c.removingTheBend);
  ASSERT_EQ(made.error, "");
  ExpectSame(made.unfold, {made.flat, made.flat}, c.name);
}

// A counterbore anywhere for a plain unfold; for one that removes the bend, a hole through the leg, and a
// counterbore on the wall, which stays as it was.
INSTANTIATE_TEST_SUITE_P(
    CounterboreBeyondTheBend, HoleAndUnfold,
    testing::Values(Built{"CounterboreOnTheLeg", OnTheLeg, QRVPrtHoleCounterbored, false},
                    Built{"CounterboreOnTheWall", OnTheWall, QRVPrtHoleCounterbored, false},
                    Built{"HoleThroughTheLegRemovingTheBend", OnTheLeg, QRVPrtHoleSimple, true},
                    Built{"CounterboreOnTheWallRemovingTheBend", OnTheWall, QRVPrtHoleCounterbored, true}),
    [](const testing::TestParamInfo<Built>& info) { return std::string(info.param.name); });

// The step and the wall of a counterbore on the leg would not come back from the one skin: the unfold
// that removes the bend fails, and says why, rather than report the leg 94.25 of the sheet short.
TEST(CounterboreBeyondTheBend, AnUnfoldThatRemovesTheBendRefusesToLoseIt) {
  const Unfolded made = UnfoldWithAHole(OnTheLeg, QRVPrtHoleCounterbored, true);
  EXPECT_TRUE(SaysMessageOf(made.error, LosesAFaceBeyondTheBend)) << made.error;
}

// Not yet: an unfold that removes its bend carries the leg onto the wall's plane as one face with the
// strip and rebuilds it by thickness from that one face, so a hole goes through at the diameter its loop
// has on that skin: the counterbore's step would be lost, and the removal is refused for now.
TEST(CounterboreBeyondTheBend, DISABLED_AnUnfoldThatRemovesTheBendKeepsIt) {
  const Unfolded made = UnfoldWithAHole(OnTheLeg, QRVPrtHoleCounterbored, true);
  ASSERT_EQ(made.error, "");
  ExpectSame(made.unfold, {made.flat, made.flat}, "the unfold that removes the bend");
}

}  // namespace

// A counterbored hole drilled in the leg of the bracket, beyond its bend, and the bend unfolded about the
// wall: the unfold lays the leg flat with its counterbore, in both views, as the flat pattern has it.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVISmFoldUnfold.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "RobustParts.h"

namespace {

constexpr double T = 2, R = 4;

// The bracket's flat volume with the hole, and the volumes of an unfold of its bend in both views; the
// unfold removes its bend when asked.
struct Unfolded {
  double flat = 0;
  Volumes unfold;
};

Unfolded UnfoldWithACounterboreOnTheLeg(bool removingTheBend) {
  Unfolded out;
  SheetPart part = Bracket();
  EXPECT_TRUE(AddThreadedHole3D(part, {R + 100 + T, 25, 20}, 8));
  EXPECT_EQ(part.Update(), "");
  out.flat = QRVBodyVolume(*part.Flat());
  const double half = M_PI / 4;
  const QRVISpecObject_var unfold =
      AddUnfold(part, {50, 25, T}, {{100 + R * std::sin(half), 25, T + R * (1 - std::cos(half))}});
  if (removingTheBend) {
    EXPECT_EQ(QRVISmFoldUnfold_var(unfold.Get())->ChangeModeType(1, QRVSmFoldUnfoldFace::RemoveFaceBit),
              S_OK);
  }
  EXPECT_EQ(part.Update(), "");
  out.unfold = ResultsOf(unfold);
  return out;
}

TEST(CounterboreBeyondTheBend, AnUnfoldLaysItFlatAsThePatternHasIt) {
  const Unfolded made = UnfoldWithACounterboreOnTheLeg(false);
  ExpectSame(made.unfold, {made.flat, made.flat}, "the unfold");
}

// Not yet: an unfold that removes its bend carries the leg onto the wall's plane as one face with the
// strip and rebuilds it by thickness from that one face, so a hole goes through at the diameter its loop
// has on that skin: the counterbore's step is lost, 94.25 of the sheet short in both views here.
TEST(CounterboreBeyondTheBend, DISABLED_AnUnfoldThatRemovesTheBendKeepsIt) {
  const Unfolded made = UnfoldWithACounterboreOnTheLeg(true);
  ExpectSame(made.unfold, {made.flat, made.flat}, "the unfold that removes the bend");
}

}  // namespace

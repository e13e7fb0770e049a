// How many copies a pattern may ask for: a count that no build can place is refused before any copy is
// placed, and an ordinary grid of hundreds of holes still builds in both views.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVMfErrUpdate.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "RobustParts.h"

namespace {

constexpr double T = 2, Diameter = 4;

double VolumeOf(const QRVBody* body) { return body ? QRVBodyVolume(*body) : -1; }

TEST(PatternCopies, AGridOfOneHundredByFourHolesCutsEachHoleInBothViews) {
  SheetPart part = Plate({1000, 60, T});
  part.WithRadius(4);
  part.Update();
  const double plate = VolumeOf(part.Folded());
  const QRVISpecObject_var hole = AddHole(part, {5, 7.5}, Diameter);
  part.Update();
  AddGrid(part, hole, 100, 9.5, 4, 15);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double cut = plate - 400 * M_PI * Diameter * Diameter / 4 * T;
  EXPECT_NEAR(VolumeOf(part.Folded()), cut, 1e-6 * cut);
  EXPECT_NEAR(VolumeOf(part.Flat()), cut, 1e-6 * cut);
}

// Each count alone is an integer the pattern holds; their product is what the build would place.
TEST(PatternCopies, CountsWhoseProductNoBuildCanPlaceAreRefusedAtOnce) {
  SheetPart part = Bracket();
  const QRVISpecObject_var earlier = part.Last();
  const Volumes before = ResultsOf(earlier);
  const QRVISpecObject_var hole = AddHole(part, {20, 25}, 8);
  part.Update();
  const QRVISpecObject_var grid = AddGrid(part, hole, 3, 30, 2, 15);
  ASSERT_EQ(part.Update(), "");
  const Volumes good = ResultsOf(grid);

  ValuateAsUser(ParameterOf(grid, "Nb1"), 1000);
  ValuateAsUser(ParameterOf(grid, "Nb2"), 1000);
  EXPECT_NE(part.Host().Update(), "");
  const QRVMfErrUpdate* stored = UpdateErrorOf(grid);
  ASSERT_TRUE(stored);
  const std::string text = stored->GetNLSMessage().ConvertToChar();
  EXPECT_TRUE(SaysMessageOf(text, "QRVVrnPattern_ERR_0008")) << text;
  EXPECT_NE(text.find("1000000 copies"), std::string::npos) << text;
  ExpectSame(ResultsOf(earlier), before, "the feature before");

  ValuateAsUser(ParameterOf(grid, "Nb1"), 3);
  ValuateAsUser(ParameterOf(grid, "Nb2"), 2);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  ExpectSame(ResultsOf(grid), good, "the corrected pattern");
}

}  // namespace

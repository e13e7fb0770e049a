// The circle and square reliefs of one corner, centred where the bend axes cross or about a given point,
// laid on the flat pattern and, through the local unfolding, on the folded part, and cut through the
// sheet: each removes what the areas it takes from the wall, the zones and the legs give.
#include <cmath>
#include <memory>

#include "QRVSmCenterCircleCornerReliefOperator.h"
#include "QRVSmCenterSquareCornerReliefOperator.h"
#include "QRVSmCircleCornerReliefOperator.h"
#include "QRVSmSquareCornerReliefOperator.h"
#include "ReliefCorner.h"

using namespace relief;

namespace {

enum class Shape { Circle, Square };

struct ReliefCase {
  const char* name;
  Shape shape;
  double size;
  bool centred;
  QRVMathPoint center;
  double flat;
  double folded;
};

std::unique_ptr<QRVSmSingleCornerReliefInternalOperator> MakeRelief(const ReliefCase& c,
                                                                    const SheetPart& part,
                                                                    QRVMapTransformationMode mode,
                                                                    Context& context) {
  QRVBody* sheet = Sheet(part, mode);
  QRVGeoFactory* factory = sheet->GetFactory();
  const QRVListPtrQRVCell bends = BendFaces(part, mode);
  if (c.shape == Shape::Circle && c.centred)
    return std::make_unique<QRVSmCenterCircleCornerReliefOperator>(factory, context.topData, sheet, bends,
                                                                   KFactors(), c.size, c.center, t, mode);
  if (c.shape == Shape::Circle)
    return std::make_unique<QRVSmCircleCornerReliefOperator>(factory, context.topData, sheet, bends,
                                                             KFactors(), c.size, t, mode);
  if (c.centred)
    return std::make_unique<QRVSmCenterSquareCornerReliefOperator>(factory, context.topData, sheet, bends,
                                                                   KFactors(), c.size, c.center, t, mode);
  return std::make_unique<QRVSmSquareCornerReliefOperator>(factory, context.topData, sheet, bends, KFactors(),
                                                           c.size, t, mode);
}

// Case 1 of the corner: a circle of radius 6 about the crossing crosses leg, zone, wall, zone and leg.
double CircleAtCrossingArea(double rho, double& legOrWall) {
  const double h = std::sqrt(rho * rho - a * a);
  legOrWall = rho * rho * (pi / 4 - std::asin(a / rho)) - a * (h - a);
  return a * h + rho * rho * std::asin(a / rho) - 2 * a * a;
}

ReliefCase CircleAtCrossing() {
  double w = 0;
  const double z = CircleAtCrossingArea(6, w);
  return {"CircleOfSixAtTheCrossing", Shape::Circle,          6, false, {},
          t * (3 * w + 2 * z),        t * (3 * w + 2 * f * z)};
}

ReliefCase SquareAtCrossing() {
  const double area = 144 - (6 + a) * (6 + a);
  const double zone = 2 * a * (6 - a);
  return {"SquareOfTwelveAtTheCrossing",  Shape::Square, 12, false, {}, t * area,
          t * (area + 2 * (f - 1) * zone)};
}

ReliefCase CircleAtWallCorner() {
  return {"CircleOfThreeAtTheWallCorner", Shape::Circle, 3, true, {100, 60, 0}, t * 0.75 * pi * 9,
          t * 0.25 * pi * 9 * (1 + 2 * f)};
}

ReliefCase SquareAtWallCorner() {
  return {"SquareOfSixAtTheWallCorner", Shape::Square, 6, true, {100, 60, 0}, t * 3 * 9, t * 9 * (1 + 2 * f)};
}

class PredefinedRelief
    : public ReliefCorner,
      public testing::WithParamInterface<std::tuple<ReliefCase, QRVMapTransformationMode>> {};

}  // namespace

TEST(PredefinedReliefFigures, TheFormulasGiveTheFiguresOfTheCorner) {
  EXPECT_NEAR(CircleAtWallCorner().flat, 42.412, 1e-3);
  EXPECT_NEAR(CircleAtWallCorner().folded, 43.583, 1e-3);
  EXPECT_NEAR(SquareAtWallCorner().flat, 54.000, 1e-3);
  EXPECT_NEAR(SquareAtWallCorner().folded, 55.492, 1e-3);
  EXPECT_NEAR(CircleAtCrossing().flat, 57.084, 1e-3);
  EXPECT_NEAR(CircleAtCrossing().folded, 59.343, 1e-3);
  EXPECT_NEAR(SquareAtCrossing().flat, 97.066, 1e-3);
  EXPECT_NEAR(SquareAtCrossing().folded, 99.853, 1e-3);
}

TEST_P(PredefinedRelief, RemovesWhatItTakesFromWallZonesAndLegs) {
  const auto& [c, mode] = GetParam();
  Context context;
  auto op = MakeRelief(c, Part(), mode, context);
  const ReliefRun run = RunAndCut(*op, Sheet(Part(), mode), context);
  ASSERT_EQ(run.ran, 1) << run.key;
  EXPECT_NEAR(run.removed, mode == UnfoldToFold ? c.flat : c.folded, 1e-3);
  EXPECT_TRUE(run.validCut);
  EXPECT_EQ(run.lumps, 1);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<ReliefCase, QRVMapTransformationMode>>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == UnfoldToFold ? "Flat" : "Folded");
}

INSTANTIATE_TEST_SUITE_P(Corner, PredefinedRelief,
                         testing::Combine(testing::Values(CircleAtCrossing(), SquareAtCrossing(),
                                                          CircleAtWallCorner(), SquareAtWallCorner()),
                                          testing::Values(UnfoldToFold, FoldToUnfold)),
                         CaseName);

// Centred where the axes cross, a circle of radius 3 or a square of side 6 lies wholly in the empty
// corner (its reach is below a): no wire lies on the sheet, and the bend faces are blamed.
TEST_F(ReliefCorner, AReliefInsideTheEmptyCornerLeavesNoWireAndBlamesTheBends) {
  for (const ReliefCase& c : {ReliefCase{"Circle", Shape::Circle, 3, false, {}, 0, 0},
                              ReliefCase{"Square", Shape::Square, 6, false, {}, 0, 0}})
    for (const QRVMapTransformationMode mode : {UnfoldToFold, FoldToUnfold}) {
      Context context;
      auto op = MakeRelief(c, Part(), mode, context);
      const ReliefRun run = RunAndCut(*op, Sheet(Part(), mode), context);
      EXPECT_EQ(run.ran, 0) << c.name << " " << mode;
      EXPECT_EQ(run.key, "QRVBendoraInputError_ERR_0761") << c.name << " " << mode;
      EXPECT_EQ(run.invalid.Size(), 2) << c.name << " " << mode;
      for (QRVCell* bend : BendFaces(Part(), mode)) EXPECT_TRUE(run.invalid.Contains(bend));
      EXPECT_EQ(op->GetResult(), nullptr);
    }
}

// Without K-factors the bends unfold with 0.5: the neutral fibre in the middle of the sheet, whose zone
// is (R + t / 2) pi / 2 wide and maps back onto the bend with f = 1.
TEST_F(ReliefCorner, WithoutKFactorsTheCornerUnfoldsAboutTheMiddleOfTheSheet) {
  Context context;
  QRVBody* sheet = Part().Folded();
  QRVSmSquareCornerReliefOperator square(sheet->GetFactory(), context.topData, sheet,
                                         BendFaces(Part(), FoldToUnfold), {}, 12, t, FoldToUnfold);
  const ReliefRun run = RunAndCut(square, sheet, context);
  ASSERT_EQ(run.ran, 1) << run.key;
  const double half = (4 + t / 2) * pi / 4;
  EXPECT_NEAR(run.removed, t * (144 - (6 + half) * (6 + half)), 1e-3);
}

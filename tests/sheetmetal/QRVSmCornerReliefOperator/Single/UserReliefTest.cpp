// The relief the user draws at the corner: its wires are checked and each is turned to run the way the
// sheet around the corner runs, so that a square sketched either way round cuts the same notch in both
// views.
#include <algorithm>
#include <memory>
#include <vector>

#include "QRVSmBody.h"
#include "QRVSmDefinedCornerReliefOperator.h"
#include "QRVTopMakers.h"
#include "ReliefCorner.h"

using namespace relief;

namespace {

// A wire through the points of the wall's plane, closed when the last one is the first.
QRVBody* Polyline(QRVGeoFactory* factory, const std::vector<QRVMathPoint>& points) {
  Context context;
  QRVWireOperator wire(factory, &context.topData, points);
  wire.Run();
  EXPECT_NE(wire.GetResult(), nullptr);
  return wire.GetResult();
}

// The 6 x 6 square about the wall's corner, counter-clockwise about +z or the other way round.
QRVBody* SquareAboutTheWallCorner(QRVGeoFactory* factory, bool counterClockwise) {
  std::vector<QRVMathPoint> points{{97, 57, 0}, {103, 57, 0}, {103, 63, 0}, {97, 63, 0}, {97, 57, 0}};
  if (!counterClockwise) std::reverse(points.begin(), points.end());
  return Polyline(factory, points);
}

std::unique_ptr<QRVSmDefinedCornerReliefOperator> UserRelief(const SheetPart& part, QRVBody* wire,
                                                             QRVMapTransformationMode mode,
                                                             Context& context) {
  QRVBody* sheet = Sheet(part, mode);
  return std::make_unique<QRVSmDefinedCornerReliefOperator>(sheet->GetFactory(), context.topData, sheet,
                                                            BendFaces(part, mode), KFactors(), wire, t, mode);
}

}  // namespace

TEST_F(ReliefCorner, ASquareSketchedEitherWayRoundCutsTheSameNotchInBothViews) {
  for (const bool counterClockwise : {true, false})
    for (const QRVMapTransformationMode mode : {UnfoldToFold, FoldToUnfold}) {
      Context context;
      QRVBody* sheet = Sheet(Part(), mode);
      QRVBody* square = SquareAboutTheWallCorner(sheet->GetFactory(), counterClockwise);
      auto op = UserRelief(Part(), square, mode, context);
      const ReliefRun run = RunAndCut(*op, sheet, context);
      ASSERT_EQ(run.ran, 1) << run.key;
      EXPECT_NEAR(run.removed, mode == UnfoldToFold ? t * 3 * 9 : t * 9 * (1 + 2 * f), 1e-3)
          << (counterClockwise ? "counter-clockwise" : "clockwise") << " " << mode;
      EXPECT_TRUE(run.validCut);
      EXPECT_EQ(run.lumps, 1);
      EXPECT_EQ(op->GetWireBody(), square);
      EXPECT_TRUE(square->GetCellCount(1) == 4) << "the user's wire is never changed";
    }
}

// Each wire of the sketch is turned on its own: a square about the corner drawn one way and a square
// inside the wall drawn the other way both cut their notch.
TEST_F(ReliefCorner, EachWireOfASketchIsTurnedOnItsOwn) {
  Context context;
  QRVBody* sheet = Part().Flat();
  QRVGeoFactory* factory = sheet->GetFactory();
  QRVSmBody sketch(context.configuration.Get());
  sketch.CreateByFactory(factory);
  sketch.Append(SquareAboutTheWallCorner(factory, true));
  sketch.Append(Polyline(factory, {{48, 28, 0}, {48, 32, 0}, {52, 32, 0}, {52, 28, 0}, {48, 28, 0}}));
  ASSERT_EQ(sketch.GetBody()->GetDomainCount(), 2);
  auto op = UserRelief(Part(), sketch.GetBody(), UnfoldToFold, context);
  const ReliefRun run = RunAndCut(*op, sheet, context);
  ASSERT_EQ(run.ran, 1) << run.key;
  EXPECT_NEAR(run.removed, t * (3 * 9 + 16), 1e-3);
  EXPECT_TRUE(run.validCut);
}

TEST_F(ReliefCorner, AWireThatCrossesItselfOrNoWireIsRefused) {
  Context context;
  QRVGeoFactory* factory = Part().Flat()->GetFactory();
  QRVBody* bowTie = Polyline(factory, {{97, 57, 0}, {103, 63, 0}, {103, 57, 0}, {97, 63, 0}, {97, 57, 0}});
  auto crossing = UserRelief(Part(), bowTie, UnfoldToFold, context);
  EXPECT_EQ(RunAndCut(*crossing, Part().Flat(), context).key, "QRVBendoraInputError_ERR_0752");

  QRVBody* empty = factory->CreateBody();
  auto nothing = UserRelief(Part(), empty, UnfoldToFold, context);
  EXPECT_EQ(RunAndCut(*nothing, Part().Flat(), context).key, "QRVBendoraInputError_ERR_0753");
}

// An open wire that enters the sheet from the empty corner, runs round the wall's corner and leaves it
// again bounds the same notch as the closed square: its sense is told by closing it with a straight edge
// off the sheet, and either way round it cuts the same notch in both views.
TEST_F(ReliefCorner, AnOpenWireIsTurnedByItsClosureAndCutsTheNotchItBounds) {
  for (const bool reversed : {false, true})
    for (const QRVMapTransformationMode mode : {UnfoldToFold, FoldToUnfold}) {
      Context context;
      QRVBody* sheet = Sheet(Part(), mode);
      std::vector<QRVMathPoint> points{{104, 63, 0}, {97, 63, 0}, {97, 57, 0}, {103, 57, 0}, {103, 62, 0}};
      if (reversed) std::reverse(points.begin(), points.end());
      QRVBody* open = Polyline(sheet->GetFactory(), points);
      {
        auto op = UserRelief(Part(), open, mode, context);
        const ReliefRun run = RunAndCut(*op, sheet, context);
        ASSERT_EQ(run.ran, 1) << run.key;
        EXPECT_NEAR(run.removed, mode == UnfoldToFold ? t * 3 * 9 : t * 9 * (1 + 2 * f), 1e-3)
            << (reversed ? "reversed" : "as drawn") << " " << mode;
        EXPECT_TRUE(run.validCut);
        EXPECT_EQ(run.lumps, 1);
      }
      EXPECT_EQ(open->GetCellCount(1), 4) << "the closing edge never reaches the user's wire";
      EXPECT_EQ(open->GetDomainCount(), 1);
    }
}

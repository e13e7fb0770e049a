// A corner relief whose profile is a user's sketch: a closed square of 6 x 6 about the wall's corner
// (100, 60), sketched on the flat plane. Three of its quarters lie on the sheet, one on the wall and one on
// each zone, where a strip of the zone maps to an angle and weighs f times its flat area folded.
#include <array>
#include <cmath>

#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVSelections.h"
#include "QRVSmFeatureViews.h"
#include "ReliefFixture.h"
#include "SheetFixtures.h"

namespace {

constexpr double Half = 3;

struct Winding {
  const char* name;
  std::array<QRVMathPoint2D, 4> square;
  int orientation;
};
void PrintTo(const Winding& w, std::ostream* out) { *out << w.name; }

class UserRelief : public ReliefOnPartP, public testing::WithParamInterface<Winding> {};

TEST_P(UserRelief, SquareAboutTheCornerRemovesThreeOfItsQuarters) {
  p.k = 0.400515;
  const Winding& w = GetParam();
  const QRVISpecObject_var sketch = part.Sketch([&](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {w.square[0], w.square[1], w.square[2], w.square[3]});
  });
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  UseSketch(relief, sketch, w.orientation);
  ASSERT_EQ(part.Update(), "");
  const double quarter = Half * Half;
  EXPECT_NEAR(p.t * 3 * quarter, 54.000, 5e-4);
  EXPECT_NEAR(p.t * quarter * (1 + 2 * p.F()), 55.492, 5e-4);
  ExpectVolumes(p.Flat() - p.t * 3 * quarter, p.Folded() - p.t * quarter * (1 + 2 * p.F()));
}

INSTANTIATE_TEST_SUITE_P(
    EitherWinding, UserRelief,
    testing::Values(Winding{"CounterClockwise", {{{97, 57}, {103, 57}, {103, 63}, {97, 63}}}, 1},
                    Winding{"ClockwiseTurnedOver", {{{97, 57}, {97, 63}, {103, 63}, {103, 57}}}, -1}),
    [](const testing::TestParamInfo<Winding>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The curve of the edge, or null.
const QRVCurve* CurveOf(const QRVCell* cell) {
  const auto* edge = dynamic_cast<const QRVEdge*>(cell);
  const QRVEdgeCurve* carrier = edge ? edge->GetEdgeCurve() : nullptr;
  return carrier ? carrier->GetCurve() : nullptr;
}

}  // namespace

// Folded, the square's sides across a bend are arcs about its axis and those along it rulings of its
// cylinder: every edge of the folded relief shape is an exact line or circle.
TEST_F(ReliefOnPartP, FoldedSquareIsMadeOfExactLinesAndArcs) {
  const QRVISpecObject_var sketch = part.Sketch(
      [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{97, 57}, {103, 57}, {103, 63}, {97, 63}}); });
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  UseSketch(relief, sketch, 1);
  ASSERT_EQ(part.Update(), "");
  const QRVBody_var shape = QRVSmBodyOf(QRVStorage(QRVISpecObject_var(relief.Get()), QRVFoldedView, "shape"));
  ASSERT_TRUE(shape);
  int lines = 0, arcs = 0;
  for (QRVCell* cell : shape->GetAllCells(1)) {
    const QRVCurve* curve = CurveOf(cell);
    if (dynamic_cast<const QRVLine*>(curve)) ++lines;
    if (const auto* circle = dynamic_cast<const QRVCircle*>(curve)) {
      ++arcs;
      EXPECT_TRUE(std::fabs(circle->GetRadius() - 4) < 1e-6 || std::fabs(circle->GetRadius() - 6) < 1e-6)
          << circle->GetRadius();
    }
    EXPECT_TRUE(dynamic_cast<const QRVLine*>(curve) || dynamic_cast<const QRVCircle*>(curve));
  }
  EXPECT_EQ(arcs, 2);
  EXPECT_GE(lines, 4);
}

// Flat, the walls of the default relief's cut are the cylinder of its circle.
TEST_F(ReliefOnPartP, FlatCutOfTheDefaultReliefIsACylinderOfItsRadius) {
  ASSERT_TRUE(AddRelief(flangeA, flangeB));
  ASSERT_EQ(part.Update(), "");
  int walls = 0;
  for (QRVFace* face : FacesOf(*part.Flat())) walls += std::fabs(RadiusOf(*face) - 6) < 1e-6;
  EXPECT_GE(walls, 1);
}

// Sketched clockwise and left at orientation 1, the cut keeps the other side of the square's sides.
TEST_F(ReliefOnPartP, SquareSketchedTheOtherWayNeedsItsOrientationTurned) {
  p.k = 0.400515;
  const QRVISpecObject_var sketch = part.Sketch(
      [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{97, 57}, {97, 63}, {103, 63}, {103, 57}}); });
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  UseSketch(relief, sketch, 1);
  ASSERT_EQ(part.Update(), "");
  // What is kept is the square's share of the sheet, three quarters of it.
  EXPECT_NEAR(QRVBodyVolume(*part.Flat()), p.t * 3 * Half * Half, 5e-4);
}

namespace {

// A square whose sides along the bends stop a hair short of the zones' far limits, the bend lines to
// the legs: by more than the resolution, and by less than the tolerance the folded shape is laid with
// where the side meets the part's edge beside the zone's corner. The side runs beside the limit, in the
// zone, so its end there stays on the part's edge, the thin strip beyond it going with the leg, in both
// views. Carried by the zone's corner instead, that end left the side's curve ending off its vertex, and
// the folded cut could not close round the strip.
struct ShortOfTheLimit {
  const char* name;
  double gap;
  int orientation;
};
void PrintTo(const ShortOfTheLimit& c, std::ostream* out) { *out << c.name; }

class SquareShortOfTheBendLimits : public ReliefOnPartP,
                                   public testing::WithParamInterface<ShortOfTheLimit> {};

TEST_P(SquareShortOfTheBendLimits, RemovesThreeOfItsQuartersInBothViews) {
  p.k = 0.400515;
  const ShortOfTheLimit& c = GetParam();
  const double h = p.Zone() - c.gap;
  const QRVMathPoint2D low{100 - h, 60 - h}, high{100 + h, 60 + h};
  const QRVISpecObject_var sketch = part.Sketch([&](QRVI2DWFFactory& draw) {
    if (c.orientation > 0)
      DrawPolygon(draw, {low, {high.GetX(), low.GetY()}, high, {low.GetX(), high.GetY()}});
    else
      DrawPolygon(draw, {low, {low.GetX(), high.GetY()}, high, {high.GetX(), low.GetY()}});
  });
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  UseSketch(relief, sketch, c.orientation);
  ASSERT_EQ(part.Update(), "");
  ExpectVolumes(p.Flat() - p.t * 3 * h * h, p.Folded() - p.t * h * h * (1 + 2 * p.F()));
}

INSTANTIATE_TEST_SUITE_P(Gaps, SquareShortOfTheBendLimits,
                         testing::Values(ShortOfTheLimit{"InsideTheTolerance", 0.0013, 1},
                                         ShortOfTheLimit{"InsideTheToleranceClockwise", 0.0013, -1},
                                         ShortOfTheLimit{"AtTheTolerance", 0.0014, 1},
                                         ShortOfTheLimit{"BeyondIt", 0.0017, 1}),
                         [](const testing::TestParamInfo<ShortOfTheLimit>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

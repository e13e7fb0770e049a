// A user's square about the corner (100, 60) of the part P whose edge y = 60 carries a tear drop of leg L
// in place of the flange B. The tear drop's arc turns by pi + 2 atan(R / L), so its leg's inner skin ends
// on the plane of the wall's skin, at y = 60 - L: folded down, its tip rests on the wall's bottom skin
// there, across the whole edge, and folded up on its top skin. The square's side y = 60 - h runs inside
// the wall a hair beside that line. It cuts the wall, as it does in the flat pattern, and leaves the tip
// resting on the sheet it keeps: three of its quarters lie on the sheet, on the wall and on each zone,
// where a strip of the zone maps to an angle and weighs f times its flat area folded.
#include <cmath>
#include <numbers>

#include "QRVISmFlange.h"
#include "ReliefFixture.h"
#include "SheetFixtures.h"

namespace {

constexpr double Leg = 6;

struct Beside {
  const char* name;
  double gap;  // from the tip's line into the wall
  int side;    // of the tear drop: -1 folds it under the wall
  bool clockwise;
};
void PrintTo(const Beside& c, std::ostream* out) { *out << c.name; }

class SquareBesideATearDropTip : public ReliefOnPartP, public testing::WithParamInterface<Beside> {
 protected:
  // The flat width of the tear drop's zone.
  double TearDropZone() const { return (p.r + p.k * p.t) * (std::numbers::pi + 2 * std::atan(p.r / Leg)); }
  // The sheet: the wall, the flange A's zone and leg along y, the tear drop's along x.
  double Flat() const { return p.t * (100 * 60 + (p.Zone() + 20) * 60 + (TearDropZone() + Leg) * 100); }
  double Folded() const {
    return p.t * (100 * 60 + (p.F() * p.Zone() + 20) * 60 + (p.F() * TearDropZone() + Leg) * 100);
  }

  void SetUp() override {
    p.k = 0.400515;
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flangeA = part.Flange({.edge = {100, 30, 0}, .leg = 20});
    ASSERT_TRUE(flangeA);
    ASSERT_EQ(part.Update(), "");
    flangeB =
        part.Flange({.edge = {50, 60, 0}, .type = QRVSmTearDropFlange, .leg = Leg, .side = GetParam().side});
    ASSERT_TRUE(flangeB);
    ASSERT_EQ(part.Update(), "");
  }
};

TEST_P(SquareBesideATearDropTip, CutsTheWallAlongItAndRemovesThreeQuartersInBothViews) {
  const Beside& c = GetParam();
  ExpectVolumes(Flat(), Folded(), "before ");
  const double h = Leg - c.gap;
  const QRVMathPoint2D low{100 - h, 60 - h}, high{100 + h, 60 + h};
  const QRVISpecObject_var sketch = part.Sketch([&](QRVI2DWFFactory& draw) {
    if (c.clockwise)
      DrawPolygon(draw, {low, {low.GetX(), high.GetY()}, high, {high.GetX(), low.GetY()}});
    else
      DrawPolygon(draw, {low, {high.GetX(), low.GetY()}, high, {low.GetX(), high.GetY()}});
  });
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  UseSketch(relief, sketch, c.clockwise ? -1 : 1);
  ASSERT_EQ(part.Update(), "");
  ExpectVolumes(Flat() - p.t * 3 * h * h, Folded() - p.t * h * h * (1 + 2 * p.F()));
}

// Within the resolution of the tip's line, under the wall and over it, and within the lay-down's tolerance
// of it.
INSTANTIATE_TEST_SUITE_P(Gaps, SquareBesideATearDropTip,
                         testing::Values(Beside{"WithinTheResolutionUnder", 0.00075, -1, false},
                                         Beside{"WithinTheResolutionUnderClockwise", 0.00075, -1, true},
                                         Beside{"WithinTheResolutionOver", 0.00075, 1, false},
                                         Beside{"WithinTheToleranceUnder", 0.0015, -1, false}),
                         [](const testing::TestParamInfo<Beside>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

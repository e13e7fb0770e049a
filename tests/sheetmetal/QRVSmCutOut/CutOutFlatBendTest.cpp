// Cut-outs drawn on the flat pattern of the plate 100 x 60 x 2 after a flat bend across it: on the leg
// that the bend moves, and across the bend zone. Both views keep what the bend adds, w theta t^2 (0.5 - K),
// less the share of the zone that the cut-out takes.
#include <algorithm>

#include "CutOutFixture.h"
#include "QRVFace.h"
#include "QRVICkeRelation.h"
#include "QRVISmParameter.h"

namespace {

class AfterAFlatBend : public CutOut {
 protected:
  static constexpr double r = 4, t = 2, k = 0.4;

  // A flat bend on the line x = at, drawn on the flat pattern with the side of x = 0 fixed, folding by the
  // turn to the side.
  void BendAt(double at, double turn, int side) {
    part.WithRadius(r).WithOwnKFactor(k);
    ASSERT_TRUE(part.FlatBend({.at = at, .length = 60, .turn = turn, .side = side, .drawnFlat = true}));
    ASSERT_EQ(part.Update(), "");
    _at = at, _turn = turn;
  }
  // The flat zone of the bend, centred on its line.
  double Zone() const { return (r + k * t) * _turn; }
  // The folded volume of the plate without the rectangle x0..x1 by the height h drawn flat.
  double Folded(double x0, double x1, double h) const {
    const double low = _at - Zone() / 2, high = _at + Zone() / 2;
    const double inZone = std::max(0.0, std::min(x1, high) - std::max(x0, low));
    const double perArea = t * t * (0.5 - k) / (r + k * t);
    return PlateVolume - (x1 - x0) * h * t + (60 * Zone() - inZone * h) * perArea;
  }
  void AddFlat(double x, double y, double w, double h) {
    part.Host().Views()->SetCurrentView(QRVFlatView);
    AddCutOut(Sketch(Rectangle(x, y, w, h)));
    part.Host().Views()->SetCurrentView(QRVFoldedView);
  }

 private:
  double _at = 0, _turn = 0;
};

struct FlatBendCase {
  const char* name;
  double turn;
  int side;
  double x, w;  // the rectangle x .. x + w by 20 .. 30
};
void PrintTo(const FlatBendCase& c, std::ostream* out) { *out << c.name; }
class CutOutAfterAFlatBend : public AfterAFlatBend, public testing::WithParamInterface<FlatBendCase> {};

TEST_P(CutOutAfterAFlatBend, IsCutInBothViews) {
  const FlatBendCase& c = GetParam();
  BendAt(40, c.turn, c.side);
  AddFlat(c.x, 20, c.w, 10);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Flat(), PlateVolume - c.w * 10 * t);
  EXPECT_VOLUME(part.Folded(), Folded(c.x, c.x + c.w, 10));
}

INSTANTIATE_TEST_SUITE_P(CutOuts, CutOutAfterAFlatBend,
                         testing::Values(FlatBendCase{"OnTheMovedLeg", pi / 2, 1, 70, 20},
                                         FlatBendCase{"OnTheMovedLegBentDown", pi / 3, -1, 70, 20},
                                         FlatBendCase{"AcrossTheZone", pi / 2, 1, 30, 20},
                                         FlatBendCase{"AcrossTheZoneBentDown", pi / 3, -1, 30, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// A first cut-out bites into the zone of a quarter turn from the fixed side, y 5 .. 40, and stops 0.03
// short of the moving limit line; a second one, across the whole zone at y 45 .. 50, parts it. Flat, the
// piece with the bite is a strip there, narrower than the step of the search for a point inside a face,
// and its centroid falls in the bite: that point, outside the piece, was its own point, the point that the
// pairing of the pieces across the thickness projects onto the other skin. Each skin's own point lies on
// the skin: off the bite, or in the strip.
TEST_F(AfterAFlatBend, ABiteThatNearlyCrossesTheZoneLeavesAStripThatHoldsItsOwnPoint) {
  constexpr double Short = 0.03;
  BendAt(40, pi / 2, 1);
  const double low = 40 - Zone() / 2, high = 40 + Zone() / 2, bite = high - Short - 30;
  AddFlat(30, 5, bite, 35);
  AddFlat(30, 45, 20, 5);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Flat(), PlateVolume - (bite * 35 + 20 * 5) * t);
  EXPECT_VOLUME(part.Folded(), Folded(30, 30 + bite, 35) + Folded(30, 50, 5) - Folded(0, 0, 0));

  int skins = 0;
  for (QRVCell* cell : part.Flat()->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathBox box = face->GetBoundingBox();
    if (box.GetLow().GetX() < low - 1e-6 || box.GetHigh().GetX() > high + 1e-6 ||
        box.GetHigh().GetY() > 45 + 1e-6)
      continue;
    if (box.GetHigh().GetZ() - box.GetLow().GetZ() > 1e-6) continue;
    ++skins;
    const QRVMathPoint own = face->GetOwnPoint();
    EXPECT_TRUE(own.GetY() < 5 || own.GetY() > 40 || own.GetX() > high - Short)
        << "own point at " << own.GetX() << ", " << own.GetY() << ", " << own.GetZ();
  }
  EXPECT_EQ(skins, 2);
}

}  // namespace

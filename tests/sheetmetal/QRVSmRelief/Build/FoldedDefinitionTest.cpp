// Corner reliefs whose profile is defined in the folded view: each view lays the profile on its own
// skin. Flat, the cut-out sweeps the sketch through the flat skin; folded, the sketch is projected onto
// the folded skin, the bottom one, which is the outside of the bends: a point of the sketch s beyond
// the edge of the wall lands on the bend's outer cylinder (radius R + t) at the angle atan(s / (R + t)),
// and the cut there is radial between R and R + t.
#include <cmath>
#include <string>

#include "QRVISmReliefProfile.h"
#include "QRVSelections.h"
#include "QRVSmFeatureViews.h"
#include "ReliefFixture.h"
#include "SheetFixtures.h"

namespace {

class FoldedDefinition : public ReliefOnPartP {
 protected:
  static void DefineFolded(const QRVISmCornerRelief_var& relief) {
    QRVISpecObject_var profile;
    ASSERT_EQ(relief->GetReliefProfile(profile), S_OK);
    const QRVISmReliefProfile_var defined(profile.Get());
    ASSERT_TRUE(defined);
    ASSERT_EQ(defined->SetDefinitionView(2), S_OK);
    ASSERT_EQ(relief->ApplyDefinitionView(), S_OK);
  }
  // A user relief of the 6 x 6 square about the point, defined in the folded view.
  QRVISmCornerRelief_var SquareAbout(double x, double y, bool clockwise, int orientation) {
    const QRVISpecObject_var sketch = part.Sketch([&](QRVI2DWFFactory& draw) {
      if (clockwise)
        DrawPolygon(draw, {{x - 3, y - 3}, {x - 3, y + 3}, {x + 3, y + 3}, {x + 3, y - 3}});
      else
        DrawPolygon(draw, {{x - 3, y - 3}, {x + 3, y - 3}, {x + 3, y + 3}, {x - 3, y + 3}});
    });
    const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
    if (!relief) return relief;
    UseSketch(relief, sketch, orientation);
    DefineFolded(relief);
    return relief;
  }
};

struct Square {
  const char* name;
  bool clockwise;
  int orientation;
};
void PrintTo(const Square& s, std::ostream* out) { *out << s.name; }

class FoldedSquare : public FoldedDefinition, public testing::WithParamInterface<Square> {};

// On the wall alone, both views take the same square out of the sheet, in either winding.
TEST_P(FoldedSquare, OnTheWallBothViewsRemoveTheSquare) {
  const Square& s = GetParam();
  ASSERT_TRUE(SquareAbout(50, 30, s.clockwise, s.orientation));
  ASSERT_EQ(part.Update(), "");
  p.k = 0.400515;
  ExpectVolumes(p.Flat() - p.t * 36, p.Folded() - p.t * 36);
}

// About the wall's corner: flat, three quarters of the square as in the flat definition; folded, the
// wall's quarter and on each bend the projected strip of angle atan(3 / (R + t)) and length 3.
TEST_P(FoldedSquare, AboutTheCornerTheFoldedViewCutsTheProjection) {
  const Square& s = GetParam();
  ASSERT_TRUE(SquareAbout(100, 60, s.clockwise, s.orientation));
  ASSERT_EQ(part.Update(), "");
  p.k = 0.400515;
  const double outer = p.r + p.t;
  const double strip = std::atan(3 / outer) * (outer * outer - p.r * p.r) / 2 * 3;
  ExpectVolumes(p.Flat() - p.t * 3 * 9, p.Folded() - (p.t * 9 + 2 * strip));
}

INSTANTIATE_TEST_SUITE_P(EitherWinding, FoldedSquare,
                         testing::Values(Square{"CounterClockwise", false, 1},
                                         Square{"ClockwiseTurnedOver", true, -1}),
                         [](const testing::TestParamInfo<Square>& info) {
                           return std::string(info.param.name);
                         });

// A predefined circle defined in the folded view has no flat contour to find its side from, so the folded
// build fails with its key and the sheet before the relief stays as it was.
TEST_F(FoldedDefinition, PredefinedCircleFailsInTheFoldedView) {
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  DefineFolded(relief);
  const std::string error = part.Host().Update();
  EXPECT_EQ(error.substr(0, error.find(':')), "QRVSm_Relief_ERR_0200") << error;
  p.k = 0.400515;
  const QRVBody_var flat = QRVSmBodyOf(QRVStorage(flangeB, QRVFlatView, "result"));
  const QRVBody_var folded = QRVSmBodyOf(QRVStorage(flangeB, QRVFoldedView, "result"));
  ASSERT_TRUE(flat && folded);
  EXPECT_NEAR(QRVBodyVolume(*flat), p.Flat(), 5e-4);
  EXPECT_NEAR(QRVBodyVolume(*folded), p.Folded(), 5e-4);
}

}  // namespace

// The bent sheet that the mapping is tested on: a plate with a leg bent up, sound in both views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTestParamNames.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

struct BendCase {
  double thickness, radius, kFactor, angle;
};
std::string QRVParamText(const BendCase& c) {
  using ::QRVParamText;
  return "Thickness" + QRVParamText(c.thickness) + "Radius" + QRVParamText(c.radius) + "K" +
         QRVParamText(c.kFactor) + "Angle" + QRVParamText(c.angle * 180 / 3.14159265358979);
}
QRV_PARAM_PRINTER(BendCase)

class BentSheet : public testing::TestWithParam<BendCase> {};

TEST_P(BentSheet, IsSoundInBothViewsWithExactVolumes) {
  const auto [t, r, k, angle] = GetParam();
  auto part = Plate({100, 50, t});
  part.WithRadius(r).WithKFactor(k).Bend({.at = 40, .angle = angle});
  part.Update();

  ExpectSoundSheet(part);
  const double flatBend = (r + k * t) * angle;
  EXPECT_VOLUME(part.Flat(), 100 * 50 * t);
  EXPECT_VOLUME(part.Folded(), 50 * t * (100 - flatBend + (r + t / 2) * angle));
  // The moved leg rises: its far end stands at the height the bend and the leg give it.
  const double rise = (r + t) * (1 - std::cos(angle)) + (100 - 40 - flatBend) * std::sin(angle);
  EXPECT_NEAR(part.Folded()->GetBoundingBox().GetHigh().GetZ(), rise + t * std::max(std::cos(angle), 0.0),
              1e-6);
}

INSTANTIATE_TEST_SUITE_P(Bends, BentSheet,
                         testing::Values(BendCase{2, 4, 0.4, Pi / 2}, BendCase{1, 2, 0.5, Pi / 4},
                                         BendCase{3, 5, 0.3, 2 * Pi / 3}),
                         QRVParamName());

// A skin face picked in one view is its counterpart in the other: the plate's bottom and top, cut into the
// two legs and the bend, leave three faces of one label on each side, and the bend's face lies between
// two of them.
TEST(BentSheetPick, AFacePickedInOneViewIsItsCounterpartInTheOther) {
  constexpr double t = 2, r = 4, k = 0.4;
  auto part = Plate({100, 50, t});
  part.WithRadius(r).WithKFactor(k).Bend({.at = 40});
  ASSERT_EQ(part.Update(), "");
  const double flatBend = (r + k * t) * Pi / 2;
  // Flat and folded points of each face, the bottom (outer) skin then the top one.
  const QRVMathPoint corner(40, 25, r + t);
  const struct {
    QRVMathPoint flat, folded;
  } faces[] = {
      {{20, 25, 0}, {20, 25, 0}},
      {{40 + flatBend / 2, 25, 0}, corner + (r + t) * QRVMathVector(std::sqrt(0.5), 0, -std::sqrt(0.5))},
      {{80, 25, 0}, {40 + r + t, 25, r + t + 80 - 40 - flatBend}},
      {{20, 25, t}, {20, 25, t}},
      {{40 + flatBend / 2, 25, t}, corner + r * QRVMathVector(std::sqrt(0.5), 0, -std::sqrt(0.5))},
      {{80, 25, t}, {40 + r, 25, r + t + 80 - 40 - flatBend}},
  };
  for (const auto& face : faces)
    for (const bool fromFlat : {true, false}) {
      const char* view = fromFlat ? QRVFlatView : QRVFoldedView;
      const char* other = fromFlat ? QRVFoldedView : QRVFlatView;
      const QRVMathPoint& at = fromFlat ? face.flat : face.folded;
      SCOPED_TRACE(testing::Message()
                   << "picked at " << at.GetX() << ", " << at.GetY() << ", " << at.GetZ() << " in " << view);
      const QRVISpecObject_var picked = QRVStorage(part.Last(), view, "result");
      const QRVIMfBRep_var selection(
          QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, at), picked).Get())->Featurize().Get());
      ASSERT_TRUE(selection);
      QRVCell* counterpart = part.FaceAt(other, fromFlat ? face.folded : face.flat);
      EXPECT_EQ(selection->GetCells(QRVStorage(part.Last(), other, "result").Get()),
                QRVListPtrQRVCell({counterpart}));
    }
}

}  // namespace

// The shape operator on the bracket (wall 100 x 50 x 2, flange of leg 30 on x = 100, R = 4, K = 0.4) with
// a hole of diameter 6 drawn on the flat pattern at the middle of the bend zone, (103.769911, 25): the bend
// of the folded part has the hole through it, and its unfolded strip has the hole round again, where the
// flat pattern has it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "FlatHoles.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISketch.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "ShapeOperatorFixture.h"

namespace {

using namespace shape_test;

class BendHole : public SheetRun<> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SheetRun::SetUp());
    ASSERT_NO_FATAL_FAILURE(AddFlange());
    // The hole, drawn on the flat pattern's top face.
    ASSERT_NO_FATAL_FAILURE(DrillFlatHole(part, {100 + zone / 2, 25, t}, 6));
  }
  bool Bottom() const { return GetParam() == QRVSmBottomFace; }
};

TEST_P(BendHole, TheStripKeepsTheHoleWhereTheFlatPatternHasIt) {
  const double z = Bottom() ? 0 : t;
  const double r = Bottom() ? R + t : R;
  // A point of the bend away from the hole.
  QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, z});
  QRVFace* bend = part.FaceAt(QRVFoldedView, {100 + r * std::sin(Pi / 4), 5, 6 - r * std::cos(Pi / 4)});
  QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
  ASSERT_TRUE(wall && bend && leg);
  ASSERT_EQ(bend->GetLoops().Size(), 2) << "the hole goes through the bend";
  const auto record = BendRecord(configuration.Get(), GetParam(), wall, bend, wall, leg);
  QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(), {record.get()},
                                     {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);

  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell strips = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(strips.Size(), 1);
  auto* strip = static_cast<QRVFace*>(strips[1]);
  EXPECT_TRUE(strip->IsPlanar());
  const QRVMathBox box = strip->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + zone, 1e-6);
  ASSERT_EQ(strip->GetLoops().Size(), 2);
  int inner = 0;
  for (QRVLoop* loop : strip->GetLoops()) {
    if (loop->GetLocation() != QRVLoop::Inner) continue;
    ++inner;
    // Every point of the rim lies on the circle of radius 3 about the flat pattern's centre.
    for (QRVCell* cell : loop->GetCells()) {
      const auto* edge = static_cast<QRVEdge*>(cell);
      for (const QRVMathPoint& p :
           {edge->GetPointAt(QRVEdge::Start), edge->GetOwnPoint(), edge->GetPointAt(QRVEdge::End)}) {
        EXPECT_NEAR(std::hypot(p.GetX() - (100 + zone / 2), p.GetY() - 25), 3, 1e-6);
        EXPECT_NEAR(p.GetZ(), z, 1e-9);
      }
    }
  }
  EXPECT_EQ(inner, 1);
}

INSTANTIATE_TEST_SUITE_P(Skin, BendHole, testing::Values(QRVSmBottomFace, QRVSmTopFace),
                         [](const auto& info) { return info.param == QRVSmBottomFace ? "Bottom" : "Top"; });

}  // namespace

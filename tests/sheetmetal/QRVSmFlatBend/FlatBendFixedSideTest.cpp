// The fixed side of a flat bend as a direction across its axes, on the plate 100 x 50 x 2.
#include "FlatBendFixture.h"
#include "QRVTestParamNames.h"

namespace flatbend {
namespace {

class FixedSide : public FlatBendPart {
 protected:
  QRVISmFlatBend_var bend;
  void SetUp() override {
    FlatBendPart::SetUp();
    bend = Instantiate();
    ASSERT_TRUE(bend);
  }
};

struct Across {
  double y0, y1, fixedX, expectedX;
};
std::string QRVParamText(const Across& c) {
  using ::QRVParamText;
  return "Y" + QRVParamText(c.y0) + "To" + QRVParamText(c.y1) + "FixedAtX" + QRVParamText(c.fixedX);
}
QRV_PARAM_PRINTER(Across)
class FixedSideAcross : public FixedSide, public testing::WithParamInterface<Across> {};

// The direction lies in the sheet, across the axis, towards the fixed point; an axis that stops inside
// the sheet is extended to its border first, so it still divides the sheet.
TEST_P(FixedSideAcross, PointsAcrossTheAxisIntoThePartThatHoldsTheFixedPoint) {
  const Across c = GetParam();
  ASSERT_EQ(bend->SetAxis(Line(60, c.y0, c.y1), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(c.fixedX, 25)), S_OK);
  Posing posing(bend, part.Host().Factory(), sheet);
  ASSERT_EQ(posing.Pose(), S_OK) << KeyOf(posing.Pose());
  QRVMathDirection direction(0, 0, 0);
  ASSERT_EQ(posing.tools.ComputeFixedSideDirection(posing.tools._PosedAxisBodyList, direction), S_OK);
  EXPECT_NEAR(direction.GetX(), c.expectedX, 1e-9);
  EXPECT_NEAR(direction.GetY(), 0, 1e-9);
  EXPECT_NEAR(direction.GetZ(), 0, 1e-9);
  EXPECT_TRUE(posing.tools._hFixedBody);
}
INSTANTIATE_TEST_SUITE_P(Axes, FixedSideAcross,
                         testing::Values(Across{0, 50, 0, -1}, Across{0, 50, 100, 1}, Across{10, 40, 10, -1},
                                         Across{10, 40, 90, 1}),
                         QRVParamName());

// An axis along the sheet's border cuts nothing off, and no axes at all give nothing to cut with.
TEST_F(FixedSide, FailsWhenTheAxesDoNotDivideTheSheet) {
  ASSERT_EQ(bend->SetAxis(Line(0), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(50, 25)), S_OK);
  Posing posing(bend, part.Host().Factory(), sheet);
  ASSERT_EQ(posing.tools.ValidateInputs(), S_OK);
  ASSERT_EQ(posing.tools.PoseAxis(), S_OK);
  ASSERT_EQ(posing.tools.CreateExtract(), S_OK);
  QRVMathDirection direction;
  EXPECT_EQ(posing.tools.ComputeFixedSideDirection(posing.tools._PosedAxisBodyList, direction), E_FAIL);
  EXPECT_EQ(posing.tools.ComputeFixedSideDirection(QRVListPtrQRVBody(), direction), E_FAIL);
}

}  // namespace
}  // namespace flatbend

// The width of a ruled bend laid flat and the motion that lays the part beyond it beside the fixed side,
// on the inner skin of a test-made bend: a wall y = 0 for -30 <= x <= 0, the extruded parabola
// y = x^2 / 20 for 0 <= x <= 10, and a wall leaving (10, 5) at 45 degrees for 20, ruled along z; the
// sheet, t = 2 and K = 0.4, lies away from the parabola's centre of curvature.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVGeoFactory.h"
#include "QRVSmFoldUnfoldRuledWidth.h"

namespace {

constexpr double neutral = 0.4 * 2;                              // the inner skin: K t
const double parabola = 5 * (std::sqrt(2.0) + std::asinh(1.0));  // 11.477936

class RuledWidth : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  // The parabola from (0, 0) to (10, 5) as one quadratic arc: x = 10 s, y = 5 s^2.
  QRVCurve* directrix = factory->CreateSplineCurve({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}}, {}, {0, 1}, {3, 3}, 2);

  // The fix edge's middle at x = 0 and the move edge's at (10, 5), halfway up the ruling. The face's
  // normal points to the centre of curvature and its orientation in the skin turns it into the sheet.
  QRVSmRuledBendValues Bend() const {
    QRVSmRuledBendValues bend;
    bend.resolution = 0.001;
    bend.neutralLength = neutral;
    bend.fixPoint = QRVMathPoint(0, 0, 25);
    bend.movePoint = QRVMathPoint(10, 5, 25);
    bend.fixTangent = QRVMathVector(0, 0, 1);
    bend.fixNormal = QRVMathVector(0, 1, 0);
    bend.moveNormal = QRVMathVector(-1, 1, 0) / std::sqrt(2.0);
    bend.orientation = -1;
    bend.ruling = QRVMathVector(0, 0, 1);
    bend.directrix = directrix;
    bend.limits = QRVCrvLimits(0, 1);
    return bend;
  }
};

TEST_F(RuledWidth, TheWidthIsTheLengthOfTheNeutralParallelOnTheSideOfTheSheet) {
  const QRVSmRuledBendValues bend = Bend();
  const QRVMathVector into(0, -1, 0), intoFar = QRVMathVector(1, -1, 0) / std::sqrt(2.0);
  // On the convex side the parallel gains the neutral length times the 45 degrees the tangent turns.
  EXPECT_NEAR(QRVSmRuledWidth::ComputeDevelopedWidth(factory, nullptr, directrix, bend.limits, bend.fixPoint,
                                                     bend.movePoint, into, intoFar, bend.ruling, neutral),
              parabola + neutral * QRVPI / 4, 1e-6);
  // Given the other way round, the same.
  EXPECT_NEAR(QRVSmRuledWidth::ComputeDevelopedWidth(factory, nullptr, directrix, bend.limits, bend.movePoint,
                                                     bend.fixPoint, intoFar, into, bend.ruling, neutral),
              parabola + neutral * QRVPI / 4, 1e-6);
  // With normals towards the centre of curvature, the parallel lies inside and is shorter.
  EXPECT_NEAR(QRVSmRuledWidth::ComputeDevelopedWidth(factory, nullptr, directrix, bend.limits, bend.fixPoint,
                                                     bend.movePoint, -into, -intoFar, bend.ruling, neutral),
              parabola - neutral * QRVPI / 4, 1e-6);
}

TEST_F(RuledWidth, TheFarWallIsLaidInThePlaneOfTheFixedOneAtTheDevelopedWidth) {
  QRVMathTransformation motion;
  double width = 0;
  ASSERT_EQ(QRVSmComputeRuledMotion(factory, nullptr, Bend(), motion, &width), S_OK);
  EXPECT_NEAR(width, 12.106254, 1e-6);
  const QRVMathPoint first = motion * QRVMathPoint(10, 5, 3);
  EXPECT_NEAR(first.GetX(), 12.106254, 1e-6);
  EXPECT_NEAR(first.GetY(), 0, 1e-9);
  EXPECT_NEAR(first.GetZ(), 3, 1e-9);
  const double s = 20 / std::sqrt(2.0);
  const QRVMathPoint end = motion * QRVMathPoint(10 + s, 5 + s, 40);
  EXPECT_NEAR(end.GetX(), 32.106254, 1e-6);
  EXPECT_NEAR(end.GetY(), 0, 1e-9);
  EXPECT_NEAR(end.GetZ(), 40, 1e-9);
}

// A width that cannot be measured lays nothing, where it would have laid the far side on the fixed line
// or behind it.
TEST_F(RuledWidth, AWidthThatCannotBeMeasuredFailsAndLeavesTheIdentity) {
  QRVSmRuledBendValues noCurve = Bend();
  noCurve.directrix = nullptr;
  QRVSmRuledBendValues noRange = Bend();
  noRange.movePoint = noRange.fixPoint;
  for (const QRVSmRuledBendValues& bend : {noCurve, noRange}) {
    QRVMathTransformation motion(QRVMathVector(1, 2, 3));
    double width = 1;
    EXPECT_EQ(QRVSmComputeRuledMotion(factory, nullptr, bend, motion, &width), E_FAIL);
    EXPECT_LE(width, 0);
    EXPECT_TRUE(motion.IsIdentity());
  }
}

}  // namespace

/*
 * Checks the geometric value types on small inputs whose results can be worked out by hand:
 * vectors, directions, axis systems, transformations, lines, planes and boxes. Each test builds
 * its own values, so the tests share no state and can run in any order. Exact comparisons are kept
 * for results that must not carry rounding noise, and the others allow a tolerance. Besides
 * ordinary results, the tests fix what degenerate input gives, such as null vectors, a singular
 * matrix and empty boxes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "QRVMathAxis.h"
#include "QRVMathBox.h"
#include "QRVMathPlane.h"
#include "QRVMathTransformation.h"
#include "TopologyFixtures.h"

// About a reference the angle runs counterclockwise from 0 up to, but not including, 2 pi. So -y
// lies at 3 pi / 2 from x about z, not at pi / 2.
TEST(MathVector, AngleAboutAReferenceGoesOnceRound) {
  const QRVMathVector x(1, 0, 0), z(0, 0, 1);
  EXPECT_DOUBLE_EQ(x.GetAngleTo({0, 1, 0}, z), QRVPIBY2);
  EXPECT_DOUBLE_EQ(x.GetAngleTo({-1, 0, 0}, z), QRVPI);
  EXPECT_DOUBLE_EQ(x.GetAngleTo({0, -1, 0}, z), 3 * QRVPIBY2);
  EXPECT_EQ(x.GetAngleTo({1, 0, 0}, z), 0);
  // Rounding noise on an equal direction must not give an angle just under 2 pi.
  EXPECT_EQ(x.GetAngleTo({2, -1e-17, 0}, z), 0);
  EXPECT_EQ(x.GetAngleTo({-3, 1e-17, 0}), QRVPI);
}

TEST(MathVector, ParallelismAcceptsEitherSenseAndNullVectors) {
  // The tolerance is on the angle, not on the lengths: 0.004 across 5 is a slope of 0.0008 and
  // passes, while 0.01 across 1 fails. The opposite sense counts as parallel.
  EXPECT_TRUE(QRVMathVector(1, 0, 0).IsParallel({-5, 0.004, 0}));
  EXPECT_FALSE(QRVMathVector(1, 0, 0).IsParallel({1, 0.01, 0}));
  EXPECT_TRUE(QRVMathVector(0, 0, 0).IsParallel({0, 1, 0}));
  EXPECT_TRUE(QRVMathVector(1, 0, 0).IsOrthogonal({0.0005, 1, 0}));
  EXPECT_FALSE(QRVMathVector(1, 0, 0).IsOrthogonal({0.01, 1, 0}));
  QRVMathVector along, rest;
  QRVMathVector(3, 4, 5).OrthoComponents({0, 0, 1}, along, rest);
  ExpectNear(along, {0, 0, 5});
  ExpectNear(rest, {3, 4, 0});
}

TEST(MathDirection, IsUnitAndFallsBackOnX) {
  ExpectNear(QRVMathDirection(0, 3, 4), {0, 0.6, 0.8});
  // A cosine of about 0.0005 still counts as a right angle, while one of about 0.01 does not.
  ExpectNear(QRVMathDirection(QRVMathVector()), {1, 0, 0});
  ExpectNear(QRVMathDirection(), {1, 0, 0});
}

TEST(MathAxis, OrthonormalisesSkewInputAndKeepsTheHandOfW) {
  // The second direction loses its part along the first, so (1,1,0) becomes (0,1,0). The third
  // input only chooses the side: it points to -z, against the cross product of the first two, so
  // the frame is left-handed.
  const QRVMathAxis axis(QRVMathO, {2, 0, 0}, {1, 1, 0}, {0, 0, -3});
  ExpectNear(axis.GetFirstDirection(), {1, 0, 0});
  ExpectNear(axis.GetSecondDirection(), {0, 1, 0});
  ExpectNear(axis.GetThirdDirection(), {0, 0, -1});
  EXPECT_FALSE(axis.IsDirect());
  EXPECT_TRUE(QRVMathOIJK.IsDirect());
  // Degenerate input gives some frame, without an error.
  const QRVMathAxis degenerate(QRVMathO, {1, 0, 0}, {2, 0, 0}, {0, 0, 0});
  // Which frame comes out of parallel and null input is left open. Only the right angle between
  // its first two directions is required.
  EXPECT_NEAR(degenerate.GetSecondDirection() * degenerate.GetFirstDirection(), 0, 1e-12);
}

TEST(MathTransformation, CarriesFrameAOntoFrameBAndRightFactorActsFirst) {
  const QRVMathAxis a({10, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  // The point (11,0,0) lies one unit along the first direction of a, whose origin is at x = 10, so
  // its image lies one unit along x from the world origin.
  ExpectNear(QRVMathTransformation(a, QRVMathOIJK) * QRVMathPoint(11, 0, 0), {1, 0, 0});
  QRVMathTransformation toLocal;
  toLocal.SetFromAxisToOIJK(a);
  ExpectNear(toLocal * QRVMathPoint(11, 0, 0), {1, 0, 0});
  QRVMathTransformation toWorld;
  toWorld.SetFromOIJKToAxis(a);
  ExpectNear(toWorld * QRVMathPoint(1, 0, 0), {11, 0, 0});

  const QRVMathTransformation rotation(QRVPIBY2, QRVMathLine(QRVMathO, QRVMathVector(0, 0, 1)));
  const QRVMathTransformation translation(QRVMathVector(1, 0, 0));
  // The translation acts first and takes the origin to (1,0,0), which the quarter turn then
  // carries to (0,1,0). The other order would give (1,0,0).
  ExpectNear((rotation * translation) * QRVMathO, {0, 1, 0});
}

TEST(MathTransformation, RecognisesExactlyItsKindAndRebuildsIt) {
  const QRVMathLine axis(QRVMathPoint(1, 2, 0), QRVMathVector(0, 0, 1));
  const QRVMathTransformation rotation(0.7, axis);
  double angle;
  QRVMathLine line;
  ASSERT_TRUE(rotation.IsRotation(angle, line));
  EXPECT_NEAR(angle, 0.7, 1e-12);
  const QRVMathTransformation rebuilt(angle, line);
  // Any point of the axis can serve as its origin, so the rebuilt rotation is compared by what it
  // does to a point and not by the line it was built from.
  ExpectNear(rebuilt * QRVMathPoint(5, -3, 2), rotation * QRVMathPoint(5, -3, 2), 1e-10);
  QRVMathPlane mirror;
  QRVMathPoint centre;
  double ratio;
  EXPECT_FALSE(rotation.IsReflection(mirror));
  EXPECT_FALSE(rotation.IsScaling(centre, ratio));

  const QRVMathTransformation reflection(QRVMathPlane({0, 0, 3}, QRVMathVector(0, 0, 1)));
  ASSERT_TRUE(reflection.IsReflection(mirror));
  EXPECT_NEAR(mirror.GetSignedDistance({0, 0, 3}), 0, 1e-12);
  // The mirror stands at z = 3, so a point two above it at z = 5 goes to two below it at z = 1.
  ExpectNear(reflection * QRVMathPoint(1, 1, 5), {1, 1, 1});
  EXPECT_FALSE(reflection.IsRotation(angle, line));
  // A reflection changes the hand of an axis system.
  EXPECT_FALSE((reflection * QRVMathOIJK).IsDirect());

  const QRVMathTransformation scaling({1, 1, 1}, 2);
  ASSERT_TRUE(scaling.IsScaling(centre, ratio));
  EXPECT_DOUBLE_EQ(ratio, 2);
  ExpectNear(centre, {1, 1, 1});
  // The identity could pass for a scaling by 1 or a rotation by 0, but it is reported as neither.
  EXPECT_FALSE(QRVMathTransformation().IsScaling(centre, ratio));
  EXPECT_FALSE(QRVMathTransformation().IsRotation(angle, line));
}

TEST(MathTransformation, InversionFailsOnASingularMatrixAndLeavesTheOutputAlone) {
  QRVMathTransformation singular(QRVMath3x3Matrix({1, 0, 0}, {0, 1, 0}, {0, 0, 0}), {});
  // The output starts as a translation by 7, so a failed inversion that wrote to it would show in
  // the next check.
  QRVMathTransformation inverse(QRVMathVector(7, 0, 0));
  EXPECT_TRUE(FAILED(singular.GetInverse(inverse)));
  ExpectNear(inverse * QRVMathO, {7, 0, 0});
  const QRVMathTransformation motion =
      QRVMathTransformation(1.1, QRVMathLine(QRVMathPoint(0, 1, 0), QRVMathVector(1, 1, 1))) *
      QRVMathTransformation(QRVMathVector(3, 0, 0));
  ASSERT_TRUE(SUCCEEDED(motion.GetInverse(inverse)));
  EXPECT_TRUE((inverse * motion).IsIdentity(1e-12));
  // A rigid motion keeps a line's scale.
  EXPECT_NEAR((motion * QRVMathLine(QRVMathPoint(0, 0, 0), QRVMathPoint(0, 4, 0))).GetScale(), 4, 1e-12);
}

// A line to hold against the x axis, with the code for how the two lie and the distance expected
// between them.
struct LineCase {
  QRVMathLine other;
  int diagnostic;
  double distance;
};

// Printed by what it expects, so that the names of the cases are the same in every run.
void PrintTo(const LineCase& line, std::ostream* out) { *out << line.diagnostic << " at " << line.distance; }

class LineDiagnostics : public testing::TestWithParam<LineCase> {};

std::string NameOfDiagnostic(const testing::TestParamInfo<LineCase>& info) {
  // The order of the names must follow the diagnostic codes 0 to 3. Test names must be unique
  // within a suite, so each code can appear in one case only.
  constexpr const char* kNames[] = {"ParallelDistinct", "Crossing", "Coincident", "Skew"};
  return kNames[info.param.diagnostic];
}

TEST_P(LineDiagnostics, TellHowTheLinesLie) {
  // The start value is none of the codes, so a call that leaves it unset fails the comparison.
  int diagnostic = -1;
  const QRVMathLine x(QRVMathO, QRVMathVector(1, 0, 0));
  EXPECT_NEAR(x.DistanceTo(GetParam().other, diagnostic), GetParam().distance, 1e-12);
  EXPECT_EQ(diagnostic, GetParam().diagnostic);
}

INSTANTIATE_TEST_SUITE_P(AgainstTheXAxis, LineDiagnostics,
                         testing::Values(LineCase{{QRVMathPoint(0, 3, 0), QRVMathVector(1, 0, 0)}, 0, 3},
                                         LineCase{{QRVMathPoint(0, 0, 0), QRVMathVector(0, 1, 0)}, 1, 0},
                                         LineCase{{QRVMathPoint(5, 0, 0), QRVMathVector(1, 0, 0)}, 2, 0},
                                         LineCase{{QRVMathPoint(0, 0, 4), QRVMathVector(0, 1, 0)}, 3, 4}),
                         NameOfDiagnostic);

TEST(MathLine, FromTwoPointsReachesTheSecondAtOneAndIntersectsInScaledParameters) {
  const QRVMathLine segment(QRVMathPoint(1, 0, 0), QRVMathPoint(5, 0, 0));
  EXPECT_DOUBLE_EQ(segment.GetScale(), 4);
  ExpectNear(segment.Eval(1), {5, 0, 0});
  const QRVMathLine crossing(QRVMathPoint(2, -1, 0), QRVMathPoint(2, 3, 0));
  double t, u;
  // The lines meet at (2,0,0). Both parameters are measured in units of the scale 4: (2 - 1) / 4
  // on the segment and (0 + 1) / 4 on the crossing line.
  ASSERT_EQ(segment.Intersect(crossing, 1e-9, t, u), 1);
  EXPECT_NEAR(t, 0.25, 1e-12);
  EXPECT_NEAR(u, 0.25, 1e-12);
  const double range[2] = {0.5, 1};
  // The same crossing at 0.25 lies outside the range 0.5 to 1, so no intersection is counted.
  EXPECT_EQ(segment.Intersect(crossing, 1e-9, t, u, range), 0);
}

TEST(MathPlane, DistancesAndIntersection) {
  const QRVMathPlane plane(QRVMathPoint(0, 0, 2), QRVMathVector(0, 0, 1));
  ExpectNear(plane.GetFirstDirection(), {1, 0, 0});
  ExpectNear(plane.GetSecondDirection(), {0, 1, 0});
  EXPECT_DOUBLE_EQ(plane.DistanceTo({3, 3, -1}), 3);
  EXPECT_DOUBLE_EQ(plane.GetSignedDistance({3, 3, -1}), -3);
  QRVMathLine line;
  EXPECT_EQ(plane.Intersect(QRVMathPlane(QRVMathPoint(0, 5, 0), QRVMathVector(0, 1, 0)), line), 1);
  // The planes z = 2 and y = 5 meet in a line along x. It is tested through a point it must
  // contain, since its origin and sense are not fixed.
  EXPECT_NEAR(line.DistanceTo(QRVMathPoint(7, 5, 2)), 0, 1e-12);
  // Opposite normals still make parallel planes, which have no line in common.
  EXPECT_EQ(plane.Intersect(QRVMathPlane(QRVMathPoint(0, 0, 9), QRVMathVector(0, 0, -1)), line), 0);
  // Three points: orthonormalised, keeping the first direction.
  const QRVMathPlane skew(QRVMathPoint(0, 0, 0), QRVMathPoint(2, 0, 0), QRVMathPoint(1, 1, 0));
  ExpectNear(skew.GetSecondDirection(), {0, 1, 0});
}

TEST(MathBox, EmptyByDefaultAndContainedEverywhere) {
  QRVMathBox empty, box({0, 0, 0}, {1, 2, 3});
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(box.IsContaining(empty));
  EXPECT_TRUE(empty.IsContaining(empty));
  EXPECT_FALSE(empty.IsContaining(box));
  EXPECT_DOUBLE_EQ(empty.GetDiagonal(), 0);
  QRVMathBox point;
  point.AddInBox({4, 4, 4});
  // A box of one point has the same zero diagonal as an empty one, so emptiness has to be asked
  // with IsEmpty.
  EXPECT_DOUBLE_EQ(point.GetDiagonal(), 0);
  // The gaps from the corner (1,2,3) to (4,4,4) are 3, 2 and 1.
  EXPECT_NEAR(box.DistanceTo(point), std::sqrt(9 + 4 + 1), 1e-12);
}

/*
 * Pins the numeric bounds by which points, vectors and transformations are taken as equal,
 * parallel, orthogonal or of a given kind. Most bounds are tried from both sides, with values just
 * under 0.001 that must pass and values at or just above it that must not. Transformations are
 * also moved by one another and checked against the plain matrix product. The tests share no
 * state, and where a call writes an output, it often starts with a value that shows whether it was
 * written.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QRVGeoFactory.h"
#include "QRVZLPMathPoint.h"
#include "QRVZLPMathTransformation.h"
#include "QRVZLPMathVector.h"
#include "QRVZLPTolerance.h"

namespace {

constexpr double resolution = 0.001;

TEST(ZLPTolerance, ReadsTheValuesOfItsFactoryOrOfTheDefaultTolerance) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVZLPTolerance fromFactory(factory.Get());
  QRVZLPTolerance fromDefault;
  EXPECT_EQ(fromDefault.GetFactory(), nullptr);
  for (const QRVZLPTolerance* tolerance : {&fromFactory, &fromDefault}) {
    // These comparisons are exact, so a value computed at run time that rounds differently in its
    // last bit would fail.
    EXPECT_EQ(tolerance->GetLengthResolution(), resolution);
    EXPECT_EQ(tolerance->GetAngleResolution(), 0.005);
    EXPECT_EQ(tolerance->EpsgForLengthTest(), 1e-9);
    EXPECT_EQ(tolerance->LargeEpsgForLengthTest(), 1e-6);
    EXPECT_EQ(tolerance->EpsgForRelativeTest(), 1e-12);
    EXPECT_EQ(tolerance->SquareEpsgForRelativeTest(), 1e-24);
  }
  EXPECT_EQ(fromDefault.SetFactory(factory.Get()), S_OK);
  EXPECT_EQ(fromDefault.GetFactory(), factory.Get());
}

TEST(ZLPMathPoint, CoordinatesMatchStrictlyWithinTheResolution) {
  const QRVZLPMathPoint origin(QRVMathPoint(0, 0, 0));
  // The points are about 0.0014 apart, more than the resolution, and still match: each coordinate
  // is compared by itself, not the distance.
  EXPECT_TRUE(origin == QRVMathPoint(0, 0.000999, -0.000999));
  // Measured from 0, the gap is the resolution itself with no rounding, so this separates "less
  // than" from "at most".
  EXPECT_FALSE(origin == QRVMathPoint(0, 0, resolution)) << "a gap of exactly the resolution";
  EXPECT_TRUE(origin != QRVMathPoint(0.5, 0, 0));
  EXPECT_TRUE(origin == QRVZLPMathPoint(QRVMathPoint(0.0005, 0, 0)));
  const QRVZLPMathVector unit(QRVMathVector(1, 0, 0));
  EXPECT_TRUE(unit.IsEqual({1.0009, 0, 0}));
  EXPECT_FALSE(unit.IsEqual({1, 0, resolution}));
}

// A unit vector at an angle whose cosine is given, from (1, 0, 0).
QRVMathVector AtCosine(double cosine) { return {cosine, std::sqrt(1 - cosine * cosine), 0}; }

TEST(ZLPMathVector, DirectionTestsBoundTheSineAndTheCosineByTheResolution) {
  const QRVZLPMathVector x(QRVMathVector(1, 0, 0));
  // 7 is no valid sense, so the first call has to write its answer.
  short sense = 7;
  // The cross product with x is 0.0027, above the resolution, but the sine is 0.0027 / 3 = 0.0009:
  // the test must divide by the length. Opposite vectors count as parallel, with sense -1.
  EXPECT_TRUE(x.IsParallel({-3, 0.0009 * 3, 0}, &sense));
  EXPECT_EQ(sense, -1);
  EXPECT_TRUE(x.IsParallel({2, 0.0009 * 2, 0}, &sense));
  EXPECT_EQ(sense, 1);
  EXPECT_FALSE(x.IsParallel({1, 0.0011, 0}, &sense)) << "the sine is above the resolution";
  EXPECT_EQ(sense, 0);

  EXPECT_TRUE(x.IsOrthogonal(AtCosine(0.0009)));
  EXPECT_FALSE(x.IsOrthogonal(AtCosine(0.0011)));
  // Same asks only for a cosine above the resolution: this vector is about 89.94 degrees from x.
  EXPECT_EQ(x.IsSameDirection(AtCosine(0.0011)), QRVZLPMathVector::Same);
  EXPECT_EQ(x.IsSameDirection(AtCosine(-0.0011)), QRVZLPMathVector::Opposite);
  // Undecided falls in the band that IsOrthogonal accepts.
  EXPECT_EQ(x.IsSameDirection(AtCosine(0.0009)), QRVZLPMathVector::Undecided);
}

// Compares two transformations coefficient by coefficient.
void ExpectSameTransformation(const QRVMathTransformation& actual, const QRVMathTransformation& expected) {
  double a[12], e[12];
  actual.GetCoef(a);
  expected.GetCoef(e);
  // Much tighter than the resolution, so a result that is merely equal within 0.001 does not pass.
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(a[i], e[i], 1e-12) << "coefficient " << i;
}

TEST(ZLPMathTransformation, KindsAreRecognisedWithinTheResolution) {
  EXPECT_TRUE(QRVZLPMathTransformation().IsIdentity());
  EXPECT_TRUE(QRVZLPMathTransformation().IsTranslation()) << "the identity counts as a translation";
  // Half the resolution: a small shift is taken for the identity, though its coefficients differ.
  const QRVZLPMathTransformation shift(QRVMathTransformation(QRVMathVector(0.0005, 0, 0)));
  EXPECT_TRUE(shift.IsIdentity());
  EXPECT_TRUE(shift == QRVMathTransformation());
  const QRVZLPMathTransformation turn(
      QRVMathTransformation(0.3, QRVMathLine(QRVMathPoint(1, 2, 0), QRVMathVector(0, 0, 1))));
  EXPECT_FALSE(turn.IsTranslation());
  double angle = 0;
  QRVMathLine axis;
  ASSERT_TRUE(turn.IsRotation(angle, axis));
  // The sign is left open because a turn by -0.3 about the reversed axis is the same rotation.
  EXPECT_NEAR(std::abs(angle), 0.3, 1e-12);
}

// Seen after the scene has moved by M, a transformation T is M T M^-1, whatever its kind.
TEST(ZLPMathTransformation, AMovedTransformationIsConjugatedByTheMove) {
  const QRVMathTransformation translation(QRVMathVector(10, -4, 2));
  const QRVMathTransformation rotation(0.7, QRVMathLine(QRVMathPoint(5, 0, 0), QRVMathVector(0, 1, 1)));
  const QRVMathTransformation reflection(QRVMathPlane({0, 0, 3}, QRVMathVector(1, 1, 0)));
  const QRVMathTransformation scaling(QRVMathPoint(1, 2, 3), 2.5);
  const QRVMathTransformation turn(1.1, QRVMathLine(QRVMathPoint(0, 3, 0), QRVMathVector(1, 0, 0)));
  // A mirror reverses handedness, which a turn cannot show. Moved by it, the translation (10, -4,
  // 2) becomes (-10, -4, 2), and the scaling about (1, 2, 3) keeps its ratio 2.5 about (3, 2, 3).
  const QRVMathTransformation mirror(QRVMathPlane({2, 0, 0}, QRVMathVector(1, 0, 0)));
  for (const QRVMathTransformation* held : {&translation, &rotation, &reflection, &scaling})
    for (const QRVMathTransformation* move : {&turn, &mirror}) {
      QRVMathTransformation inverse, moved;
      ASSERT_EQ(move->GetInverse(inverse), S_OK);
      ASSERT_EQ(QRVZLPMathTransformation(*held).GetMoveTransformation(*move, moved), S_OK);
      ExpectSameTransformation(moved, *move * *held * inverse);
    }
}

TEST(ZLPMathTransformation, TheIdentityStaysAndAnUnknownKindFailsWithTheIdentity) {
  const QRVMathTransformation turn(1.1, QRVMathLine(QRVMathPoint(0, 3, 0), QRVMathVector(1, 0, 0)));
  // Starts as the turn, so an output left untouched is not mistaken for the identity.
  QRVMathTransformation moved = turn;
  EXPECT_EQ(QRVZLPMathTransformation().GetMoveTransformation(turn, moved), S_OK);
  ExpectSameTransformation(moved, QRVMathTransformation());
  EXPECT_EQ(QRVZLPMathTransformation(turn).GetMoveTransformation(QRVMathTransformation(), moved), S_OK);
  ExpectSameTransformation(moved, turn);

  // The determinant is 1, as for a rotation, but the axes are not perpendicular, so the volume
  // alone would not reveal the unknown kind.
  const QRVMathTransformation shear(QRVMath3x3Matrix({1, 0, 0}, {0.5, 1, 0}, {0, 0, 1}), {1, 0, 0});
  moved = turn;
  EXPECT_EQ(QRVZLPMathTransformation(shear).GetMoveTransformation(turn, moved), E_FAIL);
  ExpectSameTransformation(moved, QRVMathTransformation());
}

}  // namespace

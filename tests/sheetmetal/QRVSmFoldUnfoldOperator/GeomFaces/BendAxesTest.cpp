// The axes a bend's maps are built on, checked through the host's own maps: the bracket's bend (a wall
// 100 x 50 x 2, a leg of 30 bent up 90 degrees about x = 100, z = 6, R = 4, K = 0.400515) refolded to
// new angles in each fold mode, and its flat strip folded back, as a cylinder; a strip between two
// lines that meet, folded as a cone.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVSmFoldUnfoldBendAxes.h"

namespace {

constexpr double t = 2;
constexpr double K = 0.400515;
constexpr double R = 4;
constexpr double flatLength = (R + K * t) * QRVPI / 2;  // 7.541440

void ExpectPoint(const QRVMathPoint& actual, double x, double y, double z, double tolerance = 1e-6) {
  EXPECT_NEAR(actual.GetX(), x, tolerance);
  EXPECT_NEAR(actual.GetY(), y, tolerance);
  EXPECT_NEAR(actual.GetZ(), z, tolerance);
}
void ExpectDirection(const QRVMathVector& actual, double x, double y, double z) {
  ExpectPoint(QRVMathPoint(actual.GetX(), actual.GetY(), actual.GetZ()), x, y, z, 1e-9);
}

const char* KeyOf(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

// The fix- and move-radius computations as a transfo face makes them: the length the bend needs at the
// target angle, the room left for it along the flat piece, and the origin of the refolded axis.
HRESULT RadiusPlane(bool move, const double& thickness, const double& radius, const double&,
                    const double& target, const QRVMathPoint& point, const QRVMathDirection& direction,
                    double& length, QRVMathPoint& origin) {
  const double needed = (K * thickness + radius) * target;
  const double room = length - needed;
  if (room <= 0.0001) return E_FAIL;
  if (move)
    origin = point + room * direction;
  else
    origin = point;
  length = needed;
  return S_OK;
}
const QRVSmRadiusPlaneComputation fixRadius = [](auto&&... a) { return RadiusPlane(false, a...); };
const QRVSmRadiusPlaneComputation moveRadius = [](auto&&... a) { return RadiusPlane(true, a...); };

class BendAxes : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());

  // The bracket's bend as its bottom face reads it: the mapping axis at the wall's edge (100, y, 0).
  static QRVSmCylindricalBendValues Bracket(double targetDegrees, int mode = 0) {
    QRVSmCylindricalBendValues bend;
    bend.thickness = t;
    bend.radius = R;
    bend.angle = QRVPI / 2;
    bend.targetAngle = targetDegrees * QRVDegreeToRadian;
    bend.kFactor = bend.foldKFactor = K;
    bend.foldMode = mode;
    bend.axis = QRVMathAxis(QRVMathPoint(100, 0, 6), QRVMathVector(0, 0, -1), QRVMathVector(-1, 0, 0),
                            QRVMathVector(0, 1, 0));
    return bend;
  }

  QRVIMapCylindric_var Cylinder(const QRVMathAxis& frame, double angle, double length) {
    QRVIMapCylindric_var map = maps->CreateMapTransformation(QRVMapCylindricType);
    map->SetFrame(frame);
    map->SetAngle(angle);
    map->SetFlatLength(length);
    return map;
  }
  // The refolded face's motion: unrolled by the first map, refolded by the inverse of the second.
  QRVMathTransformation Refold(const QRVSmCylindricalBendValues& bend, const QRVSmCylindricalRefold& refold) {
    const QRVIMapCylindric_var first = Cylinder(bend.axis, bend.angle, refold.flatLength);
    const QRVIMapCylindric_var second = Cylinder(refold.secondAxis, refold.targetAngle, refold.secondLength);
    QRVMathTransformation back;
    second->GetExitMotion().GetInverse(back);
    return back * first->GetExitMotion();
  }
};

TEST_F(BendAxes, ANewAngleInNormalModeMovesTheAxisSoThatTheFlatLengthIsKept) {
  QRVSmCylindricalRefold refold;
  ASSERT_EQ(QRVSmComputeCylindricalRefold(Bracket(45), fixRadius, moveRadius, refold), S_OK);
  // R' = L / A - K t = 8.801030, so the axis moves by R - R' along F.
  ExpectPoint(refold.secondAxis.GetOrigin(), 100, 0, 10.801030);
  ExpectDirection(refold.secondAxis.GetThirdDirection(), 0, 1, 0);
  EXPECT_NEAR(refold.targetAngle, QRVPI / 4, 1e-12);
  EXPECT_NEAR(refold.flatLength, flatLength, 1e-6);
  EXPECT_NEAR(refold.secondLength, flatLength, 1e-6);
  ExpectPoint(Refold(Bracket(45), refold) * QRVMathPoint(106, 20, 36), 128.850685, 20, 24.376752);

  // Folded the other way, the axis crosses the sheet: d = L / A - K t + t + R = 14.801030.
  ASSERT_EQ(QRVSmComputeCylindricalRefold(Bracket(-45), fixRadius, moveRadius, refold), S_OK);
  ExpectPoint(refold.secondAxis.GetOrigin(), 100, 0, -8.801030);
  ExpectDirection(refold.secondAxis.GetFirstDirection(), 0, 0, 1);
  ExpectDirection(refold.secondAxis.GetSecondDirection(), -1, 0, 0);
  ExpectDirection(refold.secondAxis.GetThirdDirection(), 0, -1, 0);
  EXPECT_NEAR(refold.targetAngle, QRVPI / 4, 1e-12);
  ExpectPoint(Refold(Bracket(-45), refold) * QRVMathPoint(106, 20, 36), 127.436471, 20, -23.790965);

  // To 0, an unfold: one map only.
  ASSERT_EQ(QRVSmComputeCylindricalRefold(Bracket(0), fixRadius, moveRadius, refold), S_OK);
  EXPECT_EQ(refold.targetAngle, 0);
  EXPECT_NEAR(refold.flatLength, flatLength, 1e-6);
}

TEST_F(BendAxes, TheFoldKFactorGivesTheNewRadiusAndTheKFactorTheFlatLength) {
  QRVSmCylindricalBendValues bend = Bracket(45);
  bend.foldKFactor = 0.5;
  QRVSmCylindricalRefold refold;
  ASSERT_EQ(QRVSmComputeCylindricalRefold(bend, fixRadius, moveRadius, refold), S_OK);
  // R' = L / A - 0.5 t = 8.602060.
  ExpectPoint(refold.secondAxis.GetOrigin(), 100, 0, 6 + 8.602060 - R);
  EXPECT_NEAR(refold.flatLength, flatLength, 1e-6);
}

// Fix and move radius keep the radius and leave a flat piece: the first map unrolls the whole bend, the
// second refolds only the length the bend needs at the new angle.
TEST_F(BendAxes, FixAndMoveRadiusUnrollTheWholeBendAndRefoldTheShorterLength) {
  struct Case {
    int mode;
    double x;
  } cases[] = {{1, 100}, {2, 103.770720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    QRVSmCylindricalRefold refold;
    ASSERT_EQ(QRVSmComputeCylindricalRefold(Bracket(45, c.mode), fixRadius, moveRadius, refold), S_OK);
    EXPECT_NEAR(refold.flatLength, 7.541440, 1e-6);
    EXPECT_NEAR(refold.secondLength, 3.770720, 1e-6);
    ExpectPoint(refold.secondAxis.GetOrigin(), c.x, 0, 6);
    ExpectDirection(refold.secondAxis.GetFirstDirection(), 0, 0, -1);
    // Beyond the bend the leg keeps the flat piece that the shorter bend leaves: its free end lies
    // 30 + 3.770720 from the bend's start, along a line at 45 degrees.
    const QRVMathPoint end = Refold(Bracket(45, c.mode), refold) * QRVMathPoint(106, 0, 36);
    const QRVMathPoint bendEnd = Refold(Bracket(45, c.mode), refold) * QRVMathPoint(106, 0, 6);
    EXPECT_NEAR(end.DistanceTo(bendEnd), 30, 1e-6);
    EXPECT_NEAR((end - bendEnd).GetX(), 30 / std::sqrt(2.0), 1e-6);
  }
}

TEST_F(BendAxes, FixAndMoveRadiusRefuseANegativeAngleAndPassOnTheirLengthChecks) {
  QRVSmCylindricalRefold refold;
  EXPECT_STREQ(KeyOf(QRVSmComputeCylindricalRefold(Bracket(-45, 1), fixRadius, moveRadius, refold)),
               "QRVBendoraInputError_ERR_0720");
  EXPECT_STREQ(KeyOf(QRVSmComputeCylindricalRefold(Bracket(-45, 2), fixRadius, moveRadius, refold)),
               "QRVBendoraInputError_ERR_0722");
  EXPECT_EQ(QRVSmComputeCylindricalRefold(Bracket(120, 1), fixRadius, moveRadius, refold), E_FAIL);
  EXPECT_EQ(QRVSmComputeCylindricalRefold(Bracket(45, 1), nullptr, nullptr, refold), E_INVALIDARG);
}

// The bracket's flat strip 100 <= x <= 107.541440 on the bottom skin (z = 0) or the top one (z = 2).
QRVSmPlanarStripValues Strip(double z, int side, double width = flatLength, double k = K) {
  QRVSmPlanarStripValues strip;
  strip.thickness = t;
  strip.kFactor = k;
  strip.targetAngle = QRVPI / 2;
  strip.naturalAngle = 90;
  strip.side = side;
  strip.refPoint = QRVMathPoint(100, 0, z);
  strip.refDirection = QRVMathDirection(0, 0, 1);
  strip.fixTangent = QRVMathDirection(1, 0, 0);
  strip.width = width;
  strip.across = QRVMathVector(-1, 0, 0);
  strip.fixPoint = QRVMathPoint(100, 0, z);
  strip.movePoint = QRVMathPoint(100 + width, 0, z);
  strip.fixDirection = strip.moveDirection = QRVMathDirection(0, 1, 0);
  return strip;
}

TEST_F(BendAxes, AFlatStripFoldsBackOnTheBendItCameFromFromEitherSkin) {
  for (const auto& [z, side] : {std::pair{0.0, 1}, std::pair{2.0, -1}}) {
    SCOPED_TRACE(z);
    QRVSmPlanarBend bend;
    ASSERT_EQ(QRVSmComputePlanarCylindricalBend(Strip(z, side), fixRadius, moveRadius, bend), S_OK);
    ASSERT_EQ(bend.kind, QRVSmPlanarBend::Cylindrical);
    // R' = 7.541440 / (pi / 2) - 0.801030 = 4.
    ExpectPoint(bend.axis.GetOrigin(), 100, 0, 6);
    ExpectDirection(bend.axis.GetFirstDirection(), 0, 0, -1);
    ExpectDirection(bend.axis.GetSecondDirection(), -1, 0, 0);
    ExpectDirection(bend.axis.GetThirdDirection(), 0, 1, 0);
    EXPECT_NEAR(bend.angle, QRVPI / 2, 1e-12);
    EXPECT_NEAR(bend.length, flatLength, 1e-9);
    QRVMathTransformation fold;
    Cylinder(bend.axis, bend.angle, bend.length)->GetExitMotion().GetInverse(fold);
    ExpectPoint(fold * QRVMathPoint(137.541440, 10, z), 106 - z, 10, 36);
  }
}

TEST_F(BendAxes, AnEditedRadiusIsFoundAgainFromTheStripWidth) {
  // The bracket rebuilt with R = 6 (standard K 0.444538): the strip is 10.821335 wide.
  QRVSmPlanarBend bend;
  ASSERT_EQ(QRVSmComputePlanarCylindricalBend(Strip(0, 1, 10.821335, 0.444538), fixRadius, moveRadius, bend),
            S_OK);
  ExpectPoint(bend.axis.GetOrigin(), 100, 0, 8);  // R' = 6
  const QRVIMapCylindric_var map = Cylinder(bend.axis, bend.angle, bend.length);
  ExpectPoint(map->GetExitMotion() * QRVMathPoint(108, 10, 38), 140.821335, 10, 0);
}

TEST_F(BendAxes, AStripThatCannotBeFoldedSaysWhy) {
  QRVSmPlanarBend bend;
  QRVSmPlanarStripValues strip = Strip(0, 1);
  strip.targetAngle = 0;
  EXPECT_STREQ(KeyOf(QRVSmComputePlanarCylindricalBend(strip, fixRadius, moveRadius, bend)),
               "QRVBendoraInputError_ERR_0702");
  // A strip that keeps no bend angle has no radius to keep.
  QRVSmPlanarStripValues unbent = Strip(0, 1);
  unbent.naturalAngle = 0;
  unbent.foldMode = 1;
  EXPECT_STREQ(KeyOf(QRVSmComputePlanarCylindricalBend(unbent, fixRadius, moveRadius, bend)),
               "QRVBendoraInputError_ERR_0702");
  strip.foldMode = 1;
  EXPECT_STREQ(KeyOf(QRVSmComputePlanarCylindricalBend(strip, fixRadius, moveRadius, bend)),
               "QRVBendoraInputError_ERR_0720");
  strip.foldMode = 2;
  EXPECT_STREQ(KeyOf(QRVSmComputePlanarCylindricalBend(strip, fixRadius, moveRadius, bend)),
               "QRVBendoraInputError_ERR_0722");
  // No width: nothing to fold, and no failure.
  EXPECT_EQ(QRVSmComputePlanarCylindricalBend(Strip(0, 1, 0), fixRadius, moveRadius, bend), S_OK);
  EXPECT_EQ(bend.kind, QRVSmPlanarBend::None);
}

TEST_F(BendAxes, AStripBetweenLinesThatMeetFoldsAsAConeAboutTheirMeetingPoint) {
  // The lines meet at the origin at 45 degrees, on the bottom skin z = 0; the strip's side edge leaves
  // the fixed line towards the other.
  QRVSmPlanarStripValues strip = Strip(0, 1);
  strip.linesMeet = 1;
  strip.fixPoint = QRVMathPoint(40, 0, 0);
  strip.fixDirection = QRVMathDirection(1, 0, 0);
  strip.movePoint = QRVMathPoint(40 / std::sqrt(2.0), 40 / std::sqrt(2.0), 0);
  strip.moveDirection = QRVMathDirection(1, 1, 0);
  strip.fixTangent = QRVMathDirection(0, 1, 0);
  strip.kFactor = 0.4;

  for (const auto& [z, side] : {std::pair{0.0, 1}, std::pair{2.0, -1}}) {
    SCOPED_TRACE(z);
    QRVSmPlanarStripValues skin = strip;
    skin.side = side;
    skin.fixPoint = QRVMathPoint(40, 0, z);
    skin.movePoint = QRVMathPoint(40 / std::sqrt(2.0), 40 / std::sqrt(2.0), z);
    QRVSmPlanarBend bend;
    ASSERT_EQ(QRVSmComputePlanarConicalBend(skin, bend), S_OK);
    ASSERT_EQ(bend.kind, QRVSmPlanarBend::Conical);
    EXPECT_NEAR(bend.halfAngle, QRVPI / 6, 1e-9);  // asin((pi / 4) / (pi / 2))
    EXPECT_NEAR(bend.sector, QRVPI / 4, 1e-9);
    EXPECT_NEAR(bend.angle, QRVPI / 2, 1e-12);
    // The apex where the lines meet, on the neutral plane z = (1 - K) t = 1.2 from both skins.
    ExpectPoint(bend.axis.GetOrigin(), 0, 0, 1.2);
    ExpectDirection(bend.axis.GetThirdDirection(), std::sqrt(3.0) / 2, 0, 0.5);

    QRVIMapConic_var cone = maps->CreateMapTransformation(QRVMapConicType);
    cone->SetFrame(bend.axis);
    cone->SetAngle(bend.angle);
    cone->SetHalfAngle(bend.halfAngle);
    // A neutral point of the far line folds onto a ruling of the cone, as far from the apex.
    const QRVMathPoint flat(50 / std::sqrt(2.0), 50 / std::sqrt(2.0), 1.2);
    const QRVMathPoint folded = cone->TransformPoint(flat, UnfoldToFold);
    const QRVMathVector ruling = folded - bend.axis.GetOrigin();
    EXPECT_NEAR(ruling.Norm(), 50, 1e-6);
    EXPECT_NEAR(ruling.GetAngleTo(bend.axis.GetThirdDirection()), QRVPI / 6, 1e-9);
    ExpectPoint(cone->TransformPoint(QRVMathPoint(50, 0, 1.2), UnfoldToFold), 50, 0, 1.2);
  }

  // Folded by 45 degrees, the sector is not below the angle: success and no bend.
  strip.targetAngle = QRVPI / 4;
  QRVSmPlanarBend bend;
  EXPECT_EQ(QRVSmComputePlanarConicalBend(strip, bend), S_FALSE);
  EXPECT_EQ(bend.kind, QRVSmPlanarBend::None);
}

TEST_F(BendAxes, AConeFoldedTheOtherWayLeansTowardsTheInsideOfItsBend) {
  QRVSmPlanarStripValues strip = Strip(0, 1);
  strip.linesMeet = 1;
  strip.fixPoint = QRVMathPoint(40, 0, 0);
  strip.fixDirection = QRVMathDirection(1, 0, 0);
  strip.movePoint = QRVMathPoint(40 / std::sqrt(2.0), 40 / std::sqrt(2.0), 0);
  strip.moveDirection = QRVMathDirection(1, 1, 0);
  strip.fixTangent = QRVMathDirection(0, 1, 0);
  strip.kFactor = 0.4;
  strip.targetAngle = -QRVPI / 2;
  QRVSmPlanarBend bend;
  ASSERT_EQ(QRVSmComputePlanarConicalBend(strip, bend), S_OK);
  // Bent down, the bend's inside is below the sheet: the axis leans to -z, and the neutral plane is
  // K t above the bottom skin, which is now the inner one.
  ExpectDirection(bend.axis.GetThirdDirection(), std::sqrt(3.0) / 2, 0, -0.5);
  ExpectPoint(bend.axis.GetOrigin(), 0, 0, 0.8);
  QRVIMapConic_var cone = maps->CreateMapTransformation(QRVMapConicType);
  cone->SetFrame(bend.axis);
  cone->SetAngle(bend.angle);
  cone->SetHalfAngle(bend.halfAngle);
  const QRVMathPoint folded =
      cone->TransformPoint(QRVMathPoint(50 / std::sqrt(2.0), 50 / std::sqrt(2.0), 0.8), UnfoldToFold);
  EXPECT_LT(folded.GetZ(), 0);
  EXPECT_NEAR((folded - bend.axis.GetOrigin()).Norm(), 50, 1e-6);
}

}  // namespace

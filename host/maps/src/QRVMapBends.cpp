/*
 * Carries points between the folded and the flat shape of a cylindrical or conical bend. Both
 * split a point, in the frame set by SetFrame, into an angle and distances that the bend keeps,
 * swap the angle for a flat length or flat angle, and put the point together again. The placement
 * comes last when unrolling and is taken off first when rolling, while Unbend leaves it out.
 * IsRigidIn has to be asked first, because the formulas divide by the bend angle, the length or
 * the sine of beta.
 */
#include "QRVMapBends.h"

#include <algorithm>
#include <cmath>

#include "QRVTolerance.h"

namespace {
// Below this a bend angle or a flat length counts as zero.
constexpr double kZero = 1e-12;

double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }

QRVMathTransformation Inverse(const QRVMathTransformation& motion) {
  QRVMathTransformation inverse;
  motion.GetInverse(inverse);
  return inverse;
}
}  // namespace

double QRVNearestTurn(double angle, double reference) {
  // For angle -3 and reference 3, 6 / 6.283 rounds to 1, so the result is 3.283, the same
  // direction but only 0.283 from the reference.
  return angle + 2 * QRVPI * std::round((reference - angle) / (2 * QRVPI));
}

double QRVCellBranch(double ownAngle, double span) {
  // Up to a half turn every angle on the bend is already within pi of both ends, and from a full
  // turn on none is strictly so; an own angle off the bend is kept too.
  if (span <= QRVPI || span >= 2 * QRVPI || ownAngle < 0 || ownAngle > span) return ownAngle;
  // Within pi of both ends are the angles span - pi to pi; a quarter of the gap between them stays off
  // each limit, where a point at an end would round onto the other turn.
  const double margin = (2 * QRVPI - span) / 4;
  // A span of 1.5 pi gives a margin of pi / 8 and a range of 0.625 pi to 0.875 pi, so an own angle
  // of 1.4 pi becomes 0.875 pi, which is 0.625 pi from the far end.
  return std::clamp(ownAngle, span - QRVPI + margin, QRVPI - margin);
}

void QRVCylindricBend::SetFrame(const QRVMathAxis& frame) {
  origin = frame.GetOrigin();
  x = frame.GetFirstDirection();
  y = frame.GetSecondDirection();
  z = x ^ y;
}

void QRVBendFrame::Move(const QRVMathTransformation& motion) {
  origin = motion * origin;
  // z is moved like the others and not rebuilt as x ^ y, which would undo the change of hand after
  // a reflection.
  x = motion * x, y = motion * y, z = motion * z;
}

bool QRVBendFrame::IsSameAs(const QRVBendFrame& other) const {
  constexpr double kSame = 1e-9;
  return origin.DistanceTo(other.origin) <= kSame && (x - other.x).Norm() <= kSame &&
         (y - other.y).Norm() <= kSame && (z - other.z).Norm() <= kSame &&
         std::abs(theta - other.theta) <= kSame;
}

QRVMathVector QRVCylindricBend::Local(const QRVMathPoint& point) const {
  const QRVMathVector d = point - origin;
  return {d * x, d * y, d * z};
}

double QRVCylindricBend::AngleOf(const QRVMathPoint& folded, double reference) const {
  const QRVMathVector local = Local(folded);
  // The minus makes the angle grow from x towards -y.
  return QRVNearestTurn(std::atan2(-local.GetY(), local.GetX()), reference);
}

bool QRVCylindricBend::IsRigidIn(QRVMapTransformationMode mode) const {
  return std::abs(mode == FoldToUnfold ? theta : length) <= kZero;
}

QRVMathPoint QRVCylindricBend::Unroll(const QRVMathPoint& folded, double reference) const {
  const QRVMathVector local = Local(folded);
  const double rho = std::hypot(local.GetX(), local.GetY());
  // With theta pi / 2 and length 10, the local point (0, -5, 2) has radius 5 and angle pi / 2, so
  // it goes to (5, -10, 2) before the placement.
  const double s = AngleOf(folded, reference) * length / theta;
  return placement * (origin + rho * x - s * y + local.GetZ() * z);
}

QRVMathPoint QRVCylindricBend::Roll(const QRVMathPoint& flat) const {
  const QRVMathVector local = Local(Inverse(placement) * flat);
  // The flat y gives the angle with its full turns, so unlike Unroll this needs no reference.
  const double phi = -local.GetY() * theta / length;
  return origin + local.GetX() * (std::cos(phi) * x - std::sin(phi) * y) + local.GetZ() * z;
}

// The frame at phi, whose first direction is radial there and whose second runs against the bend, goes
// onto the world of the fixed wall moved back by the flat length.
QRVMathTransformation QRVCylindricBend::Unbend(double phi) const {
  const QRVMathVector radial = std::cos(phi) * x - std::sin(phi) * y;
  const QRVMathVector back = std::sin(phi) * x + std::cos(phi) * y;
  const double s = std::abs(theta) <= kZero ? 0 : phi * length / theta;
  return QRVMathTransformation(QRVMathAxis(origin, radial, back, z), QRVMathAxis(origin - s * y, x, y, z));
}

bool QRVCylindricBend::IsOnFixedSide(const QRVMathVector& local) const {
  return local.GetY() >= -Resolution();
}

void QRVConicBend::SetFrame(const QRVMathAxis& frame) {
  origin = frame.GetOrigin();
  x = frame.GetFirstDirection();
  y = frame.GetSecondDirection();
  z = frame.GetThirdDirection();
}

// The angle of the flat sector: with beta at 30 degrees, a bend of 90 degrees unrolls to 45.
double QRVConicBend::Sigma() const { return theta * std::sin(beta); }
QRVMathVector QRVConicBend::Radial(double phi) const { return std::cos(phi) * x + std::sin(phi) * y; }
QRVMathVector QRVConicBend::Ruling(double phi) const {
  return std::sin(beta) * Radial(phi) + std::cos(beta) * z;
}
QRVMathVector QRVConicBend::Normal(double phi) const {
  return std::cos(beta) * Radial(phi) - std::sin(beta) * z;
}
QRVMathVector QRVConicBend::FlatRuling(double psi) const {
  return std::cos(psi) * Ruling(0) + std::sin(psi) * y;
}

bool QRVConicBend::IsRigidIn(QRVMapTransformationMode mode) const {
  return mode == UnfoldToFold && std::abs(std::sin(beta)) <= kZero;
}

double QRVConicBend::AngleOf(const QRVMathPoint& folded, double reference) const {
  const QRVMathVector d = folded - origin;
  return QRVNearestTurn(std::atan2(d * y, d * x), reference);
}

double QRVConicBend::FlatAngleOf(const QRVMathPoint& flat, double reference) const {
  const QRVMathVector d = Inverse(placement) * flat - origin;
  return QRVNearestTurn(std::atan2(d * y, d * Ruling(0)), reference);
}

QRVMathPoint QRVConicBend::Unroll(const QRVMathPoint& folded, double reference) const {
  const QRVMathVector d = folded - origin;
  const double phi = AngleOf(folded, reference);
  // The distance along the ruling and the height off the cone are both kept; only the angle is
  // scaled, by sin(beta).
  const double s = d * Ruling(phi), h = d * Normal(phi);
  return placement * (origin + s * FlatRuling(phi * std::sin(beta)) + h * Normal(0));
}

QRVMathPoint QRVConicBend::Roll(const QRVMathPoint& flat, double reference) const {
  const QRVMathVector d = Inverse(placement) * flat - origin;
  const double along = d * Ruling(0), across = d * y;
  // The reference is a flat angle here. A turn too many in psi becomes 2 pi / sin(beta) in phi,
  // which in general is another place on the bend.
  const double psi = FlatAngleOf(flat, reference);
  const double s = std::hypot(along, across), h = d * Normal(0);
  const double phi = psi / std::sin(beta);
  return origin + s * Ruling(phi) + h * Normal(phi);
}

QRVMathTransformation QRVConicBend::Unbend(double phi) const {
  const QRVMathVector ruling = Ruling(phi), normal = Normal(phi);
  const QRVMathVector flatRuling = FlatRuling(phi * std::sin(beta)), flatNormal = Normal(0);
  return QRVMathTransformation(QRVMathAxis(origin, ruling, normal, ruling ^ normal),
                               QRVMathAxis(origin, flatRuling, flatNormal, flatRuling ^ flatNormal));
}

bool QRVConicBend::IsOnFixedSide(const QRVMathPoint& point) const {
  // The conical angle grows towards +y, so the fixed side lies at negative y, the reverse of the
  // cylinder's.
  return (point - origin) * y <= Resolution();
}

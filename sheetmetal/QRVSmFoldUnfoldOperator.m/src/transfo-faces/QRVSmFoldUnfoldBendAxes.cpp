#include "QRVSmFoldUnfoldBendAxes.h"

#include <cmath>

#include "QRVError.h"
#include "QRVSmFailure.h"

namespace {

QRVMathVector Normalised(QRVMathVector v) {
  v.Normalize();
  return v;
}

}  // namespace

HRESULT QRVSmComputeCylindricalRefold(const QRVSmCylindricalBendValues& bend,
                                      const QRVSmRadiusPlaneComputation& fixRadius,
                                      const QRVSmRadiusPlaneComputation& moveRadius,
                                      QRVSmCylindricalRefold& refold) {
  const double eps = bend.resolution;
  const double t = bend.thickness;
  const double R = bend.radius;
  const QRVMathPoint& O1 = bend.axis.GetOrigin();
  const QRVMathDirection& F = bend.axis.GetFirstDirection();
  const QRVMathDirection& S = bend.axis.GetSecondDirection();
  const QRVMathDirection& T = bend.axis.GetThirdDirection();

  // The flat length of the neutral fibre over the angle read on the face: the first map unrolls the
  // whole bend into it, whatever the fold mode.
  const double L = (bend.kFactor * t + R) * bend.angle;
  refold = QRVSmCylindricalRefold{};
  refold.flatLength = L;
  double A = bend.targetAngle;
  // The length the bend keeps at the target angle, which the second map refolds. In normal mode the new
  // radius keeps the whole length; in the fix- and move-radius modes the bend keeps its radius and
  // leaves a flat piece, so the length at the target angle is shorter than the first map's.
  double secondLength = L;
  QRVMathAxis secondAxis;

  if (A > eps) {
    QRVMathPoint O2 = O1;
    if (bend.foldMode == 1 || bend.foldMode == 2) {
      const QRVMathDirection D = -S;
      const QRVSmRadiusPlaneComputation& compute = bend.foldMode == 1 ? fixRadius : moveRadius;
      if (!compute) return E_INVALIDARG;  // the caller gives no radius plane for this mode
      const HRESULT planed = compute(t, R, bend.angle, A, O1, D, secondLength, O2);
      if (FAILED(planed)) return planed;
    } else {
      const double newRadius = L / A - bend.foldKFactor * t;
      O2 = O1 + (R - newRadius) * F;
    }
    secondAxis = QRVMathAxis(O2, F, S, T);
  } else if (A >= -eps) {
    A = 0;
  } else {
    if (bend.foldMode == 1) return QRVSmFailure("QRVBendoraInputError_ERR_0720", QRV_HERE);
    if (bend.foldMode == 2) return QRVSmFailure("QRVBendoraInputError_ERR_0722", QRV_HERE);
    // Folded the other way: the axis goes to the other side of the sheet, through the far skin.
    A = -A;
    const double d = L / A - bend.foldKFactor * t + t + R;
    secondAxis = QRVMathAxis(O1 + d * F, -F, S, -T);
  }
  refold.secondAxis = secondAxis;
  refold.targetAngle = A;
  refold.secondLength = secondLength;
  return S_OK;
}

HRESULT QRVSmComputePlanarCylindricalBend(const QRVSmPlanarStripValues& strip,
                                          const QRVSmRadiusPlaneComputation& fixRadius,
                                          const QRVSmRadiusPlaneComputation& moveRadius,
                                          QRVSmPlanarBend& bend) {
  bend = QRVSmPlanarBend{};
  const double eps = strip.resolution;
  const double t = strip.thickness;
  const double K = strip.kFactor;
  const int m = strip.foldMode;
  double L = strip.width;
  if (L <= eps) return S_OK;  // a strip without width: nothing to fold

  double A = strip.targetAngle;
  QRVMathVector X;
  double offset = 0;  // from the skin to the inner face of the bend
  if (A > eps) {
    X = Normalised(-strip.refDirection);
    offset = strip.side == 1 ? t : 0;
  } else if (m == 1) {
    return QRVSmFailure("QRVBendoraInputError_ERR_0720", QRV_HERE);
  } else if (m == 2) {
    return QRVSmFailure("QRVBendoraInputError_ERR_0722", QRV_HERE);
  } else {
    X = strip.refDirection;
    A = -A;
    offset = strip.side == -1 ? t : 0;
  }
  const QRVMathVector Z = Normalised(X ^ strip.across);
  const double natural = strip.naturalAngle * QRVDegreeToRadian;

  QRVMathPoint O;
  if (m == 1 || m == 2) {
    // A strip that keeps no bend angle has no radius to keep.
    if (natural <= eps) return QRVSmFailure("QRVBendoraInputError_ERR_0702", QRV_HERE);
    // The radius the bend had at its natural angle, kept in these modes.
    const double radius = L / natural - K * t;
    const QRVMathPoint start = strip.refPoint - (offset + radius) * X;
    const QRVMathDirection D = -strip.across;
    const QRVSmRadiusPlaneComputation& compute = m == 1 ? fixRadius : moveRadius;
    if (!compute) return E_INVALIDARG;  // the caller gives no radius plane for this mode
    O = start;
    const HRESULT planed = compute(t, radius, natural, A, start, D, L, O);
    if (FAILED(planed)) return planed;
  } else {
    // A fold to no angle at all leaves the strip as it is.
    if (A <= eps) return QRVSmFailure("QRVBendoraInputError_ERR_0702", QRV_HERE);
    // The inner radius for which the neutral fibre of the strip spans the target angle.
    const double radius = L / A - K * t;
    O = strip.refPoint - (offset + radius) * X;
  }
  bend.kind = QRVSmPlanarBend::Cylindrical;
  bend.axis = QRVMathAxis(O, X, strip.across, Z);
  bend.angle = A;
  bend.length = L;
  return S_OK;
}

HRESULT QRVSmComputePlanarConicalBend(const QRVSmPlanarStripValues& strip, QRVSmPlanarBend& bend) {
  bend = QRVSmPlanarBend{};
  const double eps = strip.resolution;
  const double t = strip.thickness;
  const double K = strip.kFactor;
  const HRESULT noBend = strip.linesMeet;
  const QRVMathVector D1 = strip.fixDirection, D2 = strip.moveDirection;

  const QRVMathVector N = Normalised(D1 ^ D2);
  const QRVMathVector M = Normalised(N ^ D2);
  const double den = M * D1;
  if (std::fabs(den) <= eps) return noBend;

  // The apex C where the two lines meet, and the rulings from it to each line.
  const QRVMathVector W = strip.movePoint - strip.fixPoint;
  const double u = -(W * M) / den;
  QRVMathPoint C = strip.fixPoint;
  QRVMathVector E1 = D1;
  if (std::fabs(u) >= eps) {
    C = strip.fixPoint - u * D1;
    E1 = u * D1;
  }
  const QRVMathVector U1 = Normalised(E1);
  const QRVMathVector E2 = E1 + W;
  const QRVMathVector U2 = Normalised(E2);
  const QRVMathVector Nn = Normalised(U1 ^ strip.fixTangent);
  const double theta = U1.GetAngleTo(U2, Nn);  // the sector of the flat strip

  double A = strip.targetAngle;
  QRVMathVector Dp;
  bool positive = A > eps;
  if (positive) {
    Dp = Normalised(-strip.refDirection);
  } else {
    A = -A;
    Dp = strip.refDirection;
  }
  // The neutral plane lies (1 - K) t from the outer skin and K t from the inner one, measured along the
  // reference direction, which points towards the bend's axis. Which skin is outer follows the sense of
  // the fold and the side of the face, as for a cylindrical strip: the two skins of one strip then give
  // one neutral apex.
  const bool outer = positive ? strip.side == 1 : strip.side == -1;
  const double offset = outer ? (1 - K) * t : -K * t;
  if (A <= eps || 1 - theta / A <= eps) return noBend;  // the sector does not fit in the angle

  const double beta = std::asin(theta / A);
  // The axis leans from the fixed ruling by the half angle towards the inside of the bend, which is -D'
  // in either sense of the fold.
  const QRVMathVector Ax = Normalised(E1 + (E1.Norm() * std::tan(beta)) * (-Dp));
  QRVMathVector Y = Normalised(Ax ^ Dp);
  if (Y * strip.fixTangent < -eps) Y = -Y;
  const QRVMathPoint O = C - offset * Dp;
  QRVMathVector Z = Normalised(Ax ^ Y);
  if (Z * Dp < -eps) Z = -Z;

  bend.kind = QRVSmPlanarBend::Conical;
  bend.axis = QRVMathAxis(O, Z, Y, Ax);
  bend.angle = A;
  bend.halfAngle = beta;
  bend.sector = theta;
  return S_OK;
}

/*
 * Chooses how a conical bend carries a point between the folded and the flat view, and gives the
 * rigid motion at a single point. The placement leads from folded to flat, so the way back uses an
 * inverse.
 */
#include <cmath>

#include "QRVCell.h"
#include "QRVMapAnalyticMaps.h"

std::unique_ptr<QRVMapCarrier> QRVMapConic::CarrierAt(const QRVConicBend& bend, QRVMapTransformationMode mode,
                                                      const QRVMathPoint& point) {
  const QRVMathTransformation& p = bend.placement;
  if (bend.IsRigidIn(mode)) {
    const bool fixed = bend.IsOnFixedSide(QRVInverse(p) * point);
    return std::make_unique<QRVMapMotionCarrier>(QRVInverse(fixed ? p : p * bend.Unbend(bend.theta)));
  }
  const double reference = mode == FoldToUnfold
                               ? QRVCellBranch(bend.AngleOf(point, bend.theta / 2), bend.theta)
                               : QRVCellBranch(bend.FlatAngleOf(point, bend.Sigma() / 2), bend.Sigma());
  return QRVMakeConicCarrier(bend, mode, reference);
}

bool QRVMapConic::HasSameValues(const QRVMapTransformationImpl& other) const {
  // The cast is unchecked, so the caller must already know that the other map is conic too.
  const auto& bend = static_cast<const QRVMapConic&>(other)._bend;
  return _bend.IsSameAs(bend) && std::abs(_bend.beta - bend.beta) <= 1e-9;
}

QRVMathTransformation QRVMapConic::InducedMotion(const QRVMathPoint& point,
                                                 QRVMapTransformationMode mode) const {
  const QRVConicBend bend = WithPlacement();
  if (mode == FoldToUnfold) return bend.placement * bend.Unbend(bend.AngleOf(point, bend.theta / 2));
  // A flat angle is the bend angle times sin(beta), so it is divided back: with sin(beta) = 0.5, a
  // flat angle of 0.3 gives phi = 0.6. A rigid bend skips the division and takes 0 or the full
  // theta by side.
  const double phi = bend.IsRigidIn(mode)
                         ? (bend.IsOnFixedSide(QRVInverse(bend.placement) * point) ? 0 : bend.theta)
                         : bend.FlatAngleOf(point, bend.Sigma() / 2) / std::sin(bend.beta);
  return QRVInverse(bend.placement * bend.Unbend(phi));
}

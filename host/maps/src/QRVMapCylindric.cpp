/*
 * Selects a rigid motion or the layer carrier for a cylindrical bend, and gives the motion at one
 * point. Sides and angles are measured in the folded frame, so a flat point first goes through the
 * inverse placement.
 */
#include <cmath>

#include "QRVCell.h"
#include "QRVMapAnalyticMaps.h"

// Where a formula would divide by zero, the point's side of the fixed tangent plane picks P or E.
std::unique_ptr<QRVMapCarrier> QRVMapCylindric::CarrierAt(const QRVCylindricBend& bend,
                                                          QRVMapTransformationMode mode,
                                                          const QRVMathPoint& point) {
  if (bend.IsRigidIn(mode)) {
    const QRVMathTransformation& p = bend.placement;
    if (mode == FoldToUnfold)
      return std::make_unique<QRVMapMotionCarrier>(
          bend.IsOnFixedSide(bend.Local(point)) ? p : p * bend.Unbend(bend.theta));
    const bool fixed = bend.IsOnFixedSide(bend.Local(QRVInverse(p) * point));
    return std::make_unique<QRVMapMotionCarrier>(QRVInverse(fixed ? p : p * bend.Unbend(bend.theta)));
  }
  // Only unrolling needs a reference angle, to settle which turn a point lies on; rolling up
  // starts from a length, which is unambiguous, so 0 is passed.
  return QRVMakeCylindricCarrier(
      bend, mode, mode == FoldToUnfold ? QRVCellBranch(bend.MiddleAngle(point), bend.theta) : 0);
}

bool QRVMapCylindric::HasSameValues(const QRVMapTransformationImpl& other) const {
  const auto& bend = static_cast<const QRVMapCylindric&>(other)._bend;
  return _bend.IsSameAs(bend) && std::abs(_bend.length - bend.length) <= 1e-9;
}

QRVMathTransformation QRVMapCylindric::InducedMotion(const QRVMathPoint& point,
                                                     QRVMapTransformationMode mode) const {
  const QRVCylindricBend bend = WithPlacement();
  if (mode == FoldToUnfold) return bend.placement * bend.Unbend(bend.MiddleAngle(point));
  const double s = -bend.Local(QRVInverse(bend.placement) * point).GetY();
  // The bend angle grows evenly along the flat length: with theta = 1.5 and length 10, s = 4 gives
  // phi = 0.6. A rigid bend jumps from 0 to theta instead, and s = 0 counts as the fixed side.
  const double phi = bend.IsRigidIn(mode) ? (s > 0 ? bend.theta : 0) : s * bend.theta / bend.length;
  return QRVInverse(bend.placement * bend.Unbend(phi));
}

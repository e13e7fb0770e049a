/*
 * Applies one placement to everything: as it stands for FoldToUnfold, inverted for the other mode.
 * Points, carriers and induced motions make the same choice and must stay in agreement.
 */
#include "QRVMapAnalyticMaps.h"

QRVMathPoint QRVMapRigid::TransformPoint(const QRVMathPoint& point, QRVMapTransformationMode mode) const {
  return (mode == FoldToUnfold ? GetPlacement() : QRVInverse(GetPlacement())) * point;
}

std::unique_ptr<QRVMapCarrier> QRVMapRigid::MakeCarrier(QRVMapTransformationMode mode, const QRVCell&) const {
  return std::make_unique<QRVMapMotionCarrier>(mode == FoldToUnfold ? GetPlacement()
                                                                    : QRVInverse(GetPlacement()));
}

QRVHandle<QRVMapTransformationImpl> QRVMapRigid::Copy() const {
  auto copy = QRVMake<QRVMapRigid>(Factory(), Configuration());
  CopyCommonInto(*copy);
  return copy;
}

// The point is ignored because a rigid map moves every place alike.
QRVMathTransformation QRVMapRigid::InducedMotion(const QRVMathPoint&, QRVMapTransformationMode mode) const {
  return mode == FoldToUnfold ? GetPlacement() : QRVInverse(GetPlacement());
}

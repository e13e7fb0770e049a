// The protected services of the single corner's relief operators that the tests reach: the maps of the
// local unfolding.
#pragma once

#include "QRVSmCircleCornerReliefOperator.h"

class QRVCircleCornerReliefAccess : public QRVSmCircleCornerReliefOperator {
 public:
  QRVCircleCornerReliefAccess(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* sheet,
                              const QRVListPtrQRVCell& bends, const QRVRawColldouble& kFactors,
                              double thickness)
      : QRVSmCircleCornerReliefOperator(factory, topData, sheet, bends, kFactors, 6, thickness,
                                        FoldToUnfold) {}
  using QRVSmSingleCornerReliefInternalOperator::ComputeFaceTransformation;
  using QRVSmSingleCornerReliefInternalOperator::GetBendingKFactor;
  using QRVSmSingleCornerReliefInternalOperator::GetSurfaceKind;
};

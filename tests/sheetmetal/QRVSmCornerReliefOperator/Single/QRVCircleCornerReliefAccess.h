// The protected services of the relief operators that the tests reach: the cut of a relief wire through
// the sheet's thickness, as the relief operators make it.
#pragma once

#include "QRVSmCircleCornerReliefOperator.h"

class QRVCircleCornerReliefAccess : public QRVSmCircleCornerReliefOperator {
 public:
  QRVCircleCornerReliefAccess(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* sheet)
      : QRVSmCircleCornerReliefOperator(factory, topData) {
    SetBody(sheet);
  }
  using QRVSmRootCornerReliefInternalOperator::TrimBody;
  using QRVSmSingleCornerReliefInternalOperator::ComputeFaceTransformation;
  using QRVSmSingleCornerReliefInternalOperator::GetBendingKFactor;
  using QRVSmSingleCornerReliefInternalOperator::GetSurfaceKind;
};

// The sheet cut through its thickness by the relief wire lying on its skin.
inline HRESULT QRVCutByRelief(QRVBody* sheet, QRVBody* wire, double thickness, QRVTopData& topData,
                              QRVBody*& cut) {
  QRVCircleCornerReliefAccess cutter(sheet->GetFactory(), topData, sheet);
  return cutter.TrimBody(topData, thickness, wire, cut);
}

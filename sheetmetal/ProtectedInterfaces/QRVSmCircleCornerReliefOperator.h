// A circular relief centred where the bend axes of the corner cross.
#pragma once

#include "QRVSmSingleCornerReliefInternalOperator.h"

class QRV_EXPORT QRVSmCircleCornerReliefOperator : public QRVSmSingleCornerReliefInternalOperator {
 public:
  QRVSmCircleCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCircleCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                  const QRVListPtrQRVCell& bendingCells, const QRVRawColldouble& kFactors,
                                  double radius, double thickness, QRVMapTransformationMode mode);
  ~QRVSmCircleCornerReliefOperator() override;

  void Dump(QRVKBWOutput& output) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  double GetRadius() const { return _radius; }
  // The centre and the plane of the relief, in the flat pattern only (E_FAIL otherwise).
  virtual HRESULT GetCenterAndPlane(QRVMathPoint& center, QRVMathPlane& plane);

 protected:
  HRESULT CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) override;

  double _radius = 0.0;
};

extern "C" QRV_EXPORT QRVSmCircleCornerReliefOperator* QRVLoadQRVSmCircleCornerReliefOperator(
    QRVKBWStream& stream, void* unused, short version);

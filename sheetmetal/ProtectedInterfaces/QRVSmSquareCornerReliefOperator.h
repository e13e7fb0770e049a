// A square relief centred where the bend axes of the corner cross, its sides along the axes.
#pragma once

#include "QRVSmSingleCornerReliefInternalOperator.h"

class QRV_EXPORT QRVSmSquareCornerReliefOperator : public QRVSmSingleCornerReliefInternalOperator {
 public:
  QRVSmSquareCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmSquareCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                  const QRVListPtrQRVCell& bendingCells, const QRVRawColldouble& kFactors,
                                  double length, double thickness, QRVMapTransformationMode mode);
  ~QRVSmSquareCornerReliefOperator() override;

  void Dump(QRVKBWOutput& output) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  double GetLength() const { return _length; }
  // The centre and the plane of the relief, in the flat pattern only (E_FAIL otherwise).
  virtual HRESULT GetCenterAndPlane(QRVMathPoint& center, QRVMathPlane& plane);

 protected:
  HRESULT CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) override;

  double _length = 0.0;
};

extern "C" QRV_EXPORT QRVSmSquareCornerReliefOperator* QRVLoadQRVSmSquareCornerReliefOperator(
    QRVKBWStream& stream, void* unused, short version);

// A square relief about a given centre; the bend axes still orient its sides.
#pragma once

#include "QRVSmSquareCornerReliefOperator.h"

// Keeps the inherited square operator's way of working but takes the relief's position from a
// stored centre, which the long constructor or ReadInputValues supplies and WriteInputValues
// saves.
class QRV_EXPORT QRVSmCenterSquareCornerReliefOperator : public QRVSmSquareCornerReliefOperator {
 public:
  QRVSmCenterSquareCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCenterSquareCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                        const QRVListPtrQRVCell& bendingCells,
                                        const QRVRawColldouble& kFactors, double length,
                                        const QRVMathPoint& center, double thickness,
                                        QRVMapTransformationMode mode);
  ~QRVSmCenterSquareCornerReliefOperator() override;

  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  // Refers to the operator's own member, so the reference must not outlive the operator.
  const QRVMathPoint& GetCenter() const { return _center; }

 protected:
  // The axes remain an output beside the centre and plane because a centre fixes where a square
  // sits but not its rotation, whereas a circle is the same at every angle.
  HRESULT ComputeCenterAndPlane(QRVBody* body, const QRVListPtrQRVCell& cells, QRVMathPoint& center,
                                QRVMathPlane& plane, QRVListValQRVMathLine& axes) override;

  QRVMathPoint _center;
};

extern "C" QRV_EXPORT QRVSmCenterSquareCornerReliefOperator* QRVLoadQRVSmCenterSquareCornerReliefOperator(
    QRVKBWStream& stream, void* unused, short version);

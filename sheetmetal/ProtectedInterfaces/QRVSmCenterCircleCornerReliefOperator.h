// A circular relief about a given centre, in the plane of the corner's supports.
#pragma once

#include "QRVSmCircleCornerReliefOperator.h"

// Keeps the inherited circle operator's radius and shape building, and overrides the
// ComputeCenterAndPlane step so that the centre can come from _center, which the long constructor
// or ReadInputValues supplies.
class QRV_EXPORT QRVSmCenterCircleCornerReliefOperator : public QRVSmCircleCornerReliefOperator {
 public:
  QRVSmCenterCircleCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCenterCircleCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                        const QRVListPtrQRVCell& bendingCells,
                                        const QRVRawColldouble& kFactors, double radius,
                                        const QRVMathPoint& center, double thickness,
                                        QRVMapTransformationMode mode);
  ~QRVSmCenterCircleCornerReliefOperator() override;

  // Has to consume the values in exactly the order WriteInputValues emits them, so a change to one
  // needs the same change in the other.
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  const QRVMathPoint& GetCenter() const { return _center; }

 protected:
  HRESULT ComputeCenterAndPlane(QRVBody* body, const QRVListPtrQRVCell& cells, QRVMathPoint& center,
                                QRVMathPlane& plane, QRVListValQRVMathLine& axes) override;

  QRVMathPoint _center;
};

// C linkage leaves the name unmangled, so it cannot be overloaded, and a changed parameter list
// would not show up at link time.
extern "C" QRV_EXPORT QRVSmCenterCircleCornerReliefOperator* QRVLoadQRVSmCenterCircleCornerReliefOperator(
    QRVKBWStream& stream, void* unused, short version);

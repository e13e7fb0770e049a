// A point compared with others within the length resolution.
#pragma once

#include "QRVMathVector.h"
#include "QRVZLPMath.h"

class QRV_EXPORT QRVZLPMathPoint : public QRVZLPMathCoordinates<QRVMathPoint> {
 public:
  QRVZLPMathPoint() = default;
  QRVZLPMathPoint(const QRVZLPMathPoint&) = default;
  // Not explicit, so a platform point converts implicitly where this type is expected.
  QRVZLPMathPoint(const QRVMathPoint& point) : QRVZLPMathCoordinates(point) {}
  QRVZLPMathPoint& operator=(const QRVZLPMathPoint&) = default;
  QRVZLPMathPoint& operator=(const QRVMathPoint& point);
  ~QRVZLPMathPoint() override;

  QRVMathPoint GetPoint() const { return _value; }
  void SetPoint(const QRVMathPoint& point) { _value = point; }
};

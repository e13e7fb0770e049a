// A vector compared with others within the length resolution, with tests of direction in which the
// resolution bounds the cosine and the sine of the angle between the two.
#pragma once

#include "QRVMathVector.h"
#include "QRVZLPMath.h"

class QRV_EXPORT QRVZLPMathVector : public QRVZLPMathCoordinates<QRVMathVector> {
 public:
  enum Status { Same = 1, Opposite = -1, Undecided = 0 };

  QRVZLPMathVector() = default;
  QRVZLPMathVector(const QRVZLPMathVector&) = default;
  QRVZLPMathVector(const QRVMathVector& vector) : QRVZLPMathCoordinates(vector) {}
  QRVZLPMathVector& operator=(const QRVZLPMathVector&) = default;
  QRVZLPMathVector& operator=(const QRVMathVector& vector);
  ~QRVZLPMathVector() override;

  QRVMathVector GetVector() const { return _value; }
  void SetVector(const QRVMathVector& vector) { _value = vector; }

  // Parallel when the squared sine is strictly below the squared resolution. The sense, when asked for,
  // is 1 for the same direction, -1 for the opposite one and 0 when not parallel.
  unsigned char IsParallel(const QRVMathVector& other, short* sense = nullptr) const;
  // The cosine within the resolution, bounds included.
  unsigned char IsOrthogonal(const QRVMathVector& other) const;
  Status IsSameDirection(const QRVMathVector& other) const;

 protected:
  double GetCosinus(const QRVMathVector& other) const;
  QRVMathVector GetNormalizeVector() const { return GetNormalizeVector(_value); }
  QRVMathVector GetNormalizeVector(const QRVMathVector& vector) const;
};

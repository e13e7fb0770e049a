// The base of the math value wrappers, which compare coordinates within the length resolution of the
// default tolerance, whatever factory the caller works in.
#pragma once

#include "QRVTypes.h"

class QRV_EXPORT QRVZLPMath {
 public:
  virtual ~QRVZLPMath();

 protected:
  QRVZLPMath() = default;
  QRVZLPMath(const QRVZLPMath&) = default;
  QRVZLPMath& operator=(const QRVZLPMath&) = default;

  double GetLengthResolution() const;
  double GetAngleResolution() const;
  // Each coordinate differs by strictly less than the length resolution.
  unsigned char IsSameCoord(const double a[3], const double b[3]) const;
};

// What the point and the vector wrappers share: one platform value, compared coordinate by coordinate.
template <class Value>
class QRVZLPMathCoordinates : public QRVZLPMath {
 public:
  unsigned char IsEqual(const Value& other) const {
    double mine[3], theirs[3];
    _value.GetCoord(mine);
    other.GetCoord(theirs);
    return IsSameCoord(mine, theirs);
  }
  int operator==(const Value& other) const { return IsEqual(other); }
  int operator!=(const Value& other) const { return !IsEqual(other); }
  int operator==(const QRVZLPMathCoordinates& other) const { return IsEqual(other._value); }
  int operator!=(const QRVZLPMathCoordinates& other) const { return !IsEqual(other._value); }

 protected:
  QRVZLPMathCoordinates() = default;
  explicit QRVZLPMathCoordinates(const Value& value) : _value(value) {}

  Value _value;
};

// Parameters and limits of curves and surfaces: ordered, copyable numbers.
#pragma once

#include <compare>

#include "QRVMathVector.h"

// Declared ahead because a parameter takes limits by reference, while limits hold two parameters
// by value and need that class complete first.
class QRVCrvLimits;

class QRV_EXPORT QRVCrvParam {
 public:
  // Converts implicitly from a number, as operator double does back, so plain doubles and
  // parameters mix in calls and arithmetic.
  constexpr QRVCrvParam(double value = 0) : _value(value) {}
  double GetParamValue() const { return _value; }
  void SetParamValue(double value) { _value = value; }
  // Linear between a (ratio 0) and b (ratio 1), extrapolated outside.
  void SetParam(double ratio, const QRVCrvParam& a, const QRVCrvParam& b);
  void SetParam(double ratio, const QRVCrvLimits& limits);
  operator double() const { return _value; }
  // Exact, with no tolerance; a NaN value is unordered and equals nothing, itself included.
  friend auto operator<=>(const QRVCrvParam&, const QRVCrvParam&) = default;

 private:
  double _value;
};

class QRV_EXPORT QRVCrvLimits {
 public:
  // Gives [0, 0], not an empty range: adding [3, 5] to it yields [0, 5].
  constexpr QRVCrvLimits() = default;
  // The ends are kept as given, neither sorted nor checked, so (5, 2) has length -3.
  constexpr QRVCrvLimits(double low, double high) : _low(low), _high(high) {}
  const QRVCrvParam& GetLow() const { return _low; }
  const QRVCrvParam& GetHigh() const { return _high; }
  void GetExtremities(QRVCrvParam& low, QRVCrvParam& high) const { low = _low, high = _high; }
  void SetExtremities(const QRVCrvParam& low, const QRVCrvParam& high) { _low = low, _high = high; }
  double GetLength() const { return _high - _low; }
  // Widens the limits to hold the other range too.
  void AddInside(const QRVCrvLimits& other) {
    // Each end moves on its own, so a gap is swallowed: [0, 2] with [5, 6] becomes [0, 6].
    if (other._low < _low) _low = other._low;
    if (other._high > _high) _high = other._high;
  }
  friend bool operator==(const QRVCrvLimits&, const QRVCrvLimits&) = default;

 private:
  QRVCrvParam _low, _high;
};

class QRV_EXPORT QRVSurParam {
 public:
  // A lone number also converts, to (u, 0).
  constexpr QRVSurParam(double u = 0, double v = 0) : _u(u), _v(v) {}
  double GetParamU() const { return _u; }
  double GetParamV() const { return _v; }
  void GetParams(double& u, double& v) const { u = _u, v = _v; }
  void SetParams(double u, double v) { _u = u, _v = v; }
  QRVMathPoint2D GetPoint2D() const { return {_u, _v}; }
  friend bool operator==(const QRVSurParam&, const QRVSurParam&) = default;

 private:
  double _u, _v;
};

class QRV_EXPORT QRVSurLimits {
 public:
  constexpr QRVSurLimits() = default;
  // Takes both u bounds, then both v bounds, but stores corners: (0, 1, 2, 3) gives low (0, 2) and
  // high (1, 3).
  constexpr QRVSurLimits(double lowU, double highU, double lowV, double highV)
      : _low(lowU, lowV), _high(highU, highV) {}
  const QRVSurParam& GetLow() const { return _low; }
  const QRVSurParam& GetHigh() const { return _high; }
  void GetExtremities(double& lowU, double& highU, double& lowV, double& highV) const;
  void SetExtremities(double lowU, double highU, double lowV, double highV);
  bool IsContaining(const QRVSurParam& param, double tolerance = 0) const;
  friend bool operator==(const QRVSurLimits&, const QRVSurLimits&) = default;

 private:
  QRVSurParam _low, _high;
};

// An axis system: an origin and three unit, mutually orthogonal directions, of either hand.
#pragma once

#include "QRVMathVector.h"

class QRV_EXPORT QRVMathAxis {
 public:
  // The world frame.
  QRVMathAxis();
  // The directions need be neither unit nor orthogonal; see SetDirections.
  QRVMathAxis(const QRVMathPoint& origin, const QRVMathVector& u, const QRVMathVector& v,
              const QRVMathVector& w);

  const QRVMathPoint& GetOrigin() const { return _origin; }
  const QRVMathDirection& GetFirstDirection() const { return _first; }
  const QRVMathDirection& GetSecondDirection() const { return _second; }
  const QRVMathDirection& GetThirdDirection() const { return _third; }
  void GetDirections(QRVMathDirection& u, QRVMathDirection& v, QRVMathDirection& w) const;
  void SetOrigin(const QRVMathPoint& origin) { _origin = origin; }
  // The first direction is u normalised, the second v less its part along u, normalised, and the third
  // the product of the two, with the sign that puts it on the side of w. An orthonormal triple of either
  // hand is kept as given. Degenerate input raises no error.
  void SetDirections(const QRVMathVector& u, const QRVMathVector& v, const QRVMathVector& w);

  // True for a right-handed system.
  bool IsDirect() const;

 private:
  QRVMathPoint _origin;
  QRVMathDirection _first{1, 0, 0}, _second{0, 1, 0}, _third{0, 0, 1};
};

// The world frame.
QRV_EXPORT extern const QRVMathAxis QRVMathOIJK;

// Points, vectors and directions of space, with the constants of the math values.
//
// Lengths are millimetres and angles radians. Analytic results are exact to rounding, because callers
// compare computed points with 1e-5 and 1e-10.
#pragma once

#include "QRVTypes.h"

inline constexpr double QRVPI = 3.14159265358979323846;
inline constexpr double QRVPIBY2 = QRVPI / 2;
inline constexpr double QRVDegreeToRadian = QRVPI / 180;
inline constexpr double QRVRadianToDegree = 180 / QRVPI;
// A finite stand-in for infinity: the range of constant laws and unlimited values.
inline constexpr double QRVMathInfinite = 1e12;

// The three coordinates that points and vectors share.
class QRV_EXPORT QRVMathXYZ {
 public:
  double GetX() const { return _x; }
  double GetY() const { return _y; }
  double GetZ() const { return _z; }
  void GetCoord(double& x, double& y, double& z) const { x = _x, y = _y, z = _z; }
  void GetCoord(double xyz[3]) const { xyz[0] = _x, xyz[1] = _y, xyz[2] = _z; }
  void SetCoord(double x, double y, double z) { _x = x, _y = y, _z = z; }
  double operator[](int i) const { return i == 0 ? _x : i == 1 ? _y : _z; }

 protected:
  constexpr QRVMathXYZ() = default;
  constexpr QRVMathXYZ(double x, double y, double z) : _x(x), _y(y), _z(z) {}
  bool SameAs(const QRVMathXYZ& other) const { return _x == other._x && _y == other._y && _z == other._z; }

  double _x = 0, _y = 0, _z = 0;
};

class QRV_EXPORT QRVMathVector : public QRVMathXYZ {
 public:
  constexpr QRVMathVector() = default;
  constexpr QRVMathVector(double x, double y, double z) : QRVMathXYZ(x, y, z) {}

  double Norm() const;
  double SquareNorm() const { return _x * _x + _y * _y + _z * _z; }
  // Scales to unit length; a null vector stays null and the answer is negative.
  HRESULT Normalize();
  bool IsNull(double tolerance = 0) const { return Norm() <= tolerance; }

  // The angle to v, in [0, pi]. Neither vector need be unit.
  double GetAngleTo(const QRVMathVector& v) const;
  // The angle to v counter-clockwise about the reference, in [0, 2 pi). Equal directions give exactly
  // 0 and opposite ones pi.
  double GetAngleTo(const QRVMathVector& v, const QRVMathVector& reference) const;
  // Either sense, up to a sine of 0.001 by default; true when either vector is null.
  bool IsParallel(const QRVMathVector& v, double sineTolerance = 0.001) const;
  // Up to a cosine of 0.001 by default.
  bool IsOrthogonal(const QRVMathVector& v, double cosineTolerance = 0.001) const;
  // The part along the unit vector, then the remainder.
  void OrthoComponents(const QRVMathVector& unit, QRVMathVector& along, QRVMathVector& rest) const;

  friend QRVMathVector operator+(const QRVMathVector& a, const QRVMathVector& b) {
    return {a._x + b._x, a._y + b._y, a._z + b._z};
  }
  friend QRVMathVector operator-(const QRVMathVector& a, const QRVMathVector& b) {
    return {a._x - b._x, a._y - b._y, a._z - b._z};
  }
  friend QRVMathVector operator-(const QRVMathVector& a) { return {-a._x, -a._y, -a._z}; }
  friend QRVMathVector operator*(double k, const QRVMathVector& a) { return {k * a._x, k * a._y, k * a._z}; }
  friend QRVMathVector operator*(const QRVMathVector& a, double k) { return k * a; }
  friend QRVMathVector operator/(const QRVMathVector& a, double k) { return {a._x / k, a._y / k, a._z / k}; }
  // The scalar product.
  friend double operator*(const QRVMathVector& a, const QRVMathVector& b) {
    return a._x * b._x + a._y * b._y + a._z * b._z;
  }
  // The vector product.
  friend QRVMathVector operator^(const QRVMathVector& a, const QRVMathVector& b) {
    return {a._y * b._z - a._z * b._y, a._z * b._x - a._x * b._z, a._x * b._y - a._y * b._x};
  }
  QRVMathVector& operator+=(const QRVMathVector& v) { return *this = *this + v; }
  QRVMathVector& operator-=(const QRVMathVector& v) { return *this = *this - v; }
  QRVMathVector& operator*=(double k) { return *this = k * *this; }
  friend bool operator==(const QRVMathVector& a, const QRVMathVector& b) { return a.SameAs(b); }
};

// A unit vector: normalised on construction and assignment. The default one, and one made from a null
// vector, is (1, 0, 0).
class QRV_EXPORT QRVMathDirection : public QRVMathVector {
 public:
  QRVMathDirection() : QRVMathVector(1, 0, 0) {}
  QRVMathDirection(double x, double y, double z) : QRVMathVector(x, y, z) { Unit(); }
  QRVMathDirection(const QRVMathVector& v) : QRVMathVector(v) { Unit(); }
  QRVMathDirection& operator=(const QRVMathVector& v) {
    QRVMathVector::operator=(v);
    Unit();
    return *this;
  }
  void SetCoord(double x, double y, double z) {
    QRVMathVector::SetCoord(x, y, z);
    Unit();
  }

 private:
  void Unit();
};

class QRV_EXPORT QRVMathPoint : public QRVMathXYZ {
 public:
  constexpr QRVMathPoint() = default;
  constexpr QRVMathPoint(double x, double y, double z) : QRVMathXYZ(x, y, z) {}

  double DistanceTo(const QRVMathPoint& other) const;
  double SquareDistanceTo(const QRVMathPoint& other) const { return (other - *this).SquareNorm(); }

  friend QRVMathVector operator-(const QRVMathPoint& a, const QRVMathPoint& b) {
    return {a._x - b._x, a._y - b._y, a._z - b._z};
  }
  friend QRVMathPoint operator+(const QRVMathPoint& p, const QRVMathVector& v) {
    return {p._x + v.GetX(), p._y + v.GetY(), p._z + v.GetZ()};
  }
  friend QRVMathPoint operator-(const QRVMathPoint& p, const QRVMathVector& v) { return p + -v; }
  QRVMathPoint& operator+=(const QRVMathVector& v) { return *this = *this + v; }
  friend bool operator==(const QRVMathPoint& a, const QRVMathPoint& b) { return a.SameAs(b); }
};

// Plane values: p-curve points and surface parameters.
class QRV_EXPORT QRVMathVector2D {
 public:
  constexpr QRVMathVector2D() = default;
  constexpr QRVMathVector2D(double x, double y) : _x(x), _y(y) {}
  double GetX() const { return _x; }
  double GetY() const { return _y; }
  void SetCoord(double x, double y) { _x = x, _y = y; }
  double Norm() const;
  friend QRVMathVector2D operator+(const QRVMathVector2D& a, const QRVMathVector2D& b) {
    return {a._x + b._x, a._y + b._y};
  }
  friend QRVMathVector2D operator-(const QRVMathVector2D& a, const QRVMathVector2D& b) {
    return {a._x - b._x, a._y - b._y};
  }
  friend QRVMathVector2D operator*(double k, const QRVMathVector2D& a) { return {k * a._x, k * a._y}; }
  friend double operator*(const QRVMathVector2D& a, const QRVMathVector2D& b) {
    return a._x * b._x + a._y * b._y;
  }
  // The third component of the vector product.
  friend double operator^(const QRVMathVector2D& a, const QRVMathVector2D& b) {
    return a._x * b._y - a._y * b._x;
  }
  friend bool operator==(const QRVMathVector2D&, const QRVMathVector2D&) = default;

 private:
  double _x = 0, _y = 0;
};

class QRV_EXPORT QRVMathPoint2D {
 public:
  constexpr QRVMathPoint2D() = default;
  constexpr QRVMathPoint2D(double x, double y) : _x(x), _y(y) {}
  double GetX() const { return _x; }
  double GetY() const { return _y; }
  void SetCoord(double x, double y) { _x = x, _y = y; }
  double DistanceTo(const QRVMathPoint2D& other) const { return (other - *this).Norm(); }
  friend QRVMathVector2D operator-(const QRVMathPoint2D& a, const QRVMathPoint2D& b) {
    return {a._x - b._x, a._y - b._y};
  }
  friend QRVMathPoint2D operator+(const QRVMathPoint2D& p, const QRVMathVector2D& v) {
    return {p._x + v.GetX(), p._y + v.GetY()};
  }
  friend bool operator==(const QRVMathPoint2D&, const QRVMathPoint2D&) = default;

 private:
  double _x = 0, _y = 0;
};

inline constexpr QRVMathPoint QRVMathO{0, 0, 0};
inline constexpr QRVMathVector QRVMathI{1, 0, 0};
inline constexpr QRVMathVector QRVMathJ{0, 1, 0};
inline constexpr QRVMathVector QRVMathK{0, 0, 1};

// A plane: an origin and two orthonormal directions; its normal is first x second.
#pragma once

#include "QRVMathCurve.h"

class QRV_EXPORT QRVMathPlane {
 public:
  // The plane z = 0 with the directions x and y.
  QRVMathPlane() = default;
  // Orthonormalised as an axis system is, keeping the first direction.
  QRVMathPlane(const QRVMathPoint& origin, const QRVMathVector& first, const QRVMathVector& second);
  QRVMathPlane(const QRVMathPoint& a, const QRVMathPoint& b, const QRVMathPoint& c);
  // Right-handed directions that depend on the normal alone; +z gives x and y.
  QRVMathPlane(const QRVMathPoint& origin, const QRVMathVector& normal);

  const QRVMathPoint& GetOrigin() const { return _origin; }
  const QRVMathDirection& GetFirstDirection() const { return _first; }
  const QRVMathDirection& GetSecondDirection() const { return _second; }
  QRVMathDirection GetNormal() const { return _first ^ _second; }
  void SetOrigin(const QRVMathPoint& origin) { _origin = origin; }
  void SetDirections(const QRVMathVector& first, const QRVMathVector& second);
  // Picks new directions from the normal alone, as the constructor does.
  void SetNormal(const QRVMathVector& normal);

  QRVMathPoint EvalPoint(double u, double v) const { return _origin + u * _first + v * _second; }
  void GetParams(const QRVMathPoint& point, double& u, double& v) const;
  QRVMathPoint Project(const QRVMathPoint& point) const;
  // Never negative.
  double DistanceTo(const QRVMathPoint& point) const;
  // Positive on the side of the normal.
  double GetSignedDistance(const QRVMathPoint& point) const;

  // Answers 1 and the common line when the planes meet in a line, 0 when they are parallel.
  int Intersect(const QRVMathPlane& other, QRVMathLine& line) const;

 private:
  QRVMathPoint _origin;
  QRVMathDirection _first{1, 0, 0}, _second{0, 1, 0};
};

/*
 * Measures and intersects lines, and evaluates circles and ellipses from an axis and their radii.
 * A line is an origin, a unit direction and a scale, and its parameter t stands for the point at t
 * times the scale along the direction. Lengths found along a line are therefore divided by its
 * scale before they are returned as parameters.
 */
#include "QRVMathCurve.h"

#include <cmath>

#include "QRVTolerance.h"

QRVMathLine::QRVMathLine(const QRVMathPoint& origin, const QRVMathVector& direction, double scale)
    : _origin(origin), _direction(direction), _scale(scale) {}

// Parameter 0 is the first point and parameter 1 the second.
QRVMathLine::QRVMathLine(const QRVMathPoint& first, const QRVMathPoint& second)
    : _origin(first), _direction(second - first), _scale(first.DistanceTo(second)) {}

double QRVMathLine::Project(const QRVMathPoint& point) const {
  // Scale 0 collapses the line to its origin, so there is nothing to divide by.
  return _scale == 0 ? 0 : ((point - _origin) * _direction) / _scale;
}

double QRVMathLine::DistanceTo(const QRVMathPoint& point) const {
  // As the direction is a unit vector, the length of the cross product is the distance itself.
  return ((point - _origin) ^ _direction).Norm();
}

// Parallel lines are apart by the distance of one origin to the other line; other lines by the
// length of their common perpendicular.
double QRVMathLine::DistanceTo(const QRVMathLine& other, int& diagnostic) const {
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  const QRVMathVector normal = _direction ^ other._direction;
  const double angleTolerance = QRVGetDefaultTolerance().EpsgForRelativeTest();
  // The norm is the sine of the angle between the lines. Parallel lines must leave here, before
  // the division by that norm.
  if (normal.Norm() <= angleTolerance) {
    const double distance = DistanceTo(other._origin);
    diagnostic = distance <= resolution ? Coincident : ParallelDistinct;
    return distance;
  }
  const double distance = std::abs((other._origin - _origin) * normal) / normal.Norm();
  diagnostic = distance <= resolution ? Crossing : Skew;
  return distance;
}

// The feet of the common perpendicular solve two linear equations in the unit parameters a and b.
int QRVMathLine::Intersect(const QRVMathLine& other, double tolerance, double& t, double& otherT,
                           const double* range, const double* otherRange) const {
  const QRVMathVector& d1 = _direction;
  const QRVMathVector& d2 = other._direction;
  const double cosine = d1 * d2;
  const double determinant = 1 - cosine * cosine;
  // The determinant is the squared sine of the angle, near 0 for parallel lines. A return of 0
  // leaves t and otherT untouched.
  if (determinant <= QRVGetDefaultTolerance().EpsgForRelativeTest()) return 0;
  const QRVMathVector w = other._origin - _origin;
  // With d1 = x, d2 = y and w = (3, -4, 0), a is 3 and b is 4, and both feet lie at 3 along x.
  const double a = (w * d1 - cosine * (w * d2)) / determinant;
  const double b = (cosine * (w * d1) - w * d2) / determinant;
  if ((_origin + a * d1).DistanceTo(other._origin + b * d2) > tolerance) return 0;
  const double first = _scale == 0 ? 0 : a / _scale;
  const double second = other._scale == 0 ? 0 : b / other._scale;
  const auto inside = [tolerance](double value, const double* limits, double scale) {
    // Turns the tolerance from a length into a parameter: 0.01 at scale 10 gives a slack of 0.001.
    const double slack = scale == 0 ? 0 : tolerance / std::abs(scale);
    return !limits || (value >= limits[0] - slack && value <= limits[1] + slack);
  };
  if (!inside(first, range, _scale) || !inside(second, otherRange, other._scale)) return 0;
  t = first, otherT = second;
  return 1;
}

QRVMathPoint QRVMathCircle::Eval(double angle) const {
  return _axis.GetOrigin() + _radius * (std::cos(angle) * _axis.GetFirstDirection() +
                                        std::sin(angle) * _axis.GetSecondDirection());
}

QRVMathPoint QRVMathEllipse::Eval(double angle) const {
  return _axis.GetOrigin() + _first * std::cos(angle) * _axis.GetFirstDirection() +
         _second * std::sin(angle) * _axis.GetSecondDirection();
}

#include "QRVMathPlane.h"

#include <cmath>

#include "QRVMathAxis.h"
#include "QRVTolerance.h"

QRVMathPlane::QRVMathPlane(const QRVMathPoint& origin, const QRVMathVector& first,
                           const QRVMathVector& second)
    : _origin(origin) {
  SetDirections(first, second);
}

QRVMathPlane::QRVMathPlane(const QRVMathPoint& a, const QRVMathPoint& b, const QRVMathPoint& c)
    : QRVMathPlane(a, b - a, c - a) {}

QRVMathPlane::QRVMathPlane(const QRVMathPoint& origin, const QRVMathVector& normal) : _origin(origin) {
  SetNormal(normal);
}

void QRVMathPlane::SetDirections(const QRVMathVector& first, const QRVMathVector& second) {
  const QRVMathAxis axis(_origin, first, second, first ^ second);
  _first = axis.GetFirstDirection();
  _second = axis.GetSecondDirection();
}

// The first direction is J x n, which is x for the normal +z; a normal along y takes n x I instead.
void QRVMathPlane::SetNormal(const QRVMathVector& normal) {
  const QRVMathDirection n(normal);
  QRVMathVector first = QRVMathJ ^ n;
  if (first.Norm() < 0.1) first = n ^ QRVMathI;
  _first = first;
  _second = n ^ _first;
}

void QRVMathPlane::GetParams(const QRVMathPoint& point, double& u, double& v) const {
  const QRVMathVector offset = point - _origin;
  u = offset * _first;
  v = offset * _second;
}

QRVMathPoint QRVMathPlane::Project(const QRVMathPoint& point) const {
  double u, v;
  GetParams(point, u, v);
  return EvalPoint(u, v);
}

double QRVMathPlane::DistanceTo(const QRVMathPoint& point) const {
  return std::abs(GetSignedDistance(point));
}

double QRVMathPlane::GetSignedDistance(const QRVMathPoint& point) const {
  return (point - _origin) * GetNormal();
}

// The common line runs along n1 x n2 through the point of both planes nearest this origin.
int QRVMathPlane::Intersect(const QRVMathPlane& other, QRVMathLine& line) const {
  const QRVMathDirection n1 = GetNormal();
  const QRVMathDirection n2 = other.GetNormal();
  const QRVMathVector direction = n1 ^ n2;
  if (direction.Norm() <= QRVGetDefaultTolerance().EpsgForRelativeTest()) return 0;
  // In-plane direction of this plane towards the other one.
  const QRVMathVector towards = direction ^ n1;
  const double denominator = towards * n2;
  const double step = -other.GetSignedDistance(_origin) / denominator;
  line = QRVMathLine(_origin + step * towards, direction);
  return 1;
}

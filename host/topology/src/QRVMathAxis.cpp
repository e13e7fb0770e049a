/*
 * Keeps an origin with three orthonormal directions, built from vectors that need be neither unit
 * nor orthogonal.
 */
#include "QRVMathAxis.h"

#include <cmath>

const QRVMathAxis QRVMathOIJK;

QRVMathAxis::QRVMathAxis() = default;

QRVMathAxis::QRVMathAxis(const QRVMathPoint& origin, const QRVMathVector& u, const QRVMathVector& v,
                         const QRVMathVector& w)
    : _origin(origin) {
  SetDirections(u, v, w);
}

void QRVMathAxis::GetDirections(QRVMathDirection& u, QRVMathDirection& v, QRVMathDirection& w) const {
  u = _first, v = _second, w = _third;
}

namespace {
// A unit vector orthogonal to the unit vector u, for input that gives none of its own.
QRVMathVector AnyOrthogonal(const QRVMathVector& u) {
  // A helper nearly parallel to u would leave a cross product of mostly rounding noise.
  const QRVMathVector helper = std::abs(u.GetX()) < 0.9 ? QRVMathI : QRVMathJ;
  QRVMathVector ortho = u ^ helper;
  ortho.Normalize();
  return ortho;
}
}  // namespace

void QRVMathAxis::SetDirections(const QRVMathVector& u, const QRVMathVector& v, const QRVMathVector& w) {
  _first = u;
  QRVMathVector along, rest;
  v.OrthoComponents(_first, along, rest);
  // Keeps the part of v orthogonal to the first direction; a null v, or one parallel to u, has
  // none.
  _second = rest.IsNull(1e-12 * (v.Norm() + 1)) ? AnyOrthogonal(_first) : rest;
  const QRVMathVector third = _first ^ _second;
  // w decides the handedness alone, so a left-handed axis stays left-handed; w = 0 gives a
  // right-handed one.
  _third = third * w < 0 ? -third : third;
}

bool QRVMathAxis::IsDirect() const { return ((_first ^ _second) * _third) > 0; }

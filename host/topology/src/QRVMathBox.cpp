/*
 * Grows an axis-aligned box from points and other boxes, and answers containment and distance
 * queries on it. The first point added sets both corners and clears the empty flag; until then the
 * corners bound nothing.
 */
#include "QRVMathBox.h"

#include <algorithm>
#include <cmath>

// Adding the corners as points lets them come in any order.
QRVMathBox::QRVMathBox(const QRVMathPoint& low, const QRVMathPoint& high) {
  AddInBox(low);
  AddInBox(high);
}

void QRVMathBox::AddInBox(const QRVMathPoint& point) {
  if (_empty) {
    _low = _high = point;
    _empty = false;
    return;
  }
  _low = {std::min(_low.GetX(), point.GetX()), std::min(_low.GetY(), point.GetY()),
          std::min(_low.GetZ(), point.GetZ())};
  _high = {std::max(_high.GetX(), point.GetX()), std::max(_high.GetY(), point.GetY()),
           std::max(_high.GetZ(), point.GetZ())};
}

void QRVMathBox::AddInBox(const QRVMathBox& box) {
  // The corners of an empty box are no real points and would stretch this one.
  if (box._empty) return;
  AddInBox(box._low);
  AddInBox(box._high);
}

void QRVMathBox::Inflate(double margin) {
  if (_empty) return;
  const QRVMathVector widen(margin, margin, margin);
  _low = _low - widen;
  _high = _high + widen;
}

void QRVMathBox::GetExtremities(QRVMathPoint& low, QRVMathPoint& high) const { low = _low, high = _high; }

QRVMathPoint QRVMathBox::GetCenter() const { return _low + 0.5 * (_high - _low); }

double QRVMathBox::GetDiagonal() const { return _empty ? 0 : _low.DistanceTo(_high); }

bool QRVMathBox::IsContaining(const QRVMathBox& other, double tolerance) const {
  if (other._empty) return true;
  // A box is convex, so holding the two extreme corners means holding all of it.
  return IsContaining(other._low, tolerance) && IsContaining(other._high, tolerance);
}

bool QRVMathBox::IsContaining(const QRVMathPoint& point, double tolerance) const {
  if (_empty) return false;
  for (int axis = 0; axis < 3; ++axis)
    if (point[axis] < _low[axis] - tolerance || point[axis] > _high[axis] + tolerance) return false;
  return true;
}

double QRVMathBox::DistanceTo(const QRVMathBox& other) const {
  if (_empty || other._empty) return QRVMathInfinite;
  double square = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // Overlap or contact along an axis gives a gap of 0. Gaps of 3, 4 and 0 give a distance of 5.
    const double gap = std::max({0.0, other._low[axis] - _high[axis], _low[axis] - other._high[axis]});
    square += gap * gap;
  }
  return std::sqrt(square);
}

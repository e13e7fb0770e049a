// An axis-aligned box, empty by default. Boxes of cells, domains and bodies are tight: no tolerance is
// added, so a point's box has a null diagonal.
#pragma once

#include "QRVMathVector.h"

class QRV_EXPORT QRVMathBox {
 public:
  QRVMathBox() = default;
  QRVMathBox(const QRVMathPoint& low, const QRVMathPoint& high);

  bool IsEmpty() const { return _empty; }
  void SetToEmpty() { _empty = true; }
  void AddInBox(const QRVMathPoint& point);
  void AddInBox(const QRVMathBox& box);
  // Widens the box by the margin on every side; an empty box stays empty.
  void Inflate(double margin);
  void GetExtremities(QRVMathPoint& low, QRVMathPoint& high) const;
  QRVMathPoint GetLow() const { return _low; }
  QRVMathPoint GetHigh() const { return _high; }
  QRVMathPoint GetCenter() const;
  // 0 for an empty box.
  double GetDiagonal() const;
  // Every box contains the empty box; the empty box contains nothing else.
  bool IsContaining(const QRVMathBox& other, double tolerance = 0) const;
  bool IsContaining(const QRVMathPoint& point, double tolerance = 0) const;
  // The distance between the boxes, 0 when they meet; QRVMathInfinite when either is empty.
  double DistanceTo(const QRVMathBox& other) const;

 private:
  bool _empty = true;
  QRVMathPoint _low, _high;
};

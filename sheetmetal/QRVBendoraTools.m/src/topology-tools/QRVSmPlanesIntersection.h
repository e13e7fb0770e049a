// The line where two planes meet, with its origin midway between the feet of the planes' origins.
#pragma once

#include "QRVMathPlane.h"

class QRV_EXPORT QRVSmPlanesIntersection {
 public:
  QRVSmPlanesIntersection() = default;
  QRVSmPlanesIntersection(const QRVMathPlane& first, const QRVMathPlane& second)
      : _first(first), _second(second) {}
  virtual ~QRVSmPlanesIntersection() = default;

  // Fails for parallel planes.
  HRESULT ComputeIntersection(QRVMathLine& line);
  void GetPlanes(QRVMathPlane& first, QRVMathPlane& second) const { first = _first, second = _second; }
  void SetPlanes(const QRVMathPlane& first, const QRVMathPlane& second) { _first = first, _second = second; }

 private:
  QRVMathPlane _first;
  QRVMathPlane _second;
};

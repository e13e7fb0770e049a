// The common line of two planes.
#include "QRVSmPlanesIntersection.h"

#include "QRVError.h"

HRESULT QRVSmPlanesIntersection::ComputeIntersection(QRVMathLine& line) {
  return QRVProtect(
      [&]() -> HRESULT {
        if (!_first.Intersect(_second, line)) return E_FAIL;
        // Feet at 0 and 10 along the line put the origin at 5, wherever the intersection had
        // placed it.
        const QRVMathPoint a = line.Eval(line.Project(_first.GetOrigin()));
        const QRVMathPoint b = line.Eval(line.Project(_second.GetOrigin()));
        line.SetOrigin(a + 0.5 * (b - a));
        return S_OK;
      },
      QRV_HERE);
}

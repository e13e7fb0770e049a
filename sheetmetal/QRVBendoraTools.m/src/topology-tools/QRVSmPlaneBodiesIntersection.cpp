// Two bodies measured along a line by their extreme coordinates.
#include "QRVSmPlaneBodiesIntersection.h"

#include <algorithm>

#include "QRVError.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopMeasures.h"

// An object built this way holds no bodies, so its computations return E_FAIL.
QRVSmPlaneBodiesIntersection::QRVSmPlaneBodiesIntersection() = default;

QRVSmPlaneBodiesIntersection::QRVSmPlaneBodiesIntersection(const QRVMathLine& line, const QRVBody_var& first,
                                                           const QRVBody_var& second)
    : _first(first), _second(second), _line(line) {}

// Defined here rather than in the header, where the type held by the unique pointer is merely
// declared and could not be deleted.
QRVSmPlaneBodiesIntersection::~QRVSmPlaneBodiesIntersection() = default;

HRESULT QRVSmPlaneBodiesIntersection::ComputeExtremum(const QRVBody_var& body, int kind,
                                                      const QRVMathLine& line, double& value) {
  if (!body) return E_FAIL;
  QRVGeoFactory* factory = body->GetFactory();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  // The measurement gets a configuration of its own and no journal, so it leaves no trace in a
  // caller's history.
  QRVTopData topData(configuration.Get(), nullptr);
  HRESULT code = S_OK;
  try {
    _extremum.reset(
        QRVCreateDirBodyExtremumCoord(factory, &topData, body, kind, line.GetDirection(), line.GetOrigin()));
    // A run that does not succeed leaves no value to give: the caller must not read one.
    const int run = _extremum->Run();
    // The extreme's own body is not wanted.
    const QRVSmOwnedBody measured =
        _extremum->GetResult() ? QRVSmOwnedBody(*factory, _extremum->GetResult()) : QRVSmOwnedBody();
    if (run == 0)
      value = _extremum->GetCoordinate();
    else
      code = E_FAIL;
  } catch (const QRVException& caught) {
    code = QRVError::GetReturn(2, caught.Error(), nullptr, QRV_HERE);
  }
  // The operator was given the address of the local top data, so it is dropped before that goes
  // out of scope.
  _extremum.reset();
  return code;
}

// The inner extreme is the one both bodies reach: the larger of the lows, the smaller of the highs.
HRESULT QRVSmPlaneBodiesIntersection::ComputeExtremum(int kind, const QRVMathLine& line, QRVMathPoint& inner,
                                                      QRVMathPoint& outer) {
  // For ranges 0 to 10 and 5 to 8, the lows give inner 5 and outer 0, the highs inner 8 and outer
  // 10. For 0 to 3 and 5 to 9, the inner low is 5 and the inner high 3, the reversed order that
  // shows there is no overlap.
  double first = 0, second = 0;
  if (const HRESULT code = ComputeExtremum(_first, kind, line, first); FAILED(code)) return code;
  const HRESULT code = ComputeExtremum(_second, kind, line, second);
  const double innerValue = kind == Min ? std::max(first, second) : std::min(first, second);
  const double outerValue = kind == Min ? std::min(first, second) : std::max(first, second);
  if (FAILED(code)) return code;
  const QRVMathDirection direction(line.GetDirection());
  // The coordinates are lengths from the line's origin, so they are applied to a unit direction.
  inner = line.GetOrigin() + innerValue * direction;
  outer = line.GetOrigin() + outerValue * direction;
  return code;
}

// The outer ends are computed all the same and dropped.
HRESULT QRVSmPlaneBodiesIntersection::ComputeExtremum(QRVMathPoint& low, QRVMathPoint& high) {
  QRVMathPoint outerLow, outerHigh;
  return ComputeExtremumLowHigh(low, high, outerLow, outerHigh);
}

HRESULT QRVSmPlaneBodiesIntersection::ComputeExtremumLowHigh(QRVMathPoint& innerLow, QRVMathPoint& innerHigh,
                                                             QRVMathPoint& outerLow,
                                                             QRVMathPoint& outerHigh) {
  // If the highs fail after this, the two low points have already been written.
  if (const HRESULT code = ComputeExtremum(Min, _line, innerLow, outerLow); FAILED(code)) return code;
  return ComputeExtremum(Max, _line, innerHigh, outerHigh);
}

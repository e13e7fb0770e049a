/*
 * Interpolates curve parameters, and reads, writes and tests the low and high corners that bound a
 * rectangle in a surface's U and V parameters.
 */
#include "QRVGeoParams.h"

void QRVCrvParam::SetParam(double ratio, const QRVCrvParam& a, const QRVCrvParam& b) {
  // Nothing clamps the ratio: between 2 and 10, 0.25 gives 4 and 1.5 gives 14.
  _value = a._value + ratio * (b._value - a._value);
}

void QRVCrvParam::SetParam(double ratio, const QRVCrvLimits& limits) {
  SetParam(ratio, limits.GetLow(), limits.GetHigh());
}

void QRVSurLimits::GetExtremities(double& lowU, double& highU, double& lowV, double& highV) const {
  lowU = _low.GetParamU(), highU = _high.GetParamU(), lowV = _low.GetParamV(), highV = _high.GetParamV();
}

void QRVSurLimits::SetExtremities(double lowU, double highU, double lowV, double highV) {
  _low.SetParams(lowU, lowV);
  _high.SetParams(highU, highV);
}

// The bounds are inclusive, and the tolerance, in parameter units, widens all four sides.
bool QRVSurLimits::IsContaining(const QRVSurParam& param, double tolerance) const {
  return param.GetParamU() >= _low.GetParamU() - tolerance &&
         param.GetParamU() <= _high.GetParamU() + tolerance &&
         param.GetParamV() >= _low.GetParamV() - tolerance &&
         param.GetParamV() <= _high.GetParamV() + tolerance;
}

/*
 * Evaluates laws of one parameter: the sampled law interpolates linearly between its samples and
 * holds the end values outside them, while the constant law has no limits.
 */
#include "QRVLaw.h"

#include <algorithm>

#include "QRVMathVector.h"

void QRVConstantLaw::GetLimits(double& low, double& high) const {
  low = -QRVMathInfinite, high = QRVMathInfinite;
}

QRVSampledLaw::QRVSampledLaw(QRVGeoFactory& factory, std::vector<double> parameters,
                             std::vector<double> values)
    : QRVLaw(factory), _parameters(std::move(parameters)), _values(std::move(values)) {
  // Pads with 0 or truncates, so that both arrays share their indices.
  _values.resize(_parameters.size(), 0);
}

double QRVSampledLaw::Evaluate(double t) const {
  if (_parameters.empty()) return 0;
  if (t <= _parameters.front()) return _values.front();
  if (t >= _parameters.back()) return _values.back();
  // Parameters must ascend. The one found exceeds t, so repeated parameters give no zero divisor;
  // samples (0, 0) and (10, 5) give 2 at t = 4.
  const auto next = std::upper_bound(_parameters.begin(), _parameters.end(), t);
  const auto i = static_cast<std::size_t>(next - _parameters.begin());
  const double ratio = (t - _parameters[i - 1]) / (_parameters[i] - _parameters[i - 1]);
  return _values[i - 1] + ratio * (_values[i] - _values[i - 1]);
}

void QRVSampledLaw::GetLimits(double& low, double& high) const {
  low = _parameters.empty() ? 0 : _parameters.front();
  high = _parameters.empty() ? 0 : _parameters.back();
}

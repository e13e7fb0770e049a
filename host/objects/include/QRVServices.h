// Small numeric services of the platform.
#pragma once

#include "QRVTypes.h"

class QRVBaseUnknown;

// Parts of this host are modelled at their own scale, so scaling leaves values unchanged.
class QRV_EXPORT QRVExtremeScaleServices {
 public:
  static double ScaleTheValue(double value, const QRVBaseUnknown* context = nullptr);
};

class QRV_EXPORT QRVToleranceServices {
 public:
  // Two lengths closer than this, in millimetres, are the same.
  static constexpr double lengthTolerance = 0.001;
  static double GetToleranceForLengthes(const QRVBaseUnknown* context = nullptr);
};

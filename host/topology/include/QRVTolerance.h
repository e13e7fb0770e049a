// The resolutions and epsilons of the geometry. The default tolerance and every factory's hold the same
// values.
#pragma once

#include "QRVTypes.h"

class QRV_EXPORT QRVTolerance {
 public:
  enum Kind { Length = 0, Angle = 1 };

  // 0.001 mm for lengths, 0.005 rad for angles.
  double GetResolution(int kind = Length) const { return kind == Angle ? 0.005 : 0.001; }
  double LargeEpsgForLengthTest() const { return 1e-6; }
  // Also the parameter tolerance.
  double EpsgForLengthTest() const { return 1e-9; }
  double EpsgForRelativeTest() const { return 1e-12; }
  double SquareEpsgForRelativeTest() const { return 1e-24; }
  // The model size, also asked for as the infinite length or a large distance.
  double GetModelSize() const { return 100000; }
  double GetInfinite() const { return GetModelSize(); }
  double GetLargeDistance() const { return GetModelSize(); }
  int GetStatus() const { return 0; }
};

QRV_EXPORT const QRVTolerance& QRVGetDefaultTolerance();

// Reports a tolerance whose status counter is set, on the modeler's debug output. The host's tolerances
// never set it, so nothing is written in an ordinary run.
QRV_EXPORT void QRVToleranceError(const QRVTolerance& tolerance);

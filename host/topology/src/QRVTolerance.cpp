/*
 * Hands out one shared default tolerance, built on the first call, and prints a given tolerance's
 * status and resolution.
 */
#include "QRVTolerance.h"

#include "QRVKBWOutput.h"

const QRVTolerance& QRVGetDefaultTolerance() {
  static const QRVTolerance tolerance;
  return tolerance;
}

void QRVToleranceError(const QRVTolerance& tolerance) {
  QRVKBWOutput::GetOut() << "tolerance status " << tolerance.GetStatus() << ", resolution "
                         << tolerance.GetResolution() << "\n";
}

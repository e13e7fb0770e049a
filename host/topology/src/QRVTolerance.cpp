#include "QRVTolerance.h"

const QRVTolerance& QRVGetDefaultTolerance() {
  static const QRVTolerance tolerance;
  return tolerance;
}

/*
 * Reads the length and angle resolutions from a freshly made QRVZLPTolerance and compares
 * coordinate triples axis by axis.
 */
#include "QRVZLPMath.h"

#include "QRVZLPTolerance.h"

QRVZLPMath::~QRVZLPMath() = default;

double QRVZLPMath::GetLengthResolution() const { return QRVZLPTolerance().GetLengthResolution(); }
double QRVZLPMath::GetAngleResolution() const { return QRVZLPTolerance().GetAngleResolution(); }

unsigned char QRVZLPMath::IsSameCoord(const double a[3], const double b[3]) const {
  const double resolution = GetLengthResolution();
  for (int i = 0; i < 3; ++i) {
    const double gap = a[i] - b[i];
    // Strict on both sides, and negated so that a NaN gap counts as different.
    if (!(-resolution < gap && gap < resolution)) return 0;
  }
  return 1;
}

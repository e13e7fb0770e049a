// The steps of the flat bend's worker whose algorithms are not in the library yet: each says what is
// missing and fails.
#include "QRVError.h"
#include "QRVSmFlatBendTools.h"

HRESULT QRVSmFlatBendTools::CreateReliefIfNecessary(unsigned char& done) {
  done = 0;
  return QRV_NOT_YET("the reliefs at the ends of a flat bend's limit lines");
}

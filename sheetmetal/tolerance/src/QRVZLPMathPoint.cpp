/*
 * Lets a plain QRVMathPoint be assigned to the wrapper, replacing its stored value.
 */
#include "QRVZLPMathPoint.h"

QRVZLPMathPoint::~QRVZLPMathPoint() = default;

QRVZLPMathPoint& QRVZLPMathPoint::operator=(const QRVMathPoint& point) {
  _value = point;
  return *this;
}

/*
 * Judges directions by the cosine between normalized copies of two vectors, so the stored vector
 * keeps its length. The three tests take their bound from the length resolution.
 */
#include "QRVZLPMathVector.h"

QRVZLPMathVector::~QRVZLPMathVector() = default;

QRVZLPMathVector& QRVZLPMathVector::operator=(const QRVMathVector& vector) {
  _value = vector;
  return *this;
}

QRVMathVector QRVZLPMathVector::GetNormalizeVector(const QRVMathVector& vector) const {
  QRVMathVector unit = vector;
  unit.Normalize();
  return unit;
}

double QRVZLPMathVector::GetCosinus(const QRVMathVector& other) const {
  return GetNormalizeVector() * GetNormalizeVector(other);
}

unsigned char QRVZLPMathVector::IsParallel(const QRVMathVector& other, short* sense) const {
  const double resolution = GetLengthResolution();
  const double cosine = GetCosinus(other);
  // 1 - cosine² is the squared sine. With a resolution of 0.001, a cosine of 0.9999999 gives about
  // 2e-7, below 1e-6, so the vectors are parallel.
  const bool parallel = resolution * resolution > 1 - cosine * cosine;
  if (sense) *sense = !parallel ? 0 : cosine > resolution ? 1 : -1;
  return parallel;
}

unsigned char QRVZLPMathVector::IsOrthogonal(const QRVMathVector& other) const {
  const double resolution = GetLengthResolution();
  const double cosine = GetCosinus(other);
  return -resolution <= cosine && cosine <= resolution;
}

QRVZLPMathVector::Status QRVZLPMathVector::IsSameDirection(const QRVMathVector& other) const {
  const double resolution = GetLengthResolution();
  const double cosine = GetCosinus(other);
  // Same does not mean parallel: at 60 degrees the cosine is 0.5, which already gives Same.
  return cosine > resolution ? Same : cosine < -resolution ? Opposite : Undecided;
}

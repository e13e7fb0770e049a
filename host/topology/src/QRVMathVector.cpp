#include "QRVMathVector.h"

#include <cmath>
#include <limits>

namespace {
// Below this sine (relative to the lengths), two directions are taken as exactly equal or opposite, so
// that rounding noise never turns an angle of 0 into one just under 2 pi.
constexpr double kSameDirectionSine = 1e-14;
// How far from one the norm of a normalised vector may round.
constexpr double kUnitNormRounding = 4 * std::numeric_limits<double>::epsilon();
}  // namespace

double QRVMathVector::Norm() const { return std::sqrt(SquareNorm()); }

HRESULT QRVMathVector::Normalize() {
  const double norm = Norm();
  if (norm == 0) return E_FAIL;
  *this = *this / norm;
  return S_OK;
}

double QRVMathVector::GetAngleTo(const QRVMathVector& v) const {
  const double sine = (*this ^ v).Norm();
  const double cosine = *this * v;
  if (sine <= kSameDirectionSine * Norm() * v.Norm()) return cosine >= 0 ? 0 : QRVPI;
  return std::atan2(sine, cosine);
}

double QRVMathVector::GetAngleTo(const QRVMathVector& v, const QRVMathVector& reference) const {
  const QRVMathVector cross = *this ^ v;
  const double cosine = *this * v;
  if (cross.Norm() <= kSameDirectionSine * Norm() * v.Norm()) return cosine >= 0 ? 0 : QRVPI;
  const double referenceNorm = reference.Norm();
  const double sine = referenceNorm > 0 ? cross * reference / referenceNorm : cross.Norm();
  const double angle = std::atan2(sine, cosine);
  return angle < 0 ? angle + 2 * QRVPI : angle;
}

bool QRVMathVector::IsParallel(const QRVMathVector& v, double sineTolerance) const {
  const double lengths = Norm() * v.Norm();
  if (lengths == 0) return true;
  return (*this ^ v).Norm() <= sineTolerance * lengths;
}

bool QRVMathVector::IsOrthogonal(const QRVMathVector& v, double cosineTolerance) const {
  const double lengths = Norm() * v.Norm();
  if (lengths == 0) return true;
  return std::abs(*this * v) <= cosineTolerance * lengths;
}

void QRVMathVector::OrthoComponents(const QRVMathVector& unit, QRVMathVector& along,
                                    QRVMathVector& rest) const {
  along = (*this * unit) * unit;
  rest = *this - along;
}

// A vector that is unit to the last bits is left as it stands: normalising it again would only dither
// those bits, and a direction written to a stream must read back as the same direction.
void QRVMathDirection::Unit() {
  if (std::abs(Norm() - 1) <= kUnitNormRounding) return;
  if (FAILED(Normalize())) QRVMathVector::SetCoord(1, 0, 0);
}

double QRVMathPoint::DistanceTo(const QRVMathPoint& other) const { return (other - *this).Norm(); }

double QRVMathVector2D::Norm() const { return std::hypot(_x, _y); }

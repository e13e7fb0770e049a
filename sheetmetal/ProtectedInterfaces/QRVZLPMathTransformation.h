// A transformation compared with others within the length resolution, and re-expressed after the whole
// scene has moved.
#pragma once

#include "QRVMathTransformation.h"
#include "QRVZLPMath.h"

class QRV_EXPORT QRVZLPMathTransformation : public QRVZLPMath {
 public:
  QRVZLPMathTransformation() = default;
  QRVZLPMathTransformation(const QRVZLPMathTransformation&) = default;
  QRVZLPMathTransformation(const QRVMathTransformation& transformation) : _transformation(transformation) {}
  QRVZLPMathTransformation& operator=(const QRVZLPMathTransformation&) = default;
  QRVZLPMathTransformation& operator=(const QRVMathTransformation& transformation);
  ~QRVZLPMathTransformation() override;

  QRVMathTransformation GetTransformation() const { return _transformation; }
  void SetTransformation(const QRVMathTransformation& transformation) { _transformation = transformation; }

  int operator==(const QRVMathTransformation& other) const { return IsSimilar(other); }
  int operator!=(const QRVMathTransformation& other) const { return !IsSimilar(other); }
  int operator==(const QRVZLPMathTransformation& other) const { return IsSimilar(other); }
  int operator!=(const QRVZLPMathTransformation& other) const { return !IsSimilar(other); }

  unsigned char IsIdentity() const;
  // The identity counts as a translation.
  unsigned char IsTranslation() const;
  unsigned char IsRotation(double& angle, QRVMathLine& axis) const;

  // The held transformation T seen after the scene has moved by M: M T M^-1, built from T's kind. Fails,
  // leaving the identity, for a transformation of no recognised kind.
  HRESULT GetMoveTransformation(const QRVMathTransformation& move, QRVMathTransformation& result) const;

 protected:
  // The translations, then the three columns of the matrices, match coordinate by coordinate.
  unsigned char IsSimilar(const QRVMathTransformation& other) const;
  unsigned char IsSimilar(const QRVZLPMathTransformation& other) const {
    return IsSimilar(other._transformation);
  }

 private:
  unsigned char IsSameVector(const QRVMathVector& a, const QRVMathVector& b) const;

  QRVMathTransformation _transformation;
};

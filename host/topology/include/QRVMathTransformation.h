// Affine transformations. A transformation holds any twelve coefficients, singular ones included.
//
// QRVMathTransformation(A, B) carries frame A onto frame B, and in a product the right factor acts
// first: (R * T)(p) = R(T(p)).
#pragma once

#include "QRVMathAxis.h"
#include "QRVMathCurve.h"
#include "QRVMathPlane.h"

class QRV_EXPORT QRVMath3x3Matrix {
 public:
  // The identity.
  QRVMath3x3Matrix() = default;
  // From its three columns.
  QRVMath3x3Matrix(const QRVMathVector& c1, const QRVMathVector& c2, const QRVMathVector& c3);

  double operator()(int row, int column) const { return _m[row][column]; }
  double& operator()(int row, int column) { return _m[row][column]; }
  QRVMathVector GetColumn(int column) const;
  void GetColumns(QRVMathVector& c1, QRVMathVector& c2, QRVMathVector& c3) const;
  double Determinant() const;
  // The largest sum of absolute values along a row.
  double InfiniteNorm() const;
  // Fails on a singular matrix and leaves the output unchanged.
  HRESULT Inverse(QRVMath3x3Matrix& inverse) const;
  QRVMath3x3Matrix Transposed() const;

  friend QRVMath3x3Matrix operator*(const QRVMath3x3Matrix& a, const QRVMath3x3Matrix& b);
  friend QRVMathVector operator*(const QRVMath3x3Matrix& a, const QRVMathVector& v);
  friend bool operator==(const QRVMath3x3Matrix&, const QRVMath3x3Matrix&) = default;

 private:
  double _m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

class QRV_EXPORT QRVMathTransformation {
 public:
  // The identity.
  QRVMathTransformation() = default;
  QRVMathTransformation(const QRVMath3x3Matrix& matrix, const QRVMathVector& translation)
      : _matrix(matrix), _translation(translation) {}
  // Carries frame `from` onto frame `to`.
  QRVMathTransformation(const QRVMathAxis& from, const QRVMathAxis& to);
  // A translation.
  explicit QRVMathTransformation(const QRVMathVector& translation) : _translation(translation) {}
  // A rotation by the angle about the line, counter-clockwise about its direction.
  QRVMathTransformation(double angle, const QRVMathLine& axis);
  // A reflection in the plane.
  explicit QRVMathTransformation(const QRVMathPlane& mirror);
  // A scaling about the centre.
  QRVMathTransformation(const QRVMathPoint& centre, double ratio);

  // The same as the transformation from the axis to the world frame: world coordinates into the axis's
  // local ones.
  void SetFromAxisToOIJK(const QRVMathAxis& axis);
  // Its inverse: local coordinates into world ones.
  void SetFromOIJKToAxis(const QRVMathAxis& axis);

  const QRVMath3x3Matrix& GetMatrix() const { return _matrix; }
  const QRVMathVector& GetVectorTranslation() const { return _translation; }
  void SetMatrix(const QRVMath3x3Matrix& matrix) { _matrix = matrix; }
  void SetVectorTranslation(const QRVMathVector& translation) { _translation = translation; }
  // The matrix row by row, each followed by its translation component.
  void GetCoef(double coefficients[12]) const;
  void SetCoef(const double coefficients[12]);

  // Fails on a singular matrix and leaves the output unchanged.
  HRESULT GetInverse(QRVMathTransformation& inverse) const;
  bool IsIdentity(double tolerance = 1e-12) const;
  // True only for exactly that kind, with values that rebuild it.
  bool IsRotation(double& angle, QRVMathLine& axis, double tolerance = 1e-10) const;
  bool IsReflection(QRVMathPlane& mirror, double tolerance = 1e-10) const;
  bool IsScaling(QRVMathPoint& centre, double& ratio, double tolerance = 1e-10) const;
  bool IsTranslation(double tolerance = 1e-12) const;

  friend QRVMathTransformation operator*(const QRVMathTransformation& a, const QRVMathTransformation& b);
  friend QRVMathPoint operator*(const QRVMathTransformation& t, const QRVMathPoint& p);
  friend QRVMathVector operator*(const QRVMathTransformation& t, const QRVMathVector& v);
  friend QRVMathDirection operator*(const QRVMathTransformation& t, const QRVMathDirection& d);
  // A rigid motion keeps the line's scale.
  friend QRVMathLine operator*(const QRVMathTransformation& t, const QRVMathLine& line);
  friend QRVMathPlane operator*(const QRVMathTransformation& t, const QRVMathPlane& plane);
  // Each direction is transformed, so a reflection changes the hand.
  friend QRVMathAxis operator*(const QRVMathTransformation& t, const QRVMathAxis& axis);

 private:
  QRVMath3x3Matrix _matrix;
  QRVMathVector _translation;
};

// A transformation of the plane; the identity by default.
class QRV_EXPORT QRVMathTransformation2D {
 public:
  QRVMathTransformation2D() = default;
  QRVMathTransformation2D(double a, double b, double c, double d, const QRVMathVector2D& translation)
      : _a(a), _b(b), _c(c), _d(d), _translation(translation) {}
  QRVMathPoint2D operator*(const QRVMathPoint2D& p) const;
  QRVMathVector2D operator*(const QRVMathVector2D& v) const;
  friend QRVMathTransformation2D operator*(const QRVMathTransformation2D& a,
                                           const QRVMathTransformation2D& b);

 private:
  double _a = 1, _b = 0, _c = 0, _d = 1;  // rows (a b) and (c d)
  QRVMathVector2D _translation;
};

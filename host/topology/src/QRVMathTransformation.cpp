/*
 * Builds, combines, inverts and classifies affine maps of the form p -> M p + t, where M is a 3x3
 * matrix and t a translation. The constructors turn an axis pair, a rotation, a mirror or a
 * scaling into M and t, and the Is... methods go the other way, recovering the geometry from the
 * two. The operators then apply a map to points, vectors, lines, planes and axes. A smaller 2D
 * version with the same composition rule closes the code.
 */
#include "QRVMathTransformation.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this determinant a matrix is singular.
constexpr double kSingular = 1e-300;

// The matrix a b^T: column j is a times component j of b.
QRVMath3x3Matrix Outer(const QRVMathVector& a, const QRVMathVector& b) {
  return {b.GetX() * a, b.GetY() * a, b.GetZ() * a};
}

// Returns a + k b, so k = -1 subtracts.
QRVMath3x3Matrix Sum(const QRVMath3x3Matrix& a, const QRVMath3x3Matrix& b, double k) {
  QRVMath3x3Matrix sum;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) sum(row, column) = a(row, column) + k * b(row, column);
  return sum;
}

// The largest absolute difference between matching entries, which makes a tolerance apply entry by
// entry.
double Deviation(const QRVMath3x3Matrix& a, const QRVMath3x3Matrix& b) {
  double deviation = 0;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      deviation = std::max(deviation, std::abs(a(row, column) - b(row, column)));
  return deviation;
}

// Relies on a default matrix being the identity. The code that fills only a diagonal relies on the
// same zeros beside it.
const QRVMath3x3Matrix kIdentity;
}  // namespace

QRVMath3x3Matrix::QRVMath3x3Matrix(const QRVMathVector& c1, const QRVMathVector& c2,
                                   const QRVMathVector& c3) {
  // The arguments are columns while the storage is row first, hence the swapped indices.
  const QRVMathVector* columns[] = {&c1, &c2, &c3};
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) _m[row][column] = (*columns[column])[row];
}

QRVMathVector QRVMath3x3Matrix::GetColumn(int column) const {
  return {_m[0][column], _m[1][column], _m[2][column]};
}

void QRVMath3x3Matrix::GetColumns(QRVMathVector& c1, QRVMathVector& c2, QRVMathVector& c3) const {
  c1 = GetColumn(0), c2 = GetColumn(1), c3 = GetColumn(2);
}

// The triple product of the columns, negative when the matrix mirrors.
double QRVMath3x3Matrix::Determinant() const { return GetColumn(0) * (GetColumn(1) ^ GetColumn(2)); }

// The largest sum of absolute values over a row.
double QRVMath3x3Matrix::InfiniteNorm() const {
  double norm = 0;
  for (const auto& row : _m) norm = std::max(norm, std::abs(row[0]) + std::abs(row[1]) + std::abs(row[2]));
  return norm;
}

// The inverse is the transposed matrix of cofactors, which are the cross products of the columns.
HRESULT QRVMath3x3Matrix::Inverse(QRVMath3x3Matrix& inverse) const {
  const double determinant = Determinant();
  // On failure inverse keeps its old content. The bound is tiny so that strong but valid shrinking
  // passes: a scaling by 0.001 has a determinant of 1e-9.
  if (std::abs(determinant) <= kSingular) return E_FAIL;
  // The columns are copied before inverse is written, so inverse may be this very matrix.
  const QRVMathVector c1 = GetColumn(0), c2 = GetColumn(1), c3 = GetColumn(2);
  inverse = QRVMath3x3Matrix(c2 ^ c3, c3 ^ c1, c1 ^ c2).Transposed();
  for (auto& row : inverse._m)
    for (double& value : row) value /= determinant;
  return S_OK;
}

QRVMath3x3Matrix QRVMath3x3Matrix::Transposed() const {
  QRVMath3x3Matrix transposed;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) transposed._m[row][column] = _m[column][row];
  return transposed;
}

QRVMath3x3Matrix operator*(const QRVMath3x3Matrix& a, const QRVMath3x3Matrix& b) {
  // Column j of the product is a applied to column j of b.
  return {a * b.GetColumn(0), a * b.GetColumn(1), a * b.GetColumn(2)};
}

QRVMathVector operator*(const QRVMath3x3Matrix& a, const QRVMathVector& v) {
  return a.GetColumn(0) * v.GetX() + a.GetColumn(1) * v.GetY() + a.GetColumn(2) * v.GetZ();
}

// p -> to.O + sum over i of ((p - from.O) . from_i) to_i.
QRVMathTransformation::QRVMathTransformation(const QRVMathAxis& from, const QRVMathAxis& to) {
  const QRVMath3x3Matrix target(to.GetFirstDirection(), to.GetSecondDirection(), to.GetThirdDirection());
  const QRVMath3x3Matrix source(from.GetFirstDirection(), from.GetSecondDirection(),
                                from.GetThirdDirection());
  // The directions of an axis are orthonormal, so the transposed matrix is the inverse: it takes a
  // vector to its components along from, and target rebuilds it along to.
  _matrix = target * source.Transposed();
  // Chosen so that the origin of from lands on the origin of to.
  _translation = (to.GetOrigin() - QRVMathO) - _matrix * (from.GetOrigin() - QRVMathO);
}

// Rodrigues: R = cos a I + sin a [d]x + (1 - cos a) d d^T, about a line through p: t = p - R p.
QRVMathTransformation::QRVMathTransformation(double angle, const QRVMathLine& axis) {
  const QRVMathVector& d = axis.GetDirection();
  const double c = std::cos(angle), s = std::sin(angle);
  const QRVMath3x3Matrix cross({0, d.GetZ(), -d.GetY()}, {-d.GetZ(), 0, d.GetX()}, {d.GetY(), -d.GetX(), 0});
  QRVMath3x3Matrix scaled;
  for (int i = 0; i < 3; ++i) scaled(i, i) = c;
  _matrix = Sum(Sum(scaled, cross, s), Outer(d, d), 1 - c);
  const QRVMathVector p = axis.GetOrigin() - QRVMathO;
  _translation = p - _matrix * p;
}

// M = I - 2 n n^T, and the origin of the mirror stays.
QRVMathTransformation::QRVMathTransformation(const QRVMathPlane& mirror) {
  const QRVMathDirection n = mirror.GetNormal();
  _matrix = Sum(kIdentity, Outer(n, n), -2);
  // For the mirror z = 5 the translation is 10 along z, so z = 1 goes to -1 + 10 = 9.
  _translation = (2 * ((mirror.GetOrigin() - QRVMathO) * n)) * n;
}

QRVMathTransformation::QRVMathTransformation(const QRVMathPoint& centre, double ratio) {
  for (int i = 0; i < 3; ++i) _matrix(i, i) = ratio;
  // Keeps the centre fixed: with the centre at x = 10 and a ratio of 2 the translation is -10, and
  // 2 * 10 - 10 = 10.
  _translation = (1 - ratio) * (centre - QRVMathO);
}

// Applied to a point, the result gives its coordinates in the axis.
void QRVMathTransformation::SetFromAxisToOIJK(const QRVMathAxis& axis) { *this = {axis, QRVMathOIJK}; }

void QRVMathTransformation::SetFromOIJKToAxis(const QRVMathAxis& axis) { *this = {QRVMathOIJK, axis}; }

// SetCoef must keep this same layout of three rows of four, or stored coefficients would read back
// wrongly.
void QRVMathTransformation::GetCoef(double coefficients[12]) const {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) coefficients[4 * row + column] = _matrix(row, column);
    coefficients[4 * row + 3] = _translation[row];
  }
}

void QRVMathTransformation::SetCoef(const double coefficients[12]) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) _matrix(row, column) = coefficients[4 * row + column];
  _translation = {coefficients[3], coefficients[7], coefficients[11]};
}

HRESULT QRVMathTransformation::GetInverse(QRVMathTransformation& inverse) const {
  QRVMath3x3Matrix matrix;
  if (FAILED(_matrix.Inverse(matrix))) return E_FAIL;
  // Solving q = M p + t for p gives M^-1 q - M^-1 t.
  inverse = {matrix, -(matrix * _translation)};
  return S_OK;
}

bool QRVMathTransformation::IsIdentity(double tolerance) const {
  // One tolerance serves both the matrix entries, which have no unit, and the length of the
  // translation.
  return Deviation(_matrix, kIdentity) <= tolerance && _translation.Norm() <= tolerance;
}

// The identity passes as well, as a translation by zero.
bool QRVMathTransformation::IsTranslation(double tolerance) const {
  return Deviation(_matrix, kIdentity) <= tolerance;
}

namespace {
// The columns are orthonormal exactly when M^T M = I; rotations and mirrors both pass, and the
// determinant separates them.
bool IsOrthogonalMatrix(const QRVMath3x3Matrix& m, double tolerance) {
  return Deviation(m.Transposed() * m, kIdentity) <= tolerance;
}
}  // namespace

// The angle comes from the trace and the axis from the skew part, or, at a half turn, from the
// symmetric part (R + I) / 2 = d d^T. The line passes through the point p with (I - R + d d^T) p = t.
bool QRVMathTransformation::IsRotation(double& angle, QRVMathLine& axis, double tolerance) const {
  if (!IsOrthogonalMatrix(_matrix, tolerance) || _matrix.Determinant() < 0) return false;
  const double trace = _matrix(0, 0) + _matrix(1, 1) + _matrix(2, 2);
  // The trace of a rotation is 1 + 2 cos a. Rounding can push the quotient just past 1 or -1,
  // hence the clamp.
  const double cosine = std::clamp((trace - 1) / 2, -1.0, 1.0);
  // For a rotation this vector is 2 sin(a) d, so it vanishes at no turn and at a half turn; the
  // sign of the cosine tells the two apart.
  QRVMathVector skew(_matrix(2, 1) - _matrix(1, 2), _matrix(0, 2) - _matrix(2, 0),
                     _matrix(1, 0) - _matrix(0, 1));
  if (skew.Norm() <= tolerance && cosine > 0) return false;  // no turn: identity or translation
  QRVMathVector direction = skew;
  if (skew.Norm() <= tolerance) {
    const QRVMath3x3Matrix half = Sum(kIdentity, _matrix, 1);
    direction = half.GetColumn(0);
    for (int column = 1; column < 3; ++column)
      if (half.GetColumn(column).Norm() > direction.Norm()) direction = half.GetColumn(column);
  }
  const QRVMathDirection d(direction);
  if (std::abs(_translation * d) > tolerance) return false;  // a screw motion
  const double sine = skew * d / 2;
  // I - R alone is singular, because it sends d to zero; adding d d^T makes it invertible and
  // picks the axis point nearest QRVMathO. A quarter turn about z with t = (2, 0, 0) gives p = (1,
  // 1, 0).
  QRVMath3x3Matrix system = Sum(Sum(kIdentity, _matrix, -1), Outer(d, d), 1);
  QRVMath3x3Matrix inverse;
  if (FAILED(system.Inverse(inverse))) return false;
  angle = std::atan2(sine, cosine);
  // The direction follows the skew part, so the angle normally lies between 0 and pi. Near a half
  // turn noise can make the sine slightly negative, and the wrap then keeps the angle close to pi.
  if (angle < 0) angle += 2 * QRVPI;
  axis = QRVMathLine(QRVMathO + inverse * _translation, d);
  return true;
}

bool QRVMathTransformation::IsReflection(QRVMathPlane& mirror, double tolerance) const {
  if (!IsOrthogonalMatrix(_matrix, tolerance) || _matrix.Determinant() > 0) return false;
  const QRVMath3x3Matrix projector = Sum(kIdentity, _matrix, -1);  // 2 n n^T
  QRVMathVector column = projector.GetColumn(0);
  // Each column is a multiple of n, possibly zero, so the longest one gives the steadiest normal.
  for (int i = 1; i < 3; ++i)
    if (projector.GetColumn(i).Norm() > column.Norm()) column = projector.GetColumn(i);
  const QRVMathDirection n(column);
  // Rejects mirrors combined with a turn: -I is orthogonal with a negative determinant, yet it is
  // no reflection in a plane.
  if (Deviation(_matrix, Sum(kIdentity, Outer(n, n), -2)) > tolerance) return false;
  // A translation across the normal would make a glide, which leaves no plane fixed.
  if ((_translation ^ n).Norm() > tolerance) return false;
  // The translation is twice the offset of the plane, so half of it reaches the mirror: 10 along z
  // gives the plane z = 5.
  mirror = QRVMathPlane(QRVMathO + (_translation * n / 2) * n, n);
  return true;
}

bool QRVMathTransformation::IsScaling(QRVMathPoint& centre, double& ratio, double tolerance) const {
  const double k = _matrix(0, 0);
  QRVMath3x3Matrix scaled;
  for (int i = 0; i < 3; ++i) scaled(i, i) = k;
  // A ratio of 1 has no single centre and would divide by zero below. Negative ratios pass.
  if (Deviation(_matrix, scaled) > tolerance || std::abs(k - 1) <= tolerance) return false;
  ratio = k;
  // Solves c = k c + t for the fixed point.
  centre = QRVMathO + _translation / (1 - k);
  return true;
}

QRVMathTransformation operator*(const QRVMathTransformation& a, const QRVMathTransformation& b) {
  // b acts first, then a, so the translation of b goes through the matrix of a.
  return {a._matrix * b._matrix, a._matrix * b._translation + a._translation};
}

QRVMathPoint operator*(const QRVMathTransformation& t, const QRVMathPoint& p) {
  return QRVMathO + (t._matrix * (p - QRVMathO) + t._translation);
}

// A vector is a difference of points, so the translation cancels out.
QRVMathVector operator*(const QRVMathTransformation& t, const QRVMathVector& v) { return t._matrix * v; }

QRVMathDirection operator*(const QRVMathTransformation& t, const QRVMathDirection& d) {
  // Building a direction normalises the image again, as a scaling changes its length.
  return QRVMathDirection(t._matrix * d);
}

QRVMathLine operator*(const QRVMathTransformation& t, const QRVMathLine& line) {
  // Maps the step of one parameter unit and takes its new length as the scale, so a point of the
  // line and its image keep the same parameter.
  const QRVMathVector image = t._matrix * (line.GetScale() * line.GetDirection());
  return QRVMathLine(t * line.GetOrigin(), image, image.Norm());
}

QRVMathPlane operator*(const QRVMathTransformation& t, const QRVMathPlane& plane) {
  return QRVMathPlane(t * plane.GetOrigin(), t * plane.GetFirstDirection(), t * plane.GetSecondDirection());
}

QRVMathAxis operator*(const QRVMathTransformation& t, const QRVMathAxis& axis) {
  const QRVMathVector u = t._matrix * axis.GetFirstDirection();
  const QRVMathVector v = t._matrix * axis.GetSecondDirection();
  const QRVMathVector w = t._matrix * axis.GetThirdDirection();
  // Passing w lets a mirrored axis come out with its handedness flipped.
  return QRVMathAxis(t * axis.GetOrigin(), u, v, w);
}

QRVMathPoint2D QRVMathTransformation2D::operator*(const QRVMathPoint2D& p) const {
  return {_a * p.GetX() + _b * p.GetY() + _translation.GetX(),
          _c * p.GetX() + _d * p.GetY() + _translation.GetY()};
}

QRVMathVector2D QRVMathTransformation2D::operator*(const QRVMathVector2D& v) const {
  return {_a * v.GetX() + _b * v.GetY(), _c * v.GetX() + _d * v.GetY()};
}

QRVMathTransformation2D operator*(const QRVMathTransformation2D& a, const QRVMathTransformation2D& b) {
  // The translation of b is a vector here, so the product applies the linear part of a alone and
  // its translation is added once.
  const QRVMathVector2D translation = a * b._translation + a._translation;
  return {a._a * b._a + a._b * b._c, a._a * b._b + a._b * b._d, a._c * b._a + a._d * b._c,
          a._c * b._b + a._d * b._d, translation};
}

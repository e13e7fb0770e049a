// Recognition of cylinders and cones from samples. Every normal of a surface of revolution crosses its axis:
// the axis is the direction that the normals are all square to (a cylinder) or make one angle with (a cone),
// the smallest eigenvector of the normals' moments, and its position is the point nearest to the normal lines
// seen along it. The radius at each sample is then constant, or linear in the height.
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <cmath>
#include <math_Jacobi.hxx>
#include <math_Matrix.hxx>
#include <vector>

#include "QRVKernelBridge.h"
#include "QRVTopCheckers.h"

namespace {

const int Grid = 9;

struct Sample {
  QRVMathPoint point;
  QRVMathVector normal;
};

// The unit eigenvector of the smallest eigenvalue of a symmetric 3 x 3 matrix.
QRVMathDirection SmallestEigenvector(const double m[3][3]) {
  math_Matrix matrix(1, 3, 1, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) matrix(i + 1, j + 1) = m[i][j];
  math_Jacobi jacobi(matrix);
  if (!jacobi.IsDone()) QRV_OPERATOR_FAIL(Kernel);
  int smallest = 1;
  for (int k = 2; k <= 3; ++k)
    if (jacobi.Value(k) < jacobi.Value(smallest)) smallest = k;
  math_Vector v(1, 3);
  jacobi.Vector(smallest, v);
  return QRVMathDirection(v(1), v(2), v(3));
}

}  // namespace

QRVSurfaceToCanonicOperator::QRVSurfaceToCanonicOperator(QRVGeoFactory* factory, QRVSurface* surface,
                                                         double tolerance, int)
    : _factory(factory), _surface(surface), _tolerance(tolerance) {
  if (surface) _limits = surface->GetLimits();
}

int QRVSurfaceToCanonicOperator::SearchCylinder() { return Search(false); }
int QRVSurfaceToCanonicOperator::SearchCone() { return Search(true); }

// The only straight lines of a cylinder or a cone are its generatrices, so a surface found whose u or v
// iso-curves are straight has them as iso-curves.
int QRVSurfaceToCanonicOperator::SearchIsoCylinder() { return SearchIso(false); }
int QRVSurfaceToCanonicOperator::SearchIsoCone() { return SearchIso(true); }

int QRVSurfaceToCanonicOperator::SearchIso(bool cone) {
  if (!Search(cone)) return 0;
  const int rule = _rule;
  SearchRuleDirection();
  const bool iso = _rule != NotRuled;
  _rule = rule;
  if (iso) return 1;
  _factory->Remove(_found);
  _found = nullptr;
  return 0;
}

int QRVSurfaceToCanonicOperator::Search(bool cone) {
  if (!_surface || !_factory) QRV_OPERATOR_FAIL(NullInput);
  _found = nullptr;
  double u0, u1, v0, v1;
  _limits.GetExtremities(u0, u1, v0, v1);
  std::vector<Sample> samples;
  QRVMathVector mean;
  for (int i = 0; i < Grid; ++i)
    for (int j = 0; j < Grid; ++j) {
      const QRVSurParam uv(u0 + (u1 - u0) * i / (Grid - 1), v0 + (v1 - v0) * j / (Grid - 1));
      samples.push_back({_surface->EvalPoint(uv), _surface->EvalNormal(uv)});
      mean += samples.back().normal / double(Grid * Grid);
    }
  double moments[3][3] = {};
  for (const Sample& s : samples) {
    const QRVMathVector n = cone ? s.normal - mean : s.normal;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) moments[i][j] += n[i] * n[j];
  }
  const QRVMathDirection axis = QRV_KERNEL(SmallestEigenvector(moments));
  // Seen along the axis, in the plane of e1 and e2, the normal lines meet at the axis.
  const QRVMathPlane across(QRVMathO, axis);
  const QRVMathDirection e1 = across.GetFirstDirection(), e2 = across.GetSecondDirection();
  double a = 0, b = 0, c = 0, rx = 0, ry = 0;
  for (const Sample& s : samples) {
    QRVMathVector d = s.normal - (s.normal * axis) * axis;
    if (d.Normalize() < 0) return 0;
    const double dx = d * e1, dy = d * e2, qx = (s.point - QRVMathO) * e1, qy = (s.point - QRVMathO) * e2;
    // (I - d d^T) x = (I - d d^T) q, summed.
    a += 1 - dx * dx, b += -dx * dy, c += 1 - dy * dy;
    rx += (1 - dx * dx) * qx - dx * dy * qy, ry += -dx * dy * qx + (1 - dy * dy) * qy;
  }
  const double det = a * c - b * b;
  if (std::abs(det) <= QRVGetDefaultTolerance().EpsgForRelativeTest()) return 0;
  const QRVMathPoint origin = QRVMathO + ((c * rx - b * ry) / det) * e1 + ((a * ry - b * rx) / det) * e2;

  // Heights, radii and angles about the axis; the angles unwrap from the first one.
  std::vector<double> h, r, angle;
  for (const Sample& s : samples) {
    const QRVMathVector w = s.point - origin;
    h.push_back(w * axis);
    const QRVMathVector radial = w - h.back() * axis;
    r.push_back(radial.Norm());
    double t = std::atan2(radial * e2, radial * e1);
    if (!angle.empty()) t += 2 * QRVPI * std::round((angle.front() - t) / (2 * QRVPI));
    angle.push_back(t);
  }
  // r = r0 + k h by least squares; a cylinder has k = 0.
  const double n = double(samples.size());
  double sh = 0, sr = 0, shh = 0, shr = 0;
  for (std::size_t i = 0; i < h.size(); ++i) sh += h[i], sr += r[i], shh += h[i] * h[i], shr += h[i] * r[i];
  const double slope =
      cone && std::abs(n * shh - sh * sh) > 0 ? (n * shr - sh * sr) / (n * shh - sh * sh) : 0;
  const double r0 = (sr - slope * sh) / n;
  for (std::size_t i = 0; i < h.size(); ++i)
    if (std::abs(r[i] - (r0 + slope * h[i])) > _tolerance) return 0;
  if (cone && std::abs(slope) <= _tolerance / std::max(1.0, *std::max_element(h.begin(), h.end()) -
                                                                *std::min_element(h.begin(), h.end())))
    return 0;

  // The radius grows along the third direction, which is the axis turned when the slope is negative.
  const double sense = slope < 0 ? -1 : 1;
  const QRVMathAxis frame(origin, e1, sense * e2, sense * axis);
  std::vector<double> heights;
  for (double height : h) heights.push_back(sense * height);
  const double low = *std::min_element(heights.begin(), heights.end());
  const double high = *std::max_element(heights.begin(), heights.end());
  std::vector<double> turns;
  for (double t : angle) turns.push_back(sense * t);
  const double a0 = *std::min_element(turns.begin(), turns.end()),
               a1 = *std::max_element(turns.begin(), turns.end());
  if (!cone) {
    _found = _factory->CreateCylinder(frame, r0, low, high, a0, a1);
    return 1;
  }
  const double k = std::abs(slope), halfAngle = std::atan(k);
  QRVMathAxis base = frame;
  base.SetOrigin(origin + (sense * low) * axis);
  _found = _factory->CreateCone(base, r0 + slope * (sense * low), QRVPIBY2 - halfAngle, a0, a1, 0,
                                (high - low) / std::cos(halfAngle));
  return 1;
}

// A line through three points of an iso-curve, and through the others too.
void QRVSurfaceToCanonicOperator::SearchRuleDirection() {
  if (!_surface) QRV_OPERATOR_FAIL(NullInput);
  double u0, u1, v0, v1;
  _limits.GetExtremities(u0, u1, v0, v1);
  const auto straight = [&](bool alongV) {
    for (int i = 0; i < Grid; ++i) {
      const double fixed = alongV ? u0 + (u1 - u0) * i / (Grid - 1) : v0 + (v1 - v0) * i / (Grid - 1);
      const auto at = [&](double t) {
        return _surface->EvalPoint(alongV ? QRVSurParam(fixed, v0 + (v1 - v0) * t)
                                          : QRVSurParam(u0 + (u1 - u0) * t, fixed));
      };
      const QRVMathPoint first = at(0), last = at(1);
      const QRVMathVector chord = last - first;
      if (chord.Norm() <= _tolerance) continue;
      for (int j = 1; j < Grid - 1; ++j) {
        const QRVMathVector w = at(double(j) / (Grid - 1)) - first;
        if ((w ^ chord).Norm() / chord.Norm() > _tolerance) return false;
      }
    }
    return true;
  };
  _rule = (straight(true) ? AlongV : NotRuled) | (straight(false) ? AlongU : NotRuled);
}

QRVSurfaceToCanonicOperator* QRVCreateSurfaceToCanonic(QRVGeoFactory* factory, QRVSurface* surface,
                                                       double tolerance, int skill) {
  return new QRVSurfaceToCanonicOperator(factory, surface, tolerance, skill);
}

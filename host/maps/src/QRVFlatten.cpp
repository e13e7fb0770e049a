// Least-squares conformal maps give a layout without folds that keeps angles; the as-rigid-as-possible
// steps then bring each triangle as near as they can to a rigid copy of itself, which keeps lengths where
// the surface allows it and spreads the stretch that its curvature forces. Both solve sparse systems of the
// nodes: the conformal one once, the rigid one with a single factorisation for every step, since only its
// right-hand side changes.
#include "QRVFlatten.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {
using Vec2 = std::array<double, 2>;
using Vec3 = std::array<double, 3>;

Vec3 Minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }

// A triangle in a frame of its own plane: its first corner at the origin, its second on the first axis,
// its third above it, so that it turns counter-clockwise as it does about its normal.
struct LocalTriangle {
  std::array<int, 3> nodes;
  std::array<Vec2, 3> x;
  double area = 0;
  // Half the cotangent of the angle opposite each edge (edge k joins corners k + 1 and k + 2).
  std::array<double, 3> weight{};
};

LocalTriangle Local(const QRVFlattenMesh& mesh, const std::array<int, 3>& triangle) {
  const int count = static_cast<int>(mesh.nodes.size());
  for (const int node : triangle)
    if (node < 0 || node >= count) throw std::invalid_argument("a triangle names a node the mesh lacks");
  const Vec3& p0 = mesh.nodes[triangle[0]];
  const Vec3 e1 = Minus(mesh.nodes[triangle[1]], p0), e2 = Minus(mesh.nodes[triangle[2]], p0);
  const Vec3 normal = Cross(e1, e2);
  const double twiceArea = Norm(normal), length = Norm(e1);
  if (twiceArea <= 1e-14 * std::max(1.0, Dot(e1, e1) + Dot(e2, e2)) || length <= 0)
    throw std::invalid_argument("a triangle of the mesh has no area");
  const Vec3 first{e1[0] / length, e1[1] / length, e1[2] / length};
  const Vec3 across = Cross(normal, first);
  const double acrossNorm = Norm(across);
  LocalTriangle local{triangle,
                      {Vec2{0, 0}, Vec2{length, 0}, Vec2{Dot(e2, first), Dot(e2, across) / acrossNorm}},
                      twiceArea / 2,
                      {}};
  for (int k = 0; k < 3; ++k) {
    const Vec2& apex = local.x[k];
    const Vec2& a = local.x[(k + 1) % 3];
    const Vec2& b = local.x[(k + 2) % 3];
    const double ax = a[0] - apex[0], ay = a[1] - apex[1], bx = b[0] - apex[0], by = b[1] - apex[1];
    local.weight[k] = 0.5 * (ax * bx + ay * by) / std::abs(ax * by - ay * bx);
  }
  return local;
}

// The numbering of the unknowns: free nodes get consecutive indices, held nodes none.
struct Unknowns {
  std::vector<int> index;  // -1 for a held node
  int free = 0;
  Unknowns(int count, const std::vector<bool>& held) : index(count, -1) {
    for (int node = 0; node < count; ++node)
      if (!held[node]) index[node] = free++;
  }
};

using Triplets = std::vector<Eigen::Triplet<double>>;

// The conformal layout with the given nodes held: two rows per triangle, for the real and imaginary parts
// of (U1 - U0)(z2 - z0) - (U2 - U0)(z1 - z0), each weighed by the inverse square root of the area, solved
// in the least-squares sense.
std::vector<Vec2> Conformal(int count, const std::vector<LocalTriangle>& triangles,
                            const std::map<int, Vec2>& held) {
  std::vector<bool> isHeld(count, false);
  for (const auto& [node, at] : held) isHeld[node] = true;
  const Unknowns unknowns(count, isHeld);
  Triplets entries;
  std::vector<double> rhs(2 * triangles.size(), 0.0);
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    const LocalTriangle& triangle = triangles[t];
    const double w = 1 / std::sqrt(triangle.area);
    for (int k = 0; k < 3; ++k) {
      // The coefficient of corner k is z(k+1) - z(k+2).
      const Vec2& a = triangle.x[(k + 1) % 3];
      const Vec2& b = triangle.x[(k + 2) % 3];
      const double p = w * (a[0] - b[0]), q = w * (a[1] - b[1]);
      const int node = triangle.nodes[k];
      const int row = static_cast<int>(2 * t);
      if (const int column = unknowns.index[node]; column >= 0) {
        entries.emplace_back(row, 2 * column, p);
        entries.emplace_back(row, 2 * column + 1, -q);
        entries.emplace_back(row + 1, 2 * column, q);
        entries.emplace_back(row + 1, 2 * column + 1, p);
      } else {
        const Vec2& at = held.at(node);
        rhs[row] -= p * at[0] - q * at[1];
        rhs[row + 1] -= q * at[0] + p * at[1];
      }
    }
  }
  Eigen::SparseMatrix<double> system(static_cast<Eigen::Index>(rhs.size()), 2 * unknowns.free);
  system.setFromTriplets(entries.begin(), entries.end());
  const Eigen::Map<const Eigen::VectorXd> b(rhs.data(), static_cast<Eigen::Index>(rhs.size()));
  const Eigen::SparseMatrix<double> normal = system.transpose() * system;
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(normal);
  if (solver.info() != Eigen::Success) throw std::runtime_error("the conformal layout has no solution");
  const Eigen::VectorXd solution = solver.solve(system.transpose() * b);
  if (solver.info() != Eigen::Success) throw std::runtime_error("the conformal layout has no solution");
  std::vector<Vec2> flat(count);
  for (int node = 0; node < count; ++node) {
    if (const int column = unknowns.index[node]; column >= 0)
      flat[node] = {solution[2 * column], solution[2 * column + 1]};
    else
      flat[node] = held.at(node);
  }
  return flat;
}

struct Rotation {
  double c = 1, s = 0;
  Vec2 operator()(double x, double y) const { return {c * x - s * y, s * x + c * y}; }
};

class RigidSteps {
 public:
  RigidSteps(int count, const std::vector<LocalTriangle>& triangles, const std::vector<bool>& held)
      : _triangles(triangles), _held(held), _unknowns(count, held), _rotations(triangles.size()) {
    Triplets entries, heldEntries;
    for (const LocalTriangle& triangle : triangles)
      for (int k = 0; k < 3; ++k) {
        const int i = triangle.nodes[(k + 1) % 3], j = triangle.nodes[(k + 2) % 3];
        const double w = triangle.weight[k];
        for (const auto& [row, other] : {std::pair{i, j}, std::pair{j, i}}) {
          const int r = _unknowns.index[row];
          if (r < 0) continue;
          entries.emplace_back(r, r, w);
          if (const int c = _unknowns.index[other]; c >= 0)
            entries.emplace_back(r, c, -w);
          else
            heldEntries.emplace_back(r, other, -w);
        }
      }
    _matrix.resize(_unknowns.free, _unknowns.free);
    _matrix.setFromTriplets(entries.begin(), entries.end());
    _toHeld.resize(_unknowns.free, count);
    _toHeld.setFromTriplets(heldEntries.begin(), heldEntries.end());
    _solver.compute(_matrix);
    if (_solver.info() != Eigen::Success) throw std::runtime_error("the rigid steps have no solution");
  }

  // The best rotation of each triangle onto its flat image; returns the energy of the flat with them.
  double Local(const std::vector<Vec2>& flat) {
    double energy = 0;
    for (std::size_t t = 0; t < _triangles.size(); ++t) {
      const LocalTriangle& triangle = _triangles[t];
      double c00 = 0, c01 = 0, c10 = 0, c11 = 0;
      for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        const double w = triangle.weight[k];
        const Vec2 &ua = flat[triangle.nodes[a]], &ub = flat[triangle.nodes[b]];
        const double du0 = ua[0] - ub[0], du1 = ua[1] - ub[1];
        const double dx0 = triangle.x[a][0] - triangle.x[b][0], dx1 = triangle.x[a][1] - triangle.x[b][1];
        c00 += w * du0 * dx0, c01 += w * du0 * dx1, c10 += w * du1 * dx0, c11 += w * du1 * dx1;
      }
      const double angle = std::atan2(c10 - c01, c00 + c11);
      Rotation& rotation = _rotations[t];
      rotation = {std::cos(angle), std::sin(angle)};
      for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        const Vec2 &ua = flat[triangle.nodes[a]], &ub = flat[triangle.nodes[b]];
        const Vec2 rx = rotation(triangle.x[a][0] - triangle.x[b][0], triangle.x[a][1] - triangle.x[b][1]);
        const double e0 = ua[0] - ub[0] - rx[0], e1 = ua[1] - ub[1] - rx[1];
        energy += triangle.weight[k] * (e0 * e0 + e1 * e1);
      }
    }
    return energy;
  }

  // The nodes that best follow the rotations, the held ones staying.
  void Global(std::vector<Vec2>& flat) const {
    const int count = static_cast<int>(flat.size());
    Eigen::VectorXd bx = Eigen::VectorXd::Zero(_unknowns.free), by = Eigen::VectorXd::Zero(_unknowns.free);
    for (std::size_t t = 0; t < _triangles.size(); ++t) {
      const LocalTriangle& triangle = _triangles[t];
      for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        const Vec2 rx =
            _rotations[t](triangle.x[a][0] - triangle.x[b][0], triangle.x[a][1] - triangle.x[b][1]);
        const double w = triangle.weight[k];
        if (const int r = _unknowns.index[triangle.nodes[a]]; r >= 0) bx[r] += w * rx[0], by[r] += w * rx[1];
        if (const int r = _unknowns.index[triangle.nodes[b]]; r >= 0) bx[r] -= w * rx[0], by[r] -= w * rx[1];
      }
    }
    Eigen::VectorXd hx = Eigen::VectorXd::Zero(count), hy = Eigen::VectorXd::Zero(count);
    for (int node = 0; node < count; ++node)
      if (_held[node]) hx[node] = flat[node][0], hy[node] = flat[node][1];
    bx -= _toHeld * hx;
    by -= _toHeld * hy;
    const Eigen::VectorXd x = _solver.solve(bx), y = _solver.solve(by);
    for (int node = 0; node < count; ++node)
      if (const int r = _unknowns.index[node]; r >= 0) flat[node] = {x[r], y[r]};
  }

 private:
  const std::vector<LocalTriangle>& _triangles;
  const std::vector<bool>& _held;
  Unknowns _unknowns;
  std::vector<Rotation> _rotations;
  Eigen::SparseMatrix<double> _matrix, _toHeld;
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> _solver;
};

int Farthest(const QRVFlattenMesh& mesh, int from) {
  int farthest = from;
  double best = -1;
  for (std::size_t node = 0; node < mesh.nodes.size(); ++node)
    if (const double d = Norm(Minus(mesh.nodes[node], mesh.nodes[from])); d > best)
      best = d, farthest = static_cast<int>(node);
  return farthest;
}
}  // namespace

double QRVFlatArea(const Vec2& a, const Vec2& b, const Vec2& c) {
  return 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
}

QRVFlattenResult QRVFlatten(const QRVFlattenMesh& mesh, const std::vector<QRVFlattenPin>& pins,
                            const QRVFlattenSettings& settings) {
  if (mesh.triangles.empty()) throw std::invalid_argument("the mesh has no triangles");
  const int count = static_cast<int>(mesh.nodes.size());
  std::vector<LocalTriangle> triangles;
  triangles.reserve(mesh.triangles.size());
  double area = 0;
  for (const auto& triangle : mesh.triangles) area += triangles.emplace_back(Local(mesh, triangle)).area;

  std::map<int, Vec2> held;
  for (const QRVFlattenPin& pin : pins) {
    if (pin.node < 0 || pin.node >= count) throw std::invalid_argument("a pin names a node the mesh lacks");
    held[pin.node] = pin.at;
  }
  // The conformal layout needs two held nodes; missing ones are taken far apart, at their distance.
  const int anchor = held.empty() ? mesh.triangles.front()[0] : held.begin()->first;
  const int far = Farthest(mesh, anchor);
  std::map<int, Vec2> conformalHeld = held;
  if (conformalHeld.size() < 2) {
    const Vec2 origin = held.empty() ? Vec2{0, 0} : held.begin()->second;
    conformalHeld[anchor] = origin;
    conformalHeld[far] = {origin[0] + Norm(Minus(mesh.nodes[far], mesh.nodes[anchor])), origin[1]};
  }
  QRVFlattenResult result;
  result.flat = Conformal(count, triangles, conformalHeld);

  std::vector<bool> isHeld(count, false);
  for (const auto& [node, at] : held) isHeld[node] = true;
  if (held.empty()) isHeld[anchor] = true;
  RigidSteps steps(count, triangles, isHeld);
  double energy = steps.Local(result.flat);
  for (; result.iterations < settings.maxIterations; ++result.iterations) {
    steps.Global(result.flat);
    const double next = steps.Local(result.flat);
    const bool settled = std::abs(energy - next) <= settings.tolerance * area;
    energy = next;
    if (settled) break;
  }
  if (held.empty()) {
    // Back to the frame of the first node and the direction to the farthest one.
    const Vec2 origin = result.flat[anchor];
    const double angle =
        std::atan2(result.flat[far][1] - origin[1], far == anchor ? 0.0 : result.flat[far][0] - origin[0]);
    const Rotation back{std::cos(angle), -std::sin(angle)};
    for (Vec2& point : result.flat) point = back(point[0] - origin[0], point[1] - origin[1]);
  }

  // A mesh in pieces leaves the pieces that hold no pin without a place.
  for (const Vec2& point : result.flat)
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]))
      throw std::runtime_error("a piece of the mesh holds no pinned node");
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    const auto& nodes = triangles[t].nodes;
    const double flatArea = QRVFlatArea(result.flat[nodes[0]], result.flat[nodes[1]], result.flat[nodes[2]]);
    if (flatArea <= 1e-9 * triangles[t].area) result.flipped.push_back(static_cast<int>(t));
  }
  std::map<std::pair<int, int>, bool> seen;
  double folded = 0, flatLength = 0;
  result.least = 1e300, result.greatest = 0;
  for (const auto& triangle : mesh.triangles)
    for (int k = 0; k < 3; ++k) {
      const int a = triangle[k], b = triangle[(k + 1) % 3];
      if (!seen.emplace(std::minmax(a, b), true).second) continue;
      const double length = Norm(Minus(mesh.nodes[a], mesh.nodes[b]));
      const double image =
          std::hypot(result.flat[a][0] - result.flat[b][0], result.flat[a][1] - result.flat[b][1]);
      folded += length, flatLength += image;
      result.least = std::min(result.least, image / length);
      result.greatest = std::max(result.greatest, image / length);
    }
  result.mean = flatLength / folded;
  return result;
}

// The least-squares flattening of meshes: exact on a developable one, spread thin on a curved one, held
// at its pins, and telling the triangles that turn over.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "QRVFlatten.h"

namespace {
constexpr double kPi = std::numbers::pi;

// A grid of (columns + 1) x (rows + 1) nodes through the point function, two triangles a cell, turning
// counter-clockwise in the grid's (i, j).
template <class Point>
QRVFlattenMesh Grid(int columns, int rows, Point point) {
  QRVFlattenMesh mesh;
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) mesh.nodes.push_back(point(double(i) / columns, double(j) / rows));
  const auto at = [&](int i, int j) { return j * (columns + 1) + i; };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      mesh.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      mesh.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  return mesh;
}

double Length3(const QRVFlattenMesh& mesh, int a, int b) {
  const auto &p = mesh.nodes[a], &q = mesh.nodes[b];
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}
double Length2(const QRVFlattenResult& result, int a, int b) {
  return std::hypot(result.flat[a][0] - result.flat[b][0], result.flat[a][1] - result.flat[b][1]);
}
double FlatArea(const QRVFlattenMesh& mesh, const QRVFlattenResult& result) {
  double area = 0;
  for (const auto& t : mesh.triangles)
    area += QRVFlatArea(result.flat[t[0]], result.flat[t[1]], result.flat[t[2]]);
  return area;
}

// A quarter cylinder of radius 10 and height 20, turning about its outward normal.
QRVFlattenMesh QuarterCylinder(int columns = 24, int rows = 6) {
  return Grid(columns, rows, [](double s, double t) {
    const double angle = s * kPi / 2;
    return std::array<double, 3>{10 * std::cos(angle), 10 * std::sin(angle), 20 * t};
  });
}

// A cap of the sphere of radius 200, 0.25 rad about its pole, by rings about the pole: the pole and
// rings of nodes, each ring's cells split into triangles that turn about the outward normal.
QRVFlattenMesh Cap(int rings, int around) {
  QRVFlattenMesh mesh;
  mesh.nodes.push_back({0, 0, 200});
  for (int r = 1; r <= rings; ++r)
    for (int k = 0; k < around; ++k) {
      const double polar = 0.25 * r / rings, angle = 2 * kPi * k / around;
      mesh.nodes.push_back({200 * std::sin(polar) * std::cos(angle), 200 * std::sin(polar) * std::sin(angle),
                            200 * std::cos(polar)});
    }
  const auto at = [&](int r, int k) { return r == 0 ? 0 : 1 + (r - 1) * around + (k % around); };
  for (int k = 0; k < around; ++k) mesh.triangles.push_back({0, at(1, k), at(1, k + 1)});
  for (int r = 1; r < rings; ++r)
    for (int k = 0; k < around; ++k) {
      mesh.triangles.push_back({at(r, k), at(r + 1, k), at(r + 1, k + 1)});
      mesh.triangles.push_back({at(r, k), at(r + 1, k + 1), at(r, k + 1)});
    }
  return mesh;
}
}  // namespace

// The facets of a cylinder's grid unroll without stretch: every edge keeps its length, the first node stays
// at the origin and the farthest node lies along the first axis.
TEST(FlattenTest, ADevelopableMeshUnrollsWithoutStretch) {
  const QRVFlattenMesh mesh = QuarterCylinder();
  const QRVFlattenResult result = QRVFlatten(mesh, {});
  EXPECT_TRUE(result.flipped.empty());
  EXPECT_NEAR(result.least, 1, 1e-7);
  EXPECT_NEAR(result.greatest, 1, 1e-7);
  EXPECT_NEAR(result.mean, 1, 1e-8);
  for (const auto& t : mesh.triangles)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(Length2(result, t[k], t[(k + 1) % 3]), Length3(mesh, t[k], t[(k + 1) % 3]), 1e-6);
  EXPECT_NEAR(result.flat[0][0], 0, 1e-12);
  EXPECT_NEAR(result.flat[0][1], 0, 1e-12);
  const int far = static_cast<int>(mesh.nodes.size()) - 1;
  EXPECT_NEAR(result.flat[far][1], 0, 1e-9);
  EXPECT_GT(result.flat[far][0], 0);
  // The chords of the quarter turn: 24 x 2 x 10 sin(pi / 96) wide, 20 high.
  EXPECT_NEAR(FlatArea(mesh, result), 20 * 24 * 20 * std::sin(kPi / 96), 1e-6);
}

// A curved mesh cannot keep every length; the stretch is spread so that no edge changes by more than a
// fraction of the curvature's share, and the area and the lengths of the rim and of the meridians stay
// close to the folded ones.
TEST(FlattenTest, ACapOfASphereSpreadsItsStretch) {
  const QRVFlattenMesh mesh = Cap(16, 64);
  const QRVFlattenResult result = QRVFlatten(mesh, {});
  EXPECT_TRUE(result.flipped.empty());
  EXPECT_GT(result.least, 0.99);
  EXPECT_LT(result.greatest, 1.01);
  EXPECT_NEAR(result.mean, 1, 2e-3);
  double foldedArea = 0;
  for (const auto& t : mesh.triangles) {
    const auto &a = mesh.nodes[t[0]], &b = mesh.nodes[t[1]], &c = mesh.nodes[t[2]];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                 v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    foldedArea +=
        0.5 * std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
  }
  EXPECT_NEAR(FlatArea(mesh, result) / foldedArea, 1, 2e-3);
  double rim = 0, foldedRim = 0;
  const int last = 1 + 15 * 64;
  for (int k = 0; k < 64; ++k) {
    rim += Length2(result, last + k, last + (k + 1) % 64);
    foldedRim += Length3(mesh, last + k, last + (k + 1) % 64);
  }
  EXPECT_NEAR(rim / foldedRim, 1, 1e-2);
  for (int k = 0; k < 64; k += 16) {
    double meridian = Length2(result, 0, 1 + k), folded = Length3(mesh, 0, 1 + k);
    for (int r = 1; r < 16; ++r) {
      meridian += Length2(result, 1 + (r - 1) * 64 + k, 1 + r * 64 + k);
      folded += Length3(mesh, 1 + (r - 1) * 64 + k, 1 + r * 64 + k);
    }
    EXPECT_NEAR(meridian / folded, 1, 1e-2);
  }
}

// Pinned nodes stay exactly where they are asked to be: one pin turns the layout about itself, two fix it
// whole, and a developable mesh pinned at its true flat places unrolls onto them.
TEST(FlattenTest, PinnedNodesStay) {
  const QRVFlattenMesh mesh = QuarterCylinder(12, 3);
  const int columns = 12;
  // The first ruling (nodes 0, 13, 26, 39) laid along the second axis at x = 100.
  std::vector<QRVFlattenPin> ruling;
  for (int j = 0; j <= 3; ++j) ruling.push_back({j * (columns + 1), {100, 20.0 * j / 3}});
  const QRVFlattenResult pinned = QRVFlatten(mesh, ruling);
  for (const QRVFlattenPin& pin : ruling) {
    EXPECT_DOUBLE_EQ(pinned.flat[pin.node][0], pin.at[0]);
    EXPECT_DOUBLE_EQ(pinned.flat[pin.node][1], pin.at[1]);
  }
  EXPECT_TRUE(pinned.flipped.empty());
  EXPECT_NEAR(pinned.greatest, 1, 1e-7);
  // The strip turns about its outward normal, so it unrolls from the ruling towards +x.
  const double width = 24 * 10 * std::sin(kPi / 48);
  EXPECT_NEAR(pinned.flat[columns][0], 100 + width, 1e-6);
  EXPECT_NEAR(pinned.flat[columns][1], 0, 1e-6);

  const QRVFlattenResult one = QRVFlatten(mesh, {{5, {-3, 7}}});
  EXPECT_DOUBLE_EQ(one.flat[5][0], -3);
  EXPECT_DOUBLE_EQ(one.flat[5][1], 7);
  EXPECT_NEAR(one.greatest, 1, 1e-7);
  EXPECT_NEAR(one.least, 1, 1e-7);
}

// Pins that hold the layout mirrored force its triangles over, and the flattening says which.
TEST(FlattenTest, TrianglesForcedOverAreTold) {
  const QRVFlattenMesh mesh = QuarterCylinder(12, 3);
  const double width = 24 * 10 * std::sin(kPi / 48);
  // The strip's corners where its mirror image would put them.
  const QRVFlattenResult result =
      QRVFlatten(mesh, {{0, {0, 0}}, {12, {width, 0}}, {39, {0, -20}}, {51, {width, -20}}});
  ASSERT_FALSE(result.flipped.empty());
  std::size_t next = 0;
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
    const auto& n = mesh.triangles[t];
    const double area = QRVFlatArea(result.flat[n[0]], result.flat[n[1]], result.flat[n[2]]);
    const bool listed = next < result.flipped.size() && result.flipped[next] == static_cast<int>(t);
    EXPECT_EQ(listed, area <= 0) << t;
    if (listed) ++next;
  }
  EXPECT_EQ(next, result.flipped.size());
}

TEST(FlattenTest, MeshesWithoutAreaOrWithBadIndicesAreRefused) {
  QRVFlattenMesh empty;
  EXPECT_THROW(QRVFlatten(empty, {}), std::invalid_argument);
  QRVFlattenMesh outOfRange{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 3}}};
  EXPECT_THROW(QRVFlatten(outOfRange, {}), std::invalid_argument);
  QRVFlattenMesh flat{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 2}}};
  EXPECT_THROW(QRVFlatten(flat, {}), std::invalid_argument);
  QRVFlattenMesh good{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}};
  EXPECT_THROW(QRVFlatten(good, {{7, {0, 0}}}), std::invalid_argument);
  // Two triangles apart: the steps hold one node of the first only, and the second has no place.
  QRVFlattenMesh apart{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}},
                       {{0, 1, 2}, {3, 4, 5}}};
  EXPECT_THROW(QRVFlatten(apart, {{0, {0, 0}}, {1, {1, 0}}}), std::runtime_error);
}

// The mesh of an opened shell: one node for the faces that meet along a closed edge, two where it is
// opened, and triangles that turn about each face's own normal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVFlattenShell.h"
#include "QRVGeoFactory.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"
#include "ShellFixtures.h"

namespace {
double MeshArea(const QRVFlattenMesh& mesh) {
  double area = 0;
  for (const auto& t : mesh.triangles) {
    const auto &a = mesh.nodes[t[0]], &b = mesh.nodes[t[1]], &c = mesh.nodes[t[2]];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                 v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    area += 0.5 * std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
  }
  return area;
}
}  // namespace

// The cap's two halves share their two meridians and the pole: the mesh is one piece whose nodes along a
// meridian are those of both faces, and whose area is the cap's within the mesh's chords.
TEST(ShellMeshTest, TheHalvesOfACapShareTheNodesOfTheirMeridians) {
  QRVGeoFactory factory;
  QRVBody* cap = SphericalCap(factory, 200, 0.25);
  auto* shell = static_cast<QRVShell*>(cap->GetDomain(1));
  ASSERT_EQ(shell->GetCellCount(), 2);
  const QRVShellMesh mesh = QRVMeshShell(*shell, {}, 0.05);
  ASSERT_EQ(mesh.faces.size(), 2u);
  EXPECT_NEAR(MeshArea(mesh.mesh) / QRVBodyArea(*cap), 1, 1e-3);
  int shared = 0;
  for (const auto& a : mesh.uses)
    for (const auto& b : mesh.uses)
      if (&a != &b && a.edge == b.edge) {
        EXPECT_EQ(a.nodes, b.nodes);
        ++shared;
      }
  EXPECT_EQ(shared, 4);  // two meridians, each seen from both faces
  // Every triangle turns about the outward normal of the sphere.
  for (const auto& t : mesh.mesh.triangles) {
    const auto &a = mesh.mesh.nodes[t[0]], &b = mesh.mesh.nodes[t[1]], &c = mesh.mesh.nodes[t[2]];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                 v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    EXPECT_GT(n[0] * a[0] + n[1] * a[1] + n[2] * a[2], 0);
  }
  // Opening one meridian slits the cap from its rim to the pole: every node of it but the pole, which the
  // other meridian keeps shared, is doubled.
  const QRVShellMesh opened = QRVMeshShell(*shell, {Meridians(*cap).front()}, 0.05);
  std::set<int> first, second;
  for (const auto& use : opened.uses)
    if (use.edge == Meridians(*cap).front())
      (first.empty() ? first : second).insert(use.nodes.begin(), use.nodes.end());
  std::vector<int> common;
  std::set_intersection(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(common));
  EXPECT_EQ(common.size(), 1u);
  EXPECT_EQ(opened.mesh.nodes.size(), mesh.mesh.nodes.size() + first.size() - 1);
}

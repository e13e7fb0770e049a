// The least-squares flattening of a triangle mesh onto the plane: a least-squares conformal layout first,
// then as-rigid-as-possible steps (the best rotation of each triangle, then one sparse solve with a matrix
// factored once), with the pinned nodes held where they are asked to be.
//
// The triangles turn counter-clockwise about the side of the surface that is to face up in the flat, and
// the flat keeps that sense: a triangle that comes out turned the other way has flipped.
#pragma once

#include <array>
#include <vector>

struct QRVFlattenMesh {
  std::vector<std::array<double, 3>> nodes;
  std::vector<std::array<int, 3>> triangles;
};

// A node held at a flat point.
struct QRVFlattenPin {
  int node = 0;
  std::array<double, 2> at{0, 0};
};

struct QRVFlattenResult {
  // One flat point per node.
  std::vector<std::array<double, 2>> flat;
  // The triangles that turn the wrong way, or shrink to nothing, in the flat.
  std::vector<int> flipped;
  // The least, greatest and mean ratio of flat to folded length over the mesh's edges; the mean weighs
  // each edge by its folded length.
  double least = 1, greatest = 1, mean = 1;
  int iterations = 0;
};

struct QRVFlattenSettings {
  int maxIterations = 400;
  // The steps stop when the energy changes by less than this, relative to the folded area.
  double tolerance = 1e-12;
};

// Without pins the layout has its first node at the origin and the direction to the node farthest from it
// along the first axis; with one pin it turns about that node as it is best; two or more pins fix it
// whole. Throws std::invalid_argument for a mesh without triangles, an index out of range or a triangle
// without area, and std::runtime_error for a mesh in pieces that the pins do not all hold.
QRVFlattenResult QRVFlatten(const QRVFlattenMesh& mesh, const std::vector<QRVFlattenPin>& pins,
                            const QRVFlattenSettings& settings = {});

// The signed area of a flat triangle: positive when it turns counter-clockwise.
double QRVFlatArea(const std::array<double, 2>& a, const std::array<double, 2>& b,
                   const std::array<double, 2>& c);

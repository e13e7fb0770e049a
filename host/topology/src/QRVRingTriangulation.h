// Triangulation of a region of the plane bounded by closed polygons: an outer ring and the rings of its
// holes, none crossing another, using their corners alone. The holes are joined to the outer ring by
// bridges, the polygon that makes is cut ear by ear, and the triangles are then flipped pairwise until
// none holds the far corner of its neighbour in its circumcircle (the constrained Delaunay triangulation
// of the rings' corners), which keeps them as round as the corners allow.
#pragma once

#include <array>
#include <vector>

struct QRVRingPoint {
  double x = 0, y = 0;
};

// The rings hold positions into the points, each ring's corners in turn, the outer ring first; either sense.
// The triangles, positions into the points, turn anticlockwise. False, with no triangles, when the rings
// enclose no area or cross, so that no ear is left to cut.
bool QRVTriangulateRings(const std::vector<QRVRingPoint>& points, const std::vector<std::vector<int>>& rings,
                         std::vector<std::array<int, 3>>& triangles);

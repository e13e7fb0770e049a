// The true-shape placer behind the layout engine, on integer coordinates of a nanometre. This header is
// read by the placer's own source, which is built to an older language level than the rest of the host,
// so it names only the standard library.
#pragma once

#include <cstdint>
#include <vector>

namespace qrv_nest {

constexpr double UnitsPerMillimetre = 1e6;

struct Point {
  std::int64_t x = 0, y = 0;
};

struct Request {
  // One outline, without its first point repeated, of either orientation.
  std::vector<Point> outline;
  // How far the true boundary may lie outside the outline: the outline is widened by it first.
  std::int64_t allowance = 0;
  // Half the smallest gap between copies.
  std::int64_t halfGap = 0;
  // How far a copy may stray from the region, and the slack that lets a copy fit the region exactly.
  std::int64_t tolerance = 0;
  // The region the copies must stay in.
  std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Turns tried about the origin, in radians, the first one being the turn of the first copy.
  std::vector<double> rotations;
  // 1: start and gather at the centre; 2: start and gather at the bottom left; 3: from the bottom left,
  // every copy in the turn of the first (the first turn with which a copy fits).
  int configuration = 1;
  // The most copies placed.
  int limit = 100000;
};

// A copy is the outline turned by the rotation about the origin, then moved by (x, y).
struct Placement {
  double rotation = 0;
  std::int64_t x = 0, y = 0;
};

enum class Status { Done, BadInput, Failed, Unsound };

// Places copies one at a time until one no longer fits or the limit is reached, then checks the layout:
// every copy of the widened outline inside the region within the tolerance, and no two of them nearer
// than the gap less the tolerance (Unsound otherwise). No copy placed is a success.
Status Nest(const Request& request, std::vector<Placement>& placements);

// The time spent in Nest so far, in seconds, summed over every call on every thread: the share of a
// layout that the placer itself takes.
double TimeInNest();

// The convex hull of the points, counter-clockwise, without its first point repeated.
std::vector<Point> ConvexHull(std::vector<Point> points);

}  // namespace qrv_nest

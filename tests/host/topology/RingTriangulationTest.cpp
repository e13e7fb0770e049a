#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QRVRingTriangulation.h"

namespace {

// Rings drawn point by point: each ring takes the points it is given, in turn.
struct Region {
  std::vector<QRVRingPoint> points;
  std::vector<std::vector<int>> rings;

  Region& Ring(const std::vector<QRVRingPoint>& corners) {
    std::vector<int>& ring = rings.emplace_back();
    for (const QRVRingPoint& corner : corners) {
      ring.push_back(int(points.size()));
      points.push_back(corner);
    }
    return *this;
  }
  // A circle of the radius about the centre in so many corners, either sense.
  Region& Circle(double x, double y, double radius, int corners, bool anticlockwise) {
    std::vector<QRVRingPoint> ring;
    for (int i = 0; i < corners; ++i) {
      const double angle = (anticlockwise ? 1 : -1) * 2 * M_PI * i / corners;
      ring.push_back({x + radius * std::cos(angle), y + radius * std::sin(angle)});
    }
    return Ring(ring);
  }
  // The area that the rings bound: the outer ring's less its holes'.
  double Area() const {
    double area = 0;
    for (std::size_t r = 0; r < rings.size(); ++r) {
      double ring = 0;
      for (std::size_t i = 0, j = rings[r].size() - 1; i < rings[r].size(); j = i++)
        ring += points[rings[r][j]].x * points[rings[r][i]].y - points[rings[r][i]].x * points[rings[r][j]].y;
      area += (r == 0 ? 1 : -1) * std::abs(ring / 2);
    }
    return area;
  }
};

double SignedArea(const Region& region, const std::array<int, 3>& t) {
  const QRVRingPoint &a = region.points[t[0]], &b = region.points[t[1]], &c = region.points[t[2]];
  return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// The rings' region, cut into anticlockwise triangles that cover it once, use every corner and meet side
// to side: each side of a triangle is a ring's side, or a side of exactly one other triangle, taken the
// other way.
void ExpectTiling(const Region& region, const std::vector<std::array<int, 3>>& triangles) {
  double area = 0;
  std::set<int> used;
  std::map<std::pair<int, int>, int> sides;
  for (const auto& t : triangles) {
    EXPECT_GT(SignedArea(region, t), 0);
    area += SignedArea(region, t);
    for (int i = 0; i < 3; ++i) {
      used.insert(t[i]);
      ++sides[{t[i], t[(i + 1) % 3]}];
    }
  }
  EXPECT_NEAR(area, region.Area(), 1e-9 * std::max(1.0, region.Area()));
  EXPECT_EQ(used.size(), region.points.size());
  std::set<std::pair<int, int>> ringSides;
  for (const std::vector<int>& ring : region.rings)
    for (std::size_t i = 0; i < ring.size(); ++i) {
      ringSides.insert({ring[i], ring[(i + 1) % ring.size()]});
      ringSides.insert({ring[(i + 1) % ring.size()], ring[i]});
    }
  for (const auto& [side, count] : sides) {
    EXPECT_EQ(count, 1) << side.first << "-" << side.second;
    if (!ringSides.count(side)) {
      EXPECT_EQ(sides.count({side.second, side.first}), 1u) << side.first;
    }
  }
}

// Whether a point lies strictly inside the circumcircle of an anticlockwise triangle, beyond rounding.
bool InCircumcircle(const Region& region, const std::array<int, 3>& t, int d) {
  const QRVRingPoint &A = region.points[t[0]], &B = region.points[t[1]], &C = region.points[t[2]],
                     &D = region.points[d];
  const double ax = A.x - D.x, ay = A.y - D.y, bx = B.x - D.x, by = B.y - D.y, cx = C.x - D.x, cy = C.y - D.y;
  const double det = (ax * ax + ay * ay) * (bx * cy - by * cx) - (bx * bx + by * by) * (ax * cy - ay * cx) +
                     (cx * cx + cy * cy) * (ax * by - ay * bx);
  return det > 1e-6;
}

struct Case {
  std::string name;
  Region region;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"Square", Region().Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}})});
  cases.push_back({"ClockwiseSquare", Region().Ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}})});
  // A notch whose reflex corner lies in the triangle of the convex corners either side of it.
  cases.push_back({"Notched", Region().Ring({{0, 0}, {10, 0}, {10, 10}, {5, 2}, {0, 10}})});
  cases.push_back({"L", Region().Ring({{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}})});
  // A hole wall laid out in its parameters: a long strip whose long sides are rows of corners on a line.
  std::vector<QRVRingPoint> strip;
  for (int i = 0; i <= 8; ++i) strip.push_back({1.2 * i, 0});
  for (int i = 8; i >= 0; --i) strip.push_back({1.2 * i, 2});
  cases.push_back({"StripOfCollinearCorners", Region().Ring(strip)});
  cases.push_back(
      {"SquareWithAHole", Region().Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).Circle(5, 5, 2, 12, true)});
  Region plate;
  plate.Ring({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 2; ++j) plate.Circle(10 + 20 * i, 15 + 20 * j, 4, 10 + i, (i + j) % 2 == 0);
  cases.push_back({"PlateWithHolesOfBothSenses", plate});
  // Holes whose leftmost corners share an x, so that each bridge must pass the others.
  Region column;
  column.Ring({{0, 0}, {30, 0}, {30, 100}, {0, 100}});
  for (int j = 0; j < 8; ++j)
    column.Ring({{10, 5 + 12. * j}, {20, 5 + 12. * j}, {20, 12 + 12. * j}, {10, 12 + 12. * j}});
  cases.push_back({"HolesInAColumn", column});
  return cases;
}

class RingTriangulation : public testing::TestWithParam<Case> {};

TEST_P(RingTriangulation, TilesTheRegionWithDelaunayTriangles) {
  const Region& region = GetParam().region;
  std::vector<std::array<int, 3>> triangles;
  ASSERT_TRUE(QRVTriangulateRings(region.points, region.rings, triangles));
  ExpectTiling(region, triangles);
  // No triangle holds in its circumcircle the far corner of a neighbour across a side that no ring holds.
  std::map<std::pair<int, int>, std::pair<int, int>> across;  // side -> triangle, far corner
  for (std::size_t t = 0; t < triangles.size(); ++t)
    for (int i = 0; i < 3; ++i)
      across[{triangles[t][i], triangles[t][(i + 1) % 3]}] = {int(t), triangles[t][(i + 2) % 3]};
  for (const auto& [side, facing] : across)
    if (const auto other = across.find({side.second, side.first}); other != across.end()) {
      EXPECT_FALSE(InCircumcircle(region, triangles[facing.first], other->second.second))
          << "side " << side.first << "-" << side.second;
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, RingTriangulation, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A plate with 400 holes, as a sheet face with a hole at each point of a grid, is cut in a moment.
TEST(RingTriangulationOfManyHoles, TilesASheetWithFourHundredHoles) {
  Region sheet;
  sheet.Ring({{0, 0}, {400, 0}, {400, 400}, {0, 400}});
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) sheet.Circle(10 + 20 * i, 10 + 20 * j, 3, 8, false);
  std::vector<std::array<int, 3>> triangles;
  ASSERT_TRUE(QRVTriangulateRings(sheet.points, sheet.rings, triangles));
  ExpectTiling(sheet, triangles);
}

TEST(RingTriangulationRefusal, RingsThatBoundNoAreaAreRefused) {
  std::vector<std::array<int, 3>> triangles;
  const Region line = Region().Ring({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_FALSE(QRVTriangulateRings(line.points, line.rings, triangles));
  EXPECT_TRUE(triangles.empty());
  const Region two = Region().Ring({{0, 0}, {1, 0}});
  EXPECT_FALSE(QRVTriangulateRings(two.points, two.rings, triangles));
  EXPECT_FALSE(QRVTriangulateRings({}, {}, triangles));
}

}  // namespace

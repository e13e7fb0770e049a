#include "QRVRingTriangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace {

// A corner of the polygon being cut: a ring's corners are linked in turn, and a bridge to a hole repeats
// the two corners it joins, so that a position may stand in several nodes.
struct Node {
  int point = 0;
  double x = 0, y = 0;
  Node* prev = nullptr;
  Node* next = nullptr;
};

// Twice the signed area of p, q, r: positive when they turn anticlockwise.
double Turn(const Node& p, const Node& q, const Node& r) {
  return (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
}

bool SamePlace(const Node& p, const Node& q) { return p.x == q.x && p.y == q.y; }

// Whether p lies in the anticlockwise triangle a, b, c or on its sides.
bool InTriangle(double ax, double ay, double bx, double by, double cx, double cy, double px, double py) {
  return (cx - px) * (ay - py) >= (ax - px) * (cy - py) && (ax - px) * (by - py) >= (bx - px) * (ay - py) &&
         (bx - px) * (cy - py) >= (cx - px) * (by - py);
}

class Polygon {
 public:
  explicit Polygon(std::size_t corners) { _nodes.reserve(corners); }

  // The ring linked in the sense asked for, its last node returned.
  Node* Link(const std::vector<QRVRingPoint>& points, const std::vector<int>& ring, bool anticlockwise) {
    double area = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
      area += (points[ring[j]].x - points[ring[i]].x) * (points[ring[i]].y + points[ring[j]].y);
    Node* last = nullptr;
    const auto add = [&](int point) { last = Insert(point, points[point].x, points[point].y, last); };
    if (anticlockwise == (area > 0))
      for (const int point : ring) add(point);
    else
      for (auto it = ring.rbegin(); it != ring.rend(); ++it) add(*it);
    return last;
  }

  // Each hole joined to the outer ring by a bridge from its leftmost corner, the holes from the left.
  bool JoinHoles(Node* outer, std::vector<Node*> holes) {
    for (Node*& hole : holes) hole = Leftmost(hole);
    std::sort(holes.begin(), holes.end(), [](const Node* a, const Node* b) { return a->x < b->x; });
    for (Node* hole : holes) {
      Node* bridge = Bridge(*hole, outer);
      if (!bridge) return false;
      Split(bridge, hole);
    }
    return true;
  }

  // Cuts ears off the polygon until none is left; false when no ear can be cut from what has an area left.
  bool CutEars(Node* ear, std::vector<std::array<int, 3>>& triangles) {
    Node* stop = ear;
    while (ear->prev != ear->next) {
      Node* prev = ear->prev;
      Node* next = ear->next;
      if (IsEar(*ear)) {
        triangles.push_back({prev->point, ear->point, next->point});
        Remove(ear);
        // Going on past the next corner makes fewer slivers.
        ear = stop = next->next;
        continue;
      }
      ear = next;
      if (ear == stop) return EnclosesNothing(*ear);
    }
    return true;
  }

 private:
  Node* Insert(int point, double x, double y, Node* last) {
    _nodes.push_back({point, x, y, nullptr, nullptr});
    Node* node = &_nodes.back();
    if (!last) {
      node->prev = node->next = node;
    } else {
      node->next = last->next;
      node->prev = last;
      last->next->prev = node;
      last->next = node;
    }
    return node;
  }

  static void Remove(Node* node) {
    node->next->prev = node->prev;
    node->prev->next = node->next;
  }

  static Node* Leftmost(Node* start) {
    Node* leftmost = start;
    for (Node* p = start->next; p != start; p = p->next)
      if (p->x < leftmost->x || (p->x == leftmost->x && p->y < leftmost->y)) leftmost = p;
    return leftmost;
  }

  // A corner of the outer polygon that the hole's leftmost corner sees: the nearer end of the first side
  // that a ray from the corner to the left meets, or, when corners of the polygon lie in the triangle of
  // the corner, the ray's hit and that end, the one of them closest in angle to the ray.
  static Node* Bridge(const Node& hole, Node* outer) {
    const double hx = hole.x, hy = hole.y;
    double qx = -std::numeric_limits<double>::infinity();
    Node* m = nullptr;
    Node* p = outer;
    do {
      if (hy <= p->y && hy >= p->next->y && p->next->y != p->y) {
        const double x = p->x + (hy - p->y) / (p->next->y - p->y) * (p->next->x - p->x);
        if (x <= hx && x > qx) {
          qx = x;
          m = p->x < p->next->x ? p : p->next;
          if (x == hx) return m;  // the hole touches the side
        }
      }
      p = p->next;
    } while (p != outer);
    if (!m) return nullptr;
    const Node* stop = m;
    const double mx = m->x, my = m->y;
    double least = std::numeric_limits<double>::infinity();
    p = m;
    do {
      if (hx >= p->x && p->x >= mx && hx != p->x &&
          InTriangle(hy < my ? hx : qx, hy, mx, my, hy < my ? qx : hx, hy, p->x, p->y)) {
        const double tangent = std::abs(hy - p->y) / (hx - p->x);
        if (LocallyInside(*p, hole) &&
            (tangent < least ||
             (tangent == least && (p->x > m->x || (p->x == m->x && SectorContainsSector(*m, *p)))))) {
          m = p;
          least = tangent;
        }
      }
      p = p->next;
    } while (p != stop);
    return m;
  }

  // Whether the segment from a to b starts inside the polygon's angle at a.
  static bool LocallyInside(const Node& a, const Node& b) {
    return Turn(*a.prev, a, *a.next) > 0 ? Turn(a, b, *a.next) <= 0 && Turn(a, *a.prev, b) <= 0
                                         : Turn(a, b, *a.prev) > 0 || Turn(a, *a.next, b) > 0;
  }

  static bool SectorContainsSector(const Node& m, const Node& p) {
    return Turn(*m.prev, m, *p.prev) > 0 && Turn(*p.next, m, *m.next) > 0;
  }

  // Joins a and b by two sides, there and back, repeating both corners.
  void Split(Node* a, Node* b) {
    _nodes.push_back(*a);
    Node* a2 = &_nodes.back();
    _nodes.push_back(*b);
    Node* b2 = &_nodes.back();
    Node* an = a->next;
    Node* bp = b->prev;
    a->next = b;
    b->prev = a;
    a2->next = an;
    an->prev = a2;
    b2->next = a2;
    a2->prev = b2;
    bp->next = b2;
    b2->prev = bp;
  }

  // An ear is a corner turning left whose triangle holds no other corner that does not; corners at the
  // places of its own corners are the repeats of a bridge.
  static bool IsEar(const Node& ear) {
    const Node& a = *ear.prev;
    const Node& b = ear;
    const Node& c = *ear.next;
    if (Turn(a, b, c) <= 0) return false;
    const double x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const double y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    for (const Node* p = c.next; p != &a; p = p->next) {
      if (p->x < x0 || p->x > x1 || p->y < y0 || p->y > y1) continue;
      if (SamePlace(*p, a) || SamePlace(*p, b) || SamePlace(*p, c)) continue;
      if (InTriangle(a.x, a.y, b.x, b.y, c.x, c.y, p->x, p->y) && Turn(*p->prev, *p, *p->next) <= 0)
        return false;
    }
    return true;
  }

  // Whether what is left of the polygon is a thread of corners on one line.
  static bool EnclosesNothing(const Node& start) {
    double area = 0, size = 0;
    const Node* p = &start;
    do {
      area += p->x * p->next->y - p->next->x * p->y;
      size = std::max({size, std::abs(p->x - start.x), std::abs(p->y - start.y)});
      p = p->next;
    } while (p != &start);
    return std::abs(area) <= 1e-12 * size * size;
  }

  std::vector<Node> _nodes;
};

// The triangles flipped pairwise, each side that no ring holds, until every side is locally Delaunay.
class Flips {
 public:
  Flips(const std::vector<QRVRingPoint>& points, const std::vector<std::vector<int>>& rings,
        std::vector<std::array<int, 3>>& triangles)
      : _points(points), _triangles(triangles) {
    for (const std::vector<int>& ring : rings)
      for (std::size_t i = 0; i < ring.size(); ++i)
        _fixed.emplace(Key(ring[i], ring[(i + 1) % ring.size()]), 0);
    for (std::size_t t = 0; t < triangles.size(); ++t)
      for (int side = 0; side < 3; ++side) Attach(int(t), side);
  }

  void Run() {
    std::vector<std::uint64_t> pending;
    for (const auto& [key, sides] : _sides)
      if (sides[1] >= 0) pending.push_back(key);
    // A flip takes out a side that no later flip puts back, so that there are at most as many flips as
    // pairs of points, each putting four sides back to be looked at: a long strip cut into a fan, as the
    // edge face of a curved wall is, takes that many. The bound is a guard against rounding's ties.
    const std::size_t points = _points.size();
    std::size_t budget = pending.size() + 2 * points * (points - 1) + 1;
    while (!pending.empty() && budget-- > 0) {
      const std::uint64_t key = pending.back();
      pending.pop_back();
      if (_fixed.count(key)) continue;
      const auto found = _sides.find(key);
      if (found == _sides.end() || found->second[1] < 0) continue;
      const int t1 = found->second[0], t2 = found->second[1];
      const int a = int(key >> 32), b = int(key & 0xffffffffu);
      const int c = Opposite(t1, a, b), d = Opposite(t2, a, b);
      if (c < 0 || d < 0 || !InCircle(t1, d)) continue;
      // The quadrilateral a, d, b, c (in some order) must be convex for c, d to be a side inside it.
      if (!Convex(a, b, c, d)) continue;
      Flip(t1, t2, a, b, c, d);
      for (const auto& [p, q] : {std::pair{a, c}, std::pair{c, b}, std::pair{b, d}, std::pair{d, a}})
        pending.push_back(Key(p, q));
    }
  }

 private:
  static std::uint64_t Key(int p, int q) {
    if (p > q) std::swap(p, q);
    return (std::uint64_t(std::uint32_t(p)) << 32) | std::uint32_t(q);
  }

  void Attach(int t, int side) {
    const auto& corners = _triangles[t];
    auto& sides = _sides.try_emplace(Key(corners[side], corners[(side + 1) % 3]), std::array<int, 2>{-1, -1})
                      .first->second;
    (sides[0] < 0 ? sides[0] : sides[1]) = t;
  }

  void Detach(int t) {
    const auto& corners = _triangles[t];
    for (int side = 0; side < 3; ++side) {
      auto& sides = _sides[Key(corners[side], corners[(side + 1) % 3])];
      if (sides[0] == t) sides[0] = sides[1];
      sides[1] = -1;
    }
  }

  int Opposite(int t, int a, int b) const {
    for (const int corner : _triangles[t])
      if (corner != a && corner != b) return corner;
    return -1;
  }

  double Cross(int p, int q, int r) const {
    const QRVRingPoint &P = _points[p], &Q = _points[q], &R = _points[r];
    return (Q.x - P.x) * (R.y - P.y) - (Q.y - P.y) * (R.x - P.x);
  }

  // Whether d lies strictly inside the circumcircle of the anticlockwise triangle t, beyond rounding.
  bool InCircle(int t, int d) const {
    const auto& [a, b, c] = _triangles[t];
    const QRVRingPoint &A = _points[a], &B = _points[b], &C = _points[c], &D = _points[d];
    const double ax = A.x - D.x, ay = A.y - D.y, bx = B.x - D.x, by = B.y - D.y, cx = C.x - D.x,
                 cy = C.y - D.y;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double det = ax * (by * c2 - b2 * cy) - ay * (bx * c2 - b2 * cx) + a2 * (bx * cy - by * cx);
    const double scale = std::max({a2, b2, c2});
    return det > 1e-9 * scale * scale;
  }

  bool Convex(int a, int b, int c, int d) const {
    // c and d lie on either side of a-b; a and b must lie on either side of c-d.
    return Cross(c, d, a) * Cross(c, d, b) < 0;
  }

  void Flip(int t1, int t2, int a, int b, int c, int d) {
    Detach(t1);
    Detach(t2);
    // Both new triangles keep the sense of the old ones: c and d swap the side they stand on.
    const bool anticlockwise = Cross(c, a, d) > 0;
    _triangles[t1] = anticlockwise ? std::array<int, 3>{c, a, d} : std::array<int, 3>{c, d, a};
    _triangles[t2] = anticlockwise ? std::array<int, 3>{d, b, c} : std::array<int, 3>{d, c, b};
    for (const int t : {t1, t2})
      for (int side = 0; side < 3; ++side) Attach(t, side);
  }

  const std::vector<QRVRingPoint>& _points;
  std::vector<std::array<int, 3>>& _triangles;
  std::unordered_map<std::uint64_t, int> _fixed;
  std::unordered_map<std::uint64_t, std::array<int, 2>> _sides;
};

}  // namespace

bool QRVTriangulateRings(const std::vector<QRVRingPoint>& points, const std::vector<std::vector<int>>& rings,
                         std::vector<std::array<int, 3>>& triangles) {
  triangles.clear();
  std::size_t corners = 0;
  for (const std::vector<int>& ring : rings) {
    if (ring.size() < 3) return false;
    corners += ring.size();
  }
  if (rings.empty()) return false;
  Polygon polygon(corners + 2 * rings.size());
  Node* outer = polygon.Link(points, rings.front(), true);
  std::vector<Node*> holes;
  for (std::size_t i = 1; i < rings.size(); ++i) holes.push_back(polygon.Link(points, rings[i], false));
  if (!polygon.JoinHoles(outer, holes) || !polygon.CutEars(outer, triangles) || triangles.empty()) {
    triangles.clear();
    return false;
  }
  Flips(points, rings, triangles).Run();
  return true;
}

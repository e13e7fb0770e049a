#include "QRVLoopTracer.h"

#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Circ2d.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>
#include <iterator>
#include <optional>
#include <span>
#include <unordered_map>

#include "QRVCurve.h"
#include "QRVKernelBridge.h"
#include "QRVSheetErrors.h"
#include "QRVSurface.h"

namespace {
// Two tangents closer than this (radians) leave a vertex in one direction, and curvature decides.
constexpr double kTangentTie = 1e-7;
// Directions closer than this (radians) at a vertex are told apart by where the curves go, not by their
// tangents: the tangent of a curve carried onto the face as a spline is off by a few hundred-thousandths of
// a radian where it ends tangent to a border, and would leave it on the wrong side of the border.
constexpr double kNearTie = 1e-3;
// Segments of a curved p-curve in the polygons that give areas and containment.
constexpr int kCurveSegments = 24;
// Up to this many outer loops, each is tried for every hole; beyond, a grid of their boxes picks them.
constexpr std::size_t kOutersWalked = 16;

// A half-edge as the parameter plane sees it, with v scaled by the orientation so that the face lies to
// the left of its loops.
struct PlaneHalf {
  QRVHalfEdge half;
  Handle(Geom2d_Curve) curve;
  double from, to;  // parameters at the start and at the end of the run
  short orientation;
  bool straight;                // a line, which one segment of the polygons follows
  const Geom2d_Circle* circle;  // the curve when it is a circle, whose polygon is turned step by step

  gp_Pnt2d Point(double t) const {
    const gp_Pnt2d p = curve->Value(t);
    return {p.X(), orientation * p.Y()};
  }
  // Velocity and acceleration along the run at parameter t.
  void Derivatives(double t, gp_Vec2d& velocity, gp_Vec2d& acceleration) const {
    gp_Pnt2d p;
    curve->D2(t, p, velocity, acceleration);
    const double direction = to > from ? 1 : -1;
    velocity = gp_Vec2d(direction * velocity.X(), direction * orientation * velocity.Y());
    acceleration = gp_Vec2d(acceleration.X(), orientation * acceleration.Y());
  }
  bool IsStraight() const { return straight; }
};

// The direction and signed curvature of a curve leaving a point.
struct Leaving {
  double angle;
  double curvature;
};

Leaving LeavingOf(const gp_Vec2d& velocity, const gp_Vec2d& acceleration) {
  const double speed = velocity.Magnitude();
  const double curvature = speed > 0 ? velocity.Crossed(acceleration) / (speed * speed * speed) : 0;
  return {std::atan2(velocity.Y(), velocity.X()), curvature};
}

// The clockwise turn from the reference to a candidate, in (0, 2 pi]: the smaller, the sooner it comes.
// Leaving in the same direction, the candidate that curves less to the left comes first clockwise.
double ClockwiseTurn(const Leaving& reference, const Leaving& candidate) {
  double turn = std::remainder(reference.angle - candidate.angle, 2 * QRVPI);
  if (std::abs(turn) < kTangentTie) {
    if (candidate.curvature < reference.curvature) return kTangentTie;
    return 2 * QRVPI - kTangentTie;
  }
  if (turn < 0) turn += 2 * QRVPI;
  return turn;
}

// The direction from a half-edge's start (or, backwards, from its end) to its point at that distance from
// the vertex, the first along it so far away.
double ChordAngle(const PlaneHalf& planar, bool fromStart, double distance) {
  constexpr int kSteps = 32, kHalvings = 60;
  const double start = fromStart ? planar.from : planar.to, end = fromStart ? planar.to : planar.from;
  const gp_Pnt2d vertex = planar.Point(start);
  double near = start, far = end;
  for (int i = 1; i <= kSteps; ++i) {
    const double t = start + (end - start) * i / kSteps;
    if (vertex.Distance(planar.Point(t)) >= distance) {
      far = t;
      break;
    }
    near = t;
  }
  for (int halving = 0; halving < kHalvings; ++halving) {
    const double middle = (near + far) / 2;
    (vertex.Distance(planar.Point(middle)) < distance ? near : far) = middle;
  }
  const gp_Vec2d chord(vertex, planar.Point(far));
  return std::atan2(chord.Y(), chord.X());
}

PlaneHalf Planar(QRVSurface& surface, short orientation, const QRVHalfEdge& half) {
  QRVPCurve* pcurve = half.edge->GetPCurve(surface);
  if (!pcurve) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, half.edge);
  const double from = QRVParamAt(*half.edge, *half.From()), to = QRVParamAt(*half.edge, *half.To());
  const Handle(Geom2d_Curve)& curve = pcurve->Kernel().curve2d;
  // Lines and circles have no subclasses: their kernel type answers without a cast.
  const Handle(Standard_Type) type = curve.IsNull() ? Handle(Standard_Type)() : curve->DynamicType();
  const bool straight = type == STANDARD_TYPE(Geom2d_Line);
  const auto* circle =
      type == STANDARD_TYPE(Geom2d_Circle) ? static_cast<const Geom2d_Circle*>(curve.get()) : nullptr;
  return {half, curve, from, to, orientation, straight, circle};
}

// The segments of the half-edge in the polygons.
int SegmentsOf(const PlaneHalf& planar) { return planar.IsStraight() ? 1 : kCurveSegments; }

void AppendPolygon(const PlaneHalf& planar, std::vector<gp_Pnt2d>& polygon) {
  const int segments = SegmentsOf(planar);
  if (planar.circle) {
    // A circle's points are its first point turned about the centre by equal steps: one sine and cosine
    // for the whole run instead of one for each point. The steps agree with the parameter's to within a
    // few units of rounding, far inside the polygon's own departure from the circle.
    const gp_Circ2d circle = planar.circle->Circ2d();
    const gp_Pnt2d centre = circle.Location();
    const gp_Pnt2d first = planar.curve->Value(planar.from);
    const double step = (planar.to - planar.from) / segments * (circle.IsDirect() ? 1 : -1);
    const double c = std::cos(step), s = std::sin(step);
    double x = first.X() - centre.X(), y = first.Y() - centre.Y();
    for (int i = 0; i < segments; ++i) {
      polygon.emplace_back(centre.X() + x, planar.orientation * (centre.Y() + y));
      const double turned = c * x - s * y;
      y = s * x + c * y;
      x = turned;
    }
    return;
  }
  for (int i = 0; i < segments; ++i)
    polygon.push_back(planar.Point(planar.from + (planar.to - planar.from) * i / segments));
}

double SignedArea(const std::vector<gp_Pnt2d>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const gp_Pnt2d& a = polygon[i];
    const gp_Pnt2d& b = polygon[(i + 1) % polygon.size()];
    twice += a.X() * b.Y() - a.Y() * b.X();
  }
  return twice / 2;
}

bool Contains(const std::vector<gp_Pnt2d>& polygon, const gp_Pnt2d& point) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const gp_Pnt2d& a = polygon[i];
    const gp_Pnt2d& b = polygon[j];
    if ((a.Y() > point.Y()) != (b.Y() > point.Y()) &&
        point.X() < (b.X() - a.X()) * (point.Y() - a.Y()) / (b.Y() - a.Y()) + a.X())
      inside = !inside;
  }
  return inside;
}

struct TracedLoop {
  std::vector<int> halves;  // indices into the planar half-edges
  std::vector<gp_Pnt2d> polygon;
  double area = 0;
  double low[2] = {0, 0}, high[2] = {0, 0};

  void Bound() {
    low[0] = low[1] = QRVMathInfinite;
    high[0] = high[1] = -QRVMathInfinite;
    for (const gp_Pnt2d& p : polygon) {
      low[0] = std::min(low[0], p.X()), high[0] = std::max(high[0], p.X());
      low[1] = std::min(low[1], p.Y()), high[1] = std::max(high[1], p.Y());
    }
  }
  bool BoxHolds(const gp_Pnt2d& p) const {
    return p.X() >= low[0] && p.X() <= high[0] && p.Y() >= low[1] && p.Y() <= high[1];
  }
};

// The outer loops filed under the cells of a grid over the parameter plane that their boxes overlap, so
// that those whose box may hold a point come without a walk over all of them. A box over many cells, as
// the outline of a plate with a thousand holes, is offered for every point instead.
class BoxGrid {
 public:
  BoxGrid(const std::vector<TracedLoop>& loops, const std::vector<int>& outers) {
    double low[2] = {QRVMathInfinite, QRVMathInfinite}, high[2] = {-QRVMathInfinite, -QRVMathInfinite};
    for (const int outer : outers)
      for (int d = 0; d < 2; ++d) {
        low[d] = std::min(low[d], loops[outer].low[d]);
        high[d] = std::max(high[d], loops[outer].high[d]);
      }
    _side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(outers.size()))));
    for (int d = 0; d < 2; ++d) {
      _low[d] = low[d];
      _size[d] = (high[d] - low[d]) / _side;
    }
    const bool usable = std::isfinite(_size[0]) && std::isfinite(_size[1]) && _size[0] > 0 && _size[1] > 0;
    _cells.resize(static_cast<std::size_t>(_side) * _side);
    for (std::size_t k = 0; k < outers.size(); ++k) {
      const TracedLoop& outer = loops[outers[k]];
      const int x0 = Column(outer.low[0], 0), x1 = Column(outer.high[0], 0);
      const int y0 = Column(outer.low[1], 1), y1 = Column(outer.high[1], 1);
      if (!usable || (x1 - x0 + 1) * (y1 - y0 + 1) > kMostCells) {
        _wide.push_back(k);
        continue;
      }
      for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) _cells[static_cast<std::size_t>(x) * _side + y].push_back(k);
    }
  }

  // The places in the outer loops of those whose box may hold the point, in increasing order.
  void Candidates(const gp_Pnt2d& point, std::vector<std::size_t>& found) const {
    const std::vector<std::size_t>& filed =
        _cells[static_cast<std::size_t>(Column(point.X(), 0)) * _side + Column(point.Y(), 1)];
    found.clear();
    std::merge(_wide.begin(), _wide.end(), filed.begin(), filed.end(), std::back_inserter(found));
  }

 private:
  static constexpr int kMostCells = 16;

  // The column (or row) of a coordinate; those outside the grid go to its edge, so that the order of
  // coordinates is kept.
  int Column(double value, int d) const {
    const double at = (value - _low[d]) / _size[d];
    if (!(at > 0)) return 0;
    if (at >= _side) return _side - 1;
    return static_cast<int>(at);
  }

  int _side;
  double _low[2], _size[2];
  std::vector<std::vector<std::size_t>> _cells;
  std::vector<std::size_t> _wide;
};

class Tracer {
 public:
  Tracer(QRVSurface& surface, short orientation, const std::vector<QRVHalfEdge>& halves) {
    _planar.reserve(halves.size());
    _leavingAt.reserve(halves.size());
    for (const QRVHalfEdge& half : halves) {
      _leavingAt.emplace_back(half.From(), static_cast<int>(_planar.size()));
      _planar.push_back(Planar(surface, orientation, half));
    }
    // By vertex, and at each vertex in the order the half-edges came.
    std::sort(_leavingAt.begin(), _leavingAt.end());
    _leavingIndices.reserve(_leavingAt.size());
    for (const auto& [vertex, index] : _leavingAt) _leavingIndices.push_back(index);
  }

  std::vector<QRVTracedFace> Run() {
    std::vector<TracedLoop> loops = TraceLoops();
    std::vector<int> outers, holes;
    for (int i = 0; i < static_cast<int>(loops.size()); ++i)
      (loops[i].area > 0 ? outers : holes).push_back(i);

    std::vector<QRVTracedFace> faces(outers.size());
    for (std::size_t k = 0; k < outers.size(); ++k) faces[k].loops.push_back(HalfEdges(loops[outers[k]]));
    std::optional<BoxGrid> grid;
    if (outers.size() > kOutersWalked && !holes.empty()) grid.emplace(loops, outers);
    for (int hole : holes) {
      const int owner = SmallestOuterAround(loops, outers, loops[hole], grid ? &*grid : nullptr);
      if (owner < 0)
        QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, _planar[loops[hole].halves.front()].half.edge);
      faces[owner].loops.push_back(HalfEdges(loops[hole]));
    }
    return faces;
  }

 private:
  std::vector<TracedLoop> TraceLoops() {
    std::vector<TracedLoop> loops;
    std::vector<bool> used(_planar.size(), false);
    std::vector<int> walk;
    for (std::size_t first = 0; first < _planar.size(); ++first) {
      if (used[first]) continue;
      walk.clear();
      int current = static_cast<int>(first);
      while (!used[current]) {
        used[current] = true;
        walk.push_back(current);
        current = Next(current);
      }
      if (current != static_cast<int>(first))
        QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, _planar[first].half.edge);
      for (std::vector<int>& halves : SplitWhereItComesBack(walk)) loops.push_back(Closed(std::move(halves)));
    }
    return loops;
  }

  // A walk that passes one vertex twice, as round a circle that touches the border there, is cut there
  // into loops that each pass it once: a loop through a vertex twice is no loop the kernel accepts, while
  // loops that share a vertex are. Each closed stretch comes off when the walk leaves its start again.
  std::vector<std::vector<int>> SplitWhereItComesBack(const std::vector<int>& walk) const {
    if (!PassesAVertexTwice(walk)) return {walk};
    std::vector<std::vector<int>> closed;
    std::vector<int> open;
    std::unordered_map<const QRVVertex*, std::size_t> leftAt;
    for (const int half : walk) {
      const QRVVertex* from = _planar[half].half.From();
      if (const auto again = leftAt.find(from); again != leftAt.end()) {
        const auto start = open.begin() + static_cast<std::ptrdiff_t>(again->second);
        for (auto left = start; left != open.end(); ++left) leftAt.erase(_planar[*left].half.From());
        closed.emplace_back(start, open.end());
        open.erase(start, open.end());
      }
      leftAt[from] = open.size();
      open.push_back(half);
    }
    closed.push_back(std::move(open));
    return closed;
  }

  // Most walks, round a hole or along a border, leave each of their vertices once.
  bool PassesAVertexTwice(const std::vector<int>& walk) const {
    std::vector<const QRVVertex*>& starts = _starts;
    starts.clear();
    for (const int half : walk) starts.push_back(_planar[half].half.From());
    std::sort(starts.begin(), starts.end());
    return std::adjacent_find(starts.begin(), starts.end()) != starts.end();
  }

  TracedLoop Closed(std::vector<int> halves) const {
    TracedLoop loop;
    loop.halves = std::move(halves);
    std::size_t points = 0;
    for (const int half : loop.halves) points += SegmentsOf(_planar[half]);
    loop.polygon.reserve(points);
    for (const int half : loop.halves) AppendPolygon(_planar[half], loop.polygon);
    loop.area = SignedArea(loop.polygon);
    loop.Bound();
    return loop;
  }

  // The half-edges that leave the vertex, in the order they came.
  std::span<const int> LeavingAt(const QRVVertex* vertex) const {
    const auto low =
        std::lower_bound(_leavingAt.begin(), _leavingAt.end(), vertex,
                         [](const auto& entry, const QRVVertex* wanted) { return entry.first < wanted; });
    auto high = low;
    while (high != _leavingAt.end() && high->first == vertex) ++high;
    return {_leavingIndices.data() + (low - _leavingAt.begin()), static_cast<std::size_t>(high - low)};
  }

  // The half-edge that comes first clockwise from the reverse of the one arriving.
  int Next(int arriving) const {
    const PlaneHalf& in = _planar[arriving];
    gp_Vec2d velocity, acceleration;
    in.Derivatives(in.to, velocity, acceleration);
    const Leaving back = LeavingOf(-velocity, acceleration);
    const std::span<const int> candidates = LeavingAt(in.half.To());
    if (candidates.empty()) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, in.half.edge);
    std::vector<Leaving>& leavings = _leavings;
    leavings.clear();
    for (int candidate : candidates) {
      const PlaneHalf& out = _planar[candidate];
      gp_Vec2d v, a;
      out.Derivatives(out.from, v, a);
      leavings.push_back(LeavingOf(v, a));
    }
    Leaving reference = back;
    TellNearTiesApart(in, candidates, reference, leavings);
    int best = -1;
    double bestTurn = 0, bestCurvature = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const int candidate = candidates[k];
      const PlaneHalf& out = _planar[candidate];
      const Leaving& leaving = leavings[k];
      double turn = ClockwiseTurn(reference, leaving);
      if (out.half == in.half.Reversed()) turn = 2 * QRVPI;
      const bool sooner = best < 0 || turn < bestTurn - kTangentTie ||
                          (std::abs(turn - bestTurn) <= kTangentTie && leaving.curvature > bestCurvature);
      if (sooner) best = candidate, bestTurn = turn, bestCurvature = leaving.curvature;
    }
    return best;
  }

  // Directions at a vertex that nearly tie, the way back included, are replaced by those of the chords to
  // the curves' points at one short distance from the vertex, so that a curve that leaves tangent to
  // another lies on the side of it where it goes. The distance keeps each chord within half the tie of its
  // curve's tangent, so that directions apart by more keep their order.
  void TellNearTiesApart(const PlaneHalf& in, std::span<const int> out, Leaving& back,
                         std::vector<Leaving>& leavings) const {
    const auto near = [](const Leaving& a, const Leaving& b) {
      return std::abs(std::remainder(a.angle - b.angle, 2 * QRVPI)) < kNearTie;
    };
    // Place 0 is the way back, place k + 1 the candidate k.
    const std::size_t count = leavings.size() + 1;
    const auto leavingAt = [&](std::size_t i) -> const Leaving& { return i ? leavings[i - 1] : back; };
    const auto reversed = [&](std::size_t i) { return i && _planar[out[i - 1]].half == in.half.Reversed(); };
    std::vector<char>& tied = _tied;
    tied.assign(count, false);
    bool any = false;
    for (std::size_t i = 0; i < count; ++i)
      for (std::size_t j = i + 1; j < count; ++j)
        if (!reversed(i) && !reversed(j) && near(leavingAt(i), leavingAt(j))) tied[i] = tied[j] = any = true;
    if (!any) return;
    const auto halfAt = [&](std::size_t i) -> const PlaneHalf& { return i ? _planar[out[i - 1]] : in; };
    double distance = QRVMathInfinite;
    for (std::size_t i = 0; i < count; ++i) {
      if (!tied[i]) continue;
      const PlaneHalf& half = halfAt(i);
      const gp_Pnt2d vertex = half.Point(i ? half.from : half.to);
      distance = std::min(distance, vertex.Distance(half.Point((half.from + half.to) / 2)) / 8);
      const double curvature = std::abs(leavingAt(i).curvature);
      if (curvature > 0) distance = std::min(distance, kNearTie / curvature);
    }
    if (!(distance > 0) || !std::isfinite(distance)) return;
    for (std::size_t i = 0; i < count; ++i) {
      if (!tied[i]) continue;
      const double angle = ChordAngle(halfAt(i), i != 0, distance);
      (i ? leavings[i - 1] : back).angle = angle;
    }
  }

  QRVHalfEdgeLoop HalfEdges(const TracedLoop& loop) const {
    QRVHalfEdgeLoop halves;
    halves.reserve(loop.halves.size());
    for (int index : loop.halves) halves.push_back(_planar[index].half);
    return halves;
  }

  // A point just to the left of the loop's first half-edge, where the face that holds the loop lies.
  gp_Pnt2d InsidePoint(const TracedLoop& loop) const {
    const PlaneHalf& half = _planar[loop.halves.front()];
    const double middle = (half.from + half.to) / 2;
    gp_Vec2d velocity, acceleration;
    half.Derivatives(middle, velocity, acceleration);
    const double span = std::max(loop.high[0] - loop.low[0], loop.high[1] - loop.low[1]);
    const gp_Vec2d left(-velocity.Y(), velocity.X());
    const gp_Pnt2d on = half.Point(middle);
    return on.Translated(left.Normalized() * (1e-6 * std::max(span, 1.0)));
  }

  // Among equal areas the first outer loop wins.
  int SmallestOuterAround(const std::vector<TracedLoop>& loops, const std::vector<int>& outers,
                          const TracedLoop& hole, const BoxGrid* grid) const {
    const gp_Pnt2d probe = InsidePoint(hole);
    int owner = -1;
    double ownerArea = QRVMathInfinite;
    const auto consider = [&](std::size_t k) {
      const TracedLoop& outer = loops[outers[k]];
      if (outer.area >= ownerArea || !outer.BoxHolds(probe) || SharesAnEdge(outer, hole)) return;
      if (Contains(outer.polygon, probe)) owner = static_cast<int>(k), ownerArea = outer.area;
    };
    if (!grid) {
      for (std::size_t k = 0; k < outers.size(); ++k) consider(k);
      return owner;
    }
    std::vector<std::size_t> candidates;
    grid->Candidates(probe, candidates);
    for (const std::size_t k : candidates) consider(k);
    return owner;
  }

  // Loops that run through one edge both ways bound different faces.
  bool SharesAnEdge(const TracedLoop& a, const TracedLoop& b) const {
    for (int i : a.halves)
      for (int j : b.halves)
        if (_planar[i].half.edge == _planar[j].half.edge) return true;
    return false;
  }

  std::vector<PlaneHalf> _planar;
  // The half-edges that leave each vertex: pairs sorted by vertex, and their indices in the same order.
  std::vector<std::pair<const QRVVertex*, int>> _leavingAt;
  std::vector<int> _leavingIndices;
  // Scratch of Next: the candidates' directions, and which of them nearly tie.
  mutable std::vector<Leaving> _leavings;
  mutable std::vector<char> _tied;
  // Scratch of PassesAVertexTwice.
  mutable std::vector<const QRVVertex*> _starts;
};
}  // namespace

std::vector<QRVTracedFace> QRVTraceFaces(QRVSurface& surface, short sign,
                                         const std::vector<QRVHalfEdge>& halves) {
  return Tracer(surface, sign, halves).Run();
}

std::vector<QRVTracedFace> QRVSplitFace(const QRVFace& face, const std::vector<QRVHalfEdgeLoop>& boundary,
                                        const std::vector<QRVEdge*>& interior) {
  if (interior.empty()) return {{boundary}};
  std::vector<QRVHalfEdge> halves;
  for (const QRVHalfEdgeLoop& loop : boundary) halves.insert(halves.end(), loop.begin(), loop.end());
  for (QRVEdge* edge : interior) {
    halves.push_back({edge, 1});
    halves.push_back({edge, -1});
  }
  return QRVTraceFaces(*face.GetSurface(), face.GetSign(), halves);
}

double QRVLoopArea(QRVSurface& surface, short sign, const QRVHalfEdgeLoop& loop) {
  std::vector<gp_Pnt2d> polygon;
  for (const QRVHalfEdge& half : loop) AppendPolygon(Planar(surface, sign, half), polygon);
  return SignedArea(polygon);
}

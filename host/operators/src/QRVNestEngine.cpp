// The true-shape placer behind the layout engine: the no-fit-polygon placer of the Debian nesting
// library on its polygon-clipping geometry, run on one thread, copies packed one at a time into one bin.
// The library's headers need an older language level than the rest of the host; this file alone is
// built at it and reads nothing of the host.
#include "QRVNestEngine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <libnest2d/libnest2d.hpp>
#include <nlopt.hpp>

namespace qrv_nest {
namespace {

using Shape = libnest2d::PolygonImpl;
using Item = libnest2d::Item;
using Placer = libnest2d::NfpPlacer;
using Alignment = Placer::Config::Alignment;

ClipperLib::Path ToPath(const std::vector<Point>& points) {
  ClipperLib::Path path;
  path.reserve(points.size());
  for (const Point& p : points) path.emplace_back(p.x, p.y);
  return path;
}

// The largest contour of the offset of a closed path, counter-clockwise, without its first point repeated.
ClipperLib::Path Offset(const ClipperLib::Path& path, double distance) {
  if (distance == 0) return path;
  ClipperLib::ClipperOffset offset;
  offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths result;
  offset.Execute(result, distance);
  ClipperLib::Path best;
  double bestArea = 0;
  for (const ClipperLib::Path& candidate : result) {
    const double area = std::abs(ClipperLib::Area(candidate));
    if (area > bestArea) bestArea = area, best = candidate;
  }
  if (!best.empty() && !ClipperLib::Orientation(best)) std::reverse(best.begin(), best.end());
  return best;
}

// The placer's form of an outline: clockwise and closed.
Shape ToShape(ClipperLib::Path path) {
  if (path.empty()) return Shape();
  if (ClipperLib::Orientation(path)) std::reverse(path.begin(), path.end());
  path.push_back(path.front());
  return Shape(std::move(path));
}

// The outline turned and moved as the placement says.
ClipperLib::Path Placed(const ClipperLib::Path& path, const Placement& placement) {
  const double c = std::cos(placement.rotation), s = std::sin(placement.rotation);
  ClipperLib::Path placed;
  placed.reserve(path.size());
  for (const ClipperLib::IntPoint& p : path) {
    const double x = double(p.X), y = double(p.Y);
    placed.emplace_back(ClipperLib::cInt(std::llround(c * x - s * y)) + placement.x,
                        ClipperLib::cInt(std::llround(s * x + c * y)) + placement.y);
  }
  return placed;
}

struct Bounds {
  ClipperLib::cInt minX, minY, maxX, maxY;
};

Bounds BoundsOf(const ClipperLib::Path& path) {
  Bounds b{path.front().X, path.front().Y, path.front().X, path.front().Y};
  for (const ClipperLib::IntPoint& p : path) {
    b.minX = std::min(b.minX, p.X), b.maxX = std::max(b.maxX, p.X);
    b.minY = std::min(b.minY, p.Y), b.maxY = std::max(b.maxY, p.Y);
  }
  return b;
}

bool Sound(const ClipperLib::Path& base, const std::vector<Placement>& placements, const Request& request) {
  const double tolerance = double(request.tolerance);
  std::vector<ClipperLib::Path> copies;
  std::vector<ClipperLib::Path> grown;
  std::vector<Bounds> bounds;
  const ClipperLib::Path spaced = Offset(base, double(request.halfGap) - tolerance / 2);
  for (const Placement& placement : placements) {
    const ClipperLib::Path copy = Placed(base, placement);
    const Bounds b = BoundsOf(copy);
    if (b.minX < request.minX - request.tolerance || b.minY < request.minY - request.tolerance ||
        b.maxX > request.maxX + request.tolerance || b.maxY > request.maxY + request.tolerance)
      return false;
    grown.push_back(spaced.empty() ? copy : Placed(spaced, placement));
    bounds.push_back(BoundsOf(grown.back()));
  }
  for (std::size_t i = 0; i < grown.size(); ++i)
    for (std::size_t j = i + 1; j < grown.size(); ++j) {
      const Bounds& a = bounds[i];
      const Bounds& b = bounds[j];
      if (a.maxX <= b.minX || b.maxX <= a.minX || a.maxY <= b.minY || b.maxY <= a.minY) continue;
      ClipperLib::Clipper clipper;
      clipper.AddPath(grown[i], ClipperLib::ptSubject, true);
      clipper.AddPath(grown[j], ClipperLib::ptClip, true);
      ClipperLib::Paths common;
      clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      double area = 0;
      for (const ClipperLib::Path& part : common) area += std::abs(ClipperLib::Area(part));
      if (area > tolerance * tolerance) return false;
    }
  return true;
}

std::atomic<std::int64_t> nanosecondsInNest{0};

// Adds the time from its making to its end to the placer's own time.
class NestTimer {
 public:
  NestTimer() : _start(std::chrono::steady_clock::now()) {}
  ~NestTimer() {
    nanosecondsInNest +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - _start)
            .count();
  }
  NestTimer(const NestTimer&) = delete;
  NestTimer& operator=(const NestTimer&) = delete;

 private:
  std::chrono::steady_clock::time_point _start;
};

}  // namespace

double TimeInNest() { return double(nanosecondsInNest.load()) * 1e-9; }

Status Nest(const Request& request, std::vector<Placement>& placements) {
  const NestTimer timer;
  placements.clear();
  if (request.outline.size() < 3 || request.maxX <= request.minX || request.maxY <= request.minY ||
      request.halfGap < 0 || request.allowance < 0 || request.tolerance < 0)
    return Status::BadInput;
  const ClipperLib::Path base = Offset(ToPath(request.outline), double(request.allowance));
  if (base.size() < 3 || std::abs(ClipperLib::Area(base)) <= 0) return Status::BadInput;

  // Inflating every copy by half the gap keeps them the gap apart; the region grows by as much, and by
  // the slack that lets a copy fill it exactly.
  const ClipperLib::cInt grow = request.halfGap + request.tolerance;
  const libnest2d::Box bin({request.minX - grow, request.minY - grow},
                           {request.maxX + grow, request.maxY + grow});
  Placer::Config config;
  config.parallel = false;
  config.rotations.clear();
  for (double angle : request.rotations) config.rotations.emplace_back(angle);
  if (config.rotations.empty()) config.rotations.emplace_back(0.0);
  switch (request.configuration) {
    case 2:
      config.alignment = Alignment::BOTTOM_LEFT;
      config.starting_point = Alignment::BOTTOM_LEFT;
      break;
    case 3:
      config.alignment = Alignment::BOTTOM_LEFT;
      config.starting_point = Alignment::BOTTOM_LEFT;
      break;
    default:
      config.alignment = Alignment::CENTER;
      config.starting_point = Alignment::CENTER;
      break;
  }

  // The optimiser's seed is fixed, so that the same input always gives the same layout.
  nlopt::srand(1);
  std::deque<Item> items;
  try {
    Placer placer(bin);
    placer.configure(config);
    const Shape shape = ToShape(base);
    // The placer tries its turns only against copies already placed: the first copy takes the first turn
    // with which it fits.
    while (int(items.size()) < request.limit) {
      items.emplace_back(shape);
      Item& item = items.back();
      item.inflation(request.halfGap);
      bool placed = false;
      const std::size_t turns = items.size() == 1 ? config.rotations.size() : 1;
      for (std::size_t turn = 0; turn < turns && !placed; ++turn) {
        item.translation({0, 0});
        // The placer adds its own turns to the copy's: only the first copy is turned beforehand.
        item.rotation(items.size() == 1 ? double(config.rotations[turn]) : 0.0);
        placed = placer.pack(item);
      }
      if (!placed) {
        items.pop_back();
        break;
      }
      // The third configuration keeps every copy in the turn of the first.
      if (items.size() == 1 && request.configuration == 3) {
        config.rotations.assign(1, item.rotation());
        placer.configure(config);
      }
    }
    // Gathers the pile where the configuration aligns it, moving the items in place.
    placer.clearItems();
  } catch (...) {
    return Status::Failed;
  }
  for (const Item& item : items) {
    const auto translation = item.translation();
    placements.push_back({double(item.rotation()), translation.X, translation.Y});
  }
  if (!Sound(base, placements, request)) return Status::Unsound;
  return Status::Done;
}

std::vector<Point> ConvexHull(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end(),
                           [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  if (points.size() < 3) return points;
  const auto cross = [](const Point& o, const Point& a, const Point& b) {
    return double(a.x - o.x) * double(b.y - o.y) - double(a.y - o.y) * double(b.x - o.x);
  };
  std::vector<Point> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  hull.resize(k - 1);
  return hull;
}

}  // namespace qrv_nest

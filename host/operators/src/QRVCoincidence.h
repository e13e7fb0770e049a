// Points that coincide within the resolution, found through a grid of cells of that size: a point meets only
// the points of the 27 cells around its own.
#pragma once

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "QRVTolerance.h"
#include "QRVVertex.h"

class QRVCoincidence {
 public:
  // The vertices in order; each is grouped with the first earlier one it coincides with.
  explicit QRVCoincidence(const std::vector<QRVVertex*>& vertices) {
    for (QRVVertex* vertex : vertices) {
      if (_representative.count(vertex)) continue;
      const QRVMathPoint p = vertex->GetMathPoint();
      QRVVertex* found = Find(p);
      _representative[vertex] = found ? found : vertex;
      if (!found) _grid[Key(p)].push_back(vertex);
    }
  }
  // The first vertex of its group; itself for a vertex never seen.
  QRVVertex* Representative(QRVVertex* vertex) const {
    const auto it = _representative.find(vertex);
    return it == _representative.end() ? vertex : it->second;
  }
  // The first vertex that the point coincides with, or null.
  QRVVertex* Find(const QRVMathPoint& p) const {
    const auto [i, j, k] = Key(p);
    for (long di = -1; di <= 1; ++di)
      for (long dj = -1; dj <= 1; ++dj)
        for (long dk = -1; dk <= 1; ++dk)
          if (const auto cell = _grid.find({i + di, j + dj, k + dk}); cell != _grid.end())
            for (QRVVertex* vertex : cell->second)
              if (vertex->GetMathPoint().DistanceTo(p) <= Resolution()) return vertex;
    return nullptr;
  }

 private:
  static double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }
  static std::array<long, 3> Key(const QRVMathPoint& p) {
    return {std::lround(std::floor(p.GetX() / Resolution())),
            std::lround(std::floor(p.GetY() / Resolution())),
            std::lround(std::floor(p.GetZ() / Resolution()))};
  }
  std::map<std::array<long, 3>, std::vector<QRVVertex*>> _grid;
  std::map<const QRVVertex*, QRVVertex*> _representative;
};

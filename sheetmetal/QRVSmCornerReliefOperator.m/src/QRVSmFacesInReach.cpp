// A grid over the two widest directions of the shell's box, each cell listing the faces whose boxes
// cross it. The cells are about as many as the faces and shaped like the shell, so that a corner's
// reach, small beside the part, meets a few cells and the faces listed there; each is then tested on its
// own box, which is what decides.
#include "QRVSmFacesInReach.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "QRVDomain.h"
#include "QRVFace.h"

class QRVSmFacesInReach::Grid {
 public:
  explicit Grid(const QRVDomain& shell) {
    QRVMathBox all;
    for (int position = 1; position <= shell.GetCellCount(); ++position) {
      const auto* face = dynamic_cast<const QRVFace*>(shell.GetCell(position));
      if (!face) continue;
      const QRVMathBox box = face->GetBoundingBox();
      if (box.IsEmpty()) continue;
      _faces.push_back({position, box});
      all.AddInBox(box);
    }
    if (_faces.empty()) return;
    Span(all);
    _cells.resize(std::size_t(_count[0]) * std::size_t(_count[1]));
    for (std::size_t entry = 0; entry < _faces.size(); ++entry) {
      const Range range = RangeOf(_faces[entry].box);
      for (int i = range.low[0]; i <= range.high[0]; ++i)
        for (int j = range.low[1]; j <= range.high[1]; ++j) _cells[Cell(i, j)].push_back(entry);
    }
  }

  // The faces listed in the cells that the reach crosses, each once, that their own boxes keep. The faces
  // were filed in the shell's order, so their entries sorted give that order.
  std::vector<int> Within(const QRVMathBox& reach) const {
    std::vector<int> positions;
    if (_faces.empty() || reach.IsEmpty()) return positions;
    std::vector<std::size_t> listed;
    const Range range = RangeOf(reach);
    for (int i = range.low[0]; i <= range.high[0]; ++i)
      for (int j = range.low[1]; j <= range.high[1]; ++j) {
        const std::vector<std::size_t>& cell = _cells[Cell(i, j)];
        listed.insert(listed.end(), cell.begin(), cell.end());
      }
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    for (const std::size_t entry : listed)
      if (_faces[entry].box.DistanceTo(reach) <= 0) positions.push_back(_faces[entry].position);
    return positions;
  }

 private:
  // A face with a box: its position in the shell, and the box.
  struct Filed {
    int position;
    QRVMathBox box;
  };
  // The cells a box crosses along each of the grid's two directions, clamped to the grid: a box beyond
  // the shell's meets only the faces of the border cells, which their own boxes then leave out.
  struct Range {
    int low[2];
    int high[2];
  };

  // The two widest directions of the shell's box, and cells in proportion to the box's sides there, about
  // one cell per face in all. A box without width in its second direction, the faces of a strip seen edge
  // on, gets a row of one cell per face.
  void Span(const QRVMathBox& all) {
    const QRVMathPoint low = all.GetLow(), high = all.GetHigh();
    int axes[3] = {0, 1, 2};
    std::sort(axes, axes + 3, [&](int a, int b) { return high[a] - low[a] > high[b] - low[b]; });
    const double faces = double(_faces.size());
    const double wide = high[axes[0]] - low[axes[0]], narrow = high[axes[1]] - low[axes[1]];
    const double aspect = narrow > 0 ? wide / narrow : faces;
    const double along = std::clamp(std::ceil(std::sqrt(faces * aspect)), 1.0, faces);
    const double across = std::clamp(std::ceil(faces / along), 1.0, faces);
    const double counts[2] = {along, across};
    for (int k = 0; k < 2; ++k) {
      _axis[k] = axes[k];
      _low[k] = low[axes[k]];
      const double side = high[axes[k]] - low[axes[k]];
      _count[k] = side > 0 ? int(counts[k]) : 1;
      _step[k] = side > 0 ? side / _count[k] : 1;
    }
  }

  // The cell along the grid's direction k that holds the coordinate, the border cell for one beyond.
  int Index(int k, double coordinate) const {
    const double at = std::floor((coordinate - _low[k]) / _step[k]);
    return int(std::clamp(at, 0.0, double(_count[k] - 1)));
  }

  Range RangeOf(const QRVMathBox& box) const {
    const QRVMathPoint low = box.GetLow(), high = box.GetHigh();
    Range range{};
    for (int k = 0; k < 2; ++k) {
      range.low[k] = Index(k, low[_axis[k]]);
      range.high[k] = Index(k, high[_axis[k]]);
    }
    return range;
  }

  std::size_t Cell(int i, int j) const { return std::size_t(i) * std::size_t(_count[1]) + std::size_t(j); }

  std::vector<Filed> _faces;
  // For each cell, by Cell(i, j), the entries in _faces of the faces whose boxes cross it.
  std::vector<std::vector<std::size_t>> _cells;
  int _axis[2] = {0, 1};
  double _low[2] = {0, 0};
  double _step[2] = {1, 1};
  int _count[2] = {1, 1};
};

QRVSmFacesInReach::QRVSmFacesInReach() = default;
QRVSmFacesInReach::~QRVSmFacesInReach() = default;

std::vector<int> QRVSmFacesInReach::Within(const QRVDomain& shell, const QRVMathBox& reach) {
  std::unique_ptr<Grid>& grid = _shells[&shell];
  if (!grid) grid = std::make_unique<Grid>(shell);
  return grid->Within(reach);
}

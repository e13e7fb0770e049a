#include "QRVCellWalk.h"

#include <array>

#include "QRVBoundingDomains.h"
#include "QRVEdge.h"
#include "QRVOpenTable.h"
#include "QRVVertex.h"

namespace {
// The cells a walk has met. Most walks are of one face or edge and meet a few cells, which a look along
// them finds sooner than a table would, and without an allocation.
class Met {
 public:
  // True at the first meeting.
  bool Insert(const QRVCell* cell) {
    if (_count <= _first.size()) {
      for (std::size_t at = 0; at < _count; ++at)
        if (_first[at] == cell) return false;
      if (_count < _first.size()) {
        _first[_count++] = cell;
        return true;
      }
      for (const QRVCell* met : _first) _table.Insert(met);
      ++_count;  // from now on the table holds them all
    }
    return _table.Insert(cell);
  }

 private:
  std::array<const QRVCell*, 16> _first{};
  std::size_t _count = 0;
  QRVAddressSet _table;
};

class Below {
 public:
  Below(int dimension, const QRVCell* root) : _dimension(dimension), _root(root) {}

  void Domain(const QRVDomain& domain) {
    for (int position = 1; position <= domain.GetCellCount(); ++position) {
      short sign;
      if (QRVCell* cell = domain.GetCell(position, &sign)) Cell(*cell, sign);
    }
  }

  // Edges are the only cells of dimension 1.
  void Cell(QRVCell& cell, short sign) {
    if (!_met.Insert(&cell)) return;
    const int dimension = cell.GetDimension();
    if (&cell != _root && (_dimension < 0 || dimension == _dimension)) _found.Append(&cell);
    // What bounds a cell is of lower dimension than it, so a walk for one dimension stops there.
    if (&cell != _root && dimension <= _dimension) return;
    if (dimension == 1) {
      const auto& edge = static_cast<const QRVEdge&>(cell);
      const int first = sign < 0 ? QRVEdge::End : QRVEdge::Start;
      for (const int side : {first, -first})
        if (QRVVertex* vertex = edge.GetVertex(side)) Vertex(*vertex);
      return;
    }
    QRVForEachBoundingDomain(cell, [this](QRVDomain* boundary) { Domain(*boundary); });
  }

  // A vertex bounds nothing, so the walk need not reach into it.
  void Vertex(QRVVertex& vertex) {
    if (_met.Insert(&vertex) && &vertex != _root && _dimension <= 0) _found.Append(&vertex);
  }

  QRVList<QRVCell*> Found() { return std::move(_found); }

 private:
  int _dimension;
  const QRVCell* _root;
  Met _met;
  QRVList<QRVCell*> _found;
};
}  // namespace

QRVList<QRVCell*> QRVCellsBelow(const QRVCell& cell, int dimension) {
  Below walk(dimension, &cell);
  walk.Cell(const_cast<QRVCell&>(cell), 1);
  return walk.Found();
}

QRVList<QRVCell*> QRVCellsIn(const QRVDomain& domain, int dimension) {
  Below walk(dimension, nullptr);
  walk.Domain(domain);
  return walk.Found();
}

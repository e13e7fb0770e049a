#include "QRVCellWalk.h"

#include "QRVEdge.h"
#include "QRVOpenTable.h"
#include "QRVVertex.h"

namespace {
class Below {
 public:
  Below(int dimension, const QRVCell* root) : _dimension(dimension), _root(root) {}

  void Domain(const QRVDomain& domain) {
    for (int position = 1; position <= domain.GetCellCount(); ++position) {
      short sign;
      if (QRVCell* cell = domain.GetCell(position, &sign)) Cell(*cell, sign);
    }
  }

  void Cell(QRVCell& cell, short sign) {
    if (!_seen.Insert(&cell)) return;
    if (&cell != _root && (_dimension < 0 || cell.GetDimension() == _dimension)) _found.Append(&cell);
    if (const auto edge = dynamic_cast<QRVEdge*>(&cell)) {
      const int first = sign < 0 ? QRVEdge::End : QRVEdge::Start;
      for (const int side : {first, -first})
        if (QRVVertex* vertex = edge->GetVertex(side)) Cell(*vertex, 1);
      return;
    }
    for (QRVDomain* boundary : cell.GetBoundingDomains()) Domain(*boundary);
  }

  QRVList<QRVCell*> Found() { return std::move(_found); }

 private:
  int _dimension;
  const QRVCell* _root;
  QRVAddressSet _seen;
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

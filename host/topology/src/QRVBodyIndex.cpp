// The walk that defines every enumeration of a body: domains in order, their cells in order, a face's
// loops in order, a loop's edges in running order, and an edge's vertices in the order its loop or wire
// meets them. A cell is listed at its first visit; the cells above it are recorded from each cell that
// it bounds, once each.
#include "QRVBodyIndex.h"

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

namespace {
class Walk {
 public:
  Walk(QRVBodyIndex& index, QRVDomain* bodyDomain) : _index(index), _bodyDomain(bodyDomain) {}

  void Domain(const QRVDomain& domain, QRVCell* owner) {
    for (int position = 1; position <= domain.GetCellCount(); ++position) {
      short sign;
      QRVCell* cell = domain.GetCell(position, &sign);
      if (!cell) continue;
      if (const auto edge = dynamic_cast<QRVEdge*>(cell))
        EdgeIn(*edge, sign, domain);
      else
        Cell(*cell);
      if (owner) Above(*cell, {owner, const_cast<QRVDomain*>(&domain), sign});
    }
  }

 private:
  // Answers true at the first visit.
  bool Visit(QRVCell& cell) {
    auto [entry, inserted] = _index.cells.try_emplace(&cell);
    if (!inserted) return false;
    entry->second.domain = _bodyDomain;
    _index.all.push_back(&cell);
    _index.byDimension[cell.GetDimension()].push_back(&cell);
    cell.MarkSeen();
    return true;
  }

  void Above(QRVCell& cell, const QRVCellAbove& above) { _index.cells[&cell].above.Append(above); }

  void Cell(QRVCell& cell) {
    if (!Visit(cell)) return;
    for (QRVDomain* boundary : cell.GetBoundingDomains()) {
      boundary->MarkSeen();
      Domain(*boundary, &cell);
    }
  }

  // The vertices in the order the domain meets them: the start first when the edge runs with it.
  void EdgeIn(QRVEdge& edge, short sign, const QRVDomain& domain) {
    const bool first = !_index.cells.contains(&edge);
    Visit(edge);
    if (!first) return;
    const int sides[2] = {sign < 0 ? QRVEdge::End : QRVEdge::Start, sign < 0 ? QRVEdge::Start : QRVEdge::End};
    for (const int side : sides)
      if (QRVVertex* vertex = edge.GetVertex(side)) {
        Visit(*vertex);
        Above(*vertex, {&edge, const_cast<QRVDomain*>(&domain), static_cast<short>(side)});
      }
  }

  QRVBodyIndex& _index;
  QRVDomain* _bodyDomain;
};
}  // namespace

QRVBodyIndex::QRVBodyIndex(const QRVBody& body) {
  for (QRVDomain* domain : body.GetDomains()) {
    domain->MarkSeen();
    Walk(*this, domain).Domain(*domain, nullptr);
  }
}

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

class QRVBodyIndexWalk {
 public:
  explicit QRVBodyIndexWalk(QRVBodyIndex& index) : _index(index) {}

  void Body(const QRVBody& body) {
    for (QRVDomain* domain : body.GetDomains()) {
      domain->MarkSeen();
      _bodyDomain = domain;
      Domain(*domain, nullptr);
    }
    GatherAbove();
  }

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
    if (_index.PositionOf(&cell) != QRVBodyIndex::kAbsent) return false;
    _index.entries.push_back({_bodyDomain});
    _index.all.push_back(&cell);
    _index.NotePosition();
    _index.byDimension[cell.GetDimension()].push_back(&cell);
    cell.MarkSeen();
    return true;
  }

  // Every cell above is visited first.
  void Above(QRVCell& cell, const QRVCellAbove& above) {
    const std::uint32_t at = _index.PositionOf(&cell);
    ++_index.entries[at].aboveCount;
    _met.push_back({at, above});
  }

  // The cells above each cell, gathered in the order they were met.
  void GatherAbove() {
    std::uint32_t start = 0;
    for (QRVBodyIndex::Entry& entry : _index.entries) {
      entry.firstAbove = start;
      start += entry.aboveCount;
    }
    _index.above.resize(start);
    std::vector<std::uint32_t> filled(_index.entries.size(), 0);
    for (const auto& [at, above] : _met) {
      const QRVBodyIndex::Entry& entry = _index.entries[at];
      _index.above[entry.firstAbove + filled[at]++] = above;
    }
  }

  void Cell(QRVCell& cell) {
    if (!Visit(cell)) return;
    for (QRVDomain* boundary : cell.GetBoundingDomains()) {
      boundary->MarkSeen();
      Domain(*boundary, &cell);
    }
  }

  // The vertices in the order the domain meets them: the start first when the edge runs with it.
  void EdgeIn(QRVEdge& edge, short sign, const QRVDomain& domain) {
    const bool first = _index.PositionOf(&edge) == QRVBodyIndex::kAbsent;
    Visit(edge);
    if (!first) return;
    const int sides[2] = {sign < 0 ? QRVEdge::End : QRVEdge::Start, sign < 0 ? QRVEdge::Start : QRVEdge::End};
    for (const int side : sides)
      if (QRVVertex* vertex = edge.GetVertex(side)) {
        Visit(*vertex);
        Above(*vertex, {&edge, const_cast<QRVDomain*>(&domain), static_cast<short>(side)});
      }
  }

  struct Met {
    std::uint32_t at;
    QRVCellAbove above;
  };

  QRVBodyIndex& _index;
  QRVDomain* _bodyDomain = nullptr;
  std::vector<Met> _met;
};

QRVBodyIndex::QRVBodyIndex(const QRVBody& body) { QRVBodyIndexWalk(*this).Body(body); }

// The walk that defines every enumeration of a body: domains in order, their cells in order, a face's
// loops in order, a loop's edges in running order, and an edge's vertices in the order its loop or wire
// meets them. A cell is listed at its first visit; the cells above it are recorded from each cell that
// it bounds, once each.
#include "QRVBodyIndex.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <vector>

#include "QRVBody.h"
#include "QRVBoundingDomains.h"
#include "QRVEdge.h"
#include "QRVGeoFactoryState.h"
#include "QRVOpenTable.h"
#include "QRVVertex.h"

namespace {
using Position = QRVBodyIndex::Position;

// Fibonacci hashing: cells are aligned and allocated close together, so the low bits of their addresses
// alone would crowd into a few runs.
std::size_t Home(const QRVCell* cell, int shift) {
  constexpr std::uint64_t kFibonacci = 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(cell) * kFibonacci) >> shift);
}

// The slot of the cell in a table of positions, or the empty one where it would go; linear probing.
std::size_t SlotOf(const QRVCell* cell, const Position* slots, std::size_t count, int shift,
                   QRVCell* const* cells) {
  std::size_t slot = Home(cell, shift);
  while (slots[slot] != QRVBodyIndex::kAbsent && cells[slots[slot]] != cell) slot = (slot + 1) & (count - 1);
  return slot;
}

int ShiftFor(std::size_t count) { return 64 - std::countr_zero(count); }
}  // namespace

std::size_t QRVBodyIndex::SlotCount(std::size_t cells) {
  return std::max<std::size_t>(std::bit_ceil(2 * cells), 32);
}

QRVBodyIndex::Position QRVBodyIndex::PositionOf(const QRVCell* cell) const {
  if (!_slots) {
    const auto found = std::find(_cells, _cells + _size, cell);
    return found == _cells + _size ? kAbsent : static_cast<Position>(found - _cells);
  }
  return _slots[SlotOf(cell, _slots, _slotCount, _shift, _cells)];
}

QRVList<QRVCellAbove> QRVBodyIndex::AboveAt(Position at) const {
  QRVList<QRVCellAbove> cells(static_cast<int>(AboveCountAt(at)));
  for (const Above* above = _above + _firstAbove[at]; above != _above + _firstAbove[at + 1]; ++above)
    cells.Append({_cells[above->cell], _domains[above->domain], above->sign});
  return cells;
}

QRVBodyIndex::~QRVBodyIndex() = default;

// What the walk gathers before the index is laid out in its block. Kept on the thread from one walk to
// the next, since most bodies are small and indexed often; a large one's arrays are given back.
struct QRVBodyIndexScratch {
  struct Met {
    Position at;
    QRVBodyIndex::Above above;
  };

  std::vector<QRVCell*> cells;
  std::vector<std::uint8_t> dimensions;
  std::vector<std::uint32_t> domainOf;
  std::vector<QRVDomain*> domains;
  std::vector<Met> met;
  std::vector<Position> slots;
  int shift = 64;
  bool busy = false;

  void Clear() {
    static constexpr std::size_t kKept = 1 << 12;
    if (cells.capacity() > kKept || met.capacity() > 2 * kKept) {
      *this = QRVBodyIndexScratch();
      return;
    }
    cells.clear();
    dimensions.clear();
    domainOf.clear();
    domains.clear();
    met.clear();
    slots.clear();
    shift = 64;
  }
};

namespace {
// The thread's scratch, or a fresh one should a walk ever start inside another.
class ScratchLease {
 public:
  ScratchLease() {
    static thread_local QRVBodyIndexScratch shared;
    if (shared.busy) {
      _own = std::make_unique<QRVBodyIndexScratch>();
      _scratch = _own.get();
    } else {
      _scratch = &shared;
    }
    _scratch->busy = true;
  }
  ~ScratchLease() {
    _scratch->Clear();
    _scratch->busy = false;
  }
  QRVBodyIndexScratch& operator*() const { return *_scratch; }

 private:
  std::unique_ptr<QRVBodyIndexScratch> _own;
  QRVBodyIndexScratch* _scratch;
};
}  // namespace

class QRVBodyIndexWalk {
 public:
  QRVBodyIndexWalk(QRVBodyIndex& index, QRVBodyIndexScratch& scratch) : _index(index), _s(scratch) {}

  void Body(const QRVBody& body) {
    const QRVList<QRVDomain*>& domains = body.GetDomains();
    _s.domains.assign(domains.begin(), domains.end());
    for (std::uint32_t at = 0; at < _s.domains.size(); ++at) {
      _s.domains[at]->MarkSeen();
      _bodyDomain = at;
      Domain(at, QRVBodyIndex::kAbsent);
    }
    Lay(domains.Size());
  }

 private:
  // The domain's cells, each recorded above by the cell it bounds, if any.
  void Domain(std::uint32_t domainAt, Position owner) {
    const QRVDomain& domain = *_s.domains[domainAt];
    const int count = domain.GetCellCount();
    for (int position = 1; position <= count; ++position) {
      // The next cell is on its way from memory while this one and what it bounds are walked: the
      // cells of a body just made lie beyond the cache once it holds a few thousand.
      if (position < count) __builtin_prefetch(domain.GetCell(position + 1));
      short sign;
      QRVCell* cell = domain.GetCell(position, &sign);
      if (!cell) continue;
      const Position at = Reach(*cell, sign, domainAt);
      if (owner != QRVBodyIndex::kAbsent) _s.met.push_back({at, {owner, domainAt, sign}});
    }
  }

  // At the first visit, the cells below: an edge's vertices in the order the domain meets them (the
  // start first when the edge runs with it), another cell's bounding domains. Edges are the only cells
  // of dimension 1.
  Position Reach(QRVCell& cell, short sign, std::uint32_t domainAt) {
    Position at = Find(cell);
    if (at != QRVBodyIndex::kAbsent) return at;
    at = Visit(cell, cell.GetDimension());
    if (_s.dimensions[at] == 1) {
      const auto& edge = static_cast<const QRVEdge&>(cell);
      const int sides[2] = {sign < 0 ? QRVEdge::End : QRVEdge::Start,
                            sign < 0 ? QRVEdge::Start : QRVEdge::End};
      for (const int side : sides)
        if (QRVVertex* vertex = edge.GetVertex(side)) {
          Position vertexAt = Find(*vertex);
          if (vertexAt == QRVBodyIndex::kAbsent) vertexAt = Visit(*vertex, 0);
          _s.met.push_back({vertexAt, {at, domainAt, static_cast<short>(side)}});
        }
      return at;
    }
    QRVForEachBoundingDomain(cell, [&](QRVDomain* boundary) {
      boundary->MarkSeen();
      _s.domains.push_back(boundary);
      Domain(static_cast<std::uint32_t>(_s.domains.size() - 1), at);
    });
    return at;
  }

  Position Find(const QRVCell& cell) const {
    if (_s.slots.empty()) {
      const auto found = std::find(_s.cells.begin(), _s.cells.end(), &cell);
      return found == _s.cells.end() ? QRVBodyIndex::kAbsent
                                     : static_cast<Position>(found - _s.cells.begin());
    }
    return _s.slots[SlotOf(&cell, _s.slots.data(), _s.slots.size(), _s.shift, _s.cells.data())];
  }

  Position Visit(QRVCell& cell, int dimension) {
    const auto at = static_cast<Position>(_s.cells.size());
    _s.cells.push_back(&cell);
    _s.dimensions.push_back(static_cast<std::uint8_t>(dimension));
    _s.domainOf.push_back(_bodyDomain);
    NoteSlot(at);
    cell.MarkSeen();
    return at;
  }

  // Past the few cells looked along, every cell has a slot.
  void NoteSlot(Position at) {
    const std::size_t count = _s.cells.size();
    if (count <= QRVBodyIndex::kScanned) return;
    if (2 * count <= _s.slots.size()) {
      _s.slots[SlotOf(_s.cells[at], _s.slots.data(), _s.slots.size(), _s.shift, _s.cells.data())] = at;
      return;
    }
    _s.slots.assign(QRVBodyIndex::SlotCount(count), QRVBodyIndex::kAbsent);
    _s.shift = ShiftFor(_s.slots.size());
    for (Position each = 0; each < count; ++each)
      _s.slots[SlotOf(_s.cells[each], _s.slots.data(), _s.slots.size(), _s.shift, _s.cells.data())] = each;
  }

  // Lays the gathered arrays out in one block: the addresses first, then the 32-bit arrays.
  void Lay(int bodyDomainCount) {
    const std::size_t n = _s.cells.size(), m = _s.met.size(), slots = _s.slots.size();
    const bool ownDomains = bodyDomainCount > 1;
    const std::size_t bytes = sizeof(QRVCell*) * n + sizeof(QRVDomain*) * _s.domains.size() +
                              sizeof(Position) * (n + (n + 1) + (ownDomains ? n : 0) + slots) +
                              sizeof(QRVBodyIndex::Above) * m;
    _index._block = std::make_unique_for_overwrite<std::byte[]>(bytes);
    std::byte* cursor = _index._block.get();
    const auto take = [&cursor]<class T>(T*& array, std::size_t count) {
      array = reinterpret_cast<T*>(cursor);
      cursor += sizeof(T) * count;
    };
    take(_index._cells, n);
    take(_index._domains, _s.domains.size());
    take(_index._byDimension, n);
    take(_index._firstAbove, n + 1);
    if (ownDomains) take(_index._domainOf, n);
    take(_index._above, m);
    if (slots) take(_index._slots, slots);

    _index._size = static_cast<std::uint32_t>(n);
    std::copy(_s.cells.begin(), _s.cells.end(), _index._cells);
    std::copy(_s.domains.begin(), _s.domains.end(), _index._domains);
    if (ownDomains) std::copy(_s.domainOf.begin(), _s.domainOf.end(), _index._domainOf);
    if (slots) {
      std::copy(_s.slots.begin(), _s.slots.end(), _index._slots);
      _index._slotCount = static_cast<std::uint32_t>(slots);
      _index._shift = _s.shift;
    }
    LayDimensions();
    LayAbove();
  }

  void LayDimensions() {
    auto& start = _index._dimensionStart;
    start.fill(0);
    for (const std::uint8_t dimension : _s.dimensions) ++start[dimension + 1];
    for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
    std::array<std::uint32_t, 4> next{start[0], start[1], start[2], start[3]};
    for (Position at = 0; at < _s.dimensions.size(); ++at)
      _index._byDimension[next[_s.dimensions[at]]++] = at;
  }

  // Each cell's cells above together, in the order they were met: counted, then filled through the
  // starts, which then stand one cell on and move back.
  void LayAbove() {
    std::uint32_t* first = _index._firstAbove;
    const std::size_t n = _s.cells.size();
    std::fill(first, first + n + 1, 0);
    for (const auto& met : _s.met) ++first[met.at + 1];
    for (std::size_t at = 1; at <= n; ++at) first[at] += first[at - 1];
    for (const auto& met : _s.met) _index._above[first[met.at]++] = met.above;
    for (std::size_t at = n; at > 0; --at) first[at] = first[at - 1];
    first[0] = 0;
  }

  QRVBodyIndex& _index;
  QRVBodyIndexScratch& _s;
  std::uint32_t _bodyDomain = 0;
};

namespace {
// The index's walk without its records. Only faces and volumes lead on to domains, so only they are told
// apart; an edge met again hands out its vertices again, which costs less than looking them up.
class Reacher {
 public:
  explicit Reacher(const std::function<void(QRVCell&)>& reach) : _reach(reach) {}

  void Domain(const QRVDomain& domain) {
    domain.MarkSeen();
    for (int position = 1; position <= domain.GetCellCount(); ++position)
      if (QRVCell* cell = domain.GetCell(position)) Cell(*cell);
  }

 private:
  void Cell(QRVCell& cell) {
    const int dimension = cell.GetDimension();
    if (dimension >= 2 && !_met.Insert(&cell)) return;
    Hand(cell);
    if (dimension == 0) return;
    if (dimension == 1) {
      const auto& edge = static_cast<const QRVEdge&>(cell);
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        if (QRVVertex* vertex = edge.GetVertex(side)) Hand(*vertex);
      return;
    }
    QRVForEachBoundingDomain(cell, [this](QRVDomain* boundary) { Domain(*boundary); });
  }

  void Hand(QRVCell& cell) {
    cell.MarkSeen();
    _reach(cell);
  }

  const std::function<void(QRVCell&)>& _reach;
  QRVAddressSet _met;
};
}  // namespace

void QRVBodyIndex::Reach(const QRVBody& body, const std::function<void(QRVCell&)>& reach) {
  Reacher reacher(reach);
  for (QRVDomain* domain : body.GetDomains()) reacher.Domain(*domain);
}

std::uint64_t QRVBodyIndex::NextSerial() {
  static std::atomic<std::uint64_t> made{0};
  return ++made;
}

std::uint64_t QRVGeoFactoryState::IndexSerialOf(const QRVBody& body) { return body.Index().serial; }

QRVBodyIndex::QRVBodyIndex(const QRVBody& body) {
  const ScratchLease scratch;
  QRVBodyIndexWalk(*this, *scratch).Body(body);
}

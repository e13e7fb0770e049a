// A body's index: its cells by dimension in the order of the walk and, for each cell, the domain of the
// body that holds it and the cells above it. Built by one depth-first walk on first use, and dropped when
// the body's domains change or any seen cell or domain is edited.
//
// A large part has many bodies, most of a few cells, and each is indexed again after an edit, so the index
// is one block of arrays sized to the body: everything inside it refers to a cell by its 32-bit position
// in the walk and to a domain by its place among those the walk met, and a cell is found by its address
// through a table of positions (or, in a body of a few cells, by a look along them).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "QRVCell.h"

class QRVBody;

class QRVBodyIndex {
 public:
  using Position = std::uint32_t;
  static constexpr Position kAbsent = ~Position{0};

  explicit QRVBodyIndex(const QRVBody& body);
  QRVBodyIndex(const QRVBodyIndex&) = delete;
  QRVBodyIndex& operator=(const QRVBodyIndex&) = delete;
  ~QRVBodyIndex();

  std::size_t Size() const { return _size; }

  // Set by the body: whether it, its domains and all the cells here were frozen when the index was
  // made, and the count of edits of frozen objects then.
  bool frozen = false;
  unsigned long frozenEpoch = 0;
  // A number of its own among all the indexes made.
  const std::uint64_t serial = NextSerial();
  // In the walk's order.
  std::span<QRVCell* const> Cells() const { return {_cells, _size}; }
  // The positions of the cells of that dimension, from 0 to 3, in the walk's order.
  std::span<const Position> OfDimension(int dimension) const {
    return {_byDimension + _dimensionStart[dimension], _byDimension + _dimensionStart[dimension + 1]};
  }
  QRVCell* CellAt(Position at) const { return _cells[at]; }

  Position PositionOf(const QRVCell* cell) const;
  bool Contains(const QRVCell* cell) const { return PositionOf(cell) != kAbsent; }

  // Marks what an index of the body would see and hands each of its cells to `reach`, some more than
  // once, without building an index: for work on every cell that asks nothing about them.
  static void Reach(const QRVBody& body, const std::function<void(QRVCell&)>& reach);

  // The domain of the body that holds the cell.
  QRVDomain* DomainAt(Position at) const { return _domains[_domainOf ? _domainOf[at] : 0]; }
  std::uint32_t AboveCountAt(Position at) const { return _firstAbove[at + 1] - _firstAbove[at]; }
  // In the order the walk met them.
  QRVList<QRVCellAbove> AboveAt(Position at) const;
  // Hands each cell above to `visit`, in the same order, without listing them.
  template <class Visit>
  void ForEachCellAboveAt(Position at, Visit&& visit) const {
    for (const Above* above = _above + _firstAbove[at]; above != _above + _firstAbove[at + 1]; ++above)
      visit(_cells[above->cell]);
  }

 private:
  static std::uint64_t NextSerial();

  friend class QRVBodyIndexWalk;
  friend struct QRVBodyIndexScratch;

  // A cell above: the bounded cell's position, the domain of it that holds this one, and the sign there.
  struct Above {
    Position cell;
    std::uint32_t domain;
    short sign;
  };
  // Most bodies are a few cells, whose positions a look along them finds sooner than a table would.
  static constexpr std::size_t kScanned = 16;

  // The table of positions: a power of two of slots, at most half of them used.
  static std::size_t SlotCount(std::size_t cells);
  std::size_t Home(const QRVCell* cell) const;

  std::unique_ptr<std::byte[]> _block;
  QRVCell** _cells = nullptr;
  QRVDomain** _domains = nullptr;        // the body's, then the bounding ones in the order met
  Position* _byDimension = nullptr;      // grouped by dimension
  std::uint32_t* _firstAbove = nullptr;  // by position, and one past the last
  std::uint32_t* _domainOf = nullptr;    // by position, in `_domains`; none when the body has one domain
  Above* _above = nullptr;
  Position* _slots = nullptr;  // empty in a body of a few cells
  std::uint32_t _size = 0;
  std::uint32_t _slotCount = 0;
  int _shift = 64;
  std::array<std::uint32_t, 5> _dimensionStart{};
};

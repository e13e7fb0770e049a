// A body's index: its cells by dimension in the order of the walk and, for each cell, the domain of the
// body that holds it and the cells above it. Built by one depth-first walk on first use, and dropped when
// the body's domains change or any seen cell or domain is edited. It is held in a few arrays, not in an
// allocation for each cell, since a large part has many bodies and each is indexed again after an edit.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "QRVCell.h"
#include "QRVOpenTable.h"

class QRVBody;

struct QRVBodyIndex {
  struct Entry {
    QRVDomain* domain = nullptr;
    std::uint32_t firstAbove = 0;  // where its cells above start in `above`
    std::uint32_t aboveCount = 0;
  };

  explicit QRVBodyIndex(const QRVBody& body);

  const Entry* Find(const QRVCell* cell) const {
    const std::uint32_t at = PositionOf(cell);
    return at == kAbsent ? nullptr : &entries[at];
  }
  QRVList<QRVCellAbove> Above(const Entry& entry) const {
    QRVList<QRVCellAbove> cells(static_cast<int>(entry.aboveCount));
    for (std::uint32_t at = 0; at < entry.aboveCount; ++at) cells.Append(above[entry.firstAbove + at]);
    return cells;
  }
  std::size_t Size() const { return all.size(); }

  std::vector<QRVCell*> all;  // the walk's order
  std::array<std::vector<QRVCell*>, 4> byDimension;
  std::vector<Entry> entries;       // by position in `all`
  std::vector<QRVCellAbove> above;  // each cell's together, in the order the walk met them

 private:
  friend class QRVBodyIndexWalk;
  static constexpr std::uint32_t kAbsent = ~std::uint32_t{0};
  // Most bodies are a few cells, whose positions a look along `all` finds sooner than a table would.
  static constexpr std::size_t kScanned = 16;

  std::uint32_t PositionOf(const QRVCell* cell) const {
    if (all.size() <= kScanned) {
      for (std::size_t at = 0; at < all.size(); ++at)
        if (all[at] == cell) return static_cast<std::uint32_t>(at);
      return kAbsent;
    }
    const std::uint32_t* at = _positions.Find(cell);
    return at ? *at : kAbsent;
  }
  // Follows a cell appended to `all`.
  void NotePosition() {
    if (all.size() <= kScanned) return;
    if (_positions.IsEmpty())
      for (std::size_t at = 0; at < all.size(); ++at)
        _positions.Insert(all[at], static_cast<std::uint32_t>(at));
    else
      _positions.Insert(all.back(), static_cast<std::uint32_t>(all.size() - 1));
  }

  QRVOpenTable<const QRVCell*, std::uint32_t> _positions;  // in `all`, once there are more than a few
};

// A body's index: its cells by dimension in the order of the walk and, for each cell, the domain of the
// body that holds it and the cells above it. Built by one depth-first walk on first use, and dropped when
// the body's domains change or any seen cell or domain is edited.
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "QRVCell.h"

class QRVBody;

struct QRVBodyIndex {
  struct Entry {
    QRVDomain* domain = nullptr;
    QRVList<QRVCellAbove> above;
  };

  explicit QRVBodyIndex(const QRVBody& body);

  const Entry* Find(const QRVCell* cell) const {
    const auto found = cells.find(cell);
    return found == cells.end() ? nullptr : &found->second;
  }

  std::vector<QRVCell*> all;  // the walk's order
  std::array<std::vector<QRVCell*>, 4> byDimension;
  std::unordered_map<const QRVCell*, Entry> cells;
};

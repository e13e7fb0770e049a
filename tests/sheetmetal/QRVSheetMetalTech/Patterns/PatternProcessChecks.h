// What the pattern tests read of the processes a part hands out.
#pragma once

#include <algorithm>
#include <vector>

#include "QRVStmTechnologicalHole.h"

// The processes of the kind, in their order.
template <class Kind>
std::vector<Kind*> OfKind(const std::vector<QRVHandle<QRVStmTechnologicalProcess>>& processes) {
  std::vector<Kind*> found;
  for (const auto& process : processes)
    if (auto* kind = dynamic_cast<Kind*>(process.Get())) found.push_back(kind);
  return found;
}

// The x of the middle of the cells' boxes; -1e300 when a cell is null.
inline double MiddleX(const QRVListPtrQRVCell& cells) {
  double low = 1e300, high = -1e300;
  for (QRVCell* cell : cells) {
    if (!cell) return -1e300;
    QRVMathPoint a, b;
    cell->GetBoundingBox().GetExtremities(a, b);
    low = std::min(low, a.GetX()), high = std::max(high, b.GetX());
  }
  return (low + high) / 2;
}

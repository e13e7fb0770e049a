// The domains that bound a face or a volume, read where the cell holds them. A face of many holes has as
// many loops, and the walks over a body meet it once for each of them: a list of its loops made at each
// meeting costs the walk more than the loops themselves.
#pragma once

#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVVolume.h"

// Visits the loops of a face or the shells of a volume, in their order; a vertex or an edge has none.
template <class Visit>
void QRVForEachBoundingDomain(const QRVCell& cell, Visit&& visit) {
  switch (cell.GetDimension()) {
    case 2:
      for (QRVLoop* loop : static_cast<const QRVFace&>(cell).GetLoops()) visit(static_cast<QRVDomain*>(loop));
      return;
    case 3:
      for (QRVShell* shell : static_cast<const QRVVolume&>(cell).GetShells())
        visit(static_cast<QRVDomain*>(shell));
      return;
    default:
      return;
  }
}

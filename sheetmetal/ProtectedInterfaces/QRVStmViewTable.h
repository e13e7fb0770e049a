// What a technological process or its stored record keeps once per view, and the accessors of its cell
// lists that they share. A view is given by its selection, as the view rules answer it: 2 folded, 1 flat,
// anything else none. The getters append; the adders append the cells not held yet, in order; both answer
// E_FAIL, changing nothing, where no view is selected.
#pragma once

#include "QRVCell.h"
#include "QRVNaming.h"

template <class Entry>
struct QRVStmViewTable {
  Entry folded, flat;

  Entry* At(int view) { return view == 2 ? &folded : view == 1 ? &flat : nullptr; }
  const Entry* At(int view) const { return view == 2 ? &folded : view == 1 ? &flat : nullptr; }
};

// The faces on both sides of a bend: supports 1 and 2.
struct QRVStmSupports {
  QRVListPtrQRVCell first, second;
};

inline void QRVStmAppendNew(QRVListPtrQRVCell& held, const QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : cells)
    if (!held.Contains(cell)) held.Append(cell);
}

inline HRESULT QRVStmGetCells(const QRVListPtrQRVCell* held, QRVListPtrQRVCell& cells) {
  if (!held) return E_FAIL;
  cells.Append(*held);
  return S_OK;
}

inline HRESULT QRVStmAddCells(QRVListPtrQRVCell* held, const QRVListPtrQRVCell& cells) {
  if (!held) return E_FAIL;
  QRVStmAppendNew(*held, cells);
  return S_OK;
}

inline HRESULT QRVStmGetSupports(const QRVStmSupports* held, QRVListPtrQRVCell& first,
                                 QRVListPtrQRVCell& second) {
  if (!held) return E_FAIL;
  first.Append(held->first);
  second.Append(held->second);
  return S_OK;
}

inline HRESULT QRVStmAddSupports(QRVStmSupports* held, const QRVListPtrQRVCell& first,
                                 const QRVListPtrQRVCell& second) {
  if (!held) return E_FAIL;
  QRVStmAppendNew(held->first, first);
  QRVStmAppendNew(held->second, second);
  return S_OK;
}

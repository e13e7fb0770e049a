// The disconnect volume operator rebuilds the flat pattern of a part that a fold or an unfold has cut
// loose along some of its bends. What the transform-shape operator asks of it, ahead of the operator
// itself, is how the cells of a disconnect are found again in the body it made.
#pragma once

#include "QRVBody.h"
#include "QRVKBWJournalList.h"

class QRV_EXPORT QRVSmFoldUnfoldDisconnectVolumeOperator {
 public:
  // The last images through the journal of the cells, those of the body only when a body is given, each
  // once and in the order of the cells. E_FAIL without journal.
  static HRESULT GetNewCells(QRVBody* body, QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells,
                             QRVListPtrQRVCell& newCells);
};

/*
 * Follows cells through a journal to the cells that now stand for them.
 */
#include "QRVSmFoldUnfoldDisconnectVolumeOperator.h"

HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::GetNewCells(QRVBody* body, QRVKBWJournalList* journal,
                                                             const QRVListPtrQRVCell& cells,
                                                             QRVListPtrQRVCell& newCells) {
  // Emptied before the journal is checked, so a failed call hands back no stale cells.
  newCells.RemoveAll();
  if (!journal) return E_FAIL;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    QRVListPtrQRVGeometry lasts;
    journal->FindLasts(cell, lasts, QRVKBWAllOrders);
    for (QRVGeometry* last : lasts) {
      auto* image = dynamic_cast<QRVCell*>(last);
      // Several cells may share one last image.
      if (!image || newCells.Contains(image)) continue;
      if (body && !image->BelongsTo(body)) continue;
      newCells.Append(image);
    }
  }
  return S_OK;
}

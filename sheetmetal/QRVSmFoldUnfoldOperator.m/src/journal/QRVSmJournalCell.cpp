/*
 * Extends a chain by one change and merges two chains, working purely on the three pointer lists.
 * ChangeFinalCells reads a change first backwards, then from within the chain, then forwards, and
 * the first reading that fits decides; Joint goes through its three cases in the same manner. When
 * either returns false, the lists are as they were before the call. Positions in the lists count
 * from 1.
 */
#include "QRVSmJournalCell.h"

QRVSmJournalCell::QRVSmJournalCell(const QRVListPtrQRVGeometry& initialCells) : _initialCells(initialCells) {}

QRVSmJournalCell::QRVSmJournalCell(const QRVListPtrQRVGeometry& initialCells,
                                   const QRVListPtrQRVGeometry& finalCells)
    : _initialCells(initialCells), _finalCells(finalCells) {}

// The argument must not be this record's own initial list, which is emptied before the copy is
// made.
void QRVSmJournalCell::SetFirstCells(const QRVListPtrQRVGeometry& cells) {
  RemoveInitialCells();
  RemoveModifiedCells();
  _initialCells = cells;
}

void QRVSmJournalCell::SetFinalCells(const QRVListPtrQRVGeometry& cells) {
  RemoveFinalCells();
  RemoveModifiedCells();
  _finalCells = cells;
}

void QRVSmJournalCell::RemoveCells() {
  RemoveInitialCells();
  RemoveFinalCells();
  RemoveModifiedCells();
}

QRVGeometry* QRVSmJournalCell::GetInitialCell() const {
  return _initialCells.Size() == 1 ? _initialCells[1] : nullptr;
}

void QRVSmJournalCell::GetModifiedCell(const QRVListPtrQRVGeometry& excluded,
                                       QRVListPtrQRVGeometry& images) const {
  // With modified cells A and B, final cells B and C, and A excluded, the images are B and C. The
  // output is overwritten, not extended.
  images = _modifiedCells;
  images.Append(_finalCells);
  images.RemoveDuplicates();
  images.RemoveList(excluded);
}

bool QRVSmJournalCell::ChangeFinalCells(const QRVListPtrQRVGeometry& before,
                                        const QRVListPtrQRVGeometry& after) {
  Dump();

  // Backwards: cells the chain started from were produced by this change.
  bool found = false;
  // For a chain from B to C, the change from A to B makes A the initial cell and B a modified one,
  // while C stays final.
  for (QRVGeometry* cell : after) {
    if (!_initialCells.Contains(cell)) continue;
    found = true;
    if (!_modifiedCells.Contains(cell)) _modifiedCells.Append(cell);
    _initialCells.RemoveValue(cell);
  }
  if (found) {
    AppendList(_initialCells, before);
    return true;
  }

  // A cell the chain starts from or went through changes again: the change adds final cells.
  for (QRVGeometry* cell : before) {
    // For a chain from A to B, the change from A to C gives the final cells B and C. One matching
    // before cell is enough, because it brings in all the after cells at once.
    if (!_modifiedCells.Contains(cell) && !_initialCells.Contains(cell)) continue;
    for (QRVGeometry* image : after)
      if (!_finalCells.Contains(image) && !_modifiedCells.Contains(image)) _finalCells.Append(image);
    return true;
  }

  // Forwards: final cells were consumed by this change.
  for (QRVGeometry* cell : before) {
    // For a chain from A to B, the change from B to C turns B into a modified cell and C into the
    // final one.
    if (!_finalCells.Contains(cell)) continue;
    found = true;
    if (!_modifiedCells.Contains(cell)) _modifiedCells.Append(cell);
    _finalCells.RemoveValue(cell);
  }
  if (!found) return false;
  for (QRVGeometry* image : after) {
    if (_finalCells.Contains(image)) continue;
    _finalCells.Append(image);
    // A cell that comes out of the change again is an end of the chain, not a step on the way.
    // When B becomes B and C, B has just moved to the modified cells and returns from there to the
    // final ones.
    _modifiedCells.RemoveValue(image);
  }
  return true;
}

bool QRVSmJournalCell::Joint(const QRVSmJournalCell& other) {
  // The other chain's lists are copied because one case trims them. The common list is filled
  // without being emptied between the tests, which works because a later test is reached only when
  // the earlier ones found nothing.
  QRVListPtrQRVGeometry otherModified, otherFinal, common;
  other.GetModifiedGeo(otherModified);
  other.GetFinalGeo(otherFinal);

  // Both chains start from a common cell.
  GetCommonCells(_initialCells, other._initialCells, common);
  if (!common.IsEmpty()) {
    AppendList(_modifiedCells, otherModified);
    AppendList(_finalCells, otherFinal);
    return true;
  }

  // The other chain leads into this one.
  GetCommonCells(_initialCells, otherModified, common);
  if (!common.IsEmpty()) {
    // When this chain goes from B to C and the other from A through B to D, the merged chain
    // starts from A, goes through B and ends with C and D.
    _initialCells.RemoveList(common);
    AppendList(_initialCells, other._initialCells);
    // A cell this chain has already consumed is no end of the merged chain, even if the other
    // chain ended there.
    otherFinal.RemoveList(_modifiedCells);
    AppendList(_modifiedCells, otherModified);
    AppendList(_finalCells, otherFinal);
    return true;
  }

  // This chain leads into the other one.
  GetCommonCells(_modifiedCells, other._initialCells, common);
  if (!common.IsEmpty()) {
    AppendList(_initialCells, other._initialCells);
    // The linking cells come from the other chain's initial cells, so they are removed after the
    // append; removed before it, they would come straight back.
    _initialCells.RemoveList(common);
    AppendList(_modifiedCells, otherModified);
    AppendList(_finalCells, otherFinal);
    _finalCells.RemoveList(otherModified);
    return true;
  }
  return false;
}

void QRVSmJournalCell::AppendList(QRVListPtrQRVGeometry& target, const QRVListPtrQRVGeometry& source) const {
  for (QRVGeometry* cell : source)
    if (!target.Contains(cell)) target.Append(cell);
}

void QRVSmJournalCell::AppendModifiedCell(QRVGeometry* modified, QRVGeometry* final) {
  if (!_modifiedCells.Contains(modified)) _modifiedCells.Append(modified);
  if (!_finalCells.Contains(final)) _finalCells.Append(final);
}

void QRVSmJournalCell::GetCommonCells(const QRVListPtrQRVGeometry& a, const QRVListPtrQRVGeometry& b,
                                      QRVListPtrQRVGeometry& common) const {
  for (QRVGeometry* cell : a)
    if (b.Contains(cell)) common.Append(cell);
}

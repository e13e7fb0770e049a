/*
 * Condenses a series of cell changes into journal orders by way of a list of chain records.
 * AddCell offers a change to the records, starts a new record when none takes it and merges the
 * takers when there are several. AddModificationInJournal only reads the records, so it reports
 * the changes added up to that moment and leaves the records in place for another call.
 */
#include "QRVSmManageJournal.h"

#include "QRVKBWJournalInfo.h"

QRVSmManageJournal::QRVSmManageJournal() { ClearCells(); }

QRVSmManageJournal::QRVSmManageJournal(const QRVListPtrQRVGeometry& excluded) : _excluded(excluded) {
  ClearCells();
}

QRVSmManageJournal::~QRVSmManageJournal() { ClearCells(); }

void QRVSmManageJournal::Dump() const {
  for (const QRVSmJournalCell* record : _records)
    if (record) record->Dump();
}

void QRVSmManageJournal::ClearCells() {
  for (QRVSmJournalCell* record : _records) delete record;
  _records.RemoveAll();
}

HRESULT QRVSmManageJournal::AddCell(const QRVListPtrQRVGeometry& before, const QRVListPtrQRVGeometry& after) {
  QRVRawCollint takers;
  // The search does not stop at the first taker: a change that fits several chains is what shows
  // that they belong together.
  for (int i = 1; i <= _records.Size(); ++i)
    if (_records[i] && _records[i]->ChangeFinalCells(before, after)) takers.Append(i);

  if (takers.IsEmpty()) {
    _records.Append(new QRVSmJournalCell(before, after));
    return 0;
  }
  // The change ties several chains together: the first absorbs the others, taken from the last back so
  // that the positions still to come stay valid.
  QRVSmJournalCell* target = _records[takers[1]];
  // With takers 2, 5 and 7, record 7 is tried first, then 5, and both go into 2. A taker that
  // Joint refuses stays in the list as a chain of its own.
  for (int k = takers.Size(); k >= 2; --k) {
    const int position = takers[k];
    QRVSmJournalCell* absorbed = _records[position];
    if (!target->Joint(*absorbed)) continue;
    delete absorbed;
    _records.RemovePosition(position);
  }
  return 0;
}

HRESULT QRVSmManageJournal::AddModificationInJournal(QRVKBWJournalList* journal,
                                                     const QRVListPtrQRVGeometry& skipped,
                                                     const QRVListPtrQRVCell& resultCells) {
  if (!journal) return E_FAIL;
  for (const QRVSmJournalCell* record : _records) {
    if (!record) continue;
    QRVGeometry* initial = record->GetInitialCell();
    if (!initial || skipped.Contains(initial)) continue;
    QRVListPtrQRVGeometry images;
    record->GetModifiedCell(_excluded, images);
    if (images.Size() == 1) {
      const QRVKBWJournalInfo info(0);
      journal->Report(QRVKBWJournal::Modification, initial, images[1], &info);
      continue;
    }
    // An initial cell that is still among the result cells gets no order at all.
    bool kept = false;
    for (QRVCell* cell : resultCells)
      if (static_cast<QRVGeometry*>(cell) == initial) kept = true;
    if (!kept) journal->ReportDeletion(initial);
  }
  return 0;
}

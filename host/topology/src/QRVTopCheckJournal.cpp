/*
 * Counts and prints the followed cells of a result that belong to no input body and have no
 * journal report.
 */
#include "QRVTopCheckJournal.h"

#include "QRVKBWOutput.h"
#include "QRVMfJournalToolsBox.h"

int QRVTopCheckJournal::Check(QRVKBWOutput& output) const noexcept {
  QRVListPtrQRVCell followed;
  if (FAILED(QRVMfJournalToolsBox::GetFollowedCells(_result, followed))) return 0;
  const auto shared = [&](const QRVCell* cell) {
    for (const auto& input : _inputs)
      if (input.body && cell->BelongsTo(input.body)) return true;
    return false;
  };
  int missing = 0;
  for (const QRVCell* cell : followed) {
    QRVListPtrQRVKBWJournal reports;
    // Without a journal the list stays empty, so each followed cell outside the input bodies
    // counts as missing.
    if (_journal) _journal->SearchReportsAbout(cell, reports);
    if (shared(cell) || !reports.IsEmpty()) continue;
    ++missing;
    output << "not in the journal: " << cell->IsA() << " " << cell->GetPersistentTag() << "\n";
  }
  return missing;
}

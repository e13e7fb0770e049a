// The condensation of a fold's or an unfold's many small face changes into one journal order per initial
// face. Fed with the (before, after) changes in journal order, the manager grows chains of changes and
// merges chains that turn out to be one; then it writes, for each chain with one initial cell, that cell's
// modification into its single image, or its deletion when it has none or several and the result no
// longer holds it.
//
//   QRVSmManageJournal manager(excluded);
//   for (each change) manager.AddCell(before, after);
//   manager.AddModificationInJournal(journal, skipped, resultCells);
//
// The manager owns its chain records; it never owns a cell.
#pragma once

#include "QRVCell.h"
#include "QRVKBWJournalList.h"
#include "QRVPListOfQRVSmJournalCell.h"

class QRV_EXPORT QRVSmManageJournal {
 public:
  QRVSmManageJournal();
  // The excluded cells never count as the image of an initial cell.
  explicit QRVSmManageJournal(const QRVListPtrQRVGeometry& excluded);
  virtual ~QRVSmManageJournal();
  QRVSmManageJournal(const QRVSmManageJournal&) = delete;
  QRVSmManageJournal& operator=(const QRVSmManageJournal&) = delete;
  virtual void Dump() const;

  // Takes one change; always 0.
  HRESULT AddCell(const QRVListPtrQRVGeometry& before, const QRVListPtrQRVGeometry& after);
  // One order per chain with a single initial cell that is not skipped: a modification (numbered 0) into
  // its single image, or a deletion when it has none or several and the result cells lack it. E_FAIL
  // without journal.
  HRESULT AddModificationInJournal(QRVKBWJournalList* journal, const QRVListPtrQRVGeometry& skipped,
                                   const QRVListPtrQRVCell& resultCells);
  // Deletes every record.
  void ClearCells();

  const QRVListPtrQRVSmJournalCell& GetRecords() const { return _records; }

 private:
  QRVListPtrQRVSmJournalCell _records;
  QRVListPtrQRVGeometry _excluded;
};

// Journal services of the unfolding tools: rewriting a journal as one order per followed cell, and dumps.
#pragma once

#include "QRVBody.h"
#include "QRVKBWJournalList.h"

class QRV_EXPORT QRVUnFoldedAeroJournalTools {
 public:
  // Rewrites the journal as one order of the type for each followed cell of the result, from the cell's
  // origins that are cells of the inputs; a cell without such origins is created from nothing. The
  // configuration is accepted and ignored.
  static HRESULT FormatJournal(const QRVBody* result, const QRVBody* input, QRVKBWJournalList* journal,
                               QRVSoftwareConfiguration* configuration = nullptr,
                               int type = QRVKBWJournal::Modification);
  static HRESULT FormatJournal(const QRVBody* result, const QRVListPtrQRVBody& inputs,
                               QRVKBWJournalList* journal, QRVSoftwareConfiguration* configuration = nullptr);
  static HRESULT FormatJournalByHomogenization(const QRVBody* result, const QRVBody* input,
                                               QRVKBWJournalList* journal,
                                               QRVSoftwareConfiguration* configuration = nullptr,
                                               int type = QRVKBWJournal::Modification);

  // The orders, nested lists indented, into the default debug output; nothing while it is silent.
  static void DumpKBWJournal(const QRVString& label, const QRVKBWJournalList* journal);
};

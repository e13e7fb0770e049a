/*
 * Keeps its own duplicate of a journal and lends it out; GetJournal returns S_OK even for null.
 */
#include "QRVSmChamferJournalData.h"

#include "QRVMfJournalToolsBox.h"

HRESULT QRVSmChamferJournalData::SetJournal(const QRVKBWJournalList* journal) {
  _journal = QRVMfJournalToolsBox::DuplicateJournal(journal);
  return _journal ? S_OK : E_FAIL;
}

HRESULT QRVSmChamferJournalData::GetJournal(QRVKBWJournalList*& journal) const {
  journal = _journal.get();
  return S_OK;
}

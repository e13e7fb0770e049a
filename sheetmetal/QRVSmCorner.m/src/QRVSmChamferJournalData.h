// The journal of a chamfer's shape as its master build leaves it in the feature's build transaction, so
// that the slave view can make its own new cells descend from the master's.
#pragma once

#include <memory>

#include "QRVIBuildTransaction.h"
#include "QRVKBWJournalList.h"

class QRVSmChamferJournalData : public QRVSmBuildTransactionData {
 public:
  // The name under which the master keeps its journal in the transaction.
  static constexpr const char* Name = "SmChamfer";

  // Keeps a duplicate of the journal in place of the one held; E_FAIL when it cannot be duplicated, the
  // one held then being gone.
  HRESULT SetJournal(const QRVKBWJournalList* journal);
  // The journal held, still owned by this object (null when none was set).
  HRESULT GetJournal(QRVKBWJournalList*& journal) const;

 private:
  std::unique_ptr<QRVKBWJournalList> _journal;
};

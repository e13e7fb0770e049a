// The journal and top data that a service runs its operators on, nested in the caller's journal once the
// service is done with it, or deleted with the holder.
#pragma once

#include <memory>

#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"

class QRVSmLocalJournal {
 public:
  // The top data has the configuration; the journal too unless it is made as its default constructor
  // makes it.
  enum JournalKind { OnConfiguration, Default };
  explicit QRVSmLocalJournal(QRVSoftwareConfiguration* configuration, JournalKind kind = OnConfiguration)
      : _journal(std::make_unique<QRVKBWJournalList>(kind == OnConfiguration ? configuration : nullptr)),
        _topData(configuration, _journal.get()) {}

  QRVTopData* TopData() { return &_topData; }
  QRVKBWJournalList* Journal() const { return _journal.get(); }
  // Someone else took the journal over.
  void Release() { _journal.release(); }
  // The caller's journal takes this one over; nothing happens without a caller's journal.
  void NestIn(QRVKBWJournalList* caller) {
    if (caller && _journal) caller->InsertJournal(_journal.release());
  }

 private:
  std::unique_ptr<QRVKBWJournalList> _journal;
  QRVTopData _topData;
};

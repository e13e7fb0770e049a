// The journal and top data that a service runs its operators on, nested in the caller's journal once the
// service is done with it, or deleted with the holder.
#pragma once

#include <memory>

#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"

class QRVSmLocalJournal {
 public:
  // Without configuration, the journal is made as its default constructor makes it.
  explicit QRVSmLocalJournal(QRVSoftwareConfiguration* configuration)
      : _journal(std::make_unique<QRVKBWJournalList>(configuration)),
        _topData(configuration, _journal.get()) {}

  QRVTopData* TopData() { return &_topData; }
  QRVKBWJournalList* Journal() const { return _journal.get(); }
  // The caller's journal takes this one over; nothing happens without a caller's journal.
  void NestIn(QRVKBWJournalList* caller) {
    if (caller && _journal) caller->InsertJournal(_journal.release());
  }

 private:
  std::unique_ptr<QRVKBWJournalList> _journal;
  QRVTopData _topData;
};

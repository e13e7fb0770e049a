#include "QRVZLPVirtualTopOperator.h"

#include "QRVKBWJournalList.h"

double QRVZLPVirtualTopOperator::GetResolution() const {
  const QRVGeoFactory* factory = GetFactory();
  return (factory ? factory->GetTolerance() : QRVGetDefaultTolerance()).GetResolution(QRVTolerance::Length);
}

std::unique_ptr<QRVKBWJournalList> QRVZLPVirtualTopOperator::GetLocalJournal() const {
  return std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
}

void QRVZLPVirtualTopOperator::InsertJournal(QRVKBWJournalList* target,
                                             std::unique_ptr<QRVKBWJournalList> journal) {
  if (target) target->InsertJournal(journal.release());
}

void QRVZLPVirtualTopOperator::InsertFollowingOrder(QRVKBWJournalList* target, const QRVKBWJournalList* local,
                                                    QRVBody*, QRVBody*) {
  if (!target || !local) return;
  std::unique_ptr<QRVKBWJournal> copy(local->Duplicate());
  auto* compacted = copy->CastToReportList();
  compacted->Tass();
  target->InsertJournal(compacted);
  copy.release();
}

void QRVZLPVirtualTopOperator::Remove(QRVGeometry* object) const {
  if (object && GetFactory()) GetFactory()->Remove(object);
}

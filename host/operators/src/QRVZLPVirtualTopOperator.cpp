/*
 * Gives topological operators their shared services: the length resolution, local journals and
 * their insertion into a target, and the writing, reading and dumping of geometry. Objects are
 * read back by tag through the factory, so without a factory the lookup gives null.
 */
#include "QRVZLPVirtualTopOperator.h"

#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVZLPInfraStream.h"

double QRVZLPVirtualTopOperator::GetResolution() const {
  const QRVGeoFactory* factory = GetFactory();
  // Without a factory the default tolerance stands in.
  return (factory ? factory->GetTolerance() : QRVGetDefaultTolerance()).GetResolution(QRVTolerance::Length);
}

std::unique_ptr<QRVKBWJournalList> QRVZLPVirtualTopOperator::GetLocalJournal() const {
  return std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
}

void QRVZLPVirtualTopOperator::InsertJournal(QRVKBWJournalList* target,
                                             std::unique_ptr<QRVKBWJournalList> journal) {
  // The target takes over the journal; with a null target the unique_ptr frees it on return.
  if (target) target->InsertJournal(journal.release());
}

void QRVZLPVirtualTopOperator::InsertFollowingOrder(QRVKBWJournalList* target, const QRVKBWJournalList* local,
                                                    QRVBody*, QRVBody*) {
  if (!target || !local) return;
  std::unique_ptr<QRVKBWJournal> copy(local->Duplicate());
  auto* compacted = copy->CastToReportList();
  compacted->Tass();
  target->InsertJournal(compacted);
  // The duplicate is compacted and inserted while copy still owns it, so an exception from Tass
  // does not leak it; only then does ownership pass to the target.
  copy.release();
}

void QRVZLPVirtualTopOperator::Remove(QRVGeometry* object) const {
  if (object && GetFactory()) GetFactory()->Remove(object);
}

void QRVZLPVirtualTopOperator::StreamGeometry(QRVKBWStream& stream, const QRVGeometry* object) {
  QRVZLPInfraStream().StreamKBWObject(stream, object);
}

QRVGeometry* QRVZLPVirtualTopOperator::UnStreamGeometry(QRVKBWStream& stream) const {
  std::uint32_t tag = 0;
  // The tag is read even when there is no factory, so the stream moves on the same way.
  stream.ReadULong(tag);
  return GetFactory() ? GetFactory()->FindObjectFromTag(tag) : nullptr;
}

void QRVZLPVirtualTopOperator::DumpGeometry(QRVKBWOutput& output, const QRVGeometry* object, int endLine) {
  if (object)
    output << object->IsA() << " " << object->GetPersistentTag();
  else
    output << "null";
  if (endLine) output << "\n";
}

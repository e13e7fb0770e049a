/*
 * Builds a journal as a tree of lists, reads it back entry by entry, copies it and searches it for
 * objects. A new order or nested list goes through the tree's Append into the store of its list,
 * which owns it from then on, so the pointers handed back are only borrowed. Reading and searching
 * pass over inactive entries, while counting and copying include them.
 */
#include "QRVKBWJournalList.h"

#include "QRVKBWJournalTree.h"

QRVKBWJournalList::QRVKBWJournalList(QRVSoftwareConfiguration* configuration, QRVKBWJournalList* father)
    : _configuration(configuration), _store(std::make_unique<QRVKBWJournalStore>()) {
  // The father takes ownership here, so a list given a father must come from new and must not be
  // deleted by its creator.
  if (father) father->InsertJournal(this);
}

QRVKBWJournalList::~QRVKBWJournalList() {
  // The store frees the entries only after this body, and a nested list then runs this same
  // destructor with its father and owner already null.
  QRVKBWJournalTree::Disown(*this);
  // The entries go with their list: none of them needs to leave it first.
  for (auto* held : {&_store->entries, &_store->retired})
    for (auto& entry : *held) entry->_father = entry->_owner = nullptr;
}

QRVKBWJournal* QRVKBWJournalList::Next(const QRVKBWJournal* previous) const {
  // An entry of another list ends the walk, since its position means nothing here.
  if (previous && previous->_father != this) return nullptr;
  const auto& entries = _store->entries;
  // Resumes from the position kept in the entry, without a search: after the entry at 2 it looks
  // from 3 on.
  for (std::size_t at = previous ? previous->_position + 1 : 0; at < entries.size(); ++at)
    if (entries[at]->_active) return entries[at].get();
  return nullptr;
}

// Inactive entries count too, so this bounds positions in the store and can exceed the number of
// steps Next makes.
int QRVKBWJournalList::GetEntryCount() const { return static_cast<int>(_store->entries.size()); }

namespace {

QRVKBWJournalItem* Appended(QRVKBWJournalList& list, std::unique_ptr<QRVKBWJournalItem> item) {
  // Taken before the move, which leaves the unique pointer empty.
  QRVKBWJournalItem* reported = item.get();
  QRVKBWJournalTree::Append(list, std::move(item));
  return reported;
}

}  // namespace

QRVKBWJournalItem* QRVKBWJournalList::Report(Type type, const QRVListPtrQRVGeometry& first,
                                             const QRVListPtrQRVGeometry& last,
                                             const QRVKBWJournalInfo* info) {
  return Appended(*this, std::make_unique<QRVKBWJournalItem>(type, first, last, info));
}

QRVKBWJournalItem* QRVKBWJournalList::Report(Type type, QRVGeometry* first, QRVGeometry* last,
                                             const QRVKBWJournalInfo* info) {
  return Appended(*this, std::make_unique<QRVKBWJournalItem>(type, QRVListPtrQRVGeometry{first},
                                                             QRVListPtrQRVGeometry{last}, info));
}

QRVKBWJournalItem* QRVKBWJournalList::ReportCreation(const QRVListPtrQRVGeometry& parents,
                                                     QRVGeometry* created, const QRVKBWJournalInfo* info) {
  return Appended(*this, std::make_unique<QRVKBWJournalItem>(Creation, QRVListPtrQRVGeometry(parents),
                                                             QRVListPtrQRVGeometry{created}, info));
}

// Compaction notes the object as kept, neither made nor consumed by this order.
QRVKBWJournalItem* QRVKBWJournalList::ReportKeeping(QRVGeometry* kept) { return Report(Keep, kept, kept); }

QRVKBWJournalItem* QRVKBWJournalList::ReportDeletion(const QRVListPtrQRVGeometry& deleted,
                                                     const QRVKBWJournalInfo* info) {
  return Appended(*this, std::make_unique<QRVKBWJournalItem>(Deletion, QRVListPtrQRVGeometry(deleted),
                                                             QRVListPtrQRVGeometry(), info));
}

QRVKBWJournalItem* QRVKBWJournalList::ReportDeletion(QRVGeometry* deleted, const QRVKBWJournalInfo* info) {
  return Appended(*this, std::make_unique<QRVKBWJournalItem>(Deletion, QRVListPtrQRVGeometry{deleted},
                                                             QRVListPtrQRVGeometry(), info));
}

void QRVKBWJournalList::InsertJournal(QRVKBWJournalList* child) {
  if (!child || child->_father == this) return;
  // The walk starts at this list itself, so inserting a list into itself is refused too; a refused
  // child stays with its caller.
  for (const QRVKBWJournal* step = this; step; step = step->_father)
    if (step == child) return;  // nesting a list in itself would make a cycle
  std::unique_ptr<QRVKBWJournal> taken(child);
  if (child->_owner) {
    // The child has to leave its former owner before the append, or two stores would own it.
    QRVKBWJournalTree::Disown(*child);
  }
  QRVKBWJournalTree::Append(*this, std::move(taken));
}

QRVKBWJournalItem* QRVKBWJournalList::InsertItem(const QRVKBWJournalItem* item, int) {
  if (!item) return nullptr;
  return static_cast<QRVKBWJournalItem*>(item->Duplicate(this));
}

QRVKBWJournal* QRVKBWJournalList::Duplicate(QRVKBWJournalList* target, int mode) const {
  // Without a target the caller owns the new list; with one, the copies are added to it.
  QRVKBWJournalList* copy = target ? target : new QRVKBWJournalList(_configuration.Get());
  for (const auto& entry : _store->entries) {
    if (const auto* list = const_cast<QRVKBWJournal&>(*entry).CastToReportList()) {
      // Naming the copy as father already inserts the nested list, so the recursive call only
      // fills it and its result can be ignored.
      auto* nested = new QRVKBWJournalList(list->GetSoftwareConfiguration(), copy);
      list->Duplicate(nested, mode);
      nested->SetActiveMode(list->GetActiveMode());
    } else {
      entry->Duplicate(copy, mode);
    }
  }
  return copy;
}

void QRVKBWJournalList::SearchReportsAbout(const QRVGeometry* object,
                                           QRVListPtrQRVKBWJournal& reports) const {
  for (const auto& found : QRVKBWJournalTree::LiveMentions(*this, object)) reports.Append(&found.Item());
}

void QRVKBWJournalList::SearchReportsAbout(unsigned int typeCode, QRVListPtrQRVKBWJournal& reports) const {
  // Most orders may qualify, so this one walks the journal.
  const auto ofType = [&](const QRVListPtrQRVGeometry& objects) {
    for (const QRVGeometry* object : objects)
      if (object->IsATypeOf(typeCode)) return true;
    return false;
  };
  QRVKBWJournalTree::ForEachLiveItem(*this, [&](QRVKBWJournalItem& item) {
    // One test for both lists reports an order once even if several objects match; a deletion has
    // no last objects and is found by its deleted ones.
    if (ofType(item.GetLastObjs()) || ofType(item.GetDeletedObjects())) reports.Append(&item);
  });
}

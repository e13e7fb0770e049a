// A journal list: orders and nested lists in order, with the searches that follow cells through them.
//
// Searches never walk the journal: an index from each object to the orders that name it is kept up to
// date as orders are added, nested or changed, so a search costs what the orders it finds cost. Every
// answer comes in journal order, the order of a depth-first walk, because callers take the first.
//
// The list owns its entries. Entries that compaction or forgetting take out are kept until the list is
// deleted, so a pointer to an order or to a nested list never dangles while its journal lives.
#pragma once

#include <memory>

#include "QRVKBWJournalItem.h"
#include "QRVSoftwareConfiguration.h"

struct QRVKBWJournalStore;

class QRV_EXPORT QRVKBWJournalList : public QRVKBWJournal {
 public:
  // With a father, the new list is nested in it and belongs to it.
  explicit QRVKBWJournalList(QRVSoftwareConfiguration* configuration = nullptr,
                             QRVKBWJournalList* father = nullptr);
  ~QRVKBWJournalList() override;

  Type GetType() const override { return Nested; }
  QRVKBWJournalList* CastToReportList() override { return this; }
  QRVSoftwareConfiguration* GetSoftwareConfiguration() const { return _configuration.Get(); }

  // Walks this level: null gives the first active entry, an entry the next active one after it, and null
  // ends the walk. An entry just switched off still leads on, and entries appended meanwhile are seen.
  QRVKBWJournal* Next(const QRVKBWJournal* previous = nullptr) const;
  // The entries of this level, active or not.
  int GetEntryCount() const;

  // Each appends one order, dropping null objects and never changing the type. A modification without
  // last objects acts as a deletion. The info is copied.
  QRVKBWJournalItem* Report(Type type, const QRVListPtrQRVGeometry& first, const QRVListPtrQRVGeometry& last,
                            const QRVKBWJournalInfo* info = nullptr);
  QRVKBWJournalItem* Report(Type type, QRVGeometry* first, QRVGeometry* last,
                            const QRVKBWJournalInfo* info = nullptr);
  QRVKBWJournalItem* ReportCreation(const QRVListPtrQRVGeometry& parents, QRVGeometry* created,
                                    const QRVKBWJournalInfo* info = nullptr);
  QRVKBWJournalItem* ReportKeeping(QRVGeometry* kept);
  QRVKBWJournalItem* ReportDeletion(const QRVListPtrQRVGeometry& deleted,
                                    const QRVKBWJournalInfo* info = nullptr);
  QRVKBWJournalItem* ReportDeletion(QRVGeometry* deleted, const QRVKBWJournalInfo* info = nullptr);

  // Nests the list and takes it over; it stays usable through its pointer until this list is deleted.
  // Null, a list already nested here, this list or one of its fathers change nothing.
  void InsertJournal(QRVKBWJournalList* child);
  // Appends a copy of the order; answers the copy.
  QRVKBWJournalItem* InsertItem(const QRVKBWJournalItem* item, int mode = 0);
  // Appends deep copies of the entries to the target, or to a new list on the same configuration that the
  // caller owns; answers that list.
  QRVKBWJournal* Duplicate(QRVKBWJournalList* target = nullptr, int mode = 1) const override;

  // The live orders, at any depth and in journal order, that name the object on either side.
  void SearchReportsAbout(const QRVGeometry* object, QRVListPtrQRVKBWJournal& reports) const;
  // The live orders whose last or deleted objects include an object of that type.
  void SearchReportsAbout(unsigned int typeCode, QRVListPtrQRVKBWJournal& reports) const;

  // The images of the object: every object it leads to that nothing supersedes, in the order of the
  // orders that made them, and last the object itself unless it is superseded. An object is superseded
  // when it is deleted or modified into another cell of its own dimension; when creations are followed,
  // also when a cell of its dimension is created with it as the first parent of that dimension, unless a
  // keep names it. Appends each object once.
  void FindLasts(QRVGeometry* object, QRVListPtrQRVGeometry& images,
                 QRVKBWJournalRequest request = QRVKBWAllOrders) const;
  // The objects at which the followed orders leading to the object begin, in the order of the parents.
  // A cell that no order produces, or that is created from nothing, is such a beginning.
  void FindFirsts(QRVGeometry* object, QRVListPtrQRVGeometry& origins,
                  QRVKBWJournalRequest request = QRVKBWAllOrders) const;

  // Removes the objects from every order. The origins of a forgotten cell take its place among the first
  // objects of the orders made from it; an order that loses all its last or deleted objects goes.
  void ForgetObjects(const QRVListPtrQRVGeometry& objects);
  // Flattens and composes: afterwards every order is at this level and leads from objects that entered
  // the journal to objects that leave it, and every entering object still has the same images.
  void Tass();

 private:
  friend class QRVKBWJournal;
  friend class QRVKBWJournalItem;
  friend struct QRVKBWJournalTree;

  QRVSoftwareConfiguration_var _configuration;
  std::unique_ptr<QRVKBWJournalStore> _store;
};

// One order of a journal: a type, first objects, last objects and an optional info. The objects may be
// cells, curves or surfaces. A creation leads from its parents to the cells it makes, a modification from
// old cells to new ones, a deletion names the cells that go, and a keep names its cell on both sides.
#pragma once

#include <memory>

#include "QRVKBWJournal.h"
#include "QRVKBWJournalInfo.h"

class QRV_EXPORT QRVKBWJournalItem : public QRVKBWJournal {
 public:
  // Null objects are dropped; the info is copied.
  QRVKBWJournalItem(Type type, const QRVListPtrQRVGeometry& first, const QRVListPtrQRVGeometry& last,
                    const QRVKBWJournalInfo* info = nullptr);
  // Takes the lists over instead of copying them.
  QRVKBWJournalItem(Type type, QRVListPtrQRVGeometry&& first, QRVListPtrQRVGeometry&& last,
                    const QRVKBWJournalInfo* info = nullptr);
  ~QRVKBWJournalItem() override;

  Type GetType() const override { return _type; }
  // Changes the type alone.
  void ChangeType(Type type);
  QRVKBWJournalItem* CastToReportItem() override { return this; }

  const QRVListPtrQRVGeometry& GetFirstObjs() const { return _first; }
  const QRVListPtrQRVGeometry& GetLastObjs() const { return _last; }
  // Append to the list.
  void GetFirstObjs(QRVListPtrQRVGeometry& objects) const { objects.Append(_first); }
  void GetLastObjs(QRVListPtrQRVGeometry& objects) const { objects.Append(_last); }

  const QRVListPtrQRVGeometry& GetOldObjects() const { return _first; }
  const QRVListPtrQRVGeometry& GetConstructionObjects() const { return _first; }
  const QRVListPtrQRVGeometry& GetNewObjects() const { return _last; }
  // The first of the last objects, or null.
  QRVGeometry* GetConstructedObject() const { return _last.IsEmpty() ? nullptr : _last[1]; }
  // The cell of a keep, or null.
  QRVGeometry* GetKeptObject() const;
  // The cells of a deletion; empty for every other type.
  QRVListPtrQRVGeometry GetDeletedObjects() const;

  // Strike objects from this order alone, on both sides or among the first objects; no argument
  // strikes all first objects.
  void ForgetObjects(const QRVListPtrQRVGeometry& objects);
  void ForgetConstructionObjects(const QRVListPtrQRVGeometry& objects);
  void ForgetConstructionObjects();

  // Keeps a copy; null clears it.
  void SetAssociatedInfo(const QRVKBWJournalInfo* info);
  const QRVKBWJournalInfo* GetAssociatedInfo() const { return _info.get(); }

  // A copy of the order, with its info and its active mode.
  QRVKBWJournal* Duplicate(QRVKBWJournalList* target = nullptr, int mode = 1) const override;

 private:
  friend struct QRVKBWJournalTree;

  // Every change of the objects goes through here, so that the journal's index follows it.
  void SetObjects(QRVListPtrQRVGeometry first, QRVListPtrQRVGeometry last);

  Type _type;
  QRVListPtrQRVGeometry _first;
  QRVListPtrQRVGeometry _last;
  std::unique_ptr<QRVKBWJournalInfo> _info;
  // Set by compaction on a cell that a later creation superseded: searches for images skip the order.
  bool _hiddenFromImages = false;
};

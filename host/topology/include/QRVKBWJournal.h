// Journals say how the cells of an operator's result come from the cells of its inputs.
//
// A journal list holds entries in order; each entry is one order (a QRVKBWJournalItem) or a nested list.
// Orders chain by the identity of their objects, never by their position, at any depth of nesting. A
// journal rejects nothing: any counts and dimensions, empty lists and cells of removed bodies are taken.
#pragma once

#include <cstdint>

#include "QRVGeometry.h"
#include "QRVList.h"
#include "QRVSmallObject.h"

class QRVKBWJournalItem;
class QRVKBWJournalList;

// What a search follows. 0 follows modifications only; 1 (the default), 2 and 4 also follow creations,
// from each parent and across dimensions.
using QRVKBWJournalRequest = int;
inline constexpr QRVKBWJournalRequest QRVKBWModificationsOnly = 0;
inline constexpr QRVKBWJournalRequest QRVKBWAllOrders = 1;

class QRV_EXPORT QRVKBWJournal : public QRVSmallObject {
 public:
  enum Type {
    Nested = 10,
    Creation = 21,
    Modification = 23,
    Subdivision = 24,  // one cell into several
    Merge = 25,        // several cells into one
    Deletion = 26,
    Keep = 27,
  };

  QRVKBWJournal(const QRVKBWJournal&) = delete;
  QRVKBWJournal& operator=(const QRVKBWJournal&) = delete;
  // An entry deleted before its owner leaves the owner first.
  virtual ~QRVKBWJournal();

  virtual Type GetType() const = 0;
  virtual QRVKBWJournalItem* CastToReportItem() { return nullptr; }
  virtual QRVKBWJournalList* CastToReportList() { return nullptr; }

  // An entry switched off (0) is hidden from every walk, search and compaction, and stays in its list.
  void SetActiveMode(int active);
  int GetActiveMode() const { return _active; }

  // The list this entry is nested in, null for a journal of its own.
  QRVKBWJournalList* GetFather() const { return _father; }
  // Whether another list owns it.
  bool IsEmbedded() const { return _father != nullptr; }

  // A deep copy, appended to the target when there is one; otherwise the caller owns it. The mode is
  // accepted and ignored.
  virtual QRVKBWJournal* Duplicate(QRVKBWJournalList* target = nullptr, int mode = 1) const = 0;

 protected:
  QRVKBWJournal() = default;

 private:
  friend class QRVKBWJournalList;
  friend struct QRVKBWJournalTree;

  QRVKBWJournalList* _father = nullptr;  // the list it is walked in
  QRVKBWJournalList* _owner = nullptr;   // the list that deletes it: its father, or one that retired it
  std::uint32_t _position = 0;           // its place among the father's entries
  bool _active = true;
};

QRV_LIST_PTR(QRVKBWJournal);

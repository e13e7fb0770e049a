// The machinery behind journal lists: the tree of entries, the index from objects to the orders that name
// them, and journal order.
//
// The index lives in the topmost list of a tree and covers every order below it, active or not; a search
// filters what it finds by liveness under the list it was asked of. Journal order is the order of a
// depth-first walk, compared through the positions on the way up to that list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "QRVKBWJournalList.h"
#include "QRVKBWSmallVector.h"
#include "QRVOpenTable.h"

// Which side of an order names an object.
enum QRVKBWJournalSide : std::uint8_t { QRVKBWFirstSide = 1, QRVKBWLastSide = 2 };

// A path of positions from a list down to one of its entries; comparing two compares journal order.
// Journals nest a few levels deep, so a path is held in place unless it is longer.
using QRVKBWJournalOrder = QRVKBWSmallVector<std::uint32_t, 5>;

// An order's mention of an object, in one word: the order's address, with the sides that name the object
// in the low bits that the order's alignment leaves free.
class QRVKBWJournalMention {
 public:
  QRVKBWJournalMention() = default;
  QRVKBWJournalMention(QRVKBWJournalItem& item, std::uint8_t sides)
      : _bits(reinterpret_cast<std::uintptr_t>(&item) | (sides & sideBits)) {}

  QRVKBWJournalItem& Item() const { return *reinterpret_cast<QRVKBWJournalItem*>(_bits & ~sideBits); }
  bool IsOf(const QRVKBWJournalItem& item) const {
    return (_bits & ~sideBits) == reinterpret_cast<std::uintptr_t>(&item);
  }
  bool OnFirstSide() const { return _bits & QRVKBWFirstSide; }
  bool OnLastSide() const { return _bits & QRVKBWLastSide; }

 private:
  friend class QRVKBWJournalIndex;
  static constexpr std::uintptr_t sideBits = QRVKBWFirstSide | QRVKBWLastSide;
  static_assert(alignof(QRVKBWJournalItem) > sideBits, "an order's address has no room for its sides");

  std::uintptr_t _bits = 0;
};

class QRVKBWJournalIndex {
 public:
  void Add(QRVKBWJournalItem& item);
  void Remove(const QRVKBWJournalItem& item);
  // Takes over every mention of another index, which is left empty.
  void Absorb(QRVKBWJournalIndex& other);
  void Clear();
  // Room for so many more objects, so that orders appended at once do not make it grow on the way.
  void Reserve(std::size_t objects) { _mentions.Reserve(_mentions.Size() + objects); }
  // The orders that name the object, in no particular order.
  std::span<const QRVKBWJournalMention> Find(const QRVGeometry* object) const;

 private:
  static constexpr std::size_t placedFrom = 16;

  // The mentions of one object, in its slot. Most objects are named by one order, whose mention is held in
  // place; those of an object that more orders name move to a list of their own among the spilled ones,
  // for good, and the slot holds where that list stands, told apart by having no sides.
  struct Mentions {
    static constexpr int spillShift = 2;
    static_assert(QRVKBWJournalMention::sideBits < (std::uintptr_t{1} << spillShift));

    QRVKBWJournalMention placed;

    bool IsEmpty() const { return placed._bits == 0; }
    bool IsSpilled() const { return !IsEmpty() && (placed._bits & QRVKBWJournalMention::sideBits) == 0; }
    std::size_t Spill() const { return (placed._bits >> spillShift) - 1; }
    void SpillTo(std::size_t spill) { placed._bits = (spill + 1) << spillShift; }
  };
  // The mentions of an object that many orders name, as the face that a thousand holes cut, or the cell
  // of which a pattern makes a thousand copies. From `placedFrom` mentions on, the first removal notes
  // where each order's mention stands, and that and every later removal moves the last mention into the
  // place it leaves, instead of walking all the others. Most such lists never lose a mention: they are
  // dropped whole with their journal, and the places would only be noted to be thrown away.
  struct Spilled {
    std::vector<QRVKBWJournalMention> list;
    std::unique_ptr<std::unordered_map<const QRVKBWJournalItem*, std::size_t>> at;
  };

  std::span<const QRVKBWJournalMention> ListOf(const Mentions& mentions) const;
  // An order's mentions of one object are made together, so a repeat is the last one.
  void AddTo(Mentions& mentions, QRVKBWJournalItem& item, QRVKBWJournalSide side);
  void Push(Mentions& mentions, QRVKBWJournalMention mention);
  // True when no mention is left.
  bool RemoveFrom(Mentions& mentions, const QRVKBWJournalItem& item);
  std::size_t NewSpill();
  void FreeSpill(std::size_t spill);

  // Held in one array, two words a slot: the index of a large part names every object of it, and is asked
  // of often. An order names no null object.
  QRVOpenTable<const QRVGeometry*, Mentions> _mentions;
  std::vector<Spilled> _spilled;
  std::vector<std::size_t> _freeSpills;
};

struct QRVKBWJournalStore {
  std::vector<std::unique_ptr<QRVKBWJournal>> entries;
  // Entries taken out by compaction or forgetting, kept so that no pointer to them dangles.
  std::vector<std::unique_ptr<QRVKBWJournal>> retired;
  // Meaningful while the list is the top of its tree, and made on first need when `unindexed`.
  QRVKBWJournalIndex index;
  // Set when the list is taken out of a tree: most such lists are deleted, unasked, with the journal that
  // retired them, so they are indexed only when asked.
  bool unindexed = false;
  // What the last compactions left at the top level: segments of orders, each the compaction of entries
  // that named none of the objects of the entries before them, the segments before `verified` known to
  // come back as they stand when compacted again: their compaction gave back the orders it was made of,
  // or a later one found them so. Entries from `compacted` on came after. A compaction
  // leaves alone the segments before the first one that the new entries name an object of. A change to
  // an order of a segment makes that segment and those after it new again; taking out or putting in
  // entries before the end makes everything new.
  std::vector<std::size_t> segments;  // where each segment starts
  std::size_t verified = 0;
  std::size_t compacted = 0;
  // For each object that an order of the compacted entries names, the first position that names it, so
  // that a compaction finds where the new entries reach back to without walking every order that names
  // their objects.
  QRVOpenTable<const QRVGeometry*, std::size_t> firstNamed;

  void Unsettle(std::size_t position);
  // The orders from the position on are compacted no longer: the objects first named there are forgotten.
  void ForgetNamesFrom(std::size_t position);
  // The orders from the position to the end are compacted now.
  void NoteNamesFrom(std::size_t position);
};

struct QRVKBWJournalTree {
  static QRVKBWJournalList& Top(const QRVKBWJournal& entry);
  static QRVKBWJournalIndex& IndexOf(const QRVKBWJournal& entry);

  // True when the entry and every list between it and `list` are active; the path goes to `order`.
  static bool IsLiveUnder(const QRVKBWJournal& entry, const QRVKBWJournalList& list,
                          QRVKBWJournalOrder* order = nullptr);
  // The live orders below the list, in journal order.
  static void ForEachLiveItem(const QRVKBWJournalList& list,
                              const std::function<void(QRVKBWJournalItem&)>& visit);
  // The live orders below the list that name the object, in journal order.
  struct Ranked {
    QRVKBWJournalOrder order;
    QRVKBWJournalMention mention;
    QRVKBWJournalItem& Item() const { return mention.Item(); }
  };
  static std::vector<Ranked> LiveMentions(const QRVKBWJournalList& list, const QRVGeometry* object);
  // The same into a vector that the caller keeps for the next search.
  static void LiveMentions(const QRVKBWJournalList& list, const QRVGeometry* object,
                           std::vector<Ranked>& live);

  static const QRVKBWJournalStore& StoreOf(const QRVKBWJournalList& list) { return *list._store; }
  static QRVKBWJournal* EntryAt(const QRVKBWJournalList& list, std::size_t position) {
    return list._store->entries[position].get();
  }
  static std::size_t PositionOf(const QRVKBWJournal& entry) { return entry._position; }
  // Whether the entry lies at the list's own level before the position.
  static bool IsAmongFirst(const QRVKBWJournal& entry, const QRVKBWJournalList& list, std::size_t position) {
    return entry._father == &list && entry._position < position;
  }

  static void Append(QRVKBWJournalList& list, std::unique_ptr<QRVKBWJournal> entry);
  // Takes the entries out of the tree into their lists' retired stores.
  static void Retire(const std::vector<QRVKBWJournal*>& entries);
  static void RetireAll(QRVKBWJournalList& list);
  // Retires the entries of this level from the position on.
  static void RetireFrom(QRVKBWJournalList& list, std::size_t position);
  // An entry is about to change: a settled compaction that holds it no longer stands.
  static void Unsettle(const QRVKBWJournal& entry);
  // Puts the orders in the place of an order of a list, which retires.
  static void Replace(QRVKBWJournalItem& item, std::vector<std::unique_ptr<QRVKBWJournalItem>> replacements);
  // Gives the entry up without deleting it: it is being deleted by someone else.
  static void Disown(QRVKBWJournal& entry);
  static void ReplaceObjects(QRVKBWJournalItem& item, QRVListPtrQRVGeometry first,
                             QRVListPtrQRVGeometry last);

  static bool IsHiddenFromImages(const QRVKBWJournalItem& item) { return item._hiddenFromImages; }
  static void HideFromImages(QRVKBWJournalItem& item) {
    Unsettle(item);
    item._hiddenFromImages = true;
  }

 private:
  static void IndexBelow(QRVKBWJournal& entry, QRVKBWJournalIndex& index);
  static void UnindexBelow(const QRVKBWJournal& entry, QRVKBWJournalIndex& index);
  static void Renumber(std::vector<std::unique_ptr<QRVKBWJournal>>& entries);
  static void Keep(QRVKBWJournalList& owner, std::unique_ptr<QRVKBWJournal> entry);
  static std::unique_ptr<QRVKBWJournal> Release(QRVKBWJournal& entry);
};

// The dimension of a cell, -1 for any other object.
int QRVKBWCellDimension(const QRVGeometry* object);
// The types that lead somewhere: creations and modifications.
bool QRVKBWIsCreation(QRVKBWJournal::Type type);
bool QRVKBWIsModification(QRVKBWJournal::Type type);
// A deletion, or a modification without last objects, which acts as one.
bool QRVKBWActsAsDeletion(const QRVKBWJournalItem& item);
// A modification of the object into another cell of its dimension.
bool QRVKBWModifiesIntoAnother(const QRVKBWJournalItem& item, const QRVGeometry* object);
// A creation of a cell whose first parent of the cell's dimension is the object.
bool QRVKBWCreatesOver(const QRVKBWJournalItem& item, const QRVGeometry* object);
// Whether the images of the object in the journal, following every order, leave the object out. The scratch
// is kept by a caller that asks of many objects.
bool QRVKBWIsSuperseded(const QRVKBWJournalList& journal, const QRVGeometry* object,
                        std::vector<QRVKBWJournalTree::Ranked>& scratch);

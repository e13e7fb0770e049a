/*
 * Keeps a tree of journal entries consistent with the index that maps each object to the orders
 * naming it, while entries are appended, replaced, retired or released. Lists own their entries;
 * `_father`, `_owner` and `_position` lead back up. A removal drops mentions from the index and
 * unsettles the compaction state while the old objects and links still stand, then moves the
 * entries and renumbers those that shifted. A search takes mentions from the top list's index,
 * drops those not live under the list asked, and sorts the rest by path. The functions at the end
 * classify orders by type and cell dimension.
 */
#include "QRVKBWJournalTree.h"

#include <algorithm>

// The span points into the index's own storage, the slot itself for a single mention, so it must
// not be held across a change to the index.
std::span<const QRVKBWJournalMention> QRVKBWJournalIndex::ListOf(const Mentions& mentions) const {
  if (mentions.IsSpilled()) return _spilled[mentions.Spill()].list;
  if (mentions.IsEmpty()) return {};
  return {&mentions.placed, 1};
}

void QRVKBWJournalIndex::AddTo(Mentions& mentions, QRVKBWJournalItem& item, QRVKBWJournalSide side) {
  QRVKBWJournalMention* last = nullptr;
  if (mentions.IsSpilled()) {
    auto& list = _spilled[mentions.Spill()].list;
    if (!list.empty()) last = &list.back();
  } else if (!mentions.IsEmpty()) {
    last = &mentions.placed;
  }
  // Only the last mention is compared, which is enough because Add handles one order at a time. An
  // order with the object on both sides gets one mention: its bits go from 1 to 1 | 2 = 3.
  if (last && last->IsOf(item))
    last->_bits |= side;
  else
    Push(mentions, {item, side});
}

void QRVKBWJournalIndex::Push(Mentions& mentions, QRVKBWJournalMention mention) {
  if (mentions.IsEmpty()) {
    mentions.placed = mention;
    return;
  }
  if (!mentions.IsSpilled()) {
    const std::size_t spill = NewSpill();
    _spilled[spill].list.reserve(4);
    // The placed mention is copied out before SpillTo overwrites the slot with the list's number.
    // That number is stored plus one and shifted: list 0 becomes 4, so it reads neither as empty
    // nor as a mention with sides.
    _spilled[spill].list.push_back(mentions.placed);
    mentions.SpillTo(spill);
  }
  // Taken only after NewSpill, which may grow `_spilled` and move its elements.
  Spilled& spilled = _spilled[mentions.Spill()];
  // The size before the push is the place the new mention is about to take.
  if (spilled.at) spilled.at->emplace(&mention.Item(), spilled.list.size());
  spilled.list.push_back(mention);
}

bool QRVKBWJournalIndex::RemoveFrom(Mentions& mentions, const QRVKBWJournalItem& item) {
  if (!mentions.IsSpilled()) {
    if (mentions.placed.IsOf(item)) mentions.placed = {};
    // True also when the slot was already empty; false when it holds another order's mention.
    return mentions.IsEmpty();
  }
  Spilled& spilled = _spilled[mentions.Spill()];
  auto& list = spilled.list;
  auto& at = spilled.at;
  // The map is built once, at the first removal from a list of 16 or more, and stays in use when
  // the list later shrinks below that. Push and the removal below must then keep it in step with
  // the list.
  if (!at && list.size() >= placedFrom) {
    at = std::make_unique<std::unordered_map<const QRVKBWJournalItem*, std::size_t>>();
    for (std::size_t place = 0; place < list.size(); ++place) at->emplace(&list[place].Item(), place);
  }
  if (!at) {
    std::erase_if(list, [&](const QRVKBWJournalMention& mention) { return mention.IsOf(item); });
  } else if (const auto found = at->find(&item); found != at->end()) {
    const std::size_t place = found->second;
    at->erase(found);
    // With 20 mentions and place 3 leaving, the mention at 19 moves to 3 and its noted place
    // follows. When the last one leaves, this step must be skipped, or the map would take back the
    // order just erased from it.
    if (place + 1 != list.size()) {
      list[place] = list.back();
      (*at)[&list[place].Item()] = place;
    }
    list.pop_back();
  }
  // A list that shrinks to one mention is not moved back into the slot; it is freed only once
  // empty.
  if (!list.empty()) return false;
  FreeSpill(mentions.Spill());
  // The slot still carries the number of the freed list, which NewSpill may hand to another
  // object, so the caller has to erase the slot.
  return true;
}

std::size_t QRVKBWJournalIndex::NewSpill() {
  if (_freeSpills.empty()) {
    _spilled.emplace_back();
    return _spilled.size() - 1;
  }
  const std::size_t spill = _freeSpills.back();
  _freeSpills.pop_back();
  return spill;
}

void QRVKBWJournalIndex::FreeSpill(std::size_t spill) {
  // Drops the place map together with the list, so that the next object to get this number starts
  // with neither.
  _spilled[spill] = {};
  _freeSpills.push_back(spill);
}

void QRVKBWJournalIndex::Add(QRVKBWJournalItem& item) {
  for (const QRVGeometry* object : item.GetFirstObjs()) AddTo(_mentions.At(object), item, QRVKBWFirstSide);
  for (const QRVGeometry* object : item.GetLastObjs()) AddTo(_mentions.At(object), item, QRVKBWLastSide);
}

// Finds the slots through the order's current objects, so it must run before those objects change.
// An object on both sides is looked up twice; the second time finds no mention of the order and
// changes nothing.
void QRVKBWJournalIndex::Remove(const QRVKBWJournalItem& item) {
  const auto forget = [&](const QRVGeometry* object) {
    Mentions* found = _mentions.Find(object);
    if (found && RemoveFrom(*found, item)) _mentions.Erase(object);
  };
  for (const QRVGeometry* object : item.GetFirstObjs()) forget(object);
  for (const QRVGeometry* object : item.GetLastObjs()) forget(object);
}

void QRVKBWJournalIndex::Absorb(QRVKBWJournalIndex& other) {
  if (_mentions.IsEmpty()) {
    // The three members move together, because slots hold numbers that mean something only in
    // their own `_spilled`.
    std::swap(_mentions, other._mentions);
    std::swap(_spilled, other._spilled);
    std::swap(_freeSpills, other._freeSpills);
  } else {
    other._mentions.ForEach([&](const QRVGeometry* object, const Mentions& mentions) {
      Mentions& into = _mentions.At(object);
      // Mentions are pushed without a check for repeats, so the two indexes must not cover the
      // same order.
      for (const QRVKBWJournalMention& mention : other.ListOf(mentions)) Push(into, mention);
    });
  }
  other.Clear();
}

void QRVKBWJournalIndex::Clear() {
  _mentions.Clear();
  _spilled.clear();
  _freeSpills.clear();
}

std::span<const QRVKBWJournalMention> QRVKBWJournalIndex::Find(const QRVGeometry* object) const {
  const Mentions* found = _mentions.Find(object);
  if (!found) return {};
  return ListOf(*found);
}

// Makes the segment that holds the position, and those after it, new again. With segments at 0, 5
// and 9 and `compacted` 12, position 6 falls in segment 1: `compacted` becomes 5, only segment 0
// stays, and `verified` is at most 1. A position at or past `compacted` changes nothing.
void QRVKBWJournalStore::Unsettle(std::size_t position) {
  if (position >= compacted) return;
  const std::size_t segment =
      segments.empty()
          ? 0
          : static_cast<std::size_t>(std::upper_bound(segments.begin() + 1, segments.end(), position) -
                                     segments.begin() - 1);
  // Must come before `compacted` is lowered, since it walks the entries up to the old value.
  ForgetNamesFrom(segments.empty() ? 0 : segments[segment]);
  compacted = segments.empty() ? 0 : segments[segment];
  segments.resize(segment);
  verified = std::min(verified, segment);
}

void QRVKBWJournalStore::ForgetNamesFrom(std::size_t position) {
  if (position == 0) {
    firstNamed.Clear();
    return;
  }
  const auto forget = [&](const QRVGeometry* object) {
    const std::size_t* found = firstNamed.Find(object);
    // An object first named before the position keeps its note, as that earlier entry is still
    // compacted.
    if (found && *found >= position) firstNamed.Erase(object);
  };
  // Reads the objects the entries hold now, so entries must still be in place and unchanged when
  // this runs.
  for (std::size_t at = position; at < std::min(compacted, entries.size()); ++at)
    if (const QRVKBWJournalItem* item = entries[at]->CastToReportItem()) {
      for (const QRVGeometry* object : item->GetFirstObjs()) forget(object);
      for (const QRVGeometry* object : item->GetLastObjs()) forget(object);
    }
}

void QRVKBWJournalStore::NoteNamesFrom(std::size_t position) {
  // Goes upward, so the first entry to name an object is met before any later one.
  for (std::size_t at = position; at < entries.size(); ++at)
    if (const QRVKBWJournalItem* item = entries[at]->CastToReportItem()) {
      for (const QRVGeometry* object : item->GetFirstObjs()) firstNamed.Insert(object, at);
      for (const QRVGeometry* object : item->GetLastObjs()) firstNamed.Insert(object, at);
    }
}

QRVKBWJournalList& QRVKBWJournalTree::Top(const QRVKBWJournal& entry) {
  const QRVKBWJournal* top = &entry;
  while (top->_father) top = top->_father;
  // Only a list can be a father; an order alone has no index, and is never asked for one.
  return *const_cast<QRVKBWJournal*>(top)->CastToReportList();
}

QRVKBWJournalIndex& QRVKBWJournalTree::IndexOf(const QRVKBWJournal& entry) {
  QRVKBWJournalStore& store = *Top(entry)._store;
  if (store.unindexed) {
    store.unindexed = false;
    // Inactive entries are indexed as well, so switching an entry on or off needs no change here.
    for (auto& child : store.entries) IndexBelow(*child, store.index);
  }
  return store.index;
}

bool QRVKBWJournalTree::IsLiveUnder(const QRVKBWJournal& entry, const QRVKBWJournalList& list,
                                    QRVKBWJournalOrder* order) {
  if (order) order->clear();
  for (const QRVKBWJournal* step = &entry; step != &list; step = step->_father) {
    // Running out of fathers means the entry does not lie under the list. The list's own active
    // flag is not looked at.
    if (!step || !step->_active) return false;
    // Positions are gathered from the bottom up and reversed at the end: an entry at 4 in a
    // sublist at 2 gives 4, 2 and then the path 2, 4. After a false result the path may be
    // partial.
    if (order) order->push_back(step->_position);
  }
  if (order) std::reverse(order->begin(), order->end());
  return true;
}

void QRVKBWJournalTree::ForEachLiveItem(const QRVKBWJournalList& list,
                                        const std::function<void(QRVKBWJournalItem&)>& visit) {
  // By index: an order may be appended while the walk runs.
  auto& entries = list._store->entries;
  for (std::size_t at = 0; at < entries.size(); ++at) {
    // Refers to the entry itself and not to its pointer in the vector, which moves if an append
    // makes the vector grow.
    QRVKBWJournal& entry = *entries[at];
    // An inactive list hides everything below it, whatever the flags of its entries.
    if (!entry._active) continue;
    if (auto* item = entry.CastToReportItem())
      visit(*item);
    else
      ForEachLiveItem(*entry.CastToReportList(), visit);
  }
}

std::vector<QRVKBWJournalTree::Ranked> QRVKBWJournalTree::LiveMentions(const QRVKBWJournalList& list,
                                                                       const QRVGeometry* object) {
  std::vector<Ranked> live;
  LiveMentions(list, object, live);
  return live;
}

void QRVKBWJournalTree::LiveMentions(const QRVKBWJournalList& list, const QRVGeometry* object,
                                     std::vector<Ranked>& live) {
  live.clear();
  const auto mentions = IndexOf(list).Find(object);
  live.reserve(mentions.size());
  for (const auto& mention : mentions) {
    // The path is built directly in the result, and the element is popped again if the order turns
    // out not to be live.
    Ranked& entry = live.emplace_back();
    entry.mention = mention;
    if (!IsLiveUnder(mention.Item(), list, &entry.order)) live.pop_back();
  }
  // The index gives no order of its own. Paths compare position by position, so 1, 9 comes before
  // 2, 4, and that before 3.
  std::sort(live.begin(), live.end(), [](const Ranked& a, const Ranked& b) { return a.order < b.order; });
}

void QRVKBWJournalTree::Append(QRVKBWJournalList& list, std::unique_ptr<QRVKBWJournal> entry) {
  // Made, when it has to be, before the entry is among those it covers.
  QRVKBWJournalIndex& index = IndexOf(list);
  auto& entries = list._store->entries;
  entry->_father = &list;
  entry->_owner = &list;
  // The new entry goes at the end, at or past `compacted`, so settled segments stand and nothing
  // needs renumbering.
  entry->_position = static_cast<std::uint32_t>(entries.size());
  QRVKBWJournal& appended = *entry;
  entries.push_back(std::move(entry));
  if (auto* item = appended.CastToReportItem()) return index.Add(*item);
  QRVKBWJournalStore& child = *appended.CastToReportList()->_store;
  // A child list that was a top until now hands its mentions up, since only the top's index is
  // consulted from here on.
  if (!child.unindexed) return index.Absorb(child.index);
  child.unindexed = false;
  IndexBelow(appended, index);
}

void QRVKBWJournalTree::Retire(const std::vector<QRVKBWJournal*>& entries) {
  std::unordered_map<QRVKBWJournalList*, std::vector<const QRVKBWJournal*>> byFather;
  for (QRVKBWJournal* entry : entries) {
    if (!entry->_father) continue;
    // Done for all entries before any is moved, while the fathers still lead to the top. An entry
    // given twice, or along with a list above it, is unindexed again without effect.
    UnindexBelow(*entry, IndexOf(*entry));
    byFather[entry->_father].push_back(entry);
  }
  // One pass over each list, however many of its entries go.
  for (auto& [father, going] : byFather) {
    father->_store->Unsettle(0);
    // Sorted by address only to allow the binary search; the entries that stay keep their journal
    // order.
    std::sort(going.begin(), going.end());
    auto& held = father->_store->entries;
    std::vector<std::unique_ptr<QRVKBWJournal>> staying;
    for (auto& entry : held) {
      if (std::binary_search(going.begin(), going.end(), entry.get()))
        Keep(*father, std::move(entry));
      else
        staying.push_back(std::move(entry));
    }
    held = std::move(staying);
    Renumber(held);
  }
}

void QRVKBWJournalTree::RetireAll(QRVKBWJournalList& list) { RetireFrom(list, 0); }

void QRVKBWJournalTree::RetireFrom(QRVKBWJournalList& list, std::size_t position) {
  auto& held = list._store->entries;
  if (position >= held.size()) return;
  // Comes before the entries are moved out, because forgetting names reads them through `held`.
  list._store->Unsettle(position);
  // The index of a tree whose every entry goes is left empty.
  if (!list._father && position == 0) {
    list._store->index.Clear();
    list._store->unindexed = false;
  } else {
    for (std::size_t at = position; at < held.size(); ++at) UnindexBelow(*held[at], IndexOf(list));
  }
  // Leaves null pointers behind until the resize cuts them off. Entries before the position keep
  // their places, so no renumbering follows.
  for (std::size_t at = position; at < held.size(); ++at) Keep(list, std::move(held[at]));
  held.resize(position);
}

void QRVKBWJournalTree::Unsettle(const QRVKBWJournal& entry) {
  if (!entry._father) return;
  entry._father->_store->Unsettle(entry._position);
}

void QRVKBWJournalTree::Replace(QRVKBWJournalItem& item,
                                std::vector<std::unique_ptr<QRVKBWJournalItem>> replacements) {
  QRVKBWJournalList* father = item._father;
  if (!father) return;
  // Found while the order still has its father; without one the search for the top would end at
  // the order itself.
  QRVKBWJournalIndex& index = IndexOf(item);
  index.Remove(item);
  father->_store->Unsettle(0);
  auto& held = father->_store->entries;
  const auto at = held.begin() + item._position;
  std::unique_ptr<QRVKBWJournal> replaced = std::move(*at);
  held.erase(at);
  for (auto& replacement : replacements) {
    replacement->_father = replacement->_owner = father;
    index.Add(*replacement);
  }
  // The replaced order is still alive in `replaced`, so its position can be read. Replacing the
  // third of four orders by two gives five, numbered 0 to 4 below; an empty vector simply takes
  // the order out.
  held.insert(held.begin() + item._position, std::make_move_iterator(replacements.begin()),
              std::make_move_iterator(replacements.end()));
  Renumber(held);
  // Only the father is cleared. The owner stays, so that Release can find the order among the
  // retired ones.
  replaced->_father = nullptr;
  father->_store->retired.push_back(std::move(replaced));
}

// A retired list is a journal of its own again, whose index is made when it is first asked for.
void QRVKBWJournalTree::Keep(QRVKBWJournalList& owner, std::unique_ptr<QRVKBWJournal> entry) {
  entry->_father = nullptr;
  entry->_owner = &owner;
  if (auto* list = entry->CastToReportList()) list->_store->unindexed = true;
  owner._store->retired.push_back(std::move(entry));
}

// Lets go of the pointer without deleting the entry; for an entry without an owner nothing
// happens.
void QRVKBWJournalTree::Disown(QRVKBWJournal& entry) { Release(entry).release(); }

std::unique_ptr<QRVKBWJournal> QRVKBWJournalTree::Release(QRVKBWJournal& entry) {
  QRVKBWJournalList* owner = entry._owner;
  if (!owner) return nullptr;
  if (entry._father) {
    UnindexBelow(entry, IndexOf(entry));
    entry._father->_store->Unsettle(0);
  }
  // A father means the entry is still in the tree; a retired one has only an owner.
  auto& from = entry._father ? owner->_store->entries : owner->_store->retired;
  const auto found =
      std::find_if(from.begin(), from.end(), [&](const auto& held) { return held.get() == &entry; });
  std::unique_ptr<QRVKBWJournal> released = std::move(*found);
  from.erase(found);
  // Must precede the clearing of `_father`, which is what tells here whether positions have
  // shifted.
  if (entry._father) Renumber(from);
  entry._father = nullptr;
  entry._owner = nullptr;
  return released;
}

void QRVKBWJournalTree::ReplaceObjects(QRVKBWJournalItem& item, QRVListPtrQRVGeometry first,
                                       QRVListPtrQRVGeometry last) {
  // An order outside a tree is in no index, so only its objects are exchanged.
  QRVKBWJournalIndex* index = item._father ? &IndexOf(item) : nullptr;
  Unsettle(item);
  // Uses the old objects to find the mentions. After the exchange below, mentions under objects no
  // longer named could not be reached.
  if (index) index->Remove(item);
  item._first = std::move(first);
  item._last = std::move(last);
  if (index) index->Add(item);
}

void QRVKBWJournalTree::IndexBelow(QRVKBWJournal& entry, QRVKBWJournalIndex& index) {
  if (auto* item = entry.CastToReportItem()) return index.Add(*item);
  for (auto& child : entry.CastToReportList()->_store->entries) IndexBelow(*child, index);
}

void QRVKBWJournalTree::UnindexBelow(const QRVKBWJournal& entry, QRVKBWJournalIndex& index) {
  if (auto* item = const_cast<QRVKBWJournal&>(entry).CastToReportItem()) return index.Remove(*item);
  for (auto& child : const_cast<QRVKBWJournal&>(entry).CastToReportList()->_store->entries)
    UnindexBelow(*child, index);
}

// Restores the rule that an entry's position is its place in the vector, on which paths, Replace
// and Unsettle depend.
void QRVKBWJournalTree::Renumber(std::vector<std::unique_ptr<QRVKBWJournal>>& entries) {
  std::uint32_t position = 0;
  for (auto& entry : entries) entry->_position = position++;
}

int QRVKBWCellDimension(const QRVGeometry* object) {
  // The place in the table is the dimension, so a match at index 2 means a face.
  static constexpr unsigned int byDimension[] = {QRVTypeCode::Vertex, QRVTypeCode::Edge, QRVTypeCode::Face,
                                                 QRVTypeCode::Volume};
  if (!object) return -1;
  // Compaction asks this of every object it meets: a cell's own code answers at once, and only other
  // objects go through the type tests.
  switch (object->GetTypeCode()) {
    case QRVTypeCode::Vertex:
      return 0;
    case QRVTypeCode::Edge:
      return 1;
    case QRVTypeCode::Face:
      return 2;
    case QRVTypeCode::Volume:
      return 3;
    default:
      break;
  }
  for (int dimension = 0; dimension < 4; ++dimension)
    if (object->IsATypeOf(byDimension[dimension])) return dimension;
  return -1;
}

bool QRVKBWIsCreation(QRVKBWJournal::Type type) { return type == QRVKBWJournal::Creation; }

bool QRVKBWIsModification(QRVKBWJournal::Type type) {
  return type == QRVKBWJournal::Modification || type == QRVKBWJournal::Subdivision ||
         type == QRVKBWJournal::Merge;
}

bool QRVKBWActsAsDeletion(const QRVKBWJournalItem& item) {
  return item.GetType() == QRVKBWJournal::Deletion ||
         (QRVKBWIsModification(item.GetType()) && item.GetLastObjs().IsEmpty());
}

// Looks at the last objects only and does not check that the object is among the first. For an
// edge, images of itself and another edge give true; itself alone, or only a face, gives false.
bool QRVKBWModifiesIntoAnother(const QRVKBWJournalItem& item, const QRVGeometry* object) {
  const int dimension = QRVKBWCellDimension(object);
  if (!QRVKBWIsModification(item.GetType()) || dimension < 0) return false;
  const auto& images = item.GetLastObjs();
  return std::any_of(images.begin(), images.end(), [&](const QRVGeometry* image) {
    return image != object && QRVKBWCellDimension(image) == dimension;
  });
}

// With a vertex and faces F1 and F2 as parents in that order and a new face created, the answer is
// true for F1 and false for F2. Created objects that are no cells, or are the object itself, are
// passed over.
bool QRVKBWCreatesOver(const QRVKBWJournalItem& item, const QRVGeometry* object) {
  if (!QRVKBWIsCreation(item.GetType())) return false;
  const auto& parents = item.GetFirstObjs();
  for (const QRVGeometry* created : item.GetLastObjs()) {
    const int dimension = QRVKBWCellDimension(created);
    if (created == object || dimension < 0) continue;
    const auto first = std::find_if(parents.begin(), parents.end(), [&](const QRVGeometry* parent) {
      return QRVKBWCellDimension(parent) == dimension;
    });
    if (first != parents.end() && *first == object) return true;
  }
  return false;
}

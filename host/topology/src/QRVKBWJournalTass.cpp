// Compaction: the journal becomes one level of orders from the objects that entered it to those that
// leave it, and every entering object keeps its images.
//
// An object leaves the journal when an order made it and no modification or deletion supersedes it. For
// each such object, each line that ends at it becomes an order: a line with a creation on it gives one
// creation per final object, with all the line's origins as parents; a line of modifications joins the
// final objects that come from the same origins through the same first order with equal infos. Objects
// the journal made in between vanish, and so do their deletions. Last, an entering object that was
// superseded and no longer is, because what superseded it vanished, is deleted; one that is superseded
// only now, by a creation that names it first, is kept.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <typeinfo>

#include "QRVKBWJournalLines.h"

namespace {

using Items = std::vector<std::unique_ptr<QRVKBWJournalItem>>;

// The compaction of the live orders in the entries of the journal's top level from a position on. When
// those orders name no object of the orders before them, nothing ties the two parts together, and the
// whole journal compacts into the compaction of each part, one after the other. A journal of many holes
// has as many parts of a few orders each, so one compaction is loaded with each part in turn and keeps
// its tables and arrays from one part to the next.
class Compaction {
 public:
  explicit Compaction(QRVKBWJournalList& journal) : _journal(journal) {}
  Compaction(QRVKBWJournalList& journal, std::size_t from, std::size_t to = SIZE_MAX) : _journal(journal) {
    Load(from, to);
  }

  // The live orders of the entries from `from` to `to`, in place of those loaded before.
  void Load(std::size_t from, std::size_t to = SIZE_MAX) {
    Forget();
    to = std::min(to, static_cast<std::size_t>(_journal.GetEntryCount()));
    for (std::size_t at = from; at < to; ++at) {
      QRVKBWJournal& entry = *QRVKBWJournalTree::EntryAt(_journal, at);
      if (!entry.GetActiveMode()) continue;
      if (auto* item = entry.CastToReportItem())
        _items.push_back(item);
      else
        QRVKBWJournalTree::ForEachLiveItem(*entry.CastToReportList(),
                                           [&](QRVKBWJournalItem& item) { _items.push_back(&item); });
    }
    Note();
  }

  const std::vector<QRVKBWJournalItem*>& Orders() const { return _items; }

  Items Run() {
    _out.reserve(_items.size());
    for (int order = 0; order < static_cast<int>(_items.size()); ++order) Emit(order);
    SetModificationTypes();
    Items compacted;
    compacted.reserve(_out.size());
    for (Pending& order : _out) {
      compacted.push_back(
          std::make_unique<QRVKBWJournalItem>(order.type, QRVListPtrQRVGeometry(std::move(order.first)),
                                              QRVListPtrQRVGeometry(std::move(order.last)), order.info));
      if (order.hidden) QRVKBWJournalTree::HideFromImages(*compacted.back());
    }
    _added = KeepSupersession(compacted);
    return compacted;
  }
  // How many orders of the last run were added to keep entering objects superseded as they were. They
  // come last, after the orders of every other part of the journal.
  std::size_t Added() const { return _added; }

 private:
  using OrderNumbers = std::span<const int>;

  // An order of the compacted journal. Its info belongs to an order of the journal, which outlives it.
  struct Pending {
    QRVKBWJournal::Type type;
    std::vector<QRVGeometry*> first;
    std::vector<QRVGeometry*> last;
    const QRVKBWJournalInfo* info;
    bool hidden;
  };
  // Final objects that share a modification order: those of lines with the same origins, first orders,
  // info name and hiding. The first line of the group stands for them; lines outlive the compaction.
  struct Group {
    std::size_t out = 0;
    QRVKBWJournal::Type keptType = QRVKBWJournal::Modification;  // that of the one order it comes from
    bool unchanged = true;
    const QRVKBWJournalLine* line = nullptr;
    bool hidden = false;
    // The member added last: the members of a group come one final object at a time.
    const QRVGeometry* lastMember = nullptr;
    std::size_t next = 0;  // the next group of the same hash, counted from 1
  };
  static const std::string& NameOf(const QRVKBWJournalInfo* info) {
    static const std::string none;
    return info ? info->GetName().Std() : none;
  }
  static std::uint64_t HashOf(const QRVKBWJournalLine& line, bool hidden) {
    std::uint64_t hash = 0;
    const auto mix = [&hash](std::size_t value) {
      hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    for (const QRVGeometry* origin : line.origins) mix(std::hash<const QRVGeometry*>()(origin));
    for (const int order : line.firstOrders) mix(std::hash<int>()(order));
    const QRVKBWJournalInfo* info = line.Info();
    mix(info != nullptr);
    mix(std::hash<std::string>()(NameOf(info)));
    mix(hidden);
    return hash != 0 ? hash : 1;  // zero is no key of a table
  }
  static bool SameGroup(const QRVKBWJournalLine& a, const QRVKBWJournalLine& b) {
    const QRVKBWJournalInfo* infoA = a.Info();
    const QRVKBWJournalInfo* infoB = b.Info();
    return a.origins == b.origins && a.firstOrders == b.firstOrders &&
           (infoA != nullptr) == (infoB != nullptr) && NameOf(infoA) == NameOf(infoB);
  }

  // Where each object's producers and consumers stand in one array of order numbers.
  struct Numbers {
    std::uint32_t start = 0;
    std::uint32_t count = 0;
  };
  using NumberTable = QRVOpenTable<const QRVGeometry*, Numbers>;

  // Counted first, then filled in order, so that each object's numbers come sorted.
  void Note() {
    const int orders = static_cast<int>(_items.size());
    // Room for every object named, so that the tables never grow while they fill.
    std::size_t firsts = 0, lasts = 0;
    for (const QRVKBWJournalItem* item : _items) {
      firsts += static_cast<std::size_t>(item->GetFirstObjs().Size());
      lasts += static_cast<std::size_t>(item->GetLastObjs().Size());
    }
    _consumers.Reset(firsts);
    _producers.Reset(lasts);
    for (int order = 0; order < orders; ++order) {
      const QRVKBWJournalItem& item = *_items[order];
      if (item.GetType() == QRVKBWJournal::Keep) {
        for (const QRVGeometry* object : item.GetFirstObjs()) _kept.Insert(object);
        continue;
      }
      for (const QRVGeometry* object : item.GetFirstObjs()) ++_consumers.At(object).count;
      for (const QRVGeometry* object : item.GetLastObjs()) ++_producers.At(object).count;
    }
    std::uint32_t total = 0;
    const auto place = [&total](const QRVGeometry*, Numbers& numbers) {
      numbers.start = total;
      total += numbers.count;
      numbers.count = 0;
    };
    _consumers.ForEach(place);
    _producers.ForEach(place);
    _numbers.resize(total);
    for (int order = 0; order < orders; ++order) {
      const QRVKBWJournalItem& item = *_items[order];
      if (item.GetType() == QRVKBWJournal::Keep) continue;
      for (const QRVGeometry* object : item.GetFirstObjs()) {
        Numbers& numbers = *_consumers.Find(object);
        _numbers[numbers.start + numbers.count++] = order;
      }
      for (const QRVGeometry* object : item.GetLastObjs()) {
        Numbers& numbers = *_producers.Find(object);
        _numbers[numbers.start + numbers.count++] = order;
      }
    }
  }

  OrderNumbers NumbersOf(const NumberTable& table, const QRVGeometry* object) const {
    const Numbers* found = table.Find(object);
    if (!found) return {};
    return OrderNumbers(_numbers.data() + found->start, found->count);
  }
  OrderNumbers ProducersOf(const QRVGeometry* object) const { return NumbersOf(_producers, object); }
  OrderNumbers ConsumersOf(const QRVGeometry* object) const { return NumbersOf(_consumers, object); }
  bool IsMade(const QRVGeometry* object) const { return _producers.Contains(object); }

  bool IsModifiedOrDeleted(const QRVGeometry* object) const {
    for (const int order : ConsumersOf(object))
      if (QRVKBWActsAsDeletion(*_items[order]) || QRVKBWIsModification(_items[order]->GetType())) return true;
    return false;
  }
  bool IsSupersededByChange(const QRVGeometry* object) const {
    for (const int order : ConsumersOf(object))
      if (QRVKBWActsAsDeletion(*_items[order]) || QRVKBWModifiesIntoAnother(*_items[order], object))
        return true;
    return false;
  }
  // Superseded only by serving as a parent: its order stays, hidden from searches for images.
  bool IsSupersededByCreation(const QRVGeometry* object) const {
    if (_kept.Contains(object)) return false;
    for (const int order : ConsumersOf(object))
      if (QRVKBWCreatesOver(*_items[order], object)) return true;
    return false;
  }
  bool Leaves(const QRVGeometry* object) const { return IsMade(object) && !IsSupersededByChange(object); }

  void Emit(int order) {
    QRVKBWJournalItem& item = *_items[order];
    if (item.GetType() == QRVKBWJournal::Keep) return EmitKeep(item);
    if (QRVKBWActsAsDeletion(item)) return EmitDeletion(item);
    for (QRVGeometry* object : item.GetLastObjs())
      if (Leaves(object) && _final.Insert(object)) EmitFinal(object);
  }

  void EmitKeep(const QRVKBWJournalItem& item) {
    for (QRVGeometry* object : item.GetFirstObjs())
      if (!IsMade(object) && !IsModifiedOrDeleted(object) && _keepsGiven.Insert(object))
        Add(QRVKBWJournal::Keep, {object}, {object}, nullptr, false);
  }

  void EmitDeletion(const QRVKBWJournalItem& item) {
    std::vector<QRVGeometry*> entering;
    for (QRVGeometry* object : item.GetFirstObjs())
      if (!IsMade(object)) entering.push_back(object);
    if (!entering.empty()) Add(item.GetType(), std::move(entering), {}, item.GetAssociatedInfo(), false);
  }

  // What the last part left: its orders, their objects' tables, their lines and the orders they made.
  void Forget() {
    _added = 0;
    _items.clear();
    _numbers.clear();
    _kept.Reset();
    _composer.Reset();
    _out.clear();
    _final.Reset();
    _keepsGiven.Reset();
    _groups.clear();
    _groupsByHash.Reset(0);
  }

  // Whether an entering object is its own image must not change, whatever vanished around it.
  std::size_t KeepSupersession(Items& compacted) {
    // The compacted orders that consume each object, in one array as the numbers of the journal's.
    NumberTable& consumerAt = _consumerAt;
    consumerAt.Reset(0);
    for (const auto& item : compacted)
      for (const QRVGeometry* object : item->GetFirstObjs()) ++consumerAt.At(object).count;
    std::uint32_t total = 0;
    consumerAt.ForEach([&total](const QRVGeometry*, Numbers& numbers) {
      numbers.start = total;
      total += numbers.count;
      numbers.count = 0;
    });
    std::vector<const QRVKBWJournalItem*>& consuming = _consuming;
    consuming.assign(total, nullptr);
    for (const auto& item : compacted)
      for (const QRVGeometry* object : item->GetFirstObjs()) {
        Numbers& numbers = *consumerAt.Find(object);
        consuming[numbers.start + numbers.count++] = item.get();
      }
    const auto consumersOf = [&](const QRVGeometry* object) -> std::span<const QRVKBWJournalItem* const> {
      const Numbers* found = consumerAt.Find(object);
      if (!found) return {};
      return {consuming.data() + found->start, found->count};
    };
    QRVAddressSet& seen = _seen;
    seen.Reset();
    std::vector<std::unique_ptr<QRVKBWJournalItem>> added;
    for (const QRVKBWJournalItem* item : _items)
      for (QRVGeometry* object : item->GetFirstObjs()) {
        if (IsMade(object) || !seen.Insert(object)) continue;
        const Supersession now = SupersessionAmong(consumersOf(object), object);
        // A change that supersedes it now is made of the changes that superseded it before.
        if (now == Supersession::ByChange) continue;
        const bool before = WasSuperseded(object);
        if (before && now == Supersession::None)
          added.push_back(std::make_unique<QRVKBWJournalItem>(
              QRVKBWJournal::Deletion, QRVListPtrQRVGeometry{object}, QRVListPtrQRVGeometry{}));
        else if (!before && now == Supersession::ByCreation)
          added.push_back(std::make_unique<QRVKBWJournalItem>(
              QRVKBWJournal::Keep, QRVListPtrQRVGeometry{object}, QRVListPtrQRVGeometry{object}));
      }
    for (auto& item : added) compacted.push_back(std::move(item));
    return added.size();
  }

  enum class Supersession { None, ByCreation, ByChange };
  static Supersession SupersessionAmong(std::span<const QRVKBWJournalItem* const> consumers,
                                        const QRVGeometry* object) {
    bool kept = false;
    bool createdOver = false;
    for (const QRVKBWJournalItem* item : consumers) {
      if (QRVKBWActsAsDeletion(*item) || QRVKBWModifiesIntoAnother(*item, object))
        return Supersession::ByChange;
      kept = kept || item->GetType() == QRVKBWJournal::Keep;
      createdOver =
          createdOver || (!QRVKBWJournalTree::IsHiddenFromImages(*item) && QRVKBWCreatesOver(*item, object));
    }
    return createdOver && !kept ? Supersession::ByCreation : Supersession::None;
  }

  bool WasSuperseded(QRVGeometry* object) const { return QRVKBWIsSuperseded(_journal, object, _mentions); }

  void EmitFinal(QRVGeometry* object) {
    const bool hidden = IsSupersededByCreation(object);
    _creationCount = 0;
    for (const int producer : ProducersOf(object))
      for (const auto& line : _composer.LinesOf(producer)) {
        if (line.creation)
          AddCreation(object, line, hidden);
        else
          AddToGroup(object, line, hidden);
      }
  }

  // Creations of one object from the same parents fuse, and the later info wins.
  void AddCreation(QRVGeometry* object, const QRVKBWJournalLine& line, bool hidden) {
    _parents.assign(line.origins.begin(), line.origins.end());
    std::sort(_parents.begin(), _parents.end());
    for (std::size_t at = 0; at < _creationCount; ++at)
      if (_creations[at].first == _parents) {
        if (line.Info()) _out[_creations[at].second].info = line.Info();
        return;
      }
    if (_creationCount == _creations.size()) _creations.emplace_back();
    auto& creation = _creations[_creationCount++];
    creation.first.assign(_parents.begin(), _parents.end());
    creation.second =
        Add(QRVKBWJournal::Creation, std::vector<QRVGeometry*>(line.origins.begin(), line.origins.end()),
            {object}, line.Info(), hidden);
  }

  void AddToGroup(QRVGeometry* object, const QRVKBWJournalLine& line, bool hidden) {
    const QRVKBWJournalInfo* info = line.Info();
    const bool unchanged = !line.composed && line.firstOrders.size() == 1;
    std::size_t& head = _groupsByHash.At(HashOf(line, hidden));
    std::size_t found = head;
    while (found && !(_groups[found - 1].hidden == hidden && SameGroup(*_groups[found - 1].line, line)))
      found = _groups[found - 1].next;
    if (!found) {
      Group& group = _groups.emplace_back();
      group.line = &line;
      group.hidden = hidden;
      group.next = head;
      head = found = _groups.size();
      group.out = Add(QRVKBWJournal::Modification,
                      std::vector<QRVGeometry*>(line.origins.begin(), line.origins.end()), {}, info, hidden);
      if (unchanged) group.keptType = _items[line.firstOrders.front()]->GetType();
    }
    Group& group = _groups[found - 1];
    group.unchanged = group.unchanged && unchanged;
    if (group.lastMember != object) {
      group.lastMember = object;
      _out[group.out].last.push_back(object);
    }
  }

  // A modification that composes with nothing stays as it was; any other is typed by its counts.
  void SetModificationTypes() {
    for (const Group& group : _groups) {
      Pending& order = _out[group.out];
      const std::size_t from = order.first.size();
      const std::size_t into = order.last.size();
      if (group.unchanged)
        order.type = group.keptType;
      else if (from == 1 && into > 1)
        order.type = QRVKBWJournal::Subdivision;
      else if (from > 1 && into == 1)
        order.type = QRVKBWJournal::Merge;
      else
        order.type = QRVKBWJournal::Modification;
    }
  }

  std::size_t Add(QRVKBWJournal::Type type, std::vector<QRVGeometry*> first, std::vector<QRVGeometry*> last,
                  const QRVKBWJournalInfo* info, bool hidden) {
    _out.push_back({type, std::move(first), std::move(last), info, hidden});
    return _out.size() - 1;
  }

  QRVKBWJournalList& _journal;
  // Scratch of one entering object's mentions in the journal.
  mutable std::vector<QRVKBWJournalTree::Ranked> _mentions;
  std::size_t _added = 0;
  std::vector<QRVKBWJournalItem*> _items;
  NumberTable _producers;
  NumberTable _consumers;
  std::vector<int> _numbers;  // those of every object of both tables
  QRVAddressSet _kept;
  QRVKBWJournalComposer _composer{
      _items, [this](const QRVGeometry* object) -> OrderNumbers { return ProducersOf(object); }};

  std::vector<Pending> _out;
  QRVAddressSet _final;
  QRVAddressSet _keepsGiven;
  // In the order they were made; each hash leads to its first group, counted from 1.
  std::vector<Group> _groups;
  QRVOpenTable<std::uint64_t, std::size_t> _groupsByHash;
  // Scratch of one final object: its creations by sorted parents, the first `_creationCount` of them.
  std::vector<std::pair<std::vector<QRVGeometry*>, std::size_t>> _creations;
  std::size_t _creationCount = 0;
  std::vector<QRVGeometry*> _parents;
  // Scratch of KeepSupersession.
  NumberTable _consumerAt;
  std::vector<const QRVKBWJournalItem*> _consuming;
  QRVAddressSet _seen;
};

bool SameInfo(const QRVKBWJournalInfo* a, const QRVKBWJournalInfo* b) {
  if (!a || !b) return a == b;
  if (typeid(*a) != typeid(*b) || a->GetNumber() != b->GetNumber() || !(*a == *b)) return false;
  const auto* mergedA = dynamic_cast<const QRVReportMergeInfo*>(a);
  const auto* mergedB = dynamic_cast<const QRVReportMergeInfo*>(b);
  return !mergedA || mergedA->GetSecondNumber() == mergedB->GetSecondNumber();
}

bool SameOrder(const QRVKBWJournalItem& a, const QRVKBWJournalItem& b) {
  return a.GetType() == b.GetType() && a.GetFirstObjs() == b.GetFirstObjs() &&
         a.GetLastObjs() == b.GetLastObjs() && SameInfo(a.GetAssociatedInfo(), b.GetAssociatedInfo()) &&
         QRVKBWJournalTree::IsHiddenFromImages(a) == QRVKBWJournalTree::IsHiddenFromImages(b);
}

// Visits the live orders of one entry of the top level.
template <class Visit>
void ForEachLiveOrder(QRVKBWJournal& entry, Visit&& visit) {
  if (!entry.GetActiveMode()) return;
  if (auto* item = entry.CastToReportItem())
    visit(*item);
  else
    QRVKBWJournalTree::ForEachLiveItem(*entry.CastToReportList(),
                                       [&](QRVKBWJournalItem& item) { visit(item); });
}

// Visits the objects that the live orders of one entry name.
template <class Visit>
void ForEachObjectOf(QRVKBWJournal& entry, Visit&& visit) {
  ForEachLiveOrder(entry, [&](const QRVKBWJournalItem& item) {
    for (const QRVGeometry* object : item.GetFirstObjs()) visit(object);
    for (const QRVGeometry* object : item.GetLastObjs()) visit(object);
  });
}

template <class Visit>
void ForEachObject(const std::vector<QRVKBWJournalItem*>& orders, Visit&& visit) {
  for (const QRVKBWJournalItem* item : orders) {
    for (const QRVGeometry* object : item->GetFirstObjs()) visit(object);
    for (const QRVGeometry* object : item->GetLastObjs()) visit(object);
  }
}

// Whether a compaction gave back the orders it was made of, one for one. Such orders come back as they
// stand when compacted again: the second compaction reads the same orders in the same journal.
bool SameOrders(const Items& compacted, const std::vector<QRVKBWJournalItem*>& loaded) {
  if (compacted.size() != loaded.size()) return false;
  for (std::size_t at = 0; at < compacted.size(); ++at)
    if (!SameOrder(*compacted[at], *loaded[at])) return false;
  return true;
}

// The list that holds the orders of a settled one: a list whose every order its own compactions left as
// it stands, or a list holding nothing but one such list, as an operator hands on the journal of the one
// it ran. Each segment of it names none of the objects of the others and comes back as it stands, so it
// compacts into the same orders.
const QRVKBWJournalList* SettledOrders(const QRVKBWJournal& entry) {
  const QRVKBWJournalList* list =
      entry.GetActiveMode() ? const_cast<QRVKBWJournal&>(entry).CastToReportList() : nullptr;
  if (!list) return nullptr;
  const QRVKBWJournalStore& store = QRVKBWJournalTree::StoreOf(*list);
  if (store.entries.size() == 1 && store.entries.front()->CastToReportList())
    return SettledOrders(*store.entries.front());
  if (store.entries.empty() || store.compacted != store.entries.size() || store.segments.empty() ||
      store.segments.front() != 0 || store.verified != store.segments.size())
    return nullptr;
  for (const auto& held : store.entries)
    if (!held->GetActiveMode() || !held->CastToReportItem()) return nullptr;
  return list;
}

// A part that is one settled list on its own compacts into that list's orders, and no compaction is run
// for it.
const QRVKBWJournalList* SettledList(QRVKBWJournalList& journal, std::size_t start, std::size_t cut) {
  if (cut != start + 1) return nullptr;
  return SettledOrders(*QRVKBWJournalTree::EntryAt(journal, start));
}

// The orders of a settled list, made anew as a compaction makes them.
Items CopiesOf(const QRVKBWJournalList& list) {
  Items copies;
  const auto& entries = QRVKBWJournalTree::StoreOf(list).entries;
  copies.reserve(entries.size());
  for (const auto& held : entries) {
    const QRVKBWJournalItem& item = *held->CastToReportItem();
    copies.push_back(std::make_unique<QRVKBWJournalItem>(item.GetType(), item.GetFirstObjs(),
                                                         item.GetLastObjs(), item.GetAssociatedInfo()));
    if (QRVKBWJournalTree::IsHiddenFromImages(item)) QRVKBWJournalTree::HideFromImages(*copies.back());
  }
  return copies;
}

// Where a part's orders start, and whether they are known to come back as they stand.
struct PartStart {
  std::size_t at;
  bool standing;
};

// Compacts the journal from a position on, where nothing names an object of an order before it. Those
// entries are cut into parts where the entries after a cut name none of the objects before it; each part
// compacts on its own, and the parts' orders follow one another, unless a part before the last one needed
// orders added for supersession, which a compaction puts after all the others. Answers where each part's
// orders start.
std::vector<PartStart> CompactFrom(QRVKBWJournalList& journal, std::size_t from) {
  const std::size_t count = static_cast<std::size_t>(journal.GetEntryCount());
  std::vector<std::size_t> cuts;
  QRVOpenTable<const QRVGeometry*, std::size_t> lastEntry;
  for (std::size_t at = from; at < count; ++at)
    ForEachObjectOf(*QRVKBWJournalTree::EntryAt(journal, at),
                    [&](const QRVGeometry* object) { lastEntry.At(object) = at; });
  std::size_t reach = from;
  for (std::size_t at = from; at < count; ++at) {
    if (at == reach && at > from) cuts.push_back(at);
    ForEachObjectOf(*QRVKBWJournalTree::EntryAt(journal, at),
                    [&](const QRVGeometry* object) { reach = std::max(reach, lastEntry.At(object) + 1); });
    reach = std::max(reach, at + 1);
  }
  cuts.push_back(count);

  std::vector<Items> parts;
  std::vector<bool> standing;
  std::size_t start = from;
  Compaction part(journal);
  for (const std::size_t cut : cuts) {
    if (const QRVKBWJournalList* settled = SettledList(journal, start, cut)) {
      parts.push_back(CopiesOf(*settled));
      standing.push_back(true);
      start = cut;
      continue;
    }
    part.Load(start, cut);
    parts.push_back(part.Run());
    standing.push_back(SameOrders(parts.back(), part.Orders()));
    start = cut;
    if (part.Added() > 0 && cut != count) {
      parts.clear();
      standing.clear();
      part.Load(from);
      parts.push_back(part.Run());
      standing.push_back(SameOrders(parts.back(), part.Orders()));
      break;
    }
  }
  QRVKBWJournalTree::RetireFrom(journal, from);
  // Each object that leaves the journal is made by one of the orders, most of them by one alone.
  std::size_t made = 0;
  for (const Items& part : parts)
    for (const auto& item : part) made += static_cast<std::size_t>(item->GetLastObjs().Size());
  QRVKBWJournalTree::IndexOf(journal).Reserve(made);
  std::vector<PartStart> starts;
  for (std::size_t at = 0; at < parts.size(); ++at) {
    if (parts[at].empty()) continue;
    starts.push_back({static_cast<std::size_t>(journal.GetEntryCount()), standing[at]});
    for (auto& item : parts[at]) QRVKBWJournalTree::Append(journal, std::move(item));
  }
  return starts;
}

}  // namespace

void QRVKBWJournalList::Tass() {
  QRVKBWJournalStore& store = *_store;
  // The entries since the last compaction, and the first entry before them that names one of their
  // objects.
  std::vector<QRVKBWJournalItem*> added;
  for (std::size_t at = store.compacted; at < store.entries.size(); ++at)
    ForEachLiveOrder(*store.entries[at], [&](QRVKBWJournalItem& item) { added.push_back(&item); });
  std::size_t touched = store.compacted;
  ForEachObject(added, [&](const QRVGeometry* object) {
    if (const std::size_t* named = store.firstNamed.Find(object)) touched = std::min(touched, *named);
  });
  // The segments wholly before it stay, once each is known to come back as it stands. Segments end where
  // the next one starts, the last where the compacted entries end, so those known to stand that end by
  // `touched` are found by a search, and only the others are walked.
  const auto& starts = store.segments;
  std::size_t ending = static_cast<std::size_t>(
      std::upper_bound(starts.begin() + std::min<std::size_t>(1, starts.size()), starts.end(), touched) -
      starts.begin());
  if (ending > 0) --ending;
  if (ending + 1 == starts.size() && store.compacted <= touched) ++ending;
  std::size_t kept = std::min(ending, store.verified);
  while (kept < store.segments.size()) {
    const std::size_t end = kept + 1 < store.segments.size() ? store.segments[kept + 1] : store.compacted;
    if (end > touched) break;
    if (kept >= store.verified) {
      Compaction again(*this, store.segments[kept], end);
      const Items twice = again.Run();
      bool same = twice.size() == end - store.segments[kept];
      for (std::size_t at = 0; same && at < twice.size(); ++at) {
        const QRVKBWJournalItem* item = store.entries[store.segments[kept] + at]->CastToReportItem();
        same = item && item->GetActiveMode() && SameOrder(*twice[at], *item);
      }
      if (!same) break;
      store.verified = kept + 1;
    }
    ++kept;
  }
  const std::size_t from = kept < store.segments.size() ? store.segments[kept] : store.compacted;
  store.segments.resize(kept);
  store.verified = std::min(store.verified, kept);
  store.ForgetNamesFrom(from);
  store.compacted = from;
  // The segments that came back as they stand are verified as they are made, as long as every segment
  // before them is.
  bool known = store.verified == store.segments.size();
  for (const PartStart& start : CompactFrom(*this, from)) {
    store.segments.push_back(start.at);
    known = known && start.standing;
    if (known) store.verified = store.segments.size();
  }
  store.compacted = store.entries.size();
  store.NoteNamesFrom(from);
}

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
#include <map>
#include <tuple>

#include "QRVKBWJournalLines.h"

namespace {

class Compaction {
 public:
  explicit Compaction(QRVKBWJournalList& journal) : _journal(journal) {
    QRVKBWJournalTree::ForEachLiveItem(journal, [&](QRVKBWJournalItem& item) { _items.push_back(&item); });
    for (int order = 0; order < static_cast<int>(_items.size()); ++order) Note(order);
  }

  void Run() {
    for (int order = 0; order < static_cast<int>(_items.size()); ++order) Emit(order);
    SetModificationTypes();
    std::vector<std::unique_ptr<QRVKBWJournalItem>> compacted;
    for (const Pending& order : _out) {
      compacted.push_back(std::make_unique<QRVKBWJournalItem>(order.type, QRVListPtrQRVGeometry(order.first),
                                                              QRVListPtrQRVGeometry(order.last), order.info));
      if (order.hidden) QRVKBWJournalTree::HideFromImages(*compacted.back());
    }
    KeepSupersession(compacted);
    QRVKBWJournalTree::RetireAll(_journal);
    for (auto& item : compacted) QRVKBWJournalTree::Append(_journal, std::move(item));
  }

 private:
  using Orders = std::vector<int>;

  // An order of the compacted journal. Its info belongs to an order of the journal, which outlives it.
  struct Pending {
    QRVKBWJournal::Type type;
    std::vector<QRVGeometry*> first;
    std::vector<QRVGeometry*> last;
    const QRVKBWJournalInfo* info;
    bool hidden;
  };
  // Final objects that share a modification order.
  struct Group {
    std::size_t out = 0;
    QRVKBWJournal::Type keptType = QRVKBWJournal::Modification;  // that of the one order it comes from
    bool unchanged = true;
    std::unordered_set<const QRVGeometry*> members;
  };
  using GroupKey = std::tuple<std::vector<QRVGeometry*>, std::vector<int>, bool, std::string, bool>;

  void Note(int order) {
    const QRVKBWJournalItem& item = *_items[order];
    if (item.GetType() == QRVKBWJournal::Keep) {
      for (const QRVGeometry* object : item.GetFirstObjs()) _kept.insert(object);
      return;
    }
    for (const QRVGeometry* object : item.GetFirstObjs()) _consumers[object].push_back(order);
    for (const QRVGeometry* object : item.GetLastObjs()) _producers[object].push_back(order);
  }

  const Orders& ProducersOf(const QRVGeometry* object) const {
    static const Orders none;
    const auto found = _producers.find(object);
    return found == _producers.end() ? none : found->second;
  }
  const Orders& ConsumersOf(const QRVGeometry* object) const {
    static const Orders none;
    const auto found = _consumers.find(object);
    return found == _consumers.end() ? none : found->second;
  }
  bool IsMade(const QRVGeometry* object) const { return _producers.contains(object); }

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
    if (_kept.contains(object)) return false;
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
      if (Leaves(object) && _final.insert(object).second) EmitFinal(object);
  }

  void EmitKeep(const QRVKBWJournalItem& item) {
    for (QRVGeometry* object : item.GetFirstObjs())
      if (!IsMade(object) && !IsModifiedOrDeleted(object) && _keepsGiven.insert(object).second)
        Add(QRVKBWJournal::Keep, {object}, {object}, nullptr, false);
  }

  void EmitDeletion(const QRVKBWJournalItem& item) {
    std::vector<QRVGeometry*> entering;
    for (QRVGeometry* object : item.GetFirstObjs())
      if (!IsMade(object)) entering.push_back(object);
    if (!entering.empty()) Add(item.GetType(), std::move(entering), {}, item.GetAssociatedInfo(), false);
  }

  // Whether an entering object is its own image must not change, whatever vanished around it.
  void KeepSupersession(std::vector<std::unique_ptr<QRVKBWJournalItem>>& compacted) const {
    std::unordered_map<const QRVGeometry*, std::vector<const QRVKBWJournalItem*>> consumers;
    for (const auto& item : compacted)
      for (const QRVGeometry* object : item->GetFirstObjs()) consumers[object].push_back(item.get());
    std::unordered_set<const QRVGeometry*> seen;
    std::vector<std::unique_ptr<QRVKBWJournalItem>> added;
    for (const QRVKBWJournalItem* item : _items)
      for (QRVGeometry* object : item->GetFirstObjs()) {
        if (IsMade(object) || !seen.insert(object).second) continue;
        const Supersession now = SupersessionAmong(consumers[object], object);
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
  }

  enum class Supersession { None, ByCreation, ByChange };
  static Supersession SupersessionAmong(const std::vector<const QRVKBWJournalItem*>& consumers,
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

  bool WasSuperseded(QRVGeometry* object) const {
    QRVListPtrQRVGeometry images;
    _journal.FindLasts(object, images);
    return !images.Contains(object);
  }

  void EmitFinal(QRVGeometry* object) {
    const bool hidden = IsSupersededByCreation(object);
    std::map<std::vector<QRVGeometry*>, std::size_t> creations;
    for (const int producer : ProducersOf(object))
      for (const auto& line : _composer.LinesOf(producer)) {
        if (line.creation)
          AddCreation(object, line, hidden, creations);
        else
          AddToGroup(object, line, hidden);
      }
  }

  // Creations of one object from the same parents fuse, and the later info wins.
  void AddCreation(QRVGeometry* object, const QRVKBWJournalLine& line, bool hidden,
                   std::map<std::vector<QRVGeometry*>, std::size_t>& creations) {
    auto parents = line.origins;
    std::sort(parents.begin(), parents.end());
    if (const auto fused = creations.find(parents); fused != creations.end()) {
      if (line.Info()) _out[fused->second].info = line.Info();
      return;
    }
    creations[parents] = Add(QRVKBWJournal::Creation, line.origins, {object}, line.Info(), hidden);
  }

  void AddToGroup(QRVGeometry* object, const QRVKBWJournalLine& line, bool hidden) {
    const QRVKBWJournalInfo* info = line.Info();
    GroupKey key{line.origins, line.firstOrders, info != nullptr, info ? info->GetName().Std() : "", hidden};
    const bool unchanged = !line.composed && line.firstOrders.size() == 1;
    const auto [at, added] = _groups.try_emplace(std::move(key));
    Group& group = at->second;
    if (added) {
      group.out = Add(QRVKBWJournal::Modification, line.origins, {}, info, hidden);
      if (unchanged) group.keptType = _items[line.firstOrders.front()]->GetType();
      _groupOrder.push_back(&group);
    }
    group.unchanged = group.unchanged && unchanged;
    if (group.members.insert(object).second) _out[group.out].last.push_back(object);
  }

  // A modification that composes with nothing stays as it was; any other is typed by its counts.
  void SetModificationTypes() {
    for (const Group* group : _groupOrder) {
      Pending& order = _out[group->out];
      const std::size_t from = order.first.size();
      const std::size_t into = order.last.size();
      if (group->unchanged)
        order.type = group->keptType;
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
  std::vector<QRVKBWJournalItem*> _items;
  std::unordered_map<const QRVGeometry*, Orders> _producers;
  std::unordered_map<const QRVGeometry*, Orders> _consumers;
  std::unordered_set<const QRVGeometry*> _kept;
  QRVKBWJournalComposer _composer{
      _items, [this](const QRVGeometry* object) -> const Orders& { return ProducersOf(object); }};

  std::vector<Pending> _out;
  std::unordered_set<const QRVGeometry*> _final;
  std::unordered_set<const QRVGeometry*> _keepsGiven;
  std::map<GroupKey, Group> _groups;
  std::vector<const Group*> _groupOrder;
};

}  // namespace

void QRVKBWJournalList::Tass() { Compaction(*this).Run(); }

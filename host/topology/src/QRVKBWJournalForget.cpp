// Forgetting objects: they leave every order, and the orders made from a forgotten cell are spliced onto
// its origins, with the type and info that compaction would give them. Only the orders that name a
// forgotten object are looked at.
#include <algorithm>
#include <map>

#include "QRVKBWJournalLines.h"

namespace {

// Works in two phases: the constructor gathers the orders concerned and who made the forgotten
// cells, then Run computes each order's new content and applies it.
class Forgetting {
 public:
  Forgetting(QRVKBWJournalList& journal, const QRVListPtrQRVGeometry& objects) {
    // Keyed by order, the map sorts the items as in the journal and takes an order naming two
    // forgotten objects only once.
    std::map<QRVKBWJournalOrder, QRVKBWJournalItem*> concerned;
    for (QRVGeometry* object : objects) {
      if (!_forgotten.insert(object).second) continue;
      for (const auto& found : QRVKBWJournalTree::LiveMentions(journal, object))
        concerned.emplace(found.order, &found.Item());
    }
    for (const auto& [order, item] : concerned) _items.push_back(item);
    // Producers are positions in _items, not journal orders. Keep orders are left out, so that an
    // object is not taken for made by the order that keeps it.
    for (int order = 0; order < static_cast<int>(_items.size()); ++order)
      if (_items[order]->GetType() != QRVKBWJournal::Keep)
        for (const QRVGeometry* object : _items[order]->GetLastObjs())
          if (_forgotten.contains(object)) _producers[object].push_back(order);
  }

  void Run() {
    // All changes are computed before one is applied, because an order's line is read from the
    // first objects of the orders before it.
    std::vector<Change> changes;
    for (int order = 0; order < static_cast<int>(_items.size()); ++order) changes.push_back(Spliced(order));
    std::vector<QRVKBWJournal*> gone;
    for (int order = 0; order < static_cast<int>(_items.size()); ++order) {
      QRVKBWJournalItem& item = *_items[order];
      Change& change = changes[order];
      if (change.goes) {
        gone.push_back(&item);
        continue;
      }
      QRVKBWJournalTree::ReplaceObjects(item, std::move(change.first), std::move(change.last));
      item.ChangeType(change.type);
      if (change.composed) item.SetAssociatedInfo(change.info.get());
    }
    QRVKBWJournalTree::Retire(gone);
  }

 private:
  struct Change {
    QRVKBWJournal::Type type = QRVKBWJournal::Modification;
    QRVListPtrQRVGeometry first;
    QRVListPtrQRVGeometry last;
    bool composed = false;
    std::unique_ptr<QRVKBWJournalInfo> info;
    bool goes = false;
  };

  // With A modified into B and B into C, forgetting B leaves the first order without last objects,
  // so it goes, while the second gets A as its origin and becomes A into C.
  Change Spliced(int order) {
    const QRVKBWJournalItem& item = *_items[order];
    Change change;
    change.type = item.GetType();
    const QRVKBWJournalLine line = _composer.JoinedLineOf(order);
    // A forgotten object that no order made is its own origin on the line, so it still has to be
    // struck here.
    for (QRVGeometry* origin : line.origins)
      if (!_forgotten.contains(origin)) change.first.Append(origin);
    for (QRVGeometry* object : item.GetLastObjs())
      if (!_forgotten.contains(object)) change.last.Append(object);
    change.composed = line.composed;
    if (line.composed) {
      // If A creates B and B is modified into C, then without B it is A that creates C.
      if (line.creation && QRVKBWIsModification(item.GetType())) change.type = QRVKBWJournal::Creation;
      // Cloned because the info belongs to one of the orders, and Run may replace that order's
      // info before this one is used.
      if (const QRVKBWJournalInfo* info = line.Info()) change.info = info->Clone();
    }
    const bool deletion = item.GetType() == QRVKBWJournal::Deletion;
    // An order goes only when forgetting emptied the side that matters, so a creation from nothing
    // stays. A deletion of B, where B was made from A, becomes a deletion of A.
    change.goes = deletion ? !item.GetFirstObjs().IsEmpty() && change.first.IsEmpty()
                           : !item.GetLastObjs().IsEmpty() && change.last.IsEmpty();
    return change;
  }

  const std::vector<int>& ProducersOf(const QRVGeometry* object) const {
    // Static, so that the reference, and the span made from it, stay valid after the return.
    static const std::vector<int> none;
    const auto found = _producers.find(object);
    return found == _producers.end() ? none : found->second;
  }

  std::unordered_set<const QRVGeometry*> _forgotten;
  std::vector<QRVKBWJournalItem*> _items;
  std::unordered_map<const QRVGeometry*, std::vector<int>> _producers;
  QRVKBWJournalComposer _composer{
      _items, [this](const QRVGeometry* object) -> std::span<const int> { return ProducersOf(object); }};
};

}  // namespace

void QRVKBWJournalList::ForgetObjects(const QRVListPtrQRVGeometry& objects) {
  Forgetting(*this, objects).Run();
}

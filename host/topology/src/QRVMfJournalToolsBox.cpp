/*
 * Reads, rewrites and queries the orders of a journal, which link first objects to the last
 * objects made from them, with an optional numbered info. Methods that edit orders gather the live
 * ones before they change them, and queries keep the cells among the objects found. Cell lists
 * passed for results are appended to, not cleared. GetFollowedCells picks the cells of a body by
 * the dimension of its domains, and GetTrack looks up the number of a face on a copy of the
 * journal. A null journal, item or body gives E_FAIL, or a null pointer from DuplicateJournal.
 */
#include "QRVMfJournalToolsBox.h"

#include <unordered_map>
#include <vector>

#include "QRVBody.h"
#include "QRVBodyIndex.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKBWJournalTree.h"
#include "QRVOpenTable.h"
#include "QRVVertex.h"

namespace {

QRVListPtrQRVGeometry AsObjects(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVGeometry objects(cells.Size());
  for (QRVCell* cell : cells) objects.Append(cell);
  return objects;
}

// Appends the cells among the objects.
void AppendCells(const QRVListPtrQRVGeometry& objects, QRVListPtrQRVCell& cells) {
  for (QRVGeometry* object : objects)
    if (auto* cell = dynamic_cast<QRVCell*>(object)) cells.Append(cell);
}

void ForEachOrder(QRVKBWJournalList& journal, const std::function<void(QRVKBWJournalItem&)>& visit) {
  // Collected first: a visit may add orders of the kind it looks for.
  std::vector<QRVKBWJournalItem*> items;
  // Pointers are kept rather than copies, so that a visit changes the orders of the journal
  // itself.
  QRVKBWJournalTree::ForEachLiveItem(journal, [&](QRVKBWJournalItem& item) { items.push_back(&item); });
  for (QRVKBWJournalItem* item : items) visit(*item);
}

// The live orders that make one of the cells, each once, in the order of the cells.
std::vector<QRVKBWJournalItem*> Producers(const QRVKBWJournalList& journal, const QRVListPtrQRVCell& cells) {
  std::vector<QRVKBWJournalItem*> items;
  // An order that mentions a cell on its first side alone uses it without making it, and is passed
  // over. An order that makes two of the cells is found twice but listed once.
  for (const QRVCell* cell : cells)
    for (const auto& found : QRVKBWJournalTree::LiveMentions(journal, cell))
      if (found.mention.OnLastSide() && std::find(items.begin(), items.end(), &found.Item()) == items.end())
        items.push_back(&found.Item());
  return items;
}

using Search = void (QRVKBWJournalList::*)(QRVGeometry*, QRVListPtrQRVGeometry&, QRVKBWJournalRequest) const;

// The member pointer sets the direction of the search, so parents and children share the checks
// and the filter. Objects that are not cells are dropped, and finding none still returns S_OK.
HRESULT FollowCells(const QRVKBWJournalList* journal, Search search, QRVCell* cell, QRVListPtrQRVCell& found,
                    QRVKBWJournalRequest request) {
  if (!journal || !cell) return E_FAIL;
  QRVListPtrQRVGeometry objects;
  (journal->*search)(cell, objects, request);
  AppendCells(objects, found);
  return S_OK;
}

}  // namespace

HRESULT QRVMfJournalToolsBox::ReadOrder(const QRVKBWJournalItem* item, QRVListPtrQRVCell& first,
                                        QRVListPtrQRVCell& last, QRVKBWJournal::Type& type, int& hasInfo,
                                        int& number) {
  if (!item) return E_FAIL;
  AppendCells(item->GetFirstObjs(), first);
  AppendCells(item->GetLastObjs(), last);
  type = item->GetType();
  const QRVKBWJournalInfo* info = item->GetAssociatedInfo();
  // hasInfo tells an order without info from one whose info holds the number 0, as number is 0 in
  // both cases.
  hasInfo = info != nullptr;
  number = info ? info->GetNumber() : 0;
  return S_OK;
}

HRESULT QRVMfJournalToolsBox::CreateOrder(QRVKBWJournalList* journal, const QRVListPtrQRVCell& first,
                                          const QRVListPtrQRVCell& last, QRVKBWJournal::Type type,
                                          int hasInfo, int number) {
  if (!journal) return E_FAIL;
  const QRVKBWJournalInfo info(number);
  // Without hasInfo the order gets no info and number is ignored.
  journal->Report(type, AsObjects(first), AsObjects(last), hasInfo ? &info : nullptr);
  return S_OK;
}

HRESULT QRVMfJournalToolsBox::FindChildren(const QRVKBWJournalList* journal, QRVCell* cell,
                                           QRVListPtrQRVCell& children, QRVKBWJournalRequest request) {
  // Children are the last objects reached from the cell.
  return FollowCells(journal, &QRVKBWJournalList::FindLasts, cell, children, request);
}

HRESULT QRVMfJournalToolsBox::FindParents(const QRVKBWJournalList* journal, QRVCell* cell,
                                          QRVListPtrQRVCell& parents, QRVKBWJournalRequest request) {
  // Parents are the first objects that lead to the cell.
  return FollowCells(journal, &QRVKBWJournalList::FindFirsts, cell, parents, request);
}

HRESULT QRVMfJournalToolsBox::FindLastCells(const QRVKBWJournalList* journal,
                                            const QRVListPtrQRVGeometry& objects, QRVListPtrQRVCell& images,
                                            QRVKBWJournalRequest request) {
  if (!journal) return E_FAIL;
  // Starts from the images already listed, so the list gains no repeats. With A in images and two
  // objects leading to A, B and B, C, it ends as A, B, C.
  QRVAddressSet known(images.Size() + objects.Size());
  for (const QRVCell* cell : images) known.Insert(cell);
  for (QRVGeometry* object : objects) {
    QRVListPtrQRVGeometry lasts;
    journal->FindLasts(object, lasts, request);
    for (QRVGeometry* last : lasts)
      if (auto* cell = dynamic_cast<QRVCell*>(last); cell && known.Insert(cell)) images.Append(cell);
  }
  return S_OK;
}

HRESULT QRVMfJournalToolsBox::FindLastCells(const QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells,
                                            QRVListPtrQRVCell& images, QRVKBWJournalRequest request) {
  return FindLastCells(journal, AsObjects(cells), images, request);
}

// The caller owns the copy. Tass runs on the copy alone, which leaves the given journal as it was.
std::unique_ptr<QRVKBWJournalList> QRVMfJournalToolsBox::DuplicateJournal(const QRVKBWJournalList* journal) {
  if (!journal) return nullptr;
  std::unique_ptr<QRVKBWJournalList> copy(journal->Duplicate()->CastToReportList());
  copy->Tass();
  return copy;
}

HRESULT QRVMfJournalToolsBox::ChangeCreationIntoModification(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  ForEachOrder(*journal, [](QRVKBWJournalItem& item) {
    // Changes the type in place, so the objects and the info of the order stay.
    if (item.GetType() == QRVKBWJournal::Creation) item.ChangeType(QRVKBWJournal::Modification);
  });
  return S_OK;
}

// A modification of A into B and C becomes a creation of B from A, a creation of C from A and a
// deletion of A. One without last objects leaves just the deletion.
HRESULT QRVMfJournalToolsBox::ChangeModificationIntoCreationAndDeletion(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  ForEachOrder(*journal, [](QRVKBWJournalItem& item) {
    if (!QRVKBWIsModification(item.GetType())) return;
    std::vector<std::unique_ptr<QRVKBWJournalItem>> orders;
    // One creation for each object made, all with the full first side and the info of the old
    // order.
    for (QRVGeometry* made : item.GetLastObjs())
      orders.push_back(std::make_unique<QRVKBWJournalItem>(QRVKBWJournal::Creation, item.GetFirstObjs(),
                                                           QRVListPtrQRVGeometry{made},
                                                           item.GetAssociatedInfo()));
    // The deletion has no last objects and carries no info.
    orders.push_back(std::make_unique<QRVKBWJournalItem>(QRVKBWJournal::Deletion, item.GetFirstObjs(),
                                                         QRVListPtrQRVGeometry{}));
    // Comes last, because the new orders are built from the lists and the info of the old one.
    QRVKBWJournalTree::Replace(item, std::move(orders));
  });
  return S_OK;
}

HRESULT QRVMfJournalToolsBox::RemoveInfos(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  ForEachOrder(*journal, [](QRVKBWJournalItem& item) { item.SetAssociatedInfo(nullptr); });
  return S_OK;
}

HRESULT QRVMfJournalToolsBox::RemoveInfosForSpecifiedCells(QRVKBWJournalList* journal,
                                                           const QRVListPtrQRVCell& cells) {
  if (!journal) return E_FAIL;
  // The info belongs to the whole order, so other cells made by the same order lose it too.
  for (QRVKBWJournalItem* item : Producers(*journal, cells)) item->SetAssociatedInfo(nullptr);
  return S_OK;
}

HRESULT QRVMfJournalToolsBox::ChangeInfoValuesOnSpecificCells(QRVKBWJournalList* journal,
                                                              const QRVListPtrQRVCell& cells, int number) {
  if (!journal) return E_FAIL;
  const QRVKBWJournalInfo info(number);
  // Orders that had no info gain one here, and the number then holds for all cells that the order
  // makes.
  for (QRVKBWJournalItem* item : Producers(*journal, cells)) item->SetAssociatedInfo(&info);
  return S_OK;
}

HRESULT QRVMfJournalToolsBox::ForgetObjects(QRVKBWJournalItem* item, const QRVListPtrQRVCell& cells) {
  if (!item) return E_FAIL;
  item->ForgetObjects(AsObjects(cells));
  return S_OK;
}

namespace {
// The faces and border edges of a body of shells and volumes alone, read from the body's index, which
// telling a border edge needs anyway: grouped by the domain of the body that holds them and, within it, in
// the order in which a walk of that domain meets them, as walking each domain in turn gives them.
bool FollowedInIndex(const QRVBody& body, QRVListPtrQRVCell& followed) {
  const QRVList<QRVDomain*>& domains = body.GetDomains();
  std::unordered_map<const QRVDomain*, std::size_t> ordinal;
  for (const QRVDomain* domain : domains) {
    // Leaves before followed is touched, so the caller can fall back to its own walk with an empty
    // list.
    if (domain->GetDimension() < 2) return false;
    // Numbers the domains 0, 1, 2 in body order; the number selects the bucket of each domain
    // below.
    ordinal.emplace(domain, ordinal.size());
  }
  const QRVBodyIndex& index = body.Index();
  // The index lists the cells of the whole body by dimension, so they are sorted into one bucket
  // per domain to recover the grouping.
  std::vector<std::vector<QRVCell*>> faces(ordinal.size()), borders(ordinal.size());
  for (const QRVBodyIndex::Position at : index.OfDimension(2))
    faces[ordinal.at(index.DomainAt(at))].push_back(index.CellAt(at));
  // An edge with a single cell above it bounds one face only, which makes it a border.
  for (const QRVBodyIndex::Position at : index.OfDimension(1))
    if (index.AboveCountAt(at) == 1) borders[ordinal.at(index.DomainAt(at))].push_back(index.CellAt(at));
  // Faces go before borders within a domain, in step with the walk in GetFollowedCells; both paths
  // must give the same order.
  for (std::size_t d = 0; d < ordinal.size(); ++d) {
    for (QRVCell* face : faces[d]) followed.Append(face);
    for (QRVCell* edge : borders[d]) followed.Append(edge);
  }
  return true;
}
}  // namespace

// Follows faces and border edges in domains of dimension 2 or more, edges and end vertices in
// wires, and vertices in other domains. The index serves bodies without wires or lone vertices,
// and the walk below serves the rest.
HRESULT QRVMfJournalToolsBox::GetFollowedCells(const QRVBody* body, QRVListPtrQRVCell& cells) {
  if (!body) return E_FAIL;
  QRVListPtrQRVCell followed;
  if (FollowedInIndex(*body, followed)) {
    cells.Append(followed);
    return S_OK;
  }
  QRVAddressSet seen;
  const auto follow = [&](QRVCell* cell) {
    // Skips null cells and cells already met, so a closed wire whose two ends are one vertex lists
    // it once. Repeats are checked within this body, not against what cells held before.
    if (cell && seen.Insert(cell)) followed.Append(cell);
  };
  for (const QRVDomain* domain : body->GetDomains()) {
    if (domain->GetDimension() >= 2) {
      for (QRVCell* face : domain->GetAllCells(2)) follow(face);
      for (QRVCell* edge : domain->GetAllCells(1))
        if (edge->IsBorder(body)) follow(edge);
    } else if (const auto* wire = dynamic_cast<const QRVWire*>(domain)) {
      for (QRVCell* edge : wire->GetAllCells(1)) follow(edge);
      // Null at first, so an end that is not set is skipped by follow.
      QRVVertex* start = nullptr;
      QRVVertex* end = nullptr;
      wire->GetExtremities(start, end);
      follow(start);
      follow(end);
    } else {
      for (QRVCell* vertex : domain->GetAllCells(0)) follow(vertex);
    }
  }
  cells.Append(followed);
  return S_OK;
}

HRESULT QRVMfJournalToolsBox::CleanUselessOrders(QRVKBWJournalList* journal, const QRVBody* body) {
  if (!journal || !body) return E_FAIL;
  // Unlike GetTrack, this works on the given journal itself, before its orders are judged.
  journal->Tass();
  // One last cell in the body is enough to keep an order, even when its other results are gone.
  // Last objects that are not cells do not count.
  const auto makesInBody = [&](const QRVKBWJournalItem& item) {
    for (const QRVGeometry* object : item.GetLastObjs())
      if (const auto* cell = dynamic_cast<const QRVCell*>(object); cell && cell->BelongsTo(body)) return true;
    return false;
  };
  std::vector<QRVKBWJournal*> useless;
  QRVKBWJournalTree::ForEachLiveItem(*journal, [&](QRVKBWJournalItem& item) {
    // Deletions make nothing in the body and would fail the test, so they are kept explicitly.
    if (!QRVKBWActsAsDeletion(item) && !makesInBody(item)) useless.push_back(&item);
  });
  // Retired after the walk, so that the journal does not change while its items are being visited.
  QRVKBWJournalTree::Retire(useless);
  return S_OK;
}

HRESULT QRVMfJournalToolsBox::GetTrack(const QRVKBWJournalList* journal, const QRVFace* face, int& number) {
  if (!journal || !face) return E_FAIL;
  // The copy must live through the loop, since the producers are items of it.
  const auto compacted = DuplicateJournal(journal);
  // The cast serves the element type of the list; the face is only searched for. The first
  // producer with an info wins, those without are passed over, and number stays untouched on
  // E_FAIL.
  for (QRVKBWJournalItem* item : Producers(*compacted, {const_cast<QRVFace*>(face)}))
    if (const QRVKBWJournalInfo* info = item->GetAssociatedInfo()) {
      number = info->GetNumber();
      return S_OK;
    }
  return E_FAIL;
}

// Journal services: images and origins of cells, orders between two bodies derived from an intermediate
// journal, created edges, and the maps that an operator depends on declared as its inputs.
#include <memory>

#include "QRVKBWJournalItem.h"
#include "QRVMapTopTools.h"
#include "QRVSmBody.h"
#include "QRVSmInternalTopoOperator.h"

namespace {

// Keeps the order and the null entries, so positions in the result match those in the cells.
QRVListPtrQRVGeometry AsGeometries(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVGeometry geometries;
  for (QRVCell* cell : cells) geometries.Append(cell);
  return geometries;
}

// The cells among the objects that are of the type, in order.
void AppendOfType(const QRVListPtrQRVGeometry& objects, unsigned int cellType, QRVListPtrQRVCell& cells) {
  // Appends without emptying the list first: GetCreatedEdges relies on this to gather edges over
  // many entries. The type code selects the objects, and the cast then gives the pointer the cell
  // list needs.
  for (QRVGeometry* object : objects)
    if (object && object->IsATypeOf(cellType))
      if (auto* cell = dynamic_cast<QRVCell*>(object)) cells.Append(cell);
}

// Visits the entries of this list alone. A nested list is handed over as one entry, and going into
// it is left to the visitor.
template <class Visit>
void ForEachEntry(const QRVKBWJournalList& journal, const Visit& visit) {
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) visit(*entry);
}

// The search of GetReportValues from one old cell; `visited` holds the old cells already followed, so
// that an order whose first and last objects share a cell cannot lead round for ever.
bool FindOrder(const QRVKBWJournalList& journal, QRVCell* oldCell, QRVCell* newCell,
               QRVKBWJournal::Type& type, const QRVKBWJournalInfo*& info, QRVListPtrQRVCell& visited);

// The scope is the list being scanned, while root stays the whole journal, because the order that
// continues a chain may stand in another list. With A to B in the root and B to C in a nested
// list, the search from A to C finds B, starts again at the root from B, enters the nested list
// and reports the type of the order B to C, the last of the chain.
bool FindOrderIn(const QRVKBWJournalList& scope, const QRVKBWJournalList& root, QRVCell* oldCell,
                 QRVCell* newCell, QRVKBWJournal::Type& type, const QRVKBWJournalInfo*& info,
                 QRVListPtrQRVCell& visited) {
  for (QRVKBWJournal* entry = scope.Next(); entry; entry = scope.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      if (FindOrderIn(*nested, root, oldCell, newCell, type, info, visited)) return true;
      continue;
    }
    const QRVKBWJournalItem* item = entry->CastToReportItem();
    // Entries that are neither list nor item are passed over, and so are deletions, which are not
    // used to reach a new cell.
    if (!item || item->GetType() == QRVKBWJournal::Deletion) continue;
    const QRVListPtrQRVGeometry& first = item->GetFirstObjs();
    // With an old cell, the order must start from it. Without one, only an order with no first
    // objects counts, which is a creation from nothing.
    if (oldCell ? !first.Contains(oldCell) : !first.IsEmpty()) continue;
    const QRVListPtrQRVGeometry& last = item->GetLastObjs();
    // A direct hit is tested before the images are followed, so that the shortest way within an
    // order wins.
    if (last.Contains(newCell)) {
      type = item->GetType();
      // This is the item's information, not a copy; GetReportValues clones it before giving it to
      // a caller.
      info = item->GetAssociatedInfo();
      return true;
    }
    // Reached with empty first objects only when the old cell is null; such a search takes direct
    // hits and follows no chain.
    if (first.IsEmpty()) continue;
    for (QRVGeometry* object : last) {
      auto* next = dynamic_cast<QRVCell*>(object);
      if (next && FindOrder(root, next, newCell, type, info, visited)) return true;
    }
  }
  return false;
}

bool FindOrder(const QRVKBWJournalList& journal, QRVCell* oldCell, QRVCell* newCell,
               QRVKBWJournal::Type& type, const QRVKBWJournalInfo*& info, QRVListPtrQRVCell& visited) {
  if (oldCell) {
    // A cell met before has already had its orders searched, or is being searched further up, so
    // looking again could add nothing.
    if (visited.Contains(oldCell)) return false;
    visited.Append(oldCell);
  }
  return FindOrderIn(journal, journal, oldCell, newCell, type, info, visited);
}

// A journal whose duplicate fails, or is no list, gives none: the orders are then reported as
// modifications and creations without information.
std::unique_ptr<QRVKBWJournalList> CompactedCopy(const QRVKBWJournalList* journal) {
  if (!journal) return nullptr;
  std::unique_ptr<QRVKBWJournal> duplicate(journal->Duplicate(nullptr, 1));
  // For a moment both pointers hold the same object, so nothing that can leave the function may
  // come between a successful cast and the release below. When the cast gives null, the first
  // pointer still deletes the duplicate.
  std::unique_ptr<QRVKBWJournalList> copy(duplicate ? duplicate->CastToReportList() : nullptr);
  if (!copy) return nullptr;
  duplicate.release();
  // Works on the duplicate, so the journal passed in keeps its orders as they are.
  copy->Tass();
  return copy;
}

}  // namespace

HRESULT QRVSmInternalTopoOperator::FindNewCell(QRVKBWJournalList* journal, const unsigned int& cellType,
                                               QRVCell* cell, QRVListPtrQRVCell& images) const {
  // Emptied before the checks, so that a failure does not leave images from an earlier call.
  images.RemoveAll();
  if (!journal || !cell) return E_FAIL;
  QRVListPtrQRVGeometry lasts;
  journal->FindLasts(cell, lasts, QRVKBWAllOrders);
  AppendOfType(lasts, cellType, images);
  // Finding no image of the type is not a failure: the list is then empty and the status still
  // S_OK.
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::FindNewCell(QRVKBWJournalList* journal, const unsigned int& cellType,
                                               QRVCell* cell, QRVCell*& image) const {
  QRVListPtrQRVCell images;
  const HRESULT status = FindNewCell(journal, cellType, cell, images);
  // Takes the first image when there are several. Null may come with S_OK, so callers must test
  // the image and not the status alone.
  image = images.IsEmpty() ? nullptr : images[1];
  return status;
}

HRESULT QRVSmInternalTopoOperator::FindNewCells(QRVKBWJournalList* journal, const unsigned int& cellType,
                                                const QRVListPtrQRVCell& cells,
                                                QRVListPtrQRVCell& images) const {
  // The result is emptied before the cells are read, so the two arguments must be different lists.
  images.RemoveAll();
  if (!journal) return E_FAIL;
  for (QRVCell* cell : cells) {
    QRVCell* image = nullptr;
    // The status is not needed: a null cell or one without an image both leave null, and the null
    // is appended to keep the positions. Cells A, B, C where B has no image give A's image, null,
    // C's image.
    FindNewCell(journal, cellType, cell, image);
    images.Append(image);
  }
  return S_OK;
}

// The counterpart of FindNewCell, going from a cell back to the cells it came from, with the same
// rules for empty results and failures.
HRESULT QRVSmInternalTopoOperator::FindFirstCell(QRVKBWJournalList* journal, const unsigned int& cellType,
                                                 QRVCell* cell, QRVListPtrQRVCell& origins) const {
  origins.RemoveAll();
  if (!journal || !cell) return E_FAIL;
  QRVListPtrQRVGeometry firsts;
  journal->FindFirsts(cell, firsts, QRVKBWAllOrders);
  AppendOfType(firsts, cellType, origins);
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::FindFirstCell(QRVKBWJournalList* journal, const unsigned int& cellType,
                                                 QRVCell* cell, QRVCell*& origin) const {
  QRVListPtrQRVCell origins;
  const HRESULT status = FindFirstCell(journal, cellType, cell, origins);
  origin = origins.IsEmpty() ? nullptr : origins[1];
  return status;
}

HRESULT QRVSmInternalTopoOperator::GetCreatedEdges(QRVKBWJournalList* journal, QRVListPtrQRVCell& created,
                                                   QRVListPtrQRVCell& deleted) const {
  created.RemoveAll(), deleted.RemoveAll();
  if (!journal) return E_FAIL;
  ForEachEntry(*journal, [&](QRVKBWJournal& entry) {
    if (QRVKBWJournalList* nested = entry.CastToReportList()) {
      // The nested call empties its result lists on entry, so it needs lists of its own; passing
      // the outer ones would lose the edges gathered so far.
      QRVListPtrQRVCell nestedCreated, nestedDeleted;
      GetCreatedEdges(nested, nestedCreated, nestedDeleted);
      created.Append(nestedCreated), deleted.Append(nestedDeleted);
    } else if (const QRVKBWJournalItem* item = entry.CastToReportItem()) {
      // Created edges are read from the last objects of an order and deleted ones from its deleted
      // objects. Other types of order add nothing, and an edge both created and deleted within the
      // journal appears in both lists.
      if (item->GetType() == QRVKBWJournal::Creation)
        AppendOfType(item->GetLastObjs(), QRVTypeCode::Edge, created);
      if (item->GetType() == QRVKBWJournal::Deletion)
        AppendOfType(item->GetDeletedObjects(), QRVTypeCode::Edge, deleted);
    }
  });
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::Report(QRVKBWJournalList* journal, const QRVKBWJournal::Type& type,
                                          const QRVListPtrQRVCell& oldCells,
                                          const QRVListPtrQRVCell& newCells,
                                          const QRVKBWJournalInfo* info) const {
  if (!journal) return E_FAIL;
  journal->Report(type, AsGeometries(oldCells), AsGeometries(newCells), info);
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::SetGeometriesList(const QRVListPtrQRVCell& cells,
                                                     QRVListPtrQRVGeometry& geometries) const {
  geometries = AsGeometries(cells);
  return S_OK;
}

// The caller owns the list returned and must delete it.
QRVKBWJournalList* QRVSmInternalTopoOperator::DuplicateJournal(const QRVKBWJournalList* journal) const {
  if (!journal) return nullptr;
  std::unique_ptr<QRVKBWJournal> copy(journal->Duplicate(nullptr, 1));
  QRVKBWJournalList* list = copy ? copy->CastToReportList() : nullptr;
  // Ownership is given up only once the cast has succeeded; a duplicate that is no list is deleted
  // on return.
  if (list) copy.release();
  return list;
}

// S_OK also covers the case where no order is found: type then keeps its default and info stays
// null. The information given back is a clone that the caller must delete.
HRESULT QRVSmInternalTopoOperator::GetReportValues(const QRVKBWJournalList* compacted, QRVCell* oldCell,
                                                   QRVCell* newCell, QRVKBWJournal::Type& type,
                                                   QRVKBWJournalInfo*& info) const {
  type = QRVKBWJournal::Type{};
  info = nullptr;
  if (!compacted) return E_FAIL;
  const QRVKBWJournalInfo* found = nullptr;
  QRVListPtrQRVCell visited;
  if (FindOrder(*compacted, oldCell, newCell, type, found, visited) && found) info = found->Clone().release();
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::AddOrderInTassJournal(QRVKBWJournalList* toWrite,
                                                         const QRVListPtrQRVCell& oldCells,
                                                         const QRVListPtrQRVCell& newCells,
                                                         const QRVKBWJournalList* compacted) const {
  // The lists are read as pairs by position, so they must be of equal length.
  if (oldCells.Size() != newCells.Size() || !toWrite) return E_FAIL;
  for (int k = 1; k <= oldCells.Size(); ++k) {
    QRVCell* oldCell = oldCells[k];
    QRVCell* newCell = newCells[k];
    // Pairs that need no new cell end here. A with null is a deletion, while A with A, or null
    // with null, writes nothing.
    if (oldCell == newCell || !newCell) {
      if (oldCell && !newCell) toWrite->ReportDeletion(oldCell);
      continue;
    }
    QRVKBWJournal::Type type{};
    QRVKBWJournalInfo* found = nullptr;
    // The status is ignored on purpose of the pair being reported anyway: without a compacted
    // journal the order is written with null information.
    GetReportValues(compacted, oldCell, newCell, type, found);
    // Takes over the clone, which is deleted at the end of each round, after the order has been
    // written.
    const std::unique_ptr<QRVKBWJournalInfo> info(found);
    // With an old cell, any type found other than a creation is written as a modification. Without
    // one, the order is a creation with no origin.
    if (oldCell)
      toWrite->Report(type == QRVKBWJournal::Creation ? QRVKBWJournal::Creation : QRVKBWJournal::Modification,
                      oldCell, newCell, info.get());
    else
      toWrite->ReportCreation({}, newCell, info.get());
  }
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::AddOrderInJournal(QRVKBWJournalList* toWrite,
                                                     const QRVListPtrQRVCell& oldCells,
                                                     const QRVListPtrQRVCell& newCells,
                                                     const QRVKBWJournalList* toRead) const {
  // The compacted copy lives until the orders are written and is only lent to the call below; it
  // may be null, which that call accepts.
  const std::unique_ptr<QRVKBWJournalList> compacted = CompactedCopy(toRead);
  return AddOrderInTassJournal(toWrite, oldCells, newCells, compacted.get());
}

HRESULT QRVSmInternalTopoOperator::AddOrderInJournal(const QRVKBWJournalList* toRead,
                                                     QRVKBWJournalList* toWrite, QRVBody* input,
                                                     QRVBody* output) const {
  QRVListPtrQRVCell inputCells, outputCells;
  QRVListPtrQRVDomain domains;
  QRVSmBody(input, GetSoftwareConfiguration()).GetCellsForReport(inputCells, domains);
  domains.RemoveAll();
  QRVSmBody(output, GetSoftwareConfiguration()).GetCellsForReport(outputCells, domains);

  // Filled in step, one entry in each for every pair, which gives the equal sizes that
  // AddOrderInTassJournal demands.
  QRVListPtrQRVCell oldCells, newCells;
  for (QRVCell* cell : inputCells) {
    QRVListPtrQRVGeometry images;
    if (toRead) toRead->FindLasts(cell, images, QRVKBWAllOrders);
    bool reported = false;
    for (QRVGeometry* image : images) {
      auto* imageCell = dynamic_cast<QRVCell*>(image);
      // Images that are not in the output body are dropped, as they belong to an intermediate
      // state. A cell split in two gives two pairs, so A with images A1 and A2 in the output
      // becomes A, A1 and A, A2.
      if (!imageCell || !outputCells.Contains(imageCell)) continue;
      oldCells.Append(cell), newCells.Append(imageCell);
      reported = true;
    }
    // No image reached the output, so the null partner makes this a deletion.
    if (!reported) oldCells.Append(cell), newCells.Append(nullptr);
  }
  // Output cells that no input cell led to get a null old cell and are written as creations. This
  // must follow the loop above, which completes newCells.
  for (QRVCell* cell : outputCells)
    if (!newCells.Contains(cell)) oldCells.Append(nullptr), newCells.Append(cell);
  return AddOrderInJournal(toWrite, oldCells, newCells, toRead);
}

QRVIMapFactory_var QRVSmInternalTopoOperator::CreateMapFactory() const {
  return QRVCreateMapContainer(GetFactory(), GetSoftwareConfiguration());
}

void QRVSmInternalTopoOperator::AddInputTransformations(QRVBody* body) {
  if (!body) return;
  const QRVIMapFactory_var container = CreateMapFactory();
  QRVListPtrQRVIMapTransformation maps;
  for (QRVCell* face : body->GetAllCells(2)) container->GetMapObjects(face, maps, 1);
  for (QRVIMapTransformation* map : maps) {
    if (!map) continue;
    // A map with a geometric object is declared through that object; one without is added to the
    // operator itself.
    if (QRVBody* object = map->GetGeometricObject())
      AddInputObject(object, Referred);
    else
      QRVMapTopTools::AddToOperator(*this, map);
  }
  // Comes last, because the loop above still uses the maps.
  ReleaseTransformations(maps);
}

void QRVSmInternalTopoOperator::AddTransfoEdgesInputObjects(const QRVListPtrQRVSmRootTransfoEdge& edges) {
  for (const QRVSmRootTransfoEdge* edge : edges) {
    if (!edge || !edge->GetTransformation()) continue;
    QRVListPtrQRVGeometry objects;
    edge->GetPersistentObjects(objects);
    // A null among the objects is not skipped: it makes the transformation itself an input.
    // Objects X and null therefore add both X and the edge's transformation.
    for (QRVGeometry* object : objects)
      if (object)
        AddInputObject(object, Referred);
      else
        QRVMapTopTools::AddToOperator(*this, edge->GetTransformation());
  }
}

// Gives back one reference for each non-null entry, then empties the list so that no released
// pointer can be used through it.
void QRVSmInternalTopoOperator::ReleaseTransformations(QRVListPtrQRVIMapTransformation& maps) const {
  for (QRVIMapTransformation* map : maps)
    if (map) map->Release();
  maps.RemoveAll();
}

// The image gets the face's maps in their order, so that the newest stays the newest there.
void QRVSmInternalTopoOperator::ReportTransformationOnFace(QRVIMapFactory* mapFactory, QRVFace* face,
                                                           QRVFace* image) const {
  if (!mapFactory || !face) return;
  QRVListPtrQRVIMapTransformation maps;
  mapFactory->GetMapObjects(face, maps, 1);
  for (QRVIMapTransformation* map : maps) {
    if (!map) continue;
    // Each map is attached under its own protection, so one that fails does not keep the following
    // maps from the image.
    const HRESULT status = QRVProtect([&] { return map->Attach(image); }, __FILE__, __LINE__);
    if (FAILED(status)) QRVError::QRVGetLastError(status);
    QRVError::QRVCleanLastError();
  }
  ReleaseTransformations(maps);
}

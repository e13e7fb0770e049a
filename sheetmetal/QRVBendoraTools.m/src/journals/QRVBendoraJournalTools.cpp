// Journal tools that change the kinds of orders, switch orders off and make orders forget objects.
#include "QRVBendoraJournalTools.h"

#include "QRVFace.h"
#include "QRVSmJournalWalk.h"

using namespace QRVSmJournalWalk;

namespace {
// RemoveAllItemFromType tests its argument against this before it looks at an order's own type, so
// -1 switches off the orders of every type.
constexpr int kEveryType = -1;

// Only the active mode changes here. The loops below go on walking pointers gathered before the
// first call, so the order must not be freed at this point.
void SwitchOff(QRVKBWJournalItem& order) { order.SetActiveMode(0); }

HRESULT ChangeType(QRVKBWJournalList* journal, QRVKBWJournal::Type from, QRVKBWJournal::Type to) {
  if (!journal) return E_FAIL;
  // Orders returns a finished vector, so changing a type can't disturb the walk, and an order is
  // tested once. NestedOnce reaches the lists directly inside the journal but not the lists inside
  // those.
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::NestedOnce))
    if (order->GetType() == from) order->ChangeType(to);
  return S_OK;
}

// The created cells of that dimension forget what they were made from.
HRESULT ForgetAncestorsOfCreated(QRVKBWJournalList* journal, int dimension) {
  if (!journal) return E_FAIL;
  // The first of the last objects decides for the whole order. An order without last objects is
  // passed over, since FirstOf then gives null and IsCellOfDimension answers false for null.
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::NestedOnce))
    if (order->GetType() == QRVKBWJournal::Creation &&
        IsCellOfDimension(FirstOf(order->GetLastObjs()), dimension))
      order->ForgetConstructionObjects();
  return S_OK;
}
}  // namespace

HRESULT QRVBendoraJournalTools::ChangeItemCreation(QRVKBWJournalList* journal) {
  return ChangeType(journal, QRVKBWJournal::Modification, QRVKBWJournal::Creation);
}

HRESULT QRVBendoraJournalTools::ChangeItemModification(QRVKBWJournalList* journal) {
  return ChangeType(journal, QRVKBWJournal::Creation, QRVKBWJournal::Modification);
}

// A modification of a kept face stands for a new face, made from the old one; the keep goes.
HRESULT QRVBendoraJournalTools::ChangeKeepWithModificationIntoCreation(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  QRVListPtrQRVKBWJournal reports;
  journal->SearchReportsAbout(QRVTypeCode::Face, reports);
  QRVListPtrQRVFace keptFaces;
  // Runs parallel to keptFaces: both grow by one for each keep, so the 1-based position p in
  // keptFaces belongs to keeps[p - 1].
  std::vector<QRVKBWJournalItem*> keeps;
  for (QRVKBWJournal* report : reports)
    if (QRVKBWJournalItem* order = report->CastToReportItem();
        order && order->GetType() == QRVKBWJournal::Keep) {
      keptFaces.Append(dynamic_cast<QRVFace*>(order->GetKeptObject()));
      keeps.push_back(order);
    }
  if (keeps.empty()) return S_OK;
  for (QRVKBWJournal* report : reports) {
    QRVKBWJournalItem* order = report->CastToReportItem();
    // A modification with several old objects is left as it is, because it can't be tied to one
    // kept face.
    if (!order || order->GetType() != QRVKBWJournal::Modification || order->GetOldObjects().Size() != 1)
      continue;
    auto* face = dynamic_cast<QRVFace*>(order->GetOldObjects()[1]);
    if (!face) return E_FAIL;
    // Zero means that the face wasn't kept. A face found at position 2 switches off keeps[1]; a
    // second modification of the same face finds that keep again and becomes a creation too.
    const int position = keptFaces.Locate(face);
    if (!position) continue;
    if (position > static_cast<int>(keeps.size())) return E_FAIL;
    SwitchOff(*keeps[position - 1]);
    order->ChangeType(QRVKBWJournal::Creation);
  }
  return S_OK;
}

HRESULT QRVBendoraJournalTools::DeleteCreationFromJournal(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::NestedOnce))
    if (order->GetType() == QRVKBWJournal::Creation) SwitchOff(*order);
  // Called once the loop is over, when no gathered order pointer is used any more.
  journal->Tass();
  return S_OK;
}

HRESULT QRVBendoraJournalTools::RemoveAllItemFromType(QRVKBWJournalList* journal, const int& type) {
  if (!journal) return E_FAIL;
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::Everywhere))
    if (type == kEveryType || order->GetType() == type) SwitchOff(*order);
  return S_OK;
}

// Here the type is that of the objects the reports are about, not the kind of order.
HRESULT QRVBendoraJournalTools::RemoveAllItemsOfType(QRVKBWJournalList* journal,
                                                     const unsigned int& typeCode) {
  if (!journal) return E_FAIL;
  QRVListPtrQRVKBWJournal reports;
  journal->SearchReportsAbout(typeCode, reports);
  for (QRVKBWJournal* report : reports)
    if (QRVKBWJournalItem* order = report->CastToReportItem()) SwitchOff(*order);
  return S_OK;
}

HRESULT QRVBendoraJournalTools::RemoveAllItemsFromCells(QRVKBWJournalList* journal,
                                                        const QRVListPtrQRVCell& cells) {
  if (!journal || cells.IsEmpty()) return E_FAIL;
  for (const QRVCell* cell : cells)
    for (QRVKBWJournalItem* order : OrdersAbout(*journal, cell)) SwitchOff(*order);
  return S_OK;
}

HRESULT QRVBendoraJournalTools::RemoveAllItemFromDimention(QRVKBWJournalList* journal, const int& dimension) {
  if (!journal) return E_FAIL;
  // Either side is enough: with dimension 1, an order from an edge to a face goes although its
  // result has dimension 2.
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::TopLevel))
    if (IsCellOfDimension(FirstOf(order->GetLastObjs()), dimension) ||
        IsCellOfDimension(FirstOf(order->GetFirstObjs()), dimension))
      SwitchOff(*order);
  return S_OK;
}

HRESULT QRVBendoraJournalTools::RemoveHybridItem(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::TopLevel)) {
    const QRVCell* first = AsCell(FirstOf(order->GetFirstObjs()));
    const QRVCell* last = AsCell(FirstOf(order->GetLastObjs()));
    // Needs a cell on both sides, so an order without first objects stays. An order from a face to
    // an edge compares 2 with 1 and goes.
    if (first && last && first->GetDimension() != last->GetDimension()) SwitchOff(*order);
  }
  return S_OK;
}

HRESULT QRVBendoraJournalTools::RemoveNonPertinentItems(QRVBody* body, QRVKBWJournalList* journal,
                                                        unsigned char compactFirst) {
  if (!body || !journal) return E_FAIL;
  if (compactFirst) journal->Tass();
  // One result outside the body is enough here, where ForgetNonPertinentGeometry may just trim the
  // order. An order without results stays.
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::TopLevel))
    if (!ResultsOutside(*order, *body).IsEmpty()) SwitchOff(*order);
  return S_OK;
}

// An order without results, such as a deletion, has none in the body either, and goes.
HRESULT QRVBendoraJournalTools::ForgetNonPertinentGeometry(QRVBody* body, QRVKBWJournalList* journal) {
  if (!body || !journal) return E_FAIL;
  journal->Tass();
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::TopLevel)) {
    const QRVListPtrQRVGeometry outside = ResultsOutside(*order, *body);
    // With three new faces of which two lie outside, 2 differs from 3 and the order only forgets
    // those two; with three outside it is switched off. A result that isn't a cell never counts as
    // outside.
    if (outside.Size() == Results(*order).Size())
      SwitchOff(*order);
    else if (!outside.IsEmpty())
      order->ForgetObjects(outside);
  }
  return S_OK;
}

HRESULT QRVBendoraJournalTools::ForgetAncestorFaces(QRVKBWJournalList* journal) {
  // The 2 is tested on the created cell, not on the ancestors it forgets.
  return ForgetAncestorsOfCreated(journal, 2);
}

HRESULT QRVBendoraJournalTools::ForgetAncestorVertex(QRVKBWJournalList* journal) {
  return ForgetAncestorsOfCreated(journal, 0);
}

HRESULT QRVBendoraJournalTools::ForgetEdgeAncestorFaces(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::NestedOnce)) {
    if (order->GetType() != QRVKBWJournal::Creation || !IsCellOfDimension(FirstOf(order->GetLastObjs()), 1))
      continue;
    QRVListPtrQRVGeometry faces;
    for (QRVGeometry* parent : order->GetConstructionObjects())
      if (IsCellOfDimension(parent, 2)) faces.Append(parent);
    // Without a parent face the order stays a creation; with one, it loses its parent faces and
    // becomes a modification.
    if (faces.IsEmpty()) continue;
    order->ForgetObjects(faces);
    order->ChangeType(QRVKBWJournal::Modification);
  }
  return S_OK;
}

HRESULT QRVBendoraJournalTools::DeleteBodyFromJournal(QRVBody* body, QRVKBWJournalList* journal) {
  if (!body || !journal) return E_FAIL;
  QRVListPtrQRVGeometry followed;
  GetFollowedCells(body, followed);
  if (!followed.IsEmpty()) journal->ForgetObjects(followed);
  journal->Tass();
  return S_OK;
}

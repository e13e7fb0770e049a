// Journal tools that follow cells through a journal, find the cells it follows for a body, and dump it.
#include <algorithm>

#include "QRVBendoraJournalTools.h"
#include "QRVDomain.h"
#include "QRVEnv.h"
#include "QRVKBWOutput.h"
#include "QRVSmJournalWalk.h"
#include "QRVUnFoldedAeroJournalTools.h"
#include "QRVVertex.h"

using namespace QRVSmJournalWalk;

namespace {
// Whether a creation makes or uses the cell; an entry that is no order makes the answer fail.
HRESULT IsCreated(const QRVCell* cell, const QRVKBWJournalList& journal, unsigned char& created) {
  created = 0;
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(cell, reports);
  for (QRVKBWJournal* report : reports) {
    const QRVKBWJournalItem* order = report ? report->CastToReportItem() : nullptr;
    // The walk stops at the first creation, so an entry that is no order makes it fail only when
    // it comes before one.
    if (!order) return E_FAIL;
    if (order->GetType() == QRVKBWJournal::Creation) {
      created = 1;
      return S_OK;
    }
  }
  return S_OK;
}

QRVListPtrQRVGeometry Lasts(QRVKBWJournalList& journal, QRVCell* cell, QRVKBWJournalRequest request) {
  QRVListPtrQRVGeometry images;
  journal.FindLasts(cell, images, request);
  return images;
}

// The cells of one domain that the journal follows: its own cells with the free boundary they leave.
// Beside shells, the ends of a wire count only where they touch a shell.
HRESULT FollowedCellsOfDomain(QRVDomain& domain, const QRVBody& body, QRVListPtrQRVGeometry& cells) {
  const int dimension = domain.GetDimension();
  // GetHighestDimension writes through this pointer. At 0, for a wire domain, the vertices of the
  // shells are gathered to test the wire's ends against.
  int homogeneous = 1;
  body.GetHighestDimension(&homogeneous);
  QRVListPtrQRVCell shellVertices;
  if (!homogeneous && dimension == 1)
    for (QRVDomain* other : body.GetDomains())
      if (other->GetDimension() == 2) shellVertices.Append(other->GetAllCells(0));
  // A domain of vertices adds nothing to the list.
  if (dimension < 1) return S_OK;
  for (QRVCell* cell : domain.GetCells()) {
    cells.Append(cell);
    // A lone face brings in its edges without a count of the faces above them, even where an edge
    // is shared with another domain.
    if (cell->GetDimension() == 2 && domain.GetCellCount() == 1) {
      for (QRVCell* edge : domain.GetAllCells(1)) cells.Append(edge);
      return S_OK;
    }
  }
  // Two four-sided faces that share one edge have seven edges. The shared one has two cells above
  // it and is left out, so six are added.
  if (dimension == 2)
    for (QRVCell* edge : domain.GetAllCells(1))
      if (edge->GetCellsAboveCount(&body) < 2) cells.Append(edge);
  // A closed wire has no ends to follow. The pointers start as null and are tested, in case
  // GetExtremities sets none.
  if (auto* wire = dynamic_cast<QRVWire*>(&domain); wire && dimension == 1 && !wire->IsClosed()) {
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    for (QRVVertex* extremity : {start, end})
      if (extremity && (homogeneous || shellVertices.Contains(extremity))) cells.Append(extremity);
  }
  return S_OK;
}
}  // namespace

HRESULT QRVBendoraJournalTools::IsACreatedCell(QRVCell* cell, QRVKBWJournalList* journal,
                                               unsigned char& created) {
  // Set before the null checks, so that a failed call leaves 0 and not the caller's old value.
  created = 0;
  if (!cell || !journal) return E_FAIL;
  return IsCreated(cell, *journal, created);
}

HRESULT QRVBendoraJournalTools::FindCreatedCellsInBody(QRVBody* body, const int& dimension,
                                                       QRVKBWJournalList* journal, QRVListPtrQRVCell& cells) {
  if (!body || !journal) return E_FAIL;
  HRESULT code = S_OK;
  // Cells are added to what the caller's list already holds, and those found before a failure stay
  // in it.
  for (QRVCell* cell : body->GetAllCells(dimension)) {
    unsigned char created = 0;
    if (FAILED(code = IsCreated(cell, *journal, created))) return code;
    if (created) cells.Append(cell);
  }
  return code;
}

HRESULT QRVBendoraJournalTools::GetAllItemsForCells(QRVKBWJournalList* journal,
                                                    const QRVListPtrQRVCell& cells,
                                                    QRVKBWJournalList* orders) {
  if (!journal || !orders || cells.IsEmpty()) return E_FAIL;
  // An order that names two of the cells is found twice; this keeps it to one insertion, in the
  // order of first finding.
  std::vector<QRVKBWJournalItem*> found;
  for (const QRVCell* cell : cells)
    for (QRVKBWJournalItem* order : OrdersAbout(*journal, cell))
      if (std::find(found.begin(), found.end(), order) == found.end()) found.push_back(order);
  for (const QRVKBWJournalItem* order : found) orders->InsertItem(order, 0);
  return S_OK;
}

HRESULT QRVBendoraJournalTools::FindLastCells(QRVCell* cell, QRVKBWJournalList* journal,
                                              QRVListPtrQRVCell& cells, QRVBody* body) {
  if (!cell || !journal || !body) return E_FAIL;
  const QRVListPtrQRVGeometry images = Lasts(*journal, cell, QRVKBWAllOrders);
  bool appended = false;
  for (QRVGeometry* image : images)
    if (QRVCell* found = AsCell(image);
        found && found->GetDimension() == cell->GetDimension() && found->BelongsTo(body))
      cells.Append(found), appended = true;
  // Reads as (appended || images.IsEmpty()) ? S_OK : E_FAIL. A cell without images succeeds with
  // nothing added; images that all have another dimension or lie outside the body make it fail.
  return appended || images.IsEmpty() ? S_OK : E_FAIL;
}

HRESULT QRVBendoraJournalTools::FindInitCell(QRVCell* cell, QRVKBWJournalList* journal, QRVCell*& initial,
                                             QRVBody* body) {
  if (!cell || !journal || !body) return E_FAIL;
  QRVListPtrQRVGeometry origins;
  journal->FindFirsts(cell, origins, QRVKBWAllOrders);
  if (origins.IsEmpty()) {
    initial = nullptr;
    return E_FAIL;
  }
  // The first origin of the cell's own dimension inside the body wins, in the order that
  // FindFirsts gives them.
  for (QRVGeometry* origin : origins)
    if (QRVCell* found = AsCell(origin);
        found && found->GetDimension() == cell->GetDimension() && found->BelongsTo(body)) {
      initial = found;
      return S_OK;
    }
  return E_FAIL;
}

HRESULT QRVBendoraJournalTools::FindLastCellsFromCell(QRVCell* cell, QRVKBWJournalList* journal,
                                                      const QRVKBWJournalRequest& request,
                                                      const unsigned int& typeCode,
                                                      QRVListPtrQRVCell& cells) {
  if (!cell || !journal) return E_FAIL;
  // The cell itself is never among the cells added, and a cell without images is a success. No
  // body is tested, unlike in FindLastCells.
  for (QRVGeometry* image : Lasts(*journal, cell, request))
    if (QRVCell* found = AsCell(image); found && found != cell && found->IsATypeOf(typeCode))
      cells.Append(found);
  return S_OK;
}

HRESULT QRVBendoraJournalTools::FindLastCellsFromBody(QRVBody* body, const int& dimension,
                                                      QRVKBWJournalList* journal,
                                                      const QRVKBWJournalRequest& request,
                                                      const unsigned int& typeCode,
                                                      QRVListPtrQRVCell& cells) {
  if (!body || !journal) return E_FAIL;
  // Nothing removes duplicates across cells: two faces merged into one list that one twice.
  for (QRVCell* cell : body->GetAllCells(dimension))
    if (const HRESULT code = FindLastCellsFromCell(cell, journal, request, typeCode, cells); FAILED(code))
      return code;
  return S_OK;
}

HRESULT QRVBendoraJournalTools::GetLastCellsFromBody(QRVBody* body, QRVKBWJournalList* journal,
                                                     QRVListPtrQRVCell& cells) {
  if (!body || !journal) return E_FAIL;
  const int dimension = body->GetHighestDimension();
  for (QRVCell* cell : body->GetAllCells(dimension)) {
    // Collected for one cell at a time, so duplicates go only within a cell's images; an image
    // common to two cells appears twice in the result.
    QRVListPtrQRVCell images;
    for (QRVGeometry* image : Lasts(*journal, cell, QRVKBWAllOrders))
      if (IsCellOfDimension(image, dimension) && !images.Contains(AsCell(image)))
        images.Append(AsCell(image));
    cells.Append(images);
  }
  return S_OK;
}

// A cell that the journal leaves alone stays; one it supersedes gives way to its images.
HRESULT QRVBendoraJournalTools::UpdateObjectsFromJournal(QRVKBWJournalList* journal, QRVListPtrQRVCell& cells,
                                                         unsigned char sameDimension) {
  if (!journal) return E_FAIL;
  // Built aside because cells is still being walked; it replaces the list at the end.
  QRVListPtrQRVCell updated;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    QRVListPtrQRVCell images;
    for (QRVGeometry* image : Lasts(*journal, cell, QRVKBWAllOrders))
      if (QRVCell* found = AsCell(image); found && found != cell && found->IsATypeOf(QRVTypeCode::Cell))
        images.Append(found);
    // Tested before the dimension filter. An edge whose one image is a vertex therefore drops out
    // when sameDimension is set, instead of staying as if untouched.
    if (images.IsEmpty()) updated.Append(cell);
    for (QRVCell* image : images)
      if (!sameDimension || image->GetDimension() == cell->GetDimension()) updated.Append(image);
  }
  // Two cells merged into one both bring in the same image.
  updated.RemoveDuplicates();
  cells = updated;
  return S_OK;
}

HRESULT QRVBendoraJournalTools::GetFollowedCells(QRVBody* body, QRVListPtrQRVGeometry& cells) {
  cells.RemoveAll();
  if (!body) return E_FAIL;
  // A body of one cell is answered here, for example a face with its edges or an edge with its
  // vertices, without the tests for free edges and closed wires.
  if (body->GetDomainCount() == 1 && body->GetDomain(1)->GetCellCount() == 1) {
    QRVDomain* domain = body->GetDomain(1);
    QRVCell* only = domain->GetCell(1);
    cells.Append(only);
    for (QRVCell* boundary : domain->GetAllCells(only->GetDimension() - 1)) cells.Append(boundary);
    return S_OK;
  }
  for (QRVDomain* domain : body->GetDomains())
    if (const HRESULT code = FollowedCellsOfDomain(*domain, *body, cells); FAILED(code)) return code;
  return S_OK;
}

void QRVBendoraJournalTools::DumpKBWJournal(const QRVUnicodeString& label, QRVKBWJournalList* journal) {
  // Nothing is written, not even the label, unless the trace is active.
  if (!QRVBendoraTraceDebugTool::isSheetMetalJournalActive()) return;
  QRVKBWOutput::GetOut() << "\n" << label.ConvertToChar() << "\n";
  QRVUnFoldedAeroJournalTools::DumpKBWJournal(QRVString(label), journal);
}

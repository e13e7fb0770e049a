// The root lying-on operator's run. The skin is taken domain by domain, so that each cell is laid only on the
// domain that holds its support face, and within a domain the cells are laid connected group by connected
// group, so that cells meeting at a vertex are laid together.
#include <ostream>

#include "QRVBendoraJournalTools.h"
#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmLyingOnOperator.h"
#include "QRVSmMerge.h"
#include "QRVTopDomains.h"

namespace {

// Lays the edges of a body on the faces of a skin and notes in the journal what became of them.
// RunOperator sorts the cells by support domain and gives each batch to LyingOnMultiDomainsBody,
// which splits it into connected groups for LyingOnBody; there a wire body goes through LayWires
// and another body through a merge. Each batch or group starts from the body the one before it
// left, so the steps cannot be swapped. The laying methods fill local journals and pass them up
// only when a body came out. The edge images are looked up after that, because they are read from
// the operator's journal.
enum FreezeCode : std::int16_t { FreezeOnCode = 0, FreezeOffCode = 1, FreezeOtherCode = 2 };

// The first domain of the skin whose faces include the face.
QRVDomain* DomainOfFace(const QRVBody& skin, QRVCell* face) {
  // A null face matches no domain, so it gives nullptr just as a face foreign to the skin does.
  for (QRVDomain* domain : skin.GetDomains())
    if (face && domain->GetAllCells(2).Locate(face)) return domain;
  return nullptr;
}

}  // namespace

QRVSmRootLyingOnOperator::QRVSmRootLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                   QRVBody* support, QRVBody* body)
    : QRVSmInternalTopoOperator(factory, topData), _support(support), _body(body) {}

QRVSmRootLyingOnOperator::QRVSmRootLyingOnOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {}

// Both pointers must be set before a run, since RunOperator fails when either is null.
void QRVSmRootLyingOnOperator::SetTopology(QRVBody* support, QRVBody* body) {
  _support = support;
  _body = body;
}

// Carries one body, current, through a pass per support domain and hands it out only after the
// lying edges have been found in it. A failure on the way returns early and leaves result unset.
int QRVSmRootLyingOnOperator::RunOperator() {
  return RunInFrame(
      [&](QRVBody*& result) -> HRESULT {
        // The lists run in parallel: supports[i] is the face for cells[i]. Positions start at 1,
        // and Locate answers 0 for an item that is not there.
        QRVListPtrQRVCell cells, supports;
        GetEdgesList(cells, supports);
        if (!GetFactory() || !_body || !_support || cells.IsEmpty()) return E_FAIL;
        QRVSmBody(_support, GetSoftwareConfiguration()).DestroyCutting(cells);
        _body->Completed(0);

        QRVListPtrQRVDomain domains;
        for (QRVCell* support : supports)
          if (QRVDomain* domain = DomainOfFace(*_support, support)) domains.Append(domain);
        // A support without a domain adds nothing to domains, which would shift the later entries
        // against cells. With three cells and one support not found, the sizes are 2 and 3, and
        // the run stops before any index is used wrongly.
        if (domains.Size() != cells.Size()) return E_FAIL;

        // Holds positions rather than cells, so that one number reaches the cell, its support and
        // its domain alike.
        QRVRawCollint pending;
        for (int i = 1; i <= cells.Size(); ++i) pending.Append(i);
        QRVBody* current = _body;
        while (!pending.IsEmpty()) {
          // The first waiting cell chooses the domain and always matches it, so each pass takes at
          // least one position out and the loop ends. With domains A, B, A the first pass takes
          // positions 1 and 3, and the second takes 2.
          QRVDomain* domain = domains[pending[1]];
          // A body holding just this domain keeps the cells of the batch away from the other
          // domains of the skin.
          QRVBody* oneDomain = GetFactory()->CreateBody(1, "Unknown");
          oneDomain->AddDomain(*domain);
          AddGarbageBody(oneDomain, "SupportBody");
          QRVListPtrQRVCell someCells, someSupports;
          QRVRawCollint rest;
          for (const int i : pending) {
            if (domains[i] != domain) {
              rest.Append(i);
              continue;
            }
            someCells.Append(cells[i]);
            someSupports.Append(supports[i]);
          }
          pending = rest;
          QRVBody* next = nullptr;
          const HRESULT laid = LyingOnMultiDomainsBody(current, oneDomain, someCells, someSupports, next);
          if (FAILED(laid)) return laid;
          // Bodies made by earlier passes are only steps on the way and go to the garbage. The
          // input body is left out, since this operator did not create it.
          if (current != _body) AddGarbageBody(current, "NotLyingOnBody");
          current = next;
        }
        // Has to follow the passes, because the images are sought in the journal those passes
        // filled, and in the final body.
        const HRESULT lying = SetLyingEdges(cells, current);
        if (FAILED(lying)) return lying;
        InsertKeepOrder(current);
        result = current;
        return S_OK;
      },
      QRV_HERE);
}

// Lays one batch whose cells share a support domain. If the cells form a single connected group
// the body is laid whole; otherwise the groups are laid in turn, each on the outcome of the last.
// The result stays null unless every group went through.
HRESULT QRVSmRootLyingOnOperator::LyingOnMultiDomainsBody(QRVBody* body, QRVBody* support,
                                                          const QRVListPtrQRVCell& cells,
                                                          const QRVListPtrQRVCell& supports,
                                                          QRVBody*& result) {
  result = nullptr;
  if (!body) return E_FAIL;
  // The steps report to this local journal first, so a batch that fails half way leaves nothing in
  // the operator's journal.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVListPtrQRVCell group, groupSupports, rest, restSupports;
  HRESULT status = GetConnectedEdges(body, cells, supports, group, groupSupports, rest, restSupports);
  // An empty rest means that the first group took all the cells, so there is no need to split the
  // body into domains.
  if (SUCCEEDED(status) && rest.IsEmpty()) {
    status = LyingOnBody(journal.get(), body, support, cells, supports, result);
  } else {
    QRVBody* current = body;
    while (SUCCEEDED(status) && !group.IsEmpty()) {
      QRVListPtrQRVDomain with, without;
      // Only the domains that hold an edge of the group are laid. The others wait in without and
      // are joined again afterwards, so that they are not lost from the body.
      GetEdgesDomains(current, group, with, without);
      QRVBody* toLay = BodyOfDomains(with);
      AddGarbageBody(toLay, "BodyToLyingOn");
      QRVBody* laid = nullptr;
      status = LyingOnBody(journal.get(), toLay, support, group, groupSupports, laid);
      if (FAILED(status)) break;
      AddGarbageBody(laid, "LyingOnBody");
      QRVListPtrQRVDomain all = laid->GetDomains();
      all.Append(without);
      // Each body built stands until the next one replaces it; the last is the result.
      if (current != body) AddGarbageBody(current, "ResultLyingOnBody");
      current = BodyOfDomains(all);
      // Copies are needed because GetConnectedEdges overwrites rest and restSupports, which would
      // otherwise be its inputs and its outputs at once.
      const QRVListPtrQRVCell left = rest, leftSupports = restSupports;
      // When nothing is left the group stays empty, and that is what ends the loop.
      group.RemoveAll();
      if (!left.IsEmpty())
        GetConnectedEdges(current, left, leftSupports, group, groupSupports, rest, restSupports);
    }
    // An empty group with a good status means that all groups were laid; a break out of the loop
    // leaves the group filled and the result null.
    if (SUCCEEDED(status) && group.IsEmpty()) result = current;
  }
  // A step may report success and still give no body, and that too counts as a failure here.
  if (!result) return FAILED(status) ? status : E_FAIL;
  if (GetJournal()) InsertJournal(GetJournal(), std::move(journal));
  return S_OK;
}

// Splits off the cells that hang together with the first one through shared vertices, going
// outwards front by front; the remainder goes to rest. With edges a-b, b-c and x-y, the group is
// the first two and rest keeps x-y. Only listed cells carry the search on, so two of them joined
// merely by an unlisted edge fall into different groups.
HRESULT QRVSmRootLyingOnOperator::GetConnectedEdges(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                    const QRVListPtrQRVCell& supports,
                                                    QRVListPtrQRVCell& group,
                                                    QRVListPtrQRVCell& groupSupports, QRVListPtrQRVCell& rest,
                                                    QRVListPtrQRVCell& restSupports) const {
  group.RemoveAll();
  groupSupports.RemoveAll();
  if (cells.IsEmpty()) return E_FAIL;
  rest = cells;
  restSupports = supports;
  // Moves a cell and its support together from rest to the group, keeping both pairs of lists
  // parallel. It returns false for a cell that is not listed or already taken, which also stops
  // the search from running in circles.
  const auto take = [&](QRVCell* cell) {
    const int at = rest.Locate(cell);
    if (!at) return false;
    group.Append(cell);
    // A cell beyond the end of a shorter support list gets a null support, so the positions in the
    // group still agree.
    groupSupports.Append(at <= restSupports.Size() ? restSupports[at] : nullptr);
    rest.RemovePosition(at);
    if (at <= restSupports.Size()) restSupports.RemovePosition(at);
    return true;
  };
  QRVListPtrQRVCell front{cells[1]}, previous;
  take(cells[1]);
  while (!front.IsEmpty()) {
    QRVListPtrQRVCell next;
    for (QRVCell* cell : front) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge) continue;
      // The edges above a vertex include the one just visited; take turns it down, since it has
      // already left rest.
      for (const int end : {QRVEdge::Start, QRVEdge::End})
        for (const QRVCellAbove& above : edge->GetVertex(end)->GetCellsAbove(body))
          if (take(above.cell) && !previous.Locate(above.cell)) next.Append(above.cell);
    }
    previous = front;
    front = next;
  }
  return S_OK;
}

// Sorts the domains of the body by whether they hold at least one of the cells. Each domain lands
// in exactly one of the two lists, so together they rebuild the whole body.
HRESULT QRVSmRootLyingOnOperator::GetEdgesDomains(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                  QRVListPtrQRVDomain& with,
                                                  QRVListPtrQRVDomain& without) const {
  with.RemoveAll();
  without.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    bool holds = false;
    for (QRVCell* edge : domain->GetAllCells(1))
      if (cells.Locate(edge)) holds = true;
    (holds ? with : without).Append(domain);
  }
  return S_OK;
}

// Groups existing domains under a new body; the caller decides whether that body is garbage.
QRVBody* QRVSmRootLyingOnOperator::BodyOfDomains(const QRVListPtrQRVDomain& domains) const {
  QRVBody* body = GetFactory()->CreateBody(1, "Unknown");
  for (QRVDomain* domain : domains) body->AddDomain(*domain);
  return body;
}

// A wire is laid down where it lies; another body is merged onto the support by the given cells.
HRESULT QRVSmRootLyingOnOperator::LyingOnBody(QRVKBWJournalList* journal, QRVBody* body, QRVBody* support,
                                              const QRVListPtrQRVCell& cells,
                                              const QRVListPtrQRVCell& supports, QRVBody*& result) {
  result = nullptr;
  if (!GetFactory() || !body || !support) return E_FAIL;
  // The work reports to a journal of its own through topData, and this is handed on only if a body
  // results.
  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  QRVTopData topData(GetSoftwareConfiguration(), local.get());
  const HRESULT status = QRVProtect(
      [&]() -> HRESULT {
        if (body->GetHighestDimension() == 1) {
          QRVBody *toProject = nullptr, *others = nullptr;
          // Only the part of the wire body that carries the cells is laid; the part in others is
          // put back unchanged below.
          QRVSmBody(body, GetSoftwareConfiguration()).DisconnectCellsFromBody(1, cells, toProject, others);
          AddGarbageBody(toProject, "BodyToProject");
          AddGarbageBody(others, "NotProjectBody");
          QRVListPtrQRVBody laid;
          const HRESULT wires = LayWires(topData, toProject, support, cells, supports, laid);
          if (FAILED(wires)) return wires;
          QRVListPtrQRVDomain all;
          // The laid pieces and the untouched remainder are joined again into one body, so the
          // caller gets back the wires that were not to be laid as well.
          for (QRVBody* piece : laid)
            if (piece) all.Append(piece->GetDomains());
          if (others) all.Append(others->GetDomains());
          result = BodyOfDomains(all);
          return S_OK;
        }
        std::unique_ptr<QRVSmMerge> merge(QRVSmCreateMerge(GetFactory(), &topData, body, support, cells, 1));
        // The freeze mode must be set before Run to have an effect on this merge. The wire branch
        // does not use it.
        merge->SetFreezeMode(_freeze);
        merge->Run();
        result = merge->GetResult();
        return S_OK;
      },
      QRV_HERE);
  // Comes before the status check, so the journal is dumped for a failed run too.
  QRVBendoraJournalTools::DumpKBWJournal("Journal du Merge", local.get());
  if (FAILED(status) || !result) {
    // The result may already be set when the status is a failure; clearing it keeps callers from
    // using a half-made body.
    result = nullptr;
    return FAILED(status) ? status : E_FAIL;
  }
  // Ownership passes to the outer journal with release. Without an outer journal the local one is
  // freed at the end of the method.
  if (journal) journal->InsertJournal(local.release());
  return S_OK;
}

// One wire domain goes on the whole support; several, when their cells name different support faces, each
// on the support without the faces that only the others' cells name, so that each wire lies where it belongs.
HRESULT QRVSmRootLyingOnOperator::LayWires(QRVTopData& topData, QRVBody* wires, QRVBody* support,
                                           const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& supports,
                                           QRVListPtrQRVBody& laid) {
  laid.RemoveAll();
  if (!wires) return E_FAIL;
  QRVListPtrQRVCell distinct = supports;
  distinct.RemoveDuplicates();
  // With a single wire, or with fewer than two different faces named, there is nothing to keep
  // apart, and one call lays everything.
  if (wires->GetDomainCount() == 1 || distinct.Size() < 2) {
    QRVBody* one = nullptr;
    const HRESULT status = LayDownWireWithCreateJournal(topData, wires, support, one);
    AddGarbageBody(one, wires->GetDomainCount() == 1 ? "BodyLyingOn" : "WireLyingBody");
    laid.Append(one);
    return one ? status : E_FAIL;
  }
  for (QRVDomain* domain : wires->GetDomains()) {
    QRVBody* wire = BodyOfDomains({domain});
    AddGarbageBody(wire, "WireLyingOnBody");
    // Starts from all the named faces and strikes out those named by this wire's own edges. With
    // F1, F2 and F3 named and a wire whose edges name F1 and F2, others ends as F3 alone, and the
    // wire is laid on the support without F3. Faces that no cell names are never removed.
    QRVListPtrQRVCell others = distinct;
    for (QRVCell* edge : domain->GetAllCells(1))
      if (const int at = cells.Locate(edge)) others.RemoveValue(supports[at]);
    QRVBody* target = support;
    if (!others.IsEmpty()) {
      CreateBodyWithoutFaces(support, others, target);
      AddGarbageBody(target, "SupportBody");
    }
    QRVBody* one = nullptr;
    const HRESULT status = LayDownWireWithCreateJournal(topData, wire, target, one);
    // The first wire that fails ends the whole step, and the caller then drops the pieces laid so
    // far.
    if (FAILED(status) || !one) return FAILED(status) ? status : E_FAIL;
    AddGarbageBody(one, "WireBody");
    laid.Append(one);
  }
  return S_OK;
}

// Lays one wire body and puts its journal right before passing it on. The order matters: once
// inserted in the outer journal, the list is no longer owned here.
HRESULT QRVSmRootLyingOnOperator::LayDownWireWithCreateJournal(QRVTopData& topData, QRVBody* wire,
                                                               QRVBody* support, QRVBody*& result) {
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData local(GetSoftwareConfiguration(), journal.get());
  unsigned char analysis = 0;
  const HRESULT status = LayDownWire(wire, support, local, &result, analysis);
  // Depends on the body and not on the status, so the journal goes up whenever a body came out.
  if (result) {
    CheckLayDownJournal(journal.get(), wire, result);
    QRVBendoraJournalTools::ChangeItemModification(journal.get());
    QRVBendoraJournalTools::DumpKBWJournal("Journal du LayDomn", journal.get());
    if (topData.GetJournal()) topData.GetJournal()->InsertJournal(journal.release());
  }
  return status;
}

// A laid wire end that no vertex of the input leads to comes, as a modification, from the input wire's other
// end: the lay-down clipped that wire there.
HRESULT QRVSmRootLyingOnOperator::CheckLayDownJournal(QRVKBWJournalList* journal, QRVBody* wire,
                                                      QRVBody* result) const {
  if (!journal || !wire || !result) return E_FAIL;
  for (QRVDomain* domain : result->GetDomains()) {
    auto* laid = dynamic_cast<QRVWire*>(domain);
    if (!laid) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    laid->GetExtremities(start, end);
    QRVVertex* fromStart = FindFirstVertex(journal, start, wire);
    QRVVertex* fromEnd = FindFirstVertex(journal, end, wire);
    // Only one traced end gives something to work from. Say the input wire runs V1 to V2 and the
    // laid one P to Q: if P leads back to V1 and Q to nothing, Q is recorded as coming from V2.
    // With both ends traced, or neither, the journal stays as it is.
    if (fromStart && !fromEnd) {
      if (QRVVertex* other = GetWireOtherExtremities(wire, fromStart)) ChangeItem(journal, other, end);
    } else if (fromEnd && !fromStart) {
      if (QRVVertex* other = GetWireOtherExtremities(wire, fromEnd)) ChangeItem(journal, other, start);
    }
  }
  return S_OK;
}

QRVVertex* QRVSmRootLyingOnOperator::FindFirstVertex(QRVKBWJournalList* journal, QRVVertex* vertex,
                                                     QRVBody* wire) {
  QRVListPtrQRVGeometry origins;
  journal->FindFirsts(vertex, origins);
  for (QRVGeometry* origin : origins)
    if (auto* found = dynamic_cast<QRVVertex*>(origin); found && found != vertex && found->BelongsTo(wire))
      return found;
  return nullptr;
}

// Returns the far end of the wire that has the given vertex at one end, or nullptr if the vertex
// is not an end. For a wire that closes on one vertex the answer is that same vertex.
QRVVertex* QRVSmRootLyingOnOperator::GetWireOtherExtremities(QRVBody* wire, QRVVertex* end) {
  for (QRVDomain* domain : wire->GetDomains()) {
    auto* input = dynamic_cast<QRVWire*>(domain);
    // Reset for each domain, so one that is not a wire cannot match with the ends of the domain
    // before it.
    QRVVertex *start = nullptr, *finish = nullptr;
    if (input) input->GetExtremities(start, finish);
    if (start == end) return finish;
    if (finish == end) return start;
  }
  return nullptr;
}

// Searches the journal, nested lists included, for the first creation or modification that yields
// the vertex, and replaces it by a modification from origin. It returns 1 once a change is made
// and 0 if no entry fits.
unsigned char QRVSmRootLyingOnOperator::ChangeItem(QRVKBWJournalList* journal, QRVVertex* origin,
                                                   QRVVertex* vertex) {
  if (!journal || !origin || !vertex) return 0;
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      if (ChangeItem(nested, origin, vertex)) return 1;
      continue;
    }
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item ||
        (item->GetType() != QRVKBWJournal::Creation && item->GetType() != QRVKBWJournal::Modification) ||
        !item->GetLastObjs().Locate(vertex))
      continue;
    // The old entry is switched off, not removed, and the new one takes over its last objects and
    // information in the same list. Returning at once means the list is not walked any further
    // after it has grown.
    item->SetActiveMode(0);
    journal->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{origin}, item->GetLastObjs(),
                    item->GetAssociatedInfo());
    return 1;
  }
  return 0;
}

// Finds for each input cell the edge it became and on which side it lies. Both lists are emptied
// first, so a failed run does not leave the answers of an earlier one.
HRESULT QRVSmRootLyingOnOperator::SetLyingEdges(const QRVListPtrQRVCell& cells, QRVBody* result) {
  _lyingCells.RemoveAll();
  _sides.RemoveAll();
  QRVKBWJournalList* journal = GetJournal();
  if (!journal || !result) return E_FAIL;
  QRVBendoraJournalTools::DumpKBWJournal("Journal du Merge", journal);
  HRESULT status = S_OK;
  for (QRVCell* cell : cells) {
    QRVListPtrQRVGeometry images;
    journal->FindLasts(cell, images);
    QRVEdge* image = nullptr;
    for (QRVGeometry* candidate : images)
      if ((image = dynamic_cast<QRVEdge*>(candidate))) break;
    // A cell without an edge as image is skipped and is no error. With three cells, the second
    // having no image, two entries are stored and the status stays S_OK.
    if (!image) continue;
    if (!result->Contains(image)) {
      // The failure is remembered but the loop goes on, so the edges that can be found are still
      // recorded.
      status = E_FAIL;
      continue;
    }
    int side = 0;
    // The cast is not checked, so cells must hold edges only. The image and its side are appended
    // together to keep the two lists parallel.
    CheckEdgeInversion(static_cast<QRVEdge*>(cell), image, side);
    _lyingCells.Append(image);
    _sides.Append(side);
  }
  return status;
}

// Edges of the input that are still present in the result were not replaced, and the journal is
// told that they were kept.
HRESULT QRVSmRootLyingOnOperator::InsertKeepOrder(QRVBody* result) const {
  if (!result || !_body) return E_FAIL;
  for (QRVCell* edge : _body->GetAllCells(1)) {
    if (!result->Contains(edge)) continue;
    if (!GetJournal()) return E_FAIL;
    GetJournal()->ReportKeeping(edge);
  }
  return S_OK;
}

// The side at a position belongs to the cell at the same position. The lists may be shorter than
// the input, so they cannot be matched with it by index.
HRESULT QRVSmRootLyingOnOperator::GetResultLyingEdges(QRVListPtrQRVCell& cells, QRVRawCollint& sides) const {
  cells = _lyingCells;
  sides = _sides;
  return S_OK;
}

// Points from the start to the end of the edge: ends at (1,0,0) and (4,0,0) give the difference
// (3,0,0). On failure the direction is not touched.
HRESULT QRVSmRootLyingOnOperator::GetEdgeExtremities(QRVEdge* edge, QRVMathDirection& direction) const {
  if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) return E_FAIL;
  direction = edge->GetPointAt(QRVEdge::End) - edge->GetPointAt(QRVEdge::Start);
  return S_OK;
}

HRESULT QRVSmRootLyingOnOperator::CreateBody(const QRVListPtrQRVCell& cells, QRVBody*& body) const {
  body = nullptr;
  if (!GetFactory()) return E_FAIL;
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  return tool.CreateBody(GetFactory(), cells, {}, body);
}

// Collects the faces that are not listed and has CreateBody build a new body from them. LayWires
// calls it only when there is a face to leave out and uses the support itself otherwise.
HRESULT QRVSmRootLyingOnOperator::CreateBodyWithoutFaces(QRVBody* body, const QRVListPtrQRVCell& faces,
                                                         QRVBody*& result) const {
  result = nullptr;
  if (!body) return E_FAIL;
  QRVListPtrQRVCell kept;
  for (QRVCell* face : body->GetAllCells(2))
    if (!faces.Locate(face)) kept.Append(face);
  return CreateBody(kept, result);
}

void QRVSmRootLyingOnOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_body, Consumed);
  AddInputObject(_support, Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The order of body, support and freeze code is the format that ReadInputValues expects, so both
// must change together. The codes are separate from the values of the mode's own type.
void QRVSmRootLyingOnOperator::WriteInputValues(QRVKBWStream& stream) {
  StreamGeometry(stream, _body);
  StreamGeometry(stream, _support);
  stream.WriteShort(_freeze == QRVBodyFreezeOn    ? FreezeOnCode
                    : _freeze == QRVBodyFreezeOff ? FreezeOffCode
                                                  : FreezeOtherCode);
}

void QRVSmRootLyingOnOperator::ReadInputValues(QRVKBWStream& stream, short) {
  _body = UnStreamObject<QRVBody>(stream);
  _support = UnStreamObject<QRVBody>(stream);
  SetBodyName(_body, "BodyToLying");
  SetBodyName(_support, "SkinSupportBody");
  QRVKBWDebug::PutColor(_body, 15, 15, 0);
  QRVKBWDebug::PutColor(_support, 0, 0, 10);
  std::int16_t code = FreezeOnCode;
  stream.ReadShort(code);
  // Code 0 gives On and 1 gives Off; another code, say 7, gives the mode with the value 2.
  _freeze = code == FreezeOnCode    ? QRVBodyFreezeOn
            : code == FreezeOffCode ? QRVBodyFreezeOff
                                    : static_cast<QRVBodyFreezeMode>(FreezeOtherCode);
}

void QRVSmRootLyingOnOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Body To Lying : " << std::endl;
  DumpBody(output, _body);
  output << "Support Body : " << std::endl;
  DumpBody(output, _support);
  output << (_freeze == QRVBodyFreezeOn    ? "Freeze Mode is On"
             : _freeze == QRVBodyFreezeOff ? "Freeze Mode is Off"
                                           : "Freeze Mode is unavailable")
         << std::endl;
}

// Shows the lists filled by SetLyingEdges, so they have content only after a run that reached it.
void QRVSmRootLyingOnOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  output << "Dump Lying Cells : " << std::endl;
  DumpCells(output, _lyingCells, _sides);
}

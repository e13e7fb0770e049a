// The run of a cut face: the new shape made of the unchanged and the rebuilt shells with the wires that
// survive, the lists carried over to it and the orders from the old surface body to the new one.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVSmAddWiresOperator.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingFace.h"

// The work runs in a lambda under RunInFrame, which receives the new body through result.
// CreateNewShape makes the body, UpdateList carries the lists over to it, and only then are result
// and the cutting edges set, so a failure at either step leaves both empty.
int QRVSmCuttingFace::RunOperator() {
  ResetRunState();
  // A second run answers for itself alone.
  SetResult(nullptr);
  SetCuttingEdges({}, {});
  const int answer = RunInFrame(
      [this](QRVBody*& result) -> HRESULT {
        QRVBody* surface = GetBodySurf();
        if (!surface) return E_FAIL;
        // The journal outlives the run as a member, so the one from the previous run is freed
        // here. The new one must exist before CreateNewShape, which writes into it.
        delete _cuttingJournal;
        _cuttingJournal = new QRVKBWJournalList(GetSoftwareConfiguration());

        QRVBody* newBody = nullptr;
        HRESULT code = CreateNewShape(surface, newBody);
        // CreateNewShape can succeed with a null body when there is no shell at all; that case is
        // turned into E_FAIL below.
        if (FAILED(code) || !newBody) {
          // The imprint may fail after the shells were put together: that body is nobody's.
          if (newBody) Remove(newBody, 0);
          return FAILED(code) ? code : E_FAIL;
        }
        QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
        QRVListPtrQRVSmVertexLyingOnInside vertices;
        code = UpdateList(_cuttingJournal, newBody, lyingOnEdges, vertices);
        if (FAILED(code)) {
          Remove(newBody, 0);
          // The lists still belong to this lambda because SetCuttingEdges has not received them,
          // so their elements are deleted here.
          DeleteLyingOnEdgesList(lyingOnEdges);
          for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
          return code;
        }
        result = newBody;
        SetCuttingEdges(lyingOnEdges, vertices);
        QRVBendoraJournalTools::DumpKBWJournal("Final Journal Deb: ", GetJournal());
        QRVBendoraJournalTools::DumpKBWJournal("_pJournal : ", _cuttingJournal);
        // The orders gathered in the cutting journal reach the operator's own journal only if it
        // has one.
        if (QRVKBWJournalList* own = GetJournal()) AddOrderInJournal(_cuttingJournal, own, surface, newBody);
        QRVBendoraJournalTools::DumpKBWJournal("Final Journal : ", GetJournal());
        return S_OK;
      },
      __FILE__, __LINE__);
  // These wire bodies are inputs to CreateNewShape, so they are dropped only after the frame has
  // ended, whether it succeeded or failed.
  RemoveNewWire();
  RemoveAddWires();
  return answer;
}

HRESULT QRVSmCuttingFace::CreateNewShape(QRVBody* surface, QRVBody*& newBody) {
  newBody = nullptr;
  QRVListPtrQRVDomain shells, wires;
  GetBodyShellAndWires(surface, shells, wires);
  QRVListPtrQRVDomain newShells, unchangedShells;
  HRESULT code = CreateNewShells(shells, newShells, unchangedShells);
  if (FAILED(code)) return code;
  // With no shell rebuilt, the unchanged shells alone still make the new shape.
  if (newShells.IsEmpty() && unchangedShells.IsEmpty()) return code;

  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVSmBody made(configuration);
  for (QRVDomain* shell : unchangedShells) made.Append(shell);
  for (QRVDomain* shell : newShells) made.Append(shell);
  newBody = made.GetBody();
  if (!newBody) return E_FAIL;
  code = S_OK;

  // The wires that survive: attached ones go straight in, those whose attachment the rebuild took away
  // are imprinted again, with the wires the variant made.
  QRVSmBody into(newBody, configuration);
  QRVSmBody loose(configuration);
  for (QRVDomain* wire : wires) {
    // Removed wires simply disappear, while modified ones are replaced by _newModifiedWires, added
    // to the loose wires below. Keeping the originals would double them.
    if (_removeWires.Locate(wire) || _modifyWires.Locate(wire)) continue;
    if (IsWireStillAttachToBody(wire, surface, newBody))
      into.Append(wire);
    else
      loose.Append(wire);
  }
  for (QRVBody* more : {_newWire, _addWires, _newModifiedWires})
    if (more) loose.Append(more);

  if (QRVBody* wireOnly = loose.GetBody()) {
    // The imprint writes to a journal of its own, which joins the cutting journal only if the
    // imprint yields a new body. Otherwise the unique_ptr discards it with its orders.
    auto journal = std::make_unique<QRVKBWJournalList>(configuration);
    QRVTopData addData(configuration, journal.get());
    QRVListPtrQRVCell shellVertices;
    // Only vertices of the rebuilt shells are offered as attachment points; those of unchanged
    // shells are left out.
    for (QRVDomain* shell : newShells) shellVertices.Append(shell->GetAllCells(0));
    QRVListPtrQRVCell newWireVertices;
    if (_newWire) GetBodyWiresVertices(_newWire, newWireVertices);

    QRVSmAddWiresToVertex add(GetFactory(), addData, newBody, shellVertices, wireOnly, 0);
    add.SetFreezeMode(QRVBodyFreezeOff);
    if (!IsWireFreezeMode() && IsExtremitiesEdgesAndVerticesSameModifiableMode(wireOnly))
      wireOnly->Completed();
    const HRESULT status = add.Run();
    QRVBody_var added;
    if (SUCCEEDED(status)) add.GetResult(added);
    QRVBody* imprinted = added.Get();
    // Success needs a body distinct from newBody. A null or identical result becomes an error even
    // if Run succeeded, and newBody then stays set so that RunOperator can remove it.
    if (imprinted && imprinted != newBody) {
      Remove(newBody, 0);
      newBody = imprinted;
      journal->Tass();
      // The deletion orders on the new wire's end vertices are filtered out before the merge,
      // since release gives the journal away on the next line.
      RemoveDeletedOrderOnCell(journal.get(), newWireVertices);
      _cuttingJournal->InsertJournal(journal.release());
    } else {
      code = FAILED(status) ? status : E_FAIL;
    }
    Remove(wireOnly, 0);
  }
  AddWiresDeleteOrder(_cuttingJournal, _removeWires);
  return code;
}

// The test looks at the wire's two ends in the old surface. An end with two bounding cells that is
// absent from newBody gives 0, whereas an end with one cell is free and passes whatever newBody
// holds. A wire with two free ends therefore gives 1.
unsigned char QRVSmCuttingFace::IsWireStillAttachToBody(QRVDomain* domain, QRVBody* surface,
                                                        QRVBody* newBody) const {
  auto* wire = dynamic_cast<QRVWire*>(domain);
  if (!wire || !newBody) return 0;
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  const QRVSmBody tool(surface, GetSoftwareConfiguration());
  for (QRVVertex* extremity : {start, end}) {
    if (!extremity) continue;
    QRVListPtrQRVCell bounded;
    tool.GetBoundingCell(extremity, bounded);
    if (bounded.Size() > 1 && !newBody->Contains(extremity)) return 0;
  }
  return 1;
}

HRESULT QRVSmCuttingFace::GetBodyShellAndWires(QRVBody* body, QRVListPtrQRVDomain& shells,
                                               QRVListPtrQRVDomain& wires) const {
  shells.RemoveAll();
  wires.RemoveAll();
  if (!body) return E_FAIL;
  // The order of the body's domains is kept in each list, and a domain that is neither a shell nor
  // a wire is skipped.
  for (QRVDomain* domain : body->GetDomains())
    if (dynamic_cast<QRVShell*>(domain))
      shells.Append(domain);
    else if (dynamic_cast<QRVWire*>(domain))
      wires.Append(domain);
  return S_OK;
}

HRESULT QRVSmCuttingFace::GetBodyWiresVertices(QRVBody* body, QRVListPtrQRVCell& vertices) const {
  vertices.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      QRVVertex *start = nullptr, *end = nullptr;
      wire->GetExtremities(start, end);
      // Each wire adds two entries without a check for duplicates, so two wires sharing an end
      // give four entries with that vertex twice.
      vertices.Append(start);
      vertices.Append(end);
    }
  return S_OK;
}

// The sheet body tool: making its body, building new bodies from cells of it with the orientations the
// cells have there, and splitting its domains between bodies.
#include <algorithm>
#include <memory>

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

namespace {
// The one dimension a caller may name for the cells of a domain, -1 for all of them.
bool IsCellDimension(int dimension) { return dimension >= -1 && dimension <= 3; }

// The completion mode that marks a body complete without freezing it.
constexpr int CompleteOnly = 8;

// Works on a copy, so the caller's list keeps its duplicates. CreateOrientedBody needs this
// because GetCellsOrientation compares the cells it meets with the size of the list: one face
// listed twice is met once in its shell, 1 is not 2, and the look-up would fail.
QRVListPtrQRVCell Distinct(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell distinct = cells;
  distinct.RemoveDuplicates();
  return distinct;
}

// Order and length are kept, so the nth sign still belongs to the nth cell. An empty list stays
// empty, which is how GetCellsFromBody passes on that it has no orientations.
QRVList<short> Signs(const QRVRawCollint& orientations) {
  QRVList<short> signs;
  for (const int orientation : orientations) signs.Append(static_cast<short>(orientation));
  return signs;
}

// An empty list of cells gives false, so in the splitting methods a null or empty body claims no
// domain.
bool HoldsAny(const QRVDomain& domain, int dimension, const QRVListPtrQRVCell& cells) {
  const QRVListPtrQRVCell own = domain.GetAllCells(dimension);
  return std::ranges::any_of(cells, [&](QRVCell* cell) { return own.Contains(cell); });
}

// A domain of the tool's body handed on to a result body, which is made on the first one in that
// domain's factory. A frozen result takes no more domains.
void Hand(QRVDomain& domain, QRVBody*& result) {
  QRVGeoFactory* factory = domain.GetFactory();
  // A domain without a factory is left out of both results without an error.
  if (!factory) return;
  // A null result means that no domain has come yet, so callers must null their pointers before
  // the first call. A pointer still null at the end tells them that no domain went that way.
  if (!result) result = factory->CreateBody(1, "Unknown", 0, 0);
  if (result->IsModifiable()) result->AddDomain(domain, domain.GetLocation());
}

// Takes the pointer by reference and nulls it even when the body has no factory, so the caller is
// not left holding a removed body.
void RemoveFromFactory(QRVBody*& body) {
  if (body && body->GetFactory()) body->GetFactory()->Remove(body);
  body = nullptr;
}
}  // namespace

// --- Making the tool's body

HRESULT QRVSmBody::CreateByFactory(QRVGeoFactory* factory) {
  // A tool that already has a body refuses a new one, so the pointer to the existing body is not
  // lost.
  if (_body || !factory) return E_FAIL;
  _body = factory->CreateBody(1, "Unknown", 0, 0);
  return _body ? S_OK : E_FAIL;
}

HRESULT QRVSmBody::CreateByPoint(QRVGeoFactory* factory, const QRVMathPoint& point,
                                 QRVBodyFreezeMode freezeMode) {
  if (_body || !factory) return E_FAIL;
  QRVTopData topData(InitConfig(), nullptr);
  try {
    // The operator is owned inside the try block, so it is destroyed whether Run succeeds or
    // throws. The freeze mode has to be set before Run, and the result can be read only after it.
    const std::unique_ptr<QRVVertexOperator> vertex(
        QRVCreateTopVertex(factory, &topData, factory->CreateCartesianPoint(point)));
    vertex->SetFreezeMode(freezeMode);
    vertex->Run();
    _body = vertex->GetResult();
  } catch (const QRVException& caught) {
    // The error ends here: callers learn of it through the null body, which the last line turns
    // into E_FAIL.
    caught.Error()->Flush();
    _body = nullptr;
  }
  return _body ? S_OK : E_FAIL;
}

HRESULT QRVSmBody::Append(QRVDomain* domain) {
  if (!domain) return E_FAIL;
  // The first domain decides the factory of the body. The returned code is not read because the
  // next line tests the body itself, along with whether it may still be changed.
  if (!_body) CreateByFactory(domain->GetFactory());
  if (!_body || !_body->IsModifiable()) return E_FAIL;
  _body->AddDomain(*domain, domain->GetLocation());
  return S_OK;
}

HRESULT QRVSmBody::Append(QRVBody* body) {
  if (!body) return E_FAIL;
  HRESULT code = S_OK;
  // Stops at the first domain that is refused; those added before it stay in the tool's body. A
  // body without domains gives S_OK.
  for (QRVDomain* domain : body->GetDomains()) {
    code = Append(domain);
    if (FAILED(code)) break;
  }
  return code;
}

HRESULT QRVSmBody::Append(QRVCell* cell) {
  if (!cell) return E_FAIL;
  // Remembered so that a cell of an unsupported kind removes only a body made by this very call,
  // not one the tool had before.
  const bool madeHere = !_body;
  if (madeHere) CreateByFactory(cell->GetFactory());
  if (!_body) return E_FAIL;
  QRVDomain* domain = nullptr;
  // The kind of cell picks the kind of domain: a volume gets a lump, a face a shell, an edge a
  // wire and a vertex a domain of dimension 0. Each appended cell gets a new domain of its own and
  // does not join an existing one.
  if (dynamic_cast<QRVVolume*>(cell))
    domain = _body->CreateLump();
  else if (dynamic_cast<QRVFace*>(cell))
    domain = _body->CreateShell();
  else if (dynamic_cast<QRVEdge*>(cell))
    domain = _body->CreateWire();
  else if (dynamic_cast<QRVVertex*>(cell))
    domain = _body->CreateDomain(0);
  if (!domain) {
    if (madeHere) RemoveFromFactory(_body);
    return E_FAIL;
  }
  domain->AddCell(*cell, 1);
  return Append(domain);
}

// --- New bodies of cells

HRESULT QRVSmBody::CreateBody(QRVGeoFactory* factory, const QRVListPtrQRVCell& cells,
                              const QRVRawCollint& orientations, QRVBody*& body) {
  body = nullptr;
  if (!factory || cells.IsEmpty()) return E_FAIL;
  QRVTopData topData(InitConfig(), nullptr);
  // The new body belongs to this local owner until Release, so each early or failing exit leaves
  // it with the owner and the caller's pointer null.
  QRVSmOwnedBody made = QRVSmOwnedBody::Create(*factory);
  const QRVList<short> signs = Signs(orientations);
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        QRVListPtrQRVDomain domains;
        QRVCreateTopCreateDomains(factory, made.Get(), cells, &signs, &domains, &topData);
        // A builder that returns without making a domain counts as a failure, so a caller is not
        // given an empty body as a success.
        if (domains.IsEmpty()) return E_FAIL;
        if (!made->IsCompleted()) made->Completed(CompleteOnly);
        return S_OK;
      },
      __FILE__, __LINE__);
  if (SUCCEEDED(code)) body = made.Release();
  return code;
}

HRESULT QRVSmBody::CreateBody(const QRVListPtrQRVCell& cells, const QRVRawCollint& orientations,
                              QRVBody*& body) {
  QRVGeoFactory* factory = GetFactory();
  // The tool's own factory comes first, then that of the first cell that has one. If none is found
  // the factory stays null, and the overload called below refuses it.
  for (QRVCell* cell : cells) {
    if (factory) break;
    factory = GetGeoFactory(cell);
  }
  return CreateBody(factory, cells, orientations, body);
}

HRESULT QRVSmBody::CreateOrientedBody(const QRVListPtrQRVCell& cells, QRVBody*& body) {
  body = nullptr;
  // Duplicates must go before the look-up, and the same reduced list must go to CreateBody,
  // because orientations are matched to cells by position. An empty list passes the look-up with
  // S_OK and is refused by CreateBody.
  const QRVListPtrQRVCell distinct = Distinct(cells);
  QRVRawCollint orientations;
  if (const HRESULT code = GetCellsOrientation(distinct, orientations); FAILED(code)) return code;
  return CreateBody(distinct, orientations, body);
}

HRESULT QRVSmBody::GetMinimalSkin(const QRVListPtrQRVCell& cells, QRVBody*& body) {
  return CreateOrientedBody(cells, body);
}

HRESULT QRVSmBody::GetMinimalSkinWithNeighbour(const QRVListPtrQRVCell& cells, QRVBody*& body) {
  QRVListPtrQRVCell skin = Distinct(cells);
  // The neighbours are gathered in a list of their own and joined to the skin afterwards.
  // Appending to the skin inside the loop would change the list being walked and could bring in
  // neighbours of neighbours. In a row of faces A, B, C, D, asking for B should add A and C but
  // not D.
  QRVListPtrQRVCell touching;
  for (QRVCell* cell : skin) {
    QRVListPtrQRVFace neighbours;
    GetNeighboursFaces(dynamic_cast<QRVFace*>(cell), 0, 1, neighbours);
    for (QRVFace* neighbour : neighbours)
      if (!touching.Contains(neighbour)) touching.Append(neighbour);
  }
  for (QRVCell* face : touching)
    if (!skin.Contains(face)) skin.Append(face);
  return CreateOrientedBody(skin, body);
}

HRESULT QRVSmBody::GetCellsFromBody(const QRVListPtrQRVCell& cells, QRVBody*& body) {
  // A failed look-up leaves no orientation, and the domain builder then chooses.
  QRVRawCollint orientations;
  // The code is ignored on purpose, unlike in CreateOrientedBody. A failing look-up empties the
  // list, so the builder gets either a full set of signs or none, not a partly filled one.
  GetCellsOrientation(cells, orientations);
  body = nullptr;
  return CreateBody(cells, orientations, body);
}

HRESULT QRVSmBody::CreateInverseOrientationBody(QRVBody*& body) {
  body = nullptr;
  if (!_body) return E_FAIL;
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  // Cells and signs are appended in step, so positions match. A face held with 1 goes into the new
  // body with -1. The cells of all domains end up in one list, and the builder divides them into
  // domains again.
  for (QRVDomain* domain : _body->GetDomains())
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short sign = QRVDomain::Undetermined;
      cells.Append(domain->GetCell(position, &sign));
      orientations.Append(-sign);
    }
  return CreateBody(cells, orientations, body);
}

HRESULT QRVSmBody::CreateOrientedBodyWithType(QRVKBWJournalList* journal, QRVKBWJournal::Type type,
                                              QRVBody*& body) {
  body = nullptr;
  if (!_body) return E_FAIL;
  QRVListPtrQRVGeometry made;
  // The code need not be read: without a matching order the list stays empty, no cell is kept
  // below, and CreateBody fails on the empty list.
  GetLastTypeCells(journal, type, made);
  // The dimension is capped at faces: a solid gives min(3, 2) = 2 and so its faces, while a wire
  // body gives 1 and so its edges.
  const int dimension = std::min(_body->GetHighestDimension(), 2);
  QRVListPtrQRVCell cells;
  // Walking the cells of the body, not the objects of the journal, drops whatever the journal
  // names that is not in the tool's body.
  for (QRVCell* cell : _body->GetAllCells(dimension))
    if (made.Contains(cell)) cells.Append(cell);
  return CreateOrientedBody(cells, body);
}

// Nested journals are searched too. The search succeeds when an order of the type was met at any depth.
HRESULT QRVSmBody::GetLastTypeCells(QRVKBWJournalList* journal, QRVKBWJournal::Type type,
                                    QRVListPtrQRVGeometry& cells) const {
  if (!journal || !journal->Next()) return E_FAIL;
  HRESULT code = E_FAIL;
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      // Nested journals add to the same list, so it is not cleared on entry. A nested search that
      // fails leaves an earlier success standing.
      if (SUCCEEDED(GetLastTypeCells(nested, type, cells))) code = S_OK;
    } else if (QRVKBWJournalItem* item = entry->CastToReportItem(); item && item->GetType() == type) {
      item->GetLastObjs(cells);
      code = S_OK;
    }
  }
  cells.RemoveDuplicates();
  return code;
}

// --- Splitting the domains

HRESULT QRVSmBody::DisconnectCellsFromBody(int dimension, const QRVListPtrQRVCell& cells, QRVBody*& with,
                                           QRVBody*& without) {
  with = without = nullptr;
  if (!_body || !IsCellDimension(dimension)) return E_FAIL;
  // A domain moves as a whole: one matching cell sends all its cells to the first result. With
  // three domains and a cell of the second one asked for, one domain goes to the first result and
  // two to the other. The tool's body keeps its domains.
  for (QRVDomain* domain : _body->GetDomains())
    Hand(*domain, HoldsAny(*domain, dimension, cells) ? with : without);
  return S_OK;
}

HRESULT QRVSmBody::DisconnectCellsFromBody(int dimension, QRVBody* other, QRVBody*& with, QRVBody*& without) {
  with = without = nullptr;
  if (!other || !_body || !IsCellDimension(dimension)) return E_FAIL;
  return DisconnectCellsFromBody(dimension, other->GetAllCells(dimension), with, without);
}

HRESULT QRVSmBody::DisconnectCellsFromBody(int dimension, QRVBody* first, QRVBody* second,
                                           QRVBody*& withFirst, QRVBody*& withSecond, QRVBody*& withNeither) {
  withFirst = withSecond = withNeither = nullptr;
  if (!_body || !IsCellDimension(dimension)) return E_FAIL;
  const QRVListPtrQRVCell firstCells = first ? first->GetAllCells(dimension) : QRVListPtrQRVCell();
  const QRVListPtrQRVCell secondCells = second ? second->GetAllCells(dimension) : QRVListPtrQRVCell();
  // Domains with cells of the first body go to it even when they also hold cells of the second;
  // the two counts tell afterwards whether that choice can stand.
  int firstDomains = 0, sharedDomains = 0;
  for (QRVDomain* domain : _body->GetDomains()) {
    if (HoldsAny(*domain, dimension, firstCells)) {
      ++firstDomains;
      if (HoldsAny(*domain, dimension, secondCells)) ++sharedDomains;
      Hand(*domain, withFirst);
    } else {
      Hand(*domain, HoldsAny(*domain, dimension, secondCells) ? withSecond : withNeither);
    }
  }
  // This test must come before the next one. When no domain holds cells of the first body both
  // counts are 0, and the comparison below would then discard the second result.
  if (sharedDomains == 0) return S_OK;
  // If all domains of the first body also hold cells of the second, both results become the same
  // body, so a caller must not remove it twice. With two such domains and only one shared there is
  // no consistent split: all three results are removed and the call fails.
  if (sharedDomains == firstDomains) {
    RemoveFromFactory(withSecond);
    withSecond = withFirst;
    return S_OK;
  }
  RemoveFromFactory(withFirst);
  RemoveFromFactory(withSecond);
  RemoveFromFactory(withNeither);
  return E_FAIL;
}

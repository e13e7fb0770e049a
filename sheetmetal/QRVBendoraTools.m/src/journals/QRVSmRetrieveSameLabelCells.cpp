// Same-label cells between two features, and the domain that stands for a cell that lost its label.
#include "QRVSmRetrieveSameLabelCells.h"

#include <algorithm>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVNaming.h"
#include "QRVSmSameLabelCellsManager.h"

namespace {
QRVListValQRVBaseUnknown_var AsObjects(const QRVListPtrQRVCell& cells) {
  QRVListValQRVBaseUnknown_var objects;
  for (QRVCell* cell : cells) objects.Append(QRVBaseUnknown_var(cell));
  return objects;
}
}  // namespace

QRVBody* QRVSmRetrieveSameLabelCells::GetBody(const QRVISpecObject_var& feature) {
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(feature, body);
  return body.Get();
}

QRVSmRetrieveSameLabelCells::QRVSmRetrieveSameLabelCells(const QRVISpecObject_var& from,
                                                         const QRVISpecObject_var& to)
    : _from(from), _to(to) {}

QRVSmRetrieveSameLabelCells::QRVSmRetrieveSameLabelCells(const QRVISpecObject_var& from,
                                                         const QRVISpecObject_var& to, QRVCell* initialCell)
    : _from(from), _to(to), _initialCell(initialCell) {}

HRESULT QRVSmRetrieveSameLabelCells::GetSameLabelCellsFromView(const QRVISpecObject_var& from,
                                                               const QRVISpecObject_var& to, QRVCell* cell,
                                                               QRVListPtrQRVCell& cells) {
  // Emptied before the checks, so a caller that ignores the code, as CreateSameLabelManager does,
  // reads an empty list when a feature is null.
  cells.RemoveAll();
  if (!from || !to) return E_FAIL;
  return QRVProtect(
      [&] {
        QRVListPtrQRVCell same;
        QRVMfBRepServices::GetCellsOfSameLabel(cell, from.Get(), to.Get(), same);
        return GetCellsInList(cell, AsObjects(same), cells);
      },
      QRV_HERE);
}

HRESULT QRVSmRetrieveSameLabelCells::GetSameLabelCells(QRVListPtrQRVCell& cells) {
  return GetSameLabelCellsFromView(_from, _to, _initialCell, cells);
}

// A unique match goes to cell and empties candidates. With none or several, cell stays null and
// candidates keep what was found, which GetSameLabelCellWithTransfo narrows further. The code is
// that of the lookup, so success alone does not mean a cell was set.
HRESULT QRVSmRetrieveSameLabelCells::GetSameLabelCell(QRVCell*& cell, QRVListPtrQRVCell& candidates) {
  cell = nullptr;
  const HRESULT code = GetSameLabelCells(candidates);
  if (candidates.Size() == 1) {
    cell = candidates[1];
    candidates.RemoveAll();
  }
  return code;
}

// On S_OK, cells holds every cell of that dimension in the domain found, the given cell included.
// On failure it may hold those of the last domain tried, so read it only after S_OK.
HRESULT QRVSmRetrieveSameLabelCells::GetCellDomain(QRVBody* body, QRVCell* cell, QRVDomain*& domain,
                                                   QRVListPtrQRVCell& cells) {
  domain = nullptr;
  if (!body || !cell) return E_FAIL;
  for (QRVDomain* candidate : body->GetDomains()) {
    cells = candidate->GetAllCells(cell->GetDimension());
    if (cells.Contains(cell)) {
      domain = candidate;
      return S_OK;
    }
  }
  return E_FAIL;
}

// The initial cell's neighbours of its dimension in its domain of the first body lead, by their own
// labels, to the domain of the target's body that holds them.
HRESULT QRVSmRetrieveSameLabelCells::GetNeighboursDomain(QRVDomain*& domain) {
  domain = nullptr;
  QRVDomain* own = nullptr;
  QRVListPtrQRVCell neighbours;
  if (FAILED(GetCellDomain(GetBody(_from), _initialCell, own, neighbours))) return E_FAIL;
  QRVBody* target = GetBody(_to);
  HRESULT code = S_OK;
  for (QRVCell* neighbour : neighbours) {
    // GetCellDomain lists the initial cell among its own neighbours; only the others can add
    // something here.
    if (neighbour == _initialCell) continue;
    QRVListPtrQRVCell same;
    GetSameLabelCellsFromView(_from, _to, neighbour, same);
    for (QRVCell* cell : same) {
      QRVListPtrQRVCell cells;
      code = GetCellDomain(target, cell, domain, cells);
      // The first neighbour that leads to a domain decides; later ones are not asked.
      if (domain) return code;
    }
  }
  return code;
}

HRESULT QRVSmRetrieveSameLabelCells::GetSameLabelCellOrDomain(QRVCell*& cell, QRVDomain*& domain) {
  cell = nullptr;
  domain = nullptr;
  QRVListPtrQRVCell candidates;
  const HRESULT code = GetSameLabelCell(cell, candidates);
  // Several candidates count as no cell: they are dropped here and the neighbours are asked for a
  // domain instead.
  if (cell) return code;
  return GetNeighboursDomain(domain);
}

// The table is allocated with new and belongs to the caller; AppendSameLabelCells holds it in a
// unique_ptr.
QRVSmSameLabelCellsManager* QRVSmRetrieveSameLabelCells::CreateSameLabelManager(
    const QRVListPtrQRVCell& cells) {
  auto* table = new QRVSmSameLabelCellsManager;
  QRVListPtrQRVCell extra;
  for (QRVCell* cell : cells) {
    QRVListPtrQRVCell same;
    GetSameLabelCellsFromView(_from, _to, cell, same);
    table->AddCells(cell, same);
    // Looking back from the first match finds other source cells under the same label. They need
    // entries too, since a dual counts as shared only when another master holds it. If A gives P
    // and Q, and P leads back to A and B, then B joins the table and both can be narrowed
    // together.
    if (same.Size() > 1) {
      QRVListPtrQRVCell back;
      GetSameLabelCellsFromView(_to, _from, same[1], back);
      extra.Append(back);
    }
  }
  extra.RemoveDuplicates();
  // The cells asked for already have their entries.
  extra.RemoveList(cells);
  for (QRVCell* cell : extra) {
    QRVListPtrQRVCell same;
    GetSameLabelCellsFromView(_from, _to, cell, same);
    table->AddCells(cell, same);
  }

  QRVBody *fromBody = GetBody(_from), *toBody = GetBody(_to);
  QRVListPtrQRVCell withoutLabel, unresolved, toLookUp;
  do {
    table->ResolveSeveralCellsInSameLabel(fromBody, toBody, unresolved, toLookUp);
    // Only the cells asked for matter; the extra ones may stay unresolved.
    if (std::ranges::none_of(cells, [&](QRVCell* cell) { return unresolved.Contains(cell); })) break;
    // Faces that came back empty in an earlier round would be reported again each time; taking
    // them out lets the loop end.
    toLookUp.RemoveList(withoutLabel);
    for (QRVCell* cell : toLookUp) {
      QRVListPtrQRVCell same;
      GetSameLabelCellsFromView(_from, _to, cell, same);
      if (same.IsEmpty())
        withoutLabel.Append(cell);
      else
        table->AddCells(cell, same);
    }
  } while (!toLookUp.IsEmpty());
  return table;
}

void QRVSmRetrieveSameLabelCells::AppendSameLabelCells(const QRVListPtrQRVCell& cells,
                                                       QRVListPtrQRVCell& mapped) {
  // Built once for the whole list, because shared duals are settled between the cells together.
  const std::unique_ptr<QRVSmSameLabelCellsManager> manager(CreateSameLabelManager(cells));
  for (QRVCell* cell : cells) {
    // GetSameLabelCell takes no source cell: it looks up the initial cell, so that is set first.
    SetInitialCell(cell);
    QRVCell* unique = nullptr;
    QRVListPtrQRVCell candidates;
    if (SUCCEEDED(GetSameLabelCell(unique, candidates)) && unique) {
      if (!mapped.Contains(unique)) mapped.Append(unique);
      continue;
    }
    if (!manager) continue;
    // Without a unique match, the narrowed duals are used: one if the table settled the cell,
    // otherwise all that remain.
    for (QRVCell* dual : manager->GetDualCells(cell))
      if (!mapped.Contains(dual)) mapped.Append(dual);
  }
}

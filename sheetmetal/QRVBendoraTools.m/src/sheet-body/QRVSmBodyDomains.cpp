// The sheet body tool: the border of a body, the domains that hold a cell and the orientations of cells in
// them.
#include "QRVDomain.h"
#include "QRVSmBody.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

namespace {
template <class D>
D* As(QRVDomain* domain) {
  // Gives null for a domain of another kind, which the methods below use as their test of the
  // kind.
  return dynamic_cast<D*>(domain);
}

// Of the candidates, those of the dimension, and below those of a higher one the domains that bound their
// cells.
void CollectDomains(const QRVListPtrQRVDomain& candidates, int dimension, QRVListPtrQRVDomain& domains) {
  // A domain of the wanted dimension is taken and not searched further; lower ones are passed
  // over. For dimension 1 a shell is too high, so the domains bounding its faces are tried.
  // Duplicates are not removed, so a domain reached through two cells is listed twice.
  for (QRVDomain* candidate : candidates)
    if (candidate->GetDimension() == dimension)
      domains.Append(candidate);
    else if (candidate->GetDimension() > dimension)
      for (QRVCell* cell : candidate->GetCells())
        CollectDomains(cell->GetBoundingDomains(), dimension, domains);
}
}  // namespace

// --- Border cells

HRESULT QRVSmBody::GetBorderCells(QRVListPtrQRVCell& cells, QRVListPtrQRVDomain& domains) const {
  QRVListPtrQRVCell innerCells;
  QRVListPtrQRVDomain innerDomains;
  return GetBorderCells(cells, domains, innerCells, innerDomains);
}

HRESULT QRVSmBody::GetCellsForReport(QRVListPtrQRVCell& cells, QRVListPtrQRVDomain& domains) const {
  QRVListPtrQRVCell innerCells;
  QRVListPtrQRVDomain innerDomains;
  // Both pairs of lists run in parallel, the nth domain being the one in which the nth cell was
  // found, so inner entries must be appended to both. The code speaks of border cells alone: a
  // body without any gives E_FAIL even though its inner cells are listed.
  const HRESULT code = GetBorderCells(cells, domains, innerCells, innerDomains);
  cells.Append(innerCells);
  domains.Append(innerDomains);
  return code;
}

HRESULT QRVSmBody::GetBorderCells(QRVListPtrQRVCell& borderCells, QRVListPtrQRVDomain& borderDomains,
                                  QRVListPtrQRVCell& innerCells, QRVListPtrQRVDomain& innerDomains) const {
  // Clearing is done here and not in the overload for one domain, because that one adds to the
  // same four lists for each domain in turn.
  borderCells.RemoveAll(), borderDomains.RemoveAll(), innerCells.RemoveAll(), innerDomains.RemoveAll();
  if (!_body) return E_FAIL;
  for (QRVDomain* domain : _body->GetDomains())
    GetBorderCells(domain, borderCells, borderDomains, innerCells, innerDomains, 0);
  return borderCells.IsEmpty() ? E_FAIL : S_OK;
}

// The shells of a lump are closed where the solid is, so only those of skins are searched for free edges.
HRESULT QRVSmBody::GetBorderCells(QRVDomain* domain, QRVListPtrQRVCell& borderCells,
                                  QRVListPtrQRVDomain& borderDomains, QRVListPtrQRVCell& innerCells,
                                  QRVListPtrQRVDomain& innerDomains, unsigned char insideLump) const {
  // Appends cell and domain together, which keeps the two lists of a pair equal in length.
  auto found = [&](QRVListPtrQRVCell& cells, QRVListPtrQRVDomain& domains, QRVCell* cell, QRVDomain* in) {
    cells.Append(cell);
    domains.Append(in);
  };
  if (As<QRVLump>(domain)) {
    // Passing 1 for insideLump makes the shells below list their faces as inner cells and skip
    // their loops.
    for (QRVCell* volume : domain->GetCells())
      for (QRVDomain* shell : volume->GetBoundingDomains())
        GetBorderCells(shell, borderCells, borderDomains, innerCells, innerDomains, 1);
  } else if (As<QRVShell>(domain)) {
    for (QRVCell* face : domain->GetCells()) {
      found(innerCells, innerDomains, face, domain);
      if (!insideLump)
        for (QRVDomain* loop : face->GetBoundingDomains())
          GetBorderCells(loop, borderCells, borderDomains, innerCells, innerDomains, insideLump);
    }
  } else if (As<QRVLoop>(domain)) {
    // GetDomainBorderCells empties the list it is given, so the edges come into a local list first
    // and are then added to what other loops gave.
    QRVListPtrQRVCell free;
    GetDomainBorderCells(domain, free);
    for (QRVCell* edge : free) found(borderCells, borderDomains, edge, domain);
  } else if (auto* wire = As<QRVWire>(domain)) {
    // All edges of a wire are inner cells; only its two extremities can be border cells, and only
    // when the wire is open.
    for (QRVCell* edge : wire->GetCells()) found(innerCells, innerDomains, edge, domain);
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    for (QRVVertex* extremity : {start, end})
      if (!wire->IsClosed() && IsBorderCell(extremity)) found(borderCells, borderDomains, extremity, domain);
  }
  // The list also holds what earlier domains gave, so this code does not tell about the given
  // domain alone. The calls above ignore it for that reason.
  return borderCells.IsEmpty() ? E_FAIL : S_OK;
}

// Finding no border cell is still S_OK; only a null domain fails. Callers must look at the list.
HRESULT QRVSmBody::GetDomainBorderCells(QRVDomain* domain, QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  if (!domain) return E_FAIL;
  for (QRVCell* cell : domain->GetCells())
    if (IsBorderCell(cell)) cells.Append(cell);
  return S_OK;
}

// --- Domains

HRESULT QRVSmBody::GetDomains(int dimension, QRVListPtrQRVDomain& domains) const {
  domains.RemoveAll();
  if (!_body) return E_FAIL;
  CollectDomains(_body->GetDomains(), dimension, domains);
  return domains.IsEmpty() ? E_FAIL : S_OK;
}

// Starts from the domains that bound the cells, so the given domain itself is not a candidate. The
// list is not cleared, unlike in the overload for the whole body, and the code also counts entries
// the caller had in it.
HRESULT QRVSmBody::GetDomains(QRVDomain* domain, int dimension, QRVListPtrQRVDomain& domains) const {
  if (domain)
    for (QRVCell* cell : domain->GetCells()) CollectDomains(cell->GetBoundingDomains(), dimension, domains);
  return domains.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmBody::GetDomainCell(QRVCell* cell, QRVDomain*& domain) const {
  domain = nullptr;
  if (!_body || !cell) return E_FAIL;
  // The holder is what the look-up needs to report but not what is returned: for an edge of a skin
  // the holder is a loop of a face, while the caller gets the shell from the body's own list.
  QRVDomain* holder = nullptr;
  for (QRVDomain* own : _body->GetDomains())
    if (SUCCEEDED(GetDomainCell(cell, own, holder, nullptr))) {
      domain = own;
      return S_OK;
    }
  return E_FAIL;
}

// A domain holds cells of its own dimension; a cell of a lower one is looked for in the domains that bound
// its cells, down to the lowest that holds it.
HRESULT QRVSmBody::GetDomainCell(QRVCell* cell, QRVDomain* domain, QRVDomain*& found,
                                 short* orientation) const {
  found = nullptr;
  if (!domain || !cell) return E_FAIL;
  // A cell of the same or a higher dimension is decided here by Locate, without going lower, and
  // this ends the recursion. The orientation is written only on success, so after a failure the
  // caller's value is unchanged.
  if (cell->GetDimension() >= domain->GetDimension()) {
    short sign = QRVDomain::Undetermined;
    if (!domain->Locate(cell, &sign)) return E_FAIL;
    if (orientation) *orientation = sign;
    found = domain;
    return S_OK;
  }
  // The first holder met wins. An edge shared by two faces is reported with the loop of the face
  // that comes first and with its sign in that loop; in the other loop the sign may differ.
  for (QRVCell* held : domain->GetCells())
    for (QRVDomain* bounding : held->GetBoundingDomains())
      if (SUCCEEDED(GetDomainCell(cell, bounding, found, orientation))) return S_OK;
  return E_FAIL;
}

unsigned char QRVSmBody::IsCellInDomain(QRVCell* cell, QRVDomain* domain, short* orientation) const {
  QRVDomain* found = nullptr;
  return SUCCEEDED(GetDomainCell(cell, domain, found, orientation));
}

HRESULT QRVSmBody::GetFaceShell(QRVCell* face, QRVShell*& shell, short* orientation) const {
  shell = nullptr;
  if (_body && dynamic_cast<QRVFace*>(face))
    for (QRVDomain* domain : _body->GetDomains()) {
      QRVDomain* found = nullptr;
      // The search also reaches the shells that bound a solid, since the look-up goes down from a
      // lump. A holder that is not a shell leaves the pointer null and the next domain is tried.
      if (SUCCEEDED(GetDomainCell(face, domain, found, orientation)) && (shell = As<QRVShell>(found)))
        return S_OK;
    }
  // The look-up may have written a sign for a holder that was then turned down, so the value is
  // reset before failing.
  if (orientation) *orientation = QRVDomain::Undetermined;
  return E_FAIL;
}

HRESULT QRVSmBody::GetFaceShellAndLump(QRVCell* face, QRVShell*& shell, QRVLump*& lump,
                                       short* faceOrientation, short* volumeOrientation) const {
  shell = nullptr;
  lump = nullptr;
  // Also writes the face's orientation through the caller's pointer when the look-up succeeds.
  auto holdingShell = [&](QRVDomain* domain) {
    QRVDomain* found = nullptr;
    return SUCCEEDED(GetDomainCell(face, domain, found, faceOrientation)) ? As<QRVShell>(found) : nullptr;
  };
  if (_body && dynamic_cast<QRVFace*>(face))
    for (QRVDomain* domain : _body->GetDomains()) {
      if (auto* solid = As<QRVLump>(domain)) {
        // The volumes are walked here, not left to the look-up, because the sign of the volume in
        // its lump is wanted as well. It is written before the shells are searched, so at the
        // return it belongs to the volume whose shell holds the face.
        for (int position = 1; position <= solid->GetCellCount(); ++position) {
          short sign = QRVDomain::Undetermined;
          QRVCell* volume = solid->GetCell(position, &sign);
          if (volumeOrientation) *volumeOrientation = sign;
          for (QRVDomain* bounding : volume->GetBoundingDomains())
            if ((shell = holdingShell(bounding))) {
              lump = solid;
              return S_OK;
            }
        }
      } else if ((shell = holdingShell(domain))) {
        return S_OK;
      }
    }
  if (faceOrientation) *faceOrientation = QRVDomain::Undetermined;
  if (volumeOrientation) *volumeOrientation = QRVDomain::Undetermined;
  return E_FAIL;
}

// --- Orientations

// Every cell met in the domains counts, so a cell met twice, like an edge between two faces of a shell,
// makes the count pass the number of cells and the whole lookup fail.
HRESULT QRVSmBody::GetCellsOrientation(const QRVListPtrQRVCell& cells, QRVRawCollint& orientations) const {
  orientations.RemoveAll();
  if (cells.IsEmpty()) return S_OK;
  QRVCell* first = nullptr;
  // The first cell that is not null decides whether faces or edges are looked up, so the list
  // should hold one dimension. An edge in a list that starts with a face is not met, the count
  // falls short and the call fails. Vertices and volumes have no branch below and fail too.
  for (QRVCell* cell : cells)
    if (!first) first = cell;
  if (!_body || !first) return E_FAIL;
  const bool faces = first->GetDimension() == 2, edges = first->GetDimension() == 1;
  // Fills the list with placeholders, because the helpers refuse lists of unequal size and replace
  // entries by position.
  for (int i = 0; i < cells.Size(); ++i) orientations.Append(1);
  int found = 0;
  for (QRVDomain* domain : _body->GetDomains()) {
    if (found > cells.Size()) break;
    // Each branch goes down to the domains that hold the cells directly: shells for faces, loops
    // or wires for edges. Edges of a lump need one step more, through the shells of its volumes.
    if (As<QRVShell>(domain) && faces)
      GetOrientationInDom(domain, cells, orientations, found);
    else if (As<QRVShell>(domain) && edges)
      GetOrientationInCellsDomain(domain, cells, orientations, found);
    else if (As<QRVLump>(domain) && faces)
      GetOrientationInCellsDomain(domain, cells, orientations, found);
    else if (As<QRVLump>(domain) && edges)
      for (QRVCell* volume : domain->GetCells())
        for (QRVDomain* shell : volume->GetBoundingDomains())
          GetOrientationInCellsDomain(shell, cells, orientations, found);
    else if (As<QRVWire>(domain) && edges)
      GetOrientationInDom(domain, cells, orientations, found);
  }
  if (found == cells.Size()) return S_OK;
  // Placeholders and partial results are dropped, so after a failure no made-up 1 can be taken for
  // an orientation.
  orientations.RemoveAll();
  return E_FAIL;
}

HRESULT QRVSmBody::GetCellOrientation(QRVCell* cell, short& orientation) const {
  orientation = QRVDomain::Undetermined;
  QRVRawCollint orientations;
  const HRESULT code = GetCellsOrientation({cell}, orientations);
  // Lists count from 1. On failure the list is empty and the orientation stays undetermined.
  if (!orientations.IsEmpty()) orientation = static_cast<short>(orientations[1]);
  return code;
}

HRESULT QRVSmBody::GetOrientationInDom(QRVDomain* domain, const QRVListPtrQRVCell& cells,
                                       QRVRawCollint& orientations, int& found) const {
  if (cells.IsEmpty() || cells.Size() != orientations.Size() || !domain) return E_FAIL;
  for (int position = 1; position <= domain->GetCellCount() && found <= cells.Size(); ++position) {
    short sign = QRVDomain::Undetermined;
    QRVCell* cell = domain->GetCell(position, &sign);
    // Locate gives a position counted from 1, or 0 when the cell was not asked for. With cells A
    // and B, a domain holding B with -1 gives position 2, turns the orientations 1, 1 into 1, -1
    // and raises the count by one.
    if (const int at = cells.Locate(cell)) {
      orientations.Replace(at, sign);
      ++found;
    }
  }
  return S_OK;
}

HRESULT QRVSmBody::GetOrientationInCellsDomain(QRVDomain* domain, const QRVListPtrQRVCell& cells,
                                               QRVRawCollint& orientations, int& found) const {
  if (!domain) return E_FAIL;
  if (cells.IsEmpty() || cells.Size() != orientations.Size()) return S_OK;
  for (QRVCell* held : domain->GetCells())
    for (QRVDomain* bounding : held->GetBoundingDomains()) {
      // Once the count has passed the number of cells the caller will fail anyway, so searching
      // further is of no use.
      if (found > cells.Size()) return S_OK;
      GetOrientationInDom(bounding, cells, orientations, found);
    }
  return S_OK;
}

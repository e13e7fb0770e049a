/*
 * Builds a body around existing cells, which are shared and not copied, and answers questions
 * about it. Both constructors that take cells go through Sharing and differ only in where a cell's
 * sign comes from: a list given by the caller, or the cell's place in a reference body. The
 * queries then work on the wrapped body.
 */
#include "QRVZLPBody.h"

#include <array>

#include "QRVGeoFactory.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVTopTools.h"
#include "QRVZLPFace.h"

namespace {
// Its sign in the domain of the reference that holds it, or else in the first cell above it there: a
// face's sign in the shell of its volume, an edge's in its loop.
short SignIn(const QRVBody* reference, const QRVCell* cell) {
  short sign = 1;
  const QRVDomain* domain = reference ? cell->GetDomain(reference) : nullptr;
  if (domain && domain->Locate(cell, &sign)) return sign;
  const QRVList<QRVCellAbove> above = cell->GetCellsAbove(reference);
  // Without a domain that locates the cell and without a cell above it, the sign is 1.
  return above.IsEmpty() ? 1 : above[1].sign;
}

// The domains by dimension, made when their first cell comes; vertices each have their own.
QRVBody* Sharing(QRVGeoFactory& factory, const QRVListPtrQRVCell& cells, const auto& signOf) {
  QRVBody* body = factory.CreateBody();
  std::array<QRVDomain*, 4> domains{};
  for (int position = 1; position <= cells.Size(); ++position) {
    QRVCell* cell = cells[position];
    // A null cell is skipped but still uses up its position, so the signs after it stay matched to
    // their cells.
    if (!cell) continue;
    const int dimension = cell->GetDimension();
    // A reference into the array, so that the domain made below is found again by the next cell of
    // that dimension. Two faces and two vertices give one domain of faces and two of a vertex
    // each.
    QRVDomain*& domain = domains[dimension];
    if (!domain || dimension == 0) {
      domain = body->CreateDomain(dimension);
      body->AddDomain(*domain);
    }
    domain->AddCell(*cell, signOf(position, cell));
  }
  return body;
}
}  // namespace

QRVZLPBody::QRVZLPBody(QRVSoftwareConfiguration* configuration, QRVGeoFactory& factory,
                       const QRVListPtrQRVCell& cells, const std::vector<short>& signs)
    : QRVZLPGeometry(configuration) {
  SetObject(Sharing(factory, cells, [&](int position, const QRVCell*) -> short {
    // Positions count from 1 and signs from 0: position 1 takes signs[0]. Cells beyond the end of
    // the list get 1.
    return position <= static_cast<int>(signs.size()) ? signs[position - 1] : 1;
  }));
}

QRVZLPBody::QRVZLPBody(QRVSoftwareConfiguration* configuration, QRVGeoFactory& factory,
                       const QRVListPtrQRVCell& cells, const QRVBody* reference)
    : QRVZLPGeometry(configuration) {
  SetObject(Sharing(factory, cells, [&](int, const QRVCell* cell) { return SignIn(reference, cell); }));
}

HRESULT QRVZLPBody::AddDomain(QRVDomain* domain) {
  if (!domain) return E_FAIL;
  // A wrapper still without a body gets one from the domain's own factory.
  if (!GetBody()) SetObject(domain->GetFactory()->CreateBody());
  GetBody()->AddDomain(*domain);
  return S_OK;
}

void QRVZLPBody::Destroy() {
  if (QRVBody* body = GetBody()) body->GetFactory()->Remove(body);
  // Clears the wrapper too, so that it does not go on pointing to the removed body.
  SetObject(nullptr);
}

HRESULT QRVZLPBody::GetBoundedFaces(const QRVCell* cell, int mode, QRVListPtrQRVFace& faces) const {
  if (!cell || !GetBody()) return E_FAIL;
  QRVListPtrQRVFace around;
  if (cell->GetDimension() == 2) {
    for (QRVCell* neighbour : cell->GetNeighbours(GetBody())) around.Append(static_cast<QRVFace*>(neighbour));
  } else if (FAILED(QRVTopTools::GetBnddFacesOnShell(cell, nullptr, GetBody(), around))) {
    return E_FAIL;
  }
  for (QRVFace* face : around) {
    const unsigned short quality = QRVZLPFace(GetSoftwareConfiguration(), face).GetQuality();
    // Mode is a set of bits, so both kinds can be asked for at once; a face of no quality is never
    // taken. Faces already in the caller's list stay and are not repeated.
    const bool wanted = (quality == QRVZLPFace::Top && (mode & TopFaces)) ||
                        (quality == QRVZLPFace::Bottom && (mode & BottomFaces));
    if (wanted && !faces.Contains(face)) faces.Append(face);
  }
  return S_OK;
}

HRESULT QRVZLPBody::GetFollowedCells(QRVListPtrQRVCell& cells) const {
  return QRVMfJournalToolsBox::GetFollowedCells(GetBody(), cells);
}

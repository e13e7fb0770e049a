#include "QRVTopTools.h"

#include "QRVEdge.h"
#include "QRVVertex.h"

// A free shell is the face's domain in the body; the shell of a solid is the domain of the face's
// entry above it, in its volume.
QRVShell* QRVTopTools::GetShell(const QRVFace* face, const QRVBody* body) {
  if (!face) return nullptr;
  if (auto* shell = dynamic_cast<QRVShell*>(face->GetDomain(body))) return shell;
  for (const QRVCellAbove& above : face->GetCellsAbove(body))
    if (auto* shell = dynamic_cast<QRVShell*>(above.domain)) return shell;
  return nullptr;
}

// Adjacency goes up one dimension at a time, so a vertex reaches its faces through its edges.
HRESULT QRVTopTools::GetBnddFacesOnShell(const QRVCell* cell, const QRVShell* shell, const QRVBody* body,
                                         QRVListPtrQRVFace& faces) {
  if (!cell || !body) return E_FAIL;
  const auto add = [&](QRVCell* candidate) {
    auto* face = static_cast<QRVFace*>(candidate);
    if ((!shell || GetShell(face, body) == shell) && !faces.Contains(face)) faces.Append(face);
  };
  switch (cell->GetDimension()) {
    case 2:
      if (cell->BelongsTo(body)) add(const_cast<QRVCell*>(cell));
      break;
    case 1:
      for (const QRVCellAbove& above : cell->GetCellsAbove(body)) add(above.cell);
      break;
    case 0:
      for (const QRVCellAbove& edge : cell->GetCellsAbove(body))
        for (const QRVCellAbove& above : edge.cell->GetCellsAbove(body)) add(above.cell);
      break;
    default:
      return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVTopTools::GetBnddCells(const QRVCell* cell, const QRVBody* body, QRVListPtrQRVCell& cells) {
  if (!cell || !body) return E_FAIL;
  for (const QRVCellAbove& above : cell->GetCellsAbove(body)) cells.Append(above.cell);
  return S_OK;
}

QRVSurLimits QRVTopTools::Get2DExactBoundingBox(const QRVFace* face) {
  return face ? face->GetLimits() : QRVSurLimits();
}

void QRVTopCutting::DestroyCutting(QRVCell* cell, const QRVBody* support) {
  if (!cell || !support) return;
  for (QRVCell* carrier : cell->GetAllCarriers())
    if (carrier->BelongsTo(support)) cell->RemoveCarrier(*carrier);
  for (QRVCell* lying : cell->GetLyingCells())
    if (lying->BelongsTo(support)) lying->RemoveCarrier(*cell);
}

void QRVTopCutting::DestroyCutting(const QRVBody* body, const QRVBody* support) {
  if (!body) return;
  for (QRVCell* cell : body->GetAllCells()) DestroyCutting(cell, support);
}

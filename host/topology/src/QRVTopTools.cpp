#include "QRVTopTools.h"

#include "QRVEdge.h"
#include "QRVVertex.h"

QRVShell* QRVTopTools::GetShell(const QRVFace* face, const QRVBody* body) {
  return face ? dynamic_cast<QRVShell*>(face->GetDomain(body)) : nullptr;
}

// Adjacency goes up one dimension at a time, so a vertex reaches its faces through its edges.
HRESULT QRVTopTools::GetBnddFacesOnShell(const QRVCell* cell, const QRVShell* shell, const QRVBody* body,
                                         QRVListPtrQRVFace& faces) {
  if (!cell || !body) return E_FAIL;
  const auto add = [&](QRVCell* candidate, const QRVDomain* domain) {
    auto* face = static_cast<QRVFace*>(candidate);
    if ((!shell || domain == shell) && !faces.Contains(face)) faces.Append(face);
  };
  switch (cell->GetDimension()) {
    case 2:
      if (cell->BelongsTo(body)) add(const_cast<QRVCell*>(cell), cell->GetDomain(body));
      break;
    case 1:
      for (const QRVCellAbove& above : cell->GetCellsAbove(body)) add(above.cell, above.domain);
      break;
    case 0:
      for (const QRVCellAbove& edge : cell->GetCellsAbove(body))
        for (const QRVCellAbove& above : edge.cell->GetCellsAbove(body)) add(above.cell, above.domain);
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

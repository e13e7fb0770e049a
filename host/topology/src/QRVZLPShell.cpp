// Inner and free edges are told apart by the faces of this shell above them in the body.
#include "QRVZLPShell.h"

#include <algorithm>

#include "QRVGeoFactory.h"
#include "QRVTopTools.h"
#include "QRVVertex.h"

namespace {
QRVListPtrQRVFace FacesAbove(const QRVEdge& edge, const QRVShell& shell, const QRVBody& body) {
  QRVListPtrQRVFace faces;
  QRVTopTools::GetBnddFacesOnShell(&edge, &shell, &body, faces);
  return faces;
}

// A free edge with its sign in its face's loop, so that the border runs with the face on its left.
struct BorderEdge {
  QRVEdge* edge;
  short sign;
  QRVVertex* From() const { return edge->GetVertex(sign > 0 ? QRVEdge::Start : QRVEdge::End); }
  QRVVertex* To() const { return edge->GetVertex(sign > 0 ? QRVEdge::End : QRVEdge::Start); }
};

std::vector<BorderEdge> FreeEdges(const QRVShell& shell, const QRVBody& body) {
  std::vector<BorderEdge> free;
  for (QRVCell* cell : shell.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVListPtrQRVFace faces = FacesAbove(*edge, shell, body);
    if (faces.Size() != 1) continue;
    for (const QRVCellAbove& above : edge->GetCellsAbove(&body))
      if (above.cell == faces[1]) free.push_back({edge, above.sign});
  }
  return free;
}

// From the first free edge left, on through the free edge that starts where the last one ends.
QRVWire& Chain(QRVBody& result, std::vector<BorderEdge>& left) {
  QRVWire* wire = result.CreateWire();
  BorderEdge current = left.front();
  left.erase(left.begin());
  for (;;) {
    wire->AddCell(*current.edge, current.sign);
    const auto next = std::find_if(left.begin(), left.end(),
                                   [&](const BorderEdge& free) { return free.From() == current.To(); });
    if (next == left.end()) break;
    current = *next;
    left.erase(next);
  }
  return *wire;
}
}  // namespace

HRESULT QRVZLPShell::GetSharpEdges(QRVListPtrQRVEdge& edges) const {
  if (!GetShell() || !_body) return E_FAIL;
  for (QRVCell* cell : GetShell()->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (FacesAbove(*edge, *GetShell(), *_body).Size() == 2 && edge->GetSharpness(_body) == QRVEdge::Sharp)
      edges.Append(edge);
  }
  return S_OK;
}

int QRVZLPShell::GetGlobalContinuity() const {
  QRVListPtrQRVEdge sharp;
  GetSharpEdges(sharp);
  return sharp.IsEmpty() ? Smooth : Sharp;
}

QRVBody* QRVZLPShell::GetBoundary(int) const {
  if (!GetShell() || !_body) return nullptr;
  std::vector<BorderEdge> left = FreeEdges(*GetShell(), *_body);
  if (left.empty()) return nullptr;
  QRVBody* result = GetShell()->GetFactory()->CreateBody();
  while (!left.empty()) result->AddDomain(Chain(*result, left));
  return result;
}

// The edges of a merge's result that lie on the support, with their sides. A face lies on side
// (sign in its loop) x (sign in its shell) of its edge, so that is the side of the material under a laid
// edge; the edges of wires that continue such an edge take its side along the wire.
#include "QRVBendoraInputError.h"
#include "QRVSmBody.h"
#include "QRVSmMerge.h"
#include "QRVVertex.h"

namespace {

bool LiesOn(const QRVCell& cell, const QRVBody* support) { return !cell.GetCarriers(support).IsEmpty(); }

// The face's sign in its shell of the body, 0 when it is in none.
short SignInShell(QRVFace& face, QRVBody* body) {
  short sign = 0;
  QRVSmBody(body, nullptr).GetCellOrientation(&face, sign);
  return sign == 1 || sign == -1 ? sign : 0;
}

// The edge's sign in the first loop of the face that holds it, 0 when none does.
short SignInFirstLoop(const QRVFace& face, const QRVEdge& edge) {
  for (QRVDomain* loop : face.GetBoundingDomains()) {
    short sign = 0;
    if (loop->Locate(&edge, &sign)) return sign;
  }
  return 0;
}

}  // namespace

QRVListPtrQRVCell QRVSmMerge::LyingEdgesOfResult(bool shellsOnly) const {
  QRVListPtrQRVCell edges;
  QRVBody* result = GetResultConst();
  if (!result) return edges;
  if (NewAlgo) return LyingEdges;
  for (QRVDomain* domain : result->GetDomains()) {
    if (shellsOnly && domain->GetTypeCode() != QRVTypeCode::Shell) continue;
    for (QRVCell* edge : domain->GetAllCells(1))
      if (LiesOn(*edge, SupportBody) && !edges.Locate(edge)) edges.Append(edge);
  }
  return edges;
}

HRESULT QRVSmMerge::GetLyingOnEdges(QRVListPtrQRVCell& edges) {
  edges.Append(LyingEdgesOfResult(false));
  if (edges.IsEmpty()) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0500", QRV_HERE);
  return S_OK;
}

HRESULT QRVSmMerge::GetLyingOnEdges(QRVListPtrQRVCell& edges, QRVRawCollint& sides,
                                    unsigned char& withExternalWires) {
  if (!GetResult()) return E_FAIL;
  for (QRVCell* cell : LyingEdgesOfResult(true)) {
    if (NewAlgo) {
      int side = 0;
      if (FAILED(SideOfTouchedEdge(cell, side))) return E_FAIL;
      edges.Append(cell);
      sides.Append(side);
      continue;
    }
    edges.Append(cell);
    // An edge that bounds no face of the result is listed without a side.
    if (const int side = SideOnFirstFace(*static_cast<QRVEdge*>(cell))) sides.Append(side);
  }
  if (withExternalWires && FAILED(AppendExternalWires(edges, sides))) return E_FAIL;
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

// A touched edge is a free edge: it bounds exactly one face of the result.
HRESULT QRVSmMerge::SideOfTouchedEdge(QRVCell* cell, int& side) const {
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge) return E_FAIL;
  const QRVList<QRVCellAbove> faces = edge->GetCellsAbove(GetResultConst());
  if (faces.Size() != 1) return E_FAIL;
  auto& face = *static_cast<QRVFace*>(faces[1].cell);
  side = SignInShell(face, GetResultConst()) * SignInFirstLoop(face, *edge);
  if (!side) return E_FAIL;
  return S_OK;
}

int QRVSmMerge::SideOnFirstFace(QRVEdge& edge) const {
  const QRVList<QRVCellAbove> faces = edge.GetCellsAbove(GetResultConst());
  if (faces.IsEmpty()) return 0;
  auto& face = *static_cast<QRVFace*>(faces[1].cell);
  return SignInShell(face, GetResultConst()) * SignInFirstLoop(face, edge);
}

// Each wire of the result takes its side from a listed edge that it meets at one of its ends (at any of its
// vertices when it is closed): the edge E of the wire there gets that edge's side, reversed when the two
// run against each other, and the rest of the wire follows E by its signs in the wire.
HRESULT QRVSmMerge::AppendExternalWires(QRVListPtrQRVCell& edges, QRVRawCollint& sides) const {
  QRVBody* result = GetResultConst();
  QRVListPtrQRVCell appended;
  QRVRawCollint appendedSides;
  for (QRVDomain* domain : result->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    if (!wire->GetCellCount()) return E_FAIL;
    QRVListPtrQRVCell vertices;
    if (wire->IsClosed()) {
      vertices = wire->GetAllCells(0);
    } else {
      QRVVertex *start = nullptr, *end = nullptr;
      wire->GetExtremities(start, end);
      if (!start || !end) return E_FAIL;
      vertices = {start, end};
    }

    QRVEdge *listed = nullptr, *own = nullptr;
    QRVVertex* meeting = nullptr;
    for (QRVCell* vertex : vertices) {
      listed = own = nullptr;
      for (const QRVCellAbove& above : vertex->GetCellsAbove(result)) {
        auto* edge = static_cast<QRVEdge*>(above.cell);
        if (!listed && edges.Locate(edge)) listed = edge;
        if (!own && wire->Contains(edge)) own = edge;
      }
      if (listed) {
        meeting = static_cast<QRVVertex*>(vertex);
        break;
      }
    }
    if (!listed || !own || !meeting) continue;

    const int listedSide = sides.Size() >= edges.Locate(listed) ? sides[edges.Locate(listed)] : 0;
    // Edges that run on from one another keep the side; edges that meet head to head or tail to tail have
    // their left on opposite sides.
    const bool runOn = listed->GetVertex(QRVEdge::End) == own->GetVertex(QRVEdge::Start) ||
                       listed->GetVertex(QRVEdge::Start) == own->GetVertex(QRVEdge::End);
    const int ownSide = runOn ? listedSide : -listedSide;
    short ownSign = 0;
    wire->Locate(own, &ownSign);
    for (QRVCell* cell : wire->GetCells()) {
      if (edges.Locate(cell) || appended.Locate(cell)) continue;
      short sign = 0;
      wire->Locate(cell, &sign);
      appended.Append(cell);
      appendedSides.Append(cell == own || sign == ownSign ? ownSide : -ownSide);
    }
  }
  edges.Append(appended);
  sides.Append(appendedSides);
  return S_OK;
}

int QRVSmMerge::ValidateOutput() {
  QRVListPtrQRVCell edges;
  QRVRawCollint sides;
  unsigned char withExternalWires = 1;
  GetLyingOnEdges(edges, sides, withExternalWires);
  return !edges.IsEmpty() && edges.Size() == sides.Size();
}

// The cells of a flange body in an order that does not depend on the view: the faces as a grid whose rows
// are the profile's segments and whose columns follow the attachment, the attachment edges of the first
// row, the free boundary walked from the last attachment edge, and the edges cut on the sheet. Built the
// same way on the folded and on the flat body, the two lists correspond entry by entry.
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVSmBody.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmTopoTools.h"
#include "QRVVertex.h"

namespace {

// From this level the walk of a single attachment edge sets off from the vertex at which its face's
// loop leaves it, so that both views walk the boundary the same way round.
constexpr short OrientedBorderWalkLevel = 332;
constexpr short OrientedBorderWalkModification = 3;
// From this level the flat walk starts from the first attachment edge when the folded walk stopped.
constexpr short FirstEdgeStartLevel = 378;

bool Linked(QRVCell* cell, const QRVBody* body) { return !cell->GetCarriers(body).IsEmpty(); }

QRVListPtrQRVCell FacesAround(const QRVBody* body, QRVCell* edge) {
  QRVListPtrQRVCell faces;
  for (const QRVCellAbove& above : edge->GetCellsAbove(body))
    if (above.cell->GetDimension() == 2 && !faces.Contains(above.cell)) faces.Append(above.cell);
  return faces;
}

bool BoundsOneFace(const QRVBody* body, QRVCell* cell) { return FacesAround(body, cell).Size() == 1; }

QRVVertex* VertexOf(QRVCell* edge, int side) {
  auto* asEdge = dynamic_cast<QRVEdge*>(edge);
  return asEdge ? asEdge->GetVertex(side) : nullptr;
}

bool HasTwoVertices(QRVCell* edge) { return VertexOf(edge, QRVEdge::Start) && VertexOf(edge, QRVEdge::End); }

// The first vertex when it ends the chain (one cell around it in the body), the second otherwise.
QRVVertex* ChainEnd(const QRVBody* body, QRVCell* edge) {
  QRVVertex* first = VertexOf(edge, QRVEdge::Start);
  return first->GetCellsAboveCount(body) == 1 ? first : VertexOf(edge, QRVEdge::End);
}

}  // namespace

HRESULT QRVSmFlangeFPBuildAdaptor::ProgateCutEdgeFollowing(const QRVBody_var& body, QRVCell* edge,
                                                           QRVListPtrQRVCell& candidates,
                                                           QRVListPtrQRVGeometry& all,
                                                           QRVListPtrQRVGeometry& cut) {
  QRVCell* current = edge;
  const int passes = candidates.Size() + 1;
  for (int pass = 1; pass <= passes && current; ++pass) {
    const QRVListPtrQRVCell neighbours = current->GetNeighbours(body.Get());
    const bool last = (pass == 1 && neighbours.Size() == 2) || neighbours.Size() == 1;
    QRVCell* next = nullptr;
    for (QRVCell* neighbour : neighbours)
      if (candidates.Contains(neighbour)) {
        next = neighbour;
        break;
      }
    if (next) {
      all.Append(next);
      cut.Append(next);
      candidates.RemoveValue(next);
      current = next;
    }
    if (last || !next) break;
  }
  if (!current || !HasTwoVertices(current)) return E_FAIL;
  QRVVertex* end = ChainEnd(body.Get(), current);
  all.Append(end);
  cut.Append(end);
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::GetShapeFollowedGeometries(
    const QRVBody_var& body, const QRVFace_var& startFace1, const QRVFace_var& startFace2,
    const QRVBody_var& input, const QRVBody_var& profile, QRVListPtrQRVGeometry& all,
    QRVListPtrQRVGeometry& attachEdges, QRVListPtrQRVGeometry& faces, QRVListPtrQRVGeometry& borderEdges,
    QRVListPtrQRVGeometry& borderCells, bool folded) {
  if (!body || !input) return E_FAIL;
  for (QRVListPtrQRVGeometry* list : {&all, &attachEdges, &faces, &borderEdges, &borderCells})
    list->RemoveAll();
  const QRVBody* B = body.Get();
  const QRVListPtrQRVCell edges = B->GetAllCells(1);
  if (edges.IsEmpty()) return E_FAIL;

  QRVListPtrQRVCell attachments, cuts;
  for (QRVCell* edge : edges)
    if (Linked(edge, input.Get())) (FacesAround(B, edge).IsEmpty() ? cuts : attachments).Append(edge);

  const auto append = [&](QRVGeometry* cell, QRVListPtrQRVGeometry& list) {
    all.Append(cell);
    list.Append(cell);
  };
  FirstRow(B, startFace1, startFace2, attachments, all, faces);
  if (const HRESULT rows = FollowRows(B, profile, all, faces); FAILED(rows)) return rows;

  for (int c = 1; c <= _AttachFaceCount && c <= faces.Size(); ++c)
    for (QRVCell* edge : dynamic_cast<QRVCell*>(faces[c])->GetAllCells(1))
      if (attachments.Contains(edge)) append(edge, attachEdges);

  if (attachEdges.IsEmpty()) return E_FAIL;
  const bool fromFirst = !folded && _SheetMetalLevel >= FirstEdgeStartLevel && _FoldedFollowStopped;
  auto* start = dynamic_cast<QRVEdge*>(fromFirst ? attachEdges[1] : attachEdges[attachEdges.Size()]);
  if (!start) return E_FAIL;
  const int found = WalkBorder(B, start, attachEdges.Size(), all, borderEdges);

  if (found == 0) {
    (folded ? _FoldedFollowStopped : _FlatFollowStopped) = true;
    for (int c = 1; c <= _AttachFaceCount; ++c) {
      const int position = (_ProfileEdgeCount - 1) * _AttachFaceCount + c;
      if (position > faces.Size() || !faces[position]) return E_FAIL;
      for (QRVCell* edge : dynamic_cast<QRVCell*>(faces[position])->GetAllCells(1))
        if (BoundsOneFace(B, edge) && !all.Contains(edge)) {
          append(edge, borderEdges);
          break;
        }
    }
  }
  return FollowCutEdges(body, cuts, all, borderEdges, borderCells);
}

// The first row: the start faces and the faces that continue them along the attachment, or the one
// face of the first attachment edge.
void QRVSmFlangeFPBuildAdaptor::FirstRow(const QRVBody* body, const QRVFace_var& startFace1,
                                         const QRVFace_var& startFace2, const QRVListPtrQRVCell& attachments,
                                         QRVListPtrQRVGeometry& all, QRVListPtrQRVGeometry& faces) {
  const auto add = [&](QRVCell* face) {
    all.Append(face);
    faces.Append(face);
  };
  if (!startFace1) {
    if (attachments.IsEmpty()) return;
    const QRVListPtrQRVCell around = FacesAround(body, attachments[1]);
    if (around.Size() == 1) add(around[1]);
    return;
  }
  add(startFace1.Get());
  QRVCell* from = startFace1.Get();
  if (startFace2) {
    add(startFace2.Get());
    ++_AttachFaceCount;
    from = startFace2.Get();
  }
  const auto walk = [&](QRVCell* face) {
    for (bool grown = true; grown;) {
      grown = false;
      for (QRVCell* neighbour : face->GetNeighbours(body)) {
        if (all.Contains(neighbour)) continue;
        bool attached = false;
        for (QRVCell* edge : neighbour->GetAllCells(1)) attached = attached || attachments.Contains(edge);
        if (!attached) continue;
        add(neighbour);
        ++_AttachFaceCount;
        face = neighbour;
        grown = true;
        break;
      }
    }
  };
  walk(from);
  walk(startFace1.Get());
}

// Row r holds, column by column, the face that follows the face of row r - 1 across the profile.
HRESULT QRVSmFlangeFPBuildAdaptor::FollowRows(const QRVBody* body, const QRVBody_var& profile,
                                              QRVListPtrQRVGeometry& all, QRVListPtrQRVGeometry& faces) {
  _ProfileEdgeCount = profile ? profile->GetCellCount(1) : 0;
  for (int r = 2; r <= _ProfileEdgeCount; ++r)
    for (int c = 1; c <= _AttachFaceCount; ++c) {
      const int position = (r - 2) * _AttachFaceCount + c;
      if (position > all.Size()) return E_FAIL;
      auto* previous = dynamic_cast<QRVFace*>(all[position]);
      if (!previous) return E_FAIL;
      for (QRVCell* neighbour : previous->GetNeighbours(body))
        if (!faces.Contains(neighbour)) {
          all.Append(neighbour);
          faces.Append(neighbour);
          break;
        }
    }
  return S_OK;
}

// Walks the free boundary of the body from the edge, edge by edge; gives the number of new edges met.
int QRVSmFlangeFPBuildAdaptor::WalkBorder(const QRVBody* body, QRVEdge* start, int attachEdgeCount,
                                          QRVListPtrQRVGeometry& all, QRVListPtrQRVGeometry& borderEdges) {
  const bool oriented = (_FlangeModificationLevel >= OrientedBorderWalkModification ||
                         _SheetMetalLevel >= OrientedBorderWalkLevel) &&
                        attachEdgeCount == 1;
  int found = 0;
  QRVCell* s = start;
  for (bool first = true;; first = false) {
    if (!all.Contains(s)) {
      all.Append(s);
      borderEdges.Append(s);
      ++found;
    }
    QRVListPtrQRVCell neighbours = s->GetNeighbours(body);
    if (first && oriented) neighbours = StartAtLoopVertex(body, s, neighbours);
    QRVCell* next = nullptr;
    for (QRVCell* neighbour : neighbours)
      if (!all.Contains(neighbour) && BoundsOneFace(body, neighbour)) {
        next = neighbour;
        break;
      }
    if (!next) break;
    s = next;
  }
  return found;
}

// The neighbours of a border edge, those at the vertex where its face's loop leaves it first.
QRVListPtrQRVCell QRVSmFlangeFPBuildAdaptor::StartAtLoopVertex(const QRVBody* body, QRVCell* edge,
                                                               const QRVListPtrQRVCell& neighbours) {
  const QRVListPtrQRVCell around = FacesAround(body, edge);
  if (around.Size() != 1) return neighbours;
  auto* face = static_cast<QRVFace*>(around[1]);
  if (face->GetLoopCount() < 1) return neighbours;
  short inBody = 1, inLoop = 1;
  QRVSmBody(const_cast<QRVBody*>(body), _Configuration.Get()).GetCellOrientation(face, inBody);
  face->GetLoop(1)->Locate(edge, &inLoop);
  QRVVertex_var at(VertexOf(edge, inBody * inLoop == -1 ? QRVEdge::End : QRVEdge::Start));
  if (!at) return neighbours;
  QRVListPtrQRVCell near, far;
  for (QRVCell* neighbour : neighbours) {
    if (!BoundsOneFace(body, neighbour) || !HasTwoVertices(neighbour)) continue;
    bool touches = false;
    for (int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex_var vertex(VertexOf(neighbour, side));
      touches = touches || QRVSmTopoTools::VerticesAreConfused(_Factory, vertex, at);
    }
    (touches ? near : far).Append(neighbour);
  }
  if (near.IsEmpty() || far.IsEmpty()) return neighbours;
  near.Append(far);
  return near;
}

// The edges cut on the sheet, each chain from its end at the border, closed by its free vertex.
HRESULT QRVSmFlangeFPBuildAdaptor::FollowCutEdges(const QRVBody_var& body, QRVListPtrQRVCell& cuts,
                                                  QRVListPtrQRVGeometry& all,
                                                  const QRVListPtrQRVGeometry& borderEdges,
                                                  QRVListPtrQRVGeometry& borderCells) {
  const auto take = [&](QRVCell* edge) {
    all.Append(edge);
    borderCells.Append(edge);
    cuts.RemoveValue(edge);
  };
  if (cuts.IsEmpty()) return S_OK;
  if (cuts.Size() == 1) {
    QRVCell* cut = cuts[1];
    take(cut);
    if (!HasTwoVertices(cut)) return E_FAIL;
    QRVVertex* end = ChainEnd(body.Get(), cut);
    all.Append(end);
    borderCells.Append(end);
    return S_OK;
  }
  QRVCell* border = borderEdges.IsEmpty() ? nullptr : dynamic_cast<QRVCell*>(borderEdges[1]);
  if (!border || !HasTwoVertices(border)) return E_FAIL;
  QRVVertex* ends[] = {VertexOf(border, QRVEdge::Start), VertexOf(border, QRVEdge::End)};
  QRVCell* first = nullptr;
  for (QRVCell* cut : cuts) {
    for (QRVVertex* end : ends)
      if (VertexOf(cut, QRVEdge::Start) == end || VertexOf(cut, QRVEdge::End) == end) first = cut;
    if (first) break;
  }
  if (first) {
    take(first);
    if (const HRESULT followed = ProgateCutEdgeFollowing(body, first, cuts, all, borderCells);
        FAILED(followed))
      return followed;
  }
  QRVCell* second = nullptr;
  if (cuts.Size() == 1) {
    second = cuts[1];
  } else {
    for (QRVCell* cut : cuts)
      if (cut->GetNeighbours(body.Get()).Size() == 3) {
        second = cut;
        break;
      }
  }
  if (!second) return S_OK;
  take(second);
  return ProgateCutEdgeFollowing(body, second, cuts, all, borderCells);
}

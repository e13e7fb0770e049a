// The lying-on edges and the vertices lying inside of the pipeline, carried over from the old surface
// body to the new one through the cutting journal, with the lying-on edges of the wires the cut face made
// and the records moved to the far end of a new wire.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCuttingFace.h"
#include "QRVSmLyingCell.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

namespace {

// Gives null when the wire sets no extremities; callers that need a vertex test for it.
QRVVertex* StartOf(QRVWire* wire) {
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  return start;
}

QRVVertex* EndOf(QRVWire* wire) {
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  return end;
}

// The sign of the edge where the body's domains first hold it: in a wire, or in a loop of a face of a
// shell; 0 when none does.
int FirstSign(QRVBody* body, QRVCell* edge) {
  for (QRVDomain* domain : body->GetDomains()) {
    short sign = 1;
    // The sign is meaningful only when Locate finds the edge, so it is read after that test.
    if (dynamic_cast<QRVWire*>(domain) && domain->Locate(edge, &sign)) return sign;
    if (!dynamic_cast<QRVShell*>(domain)) continue;
    for (QRVCell* face : domain->GetCells())
      for (QRVDomain* loop : face->GetBoundingDomains())
        if (loop->Locate(edge, &sign)) return sign;
  }
  return 0;
}

// The orientation of each edge in its domain of the body. An edge between two faces of a shell runs both
// ways there: it takes the sense of its first loop, the same in the old body and the new one while the
// shell keeps it, so that its side stays.
void EdgeOrientations(QRVBody* body, QRVSoftwareConfiguration* configuration, const QRVListPtrQRVCell& edges,
                      QRVRawCollint& orientations) {
  // The orientations are used as they come when there is one for each edge. Otherwise the whole
  // list is rebuilt from the first domain that holds each edge, rather than filled in part, since
  // positions would no longer match.
  QRVSmBody(body, configuration).GetCellsOrientation(edges, orientations);
  if (orientations.Size() == edges.Size() || !body) return;
  orientations.RemoveAll();
  // An edge found in no domain adds nothing, which leaves the list short; UpdateList compares the
  // sizes and fails instead of pairing signs with the wrong edges.
  for (QRVCell* edge : edges)
    if (const int sign = FirstSign(body, edge)) orientations.Append(sign);
}

// Positions in a wire start at 1. An empty wire gives null here and in LastEdge.
QRVEdge* FirstEdge(QRVWire* wire) { return wire->GetCellCount() ? wire->GetEdge(1) : nullptr; }
QRVEdge* LastEdge(QRVWire* wire) {
  return wire->GetCellCount() ? wire->GetEdge(wire->GetCellCount()) : nullptr;
}

}  // namespace

HRESULT QRVSmCuttingFace::GetLyingEdges(const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                        QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  for (const QRVSmLyingOnEdge* lying : lyingOnEdges)
    if (lying && lying->GetEdge()) edges.Append(lying->GetEdge());
  // A null record or one without an edge is skipped above, so the edges would no longer stand at
  // the positions of their records. The size test reports this as a failure.
  return edges.Size() == lyingOnEdges.Size() ? S_OK : E_FAIL;
}

// Gives one entry for each edge, in the same order, with null for an edge that has no image, so
// that callers can pair the lists by position. After a failed search the list is incomplete.
HRESULT QRVSmCuttingFace::FindNewEdges(QRVKBWJournalList* journal, const QRVListPtrQRVCell& edges,
                                       QRVListPtrQRVCell& images) const {
  images.RemoveAll();
  for (QRVCell* edge : edges) {
    // Pairs already recorded by the cut face take precedence over the journal search.
    if (const int k = _oldLyingCells.Locate(edge)) {
      images.Append(_newLyingCells[k]);
      continue;
    }
    QRVCell* image = nullptr;
    const HRESULT code = FindNewCell(journal, QRVTypeCode::Edge, edge, image);
    if (FAILED(code)) return code;
    images.Append(image);
  }
  return S_OK;
}

// Also fills edges with the old edges of the records, so that edges and images can be read side by
// side.
HRESULT QRVSmCuttingFace::FindNewEdges(QRVKBWJournalList* journal,
                                       const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                       QRVListPtrQRVCell& edges, QRVListPtrQRVCell& images) const {
  images.RemoveAll();
  const HRESULT code = GetLyingEdges(lyingOnEdges, edges);
  if (FAILED(code)) return code;
  return FindNewEdges(journal, edges, images);
}

// Rebuilds the pipeline's lists for the new body in a fixed order: first the lying-on edges that
// survive, then those of the new wires, and last the vertices. The wires take their side from the
// surviving edges, and the vertices need the updated records of the wires. On an early failure
// lyingOnEdges is empty.
HRESULT QRVSmCuttingFace::UpdateList(QRVKBWJournalList* journal, QRVBody* newBody,
                                     QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                     QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  lyingOnEdges.RemoveAll();
  if (!journal || !newBody) return E_FAIL;
  QRVListPtrQRVSmLyingOnEdge kept;
  GetEdgesList(kept);
  const int n = kept.Size();
  QRVListPtrQRVCell oldEdges, newEdges;
  if (FAILED(FindNewEdges(journal, kept, oldEdges, newEdges)) || newEdges.Size() != n) return E_FAIL;

  // An edge cut away has no image; neither has one whose image left the new body with a dropped shell.
  for (int k = n; k >= 1; --k)
    if (!newEdges[k] || !newBody->Contains(newEdges[k])) {
      // The three lists lose the same position and so stay parallel. The loop runs from the end so
      // that a removal does not shift the positions still to be visited.
      oldEdges.RemovePosition(k);
      newEdges.RemovePosition(k);
      kept.RemovePosition(k);
    }
  const int m = kept.Size();
  QRVRawCollint oldOrientations, newOrientations;
  EdgeOrientations(GetBodySurf(), GetSoftwareConfiguration(), oldEdges, oldOrientations);
  EdgeOrientations(newBody, GetSoftwareConfiguration(), newEdges, newOrientations);
  if (oldOrientations.Size() != m || newOrientations.Size() != m) return E_FAIL;
  // The side is relative to the direction of the edge, so it changes sign when the edge runs the
  // other way in the new body. With side 1, old orientation 1 and new orientation -1, the new side
  // is -1; with both orientations -1 it stays 1.
  for (int k = 1; k <= m; ++k)
    if (const QRVSmLyingOnEdge* lying = kept[k])
      lyingOnEdges.Append(new QRVSmLyingOnEdge(static_cast<QRVEdge*>(newEdges[k]), lying->GetSupport(),
                                               lying->GetSide() * newOrientations[k] * oldOrientations[k],
                                               lying->GetShell()));

  // This list holds the same record pointers as the two members, so what UpdateWireLyingEdges
  // changes through it is also seen through them.
  QRVListPtrQRVSmLyingOnEdge wireLyingOnEdges = _newWireLyingOnEdges;
  wireLyingOnEdges.Append(_addWiresLyingOnEdges);
  QRVListPtrQRVWire wires;
  QRVListPtrQRVVertex attachVertices;
  if (!wireLyingOnEdges.IsEmpty()) {
    QRVRawCollint attachOrientations;
    // Must run before the wires' own records are added to lyingOnEdges: a wire counts as new
    // because none of the listed edges lies in it.
    GetNewWiresBody(newBody, lyingOnEdges, wires, attachVertices, attachOrientations);
    UpdateWireLyingEdges(journal, wireLyingOnEdges, wires, attachOrientations);
    const QRVSmBody tool(newBody, GetSoftwareConfiguration());
    QRVListPtrQRVDomain ordered;
    for (const QRVSmLyingOnEdge* lying : _newWireLyingOnEdges) {
      QRVDomain* domain = nullptr;
      // The records already point to edges of the new body, so the wire holding each one can be
      // looked up there. A wire with several lying-on edges is met several times, and the ordered
      // list makes sure it gets its creation orders once. Add wires get none here.
      if (!lying || FAILED(tool.GetDomainCell(lying->GetEdge(), domain)) || !domain || ordered.Locate(domain))
        continue;
      ordered.Append(domain);
      CreateOrderForNewWire(journal, newBody, domain);
    }
    // The results own them now.
    _newWireLyingOnEdges.RemoveAll();
    _addWiresLyingOnEdges.RemoveAll();
    for (QRVSmLyingOnEdge* lying : wireLyingOnEdges) lyingOnEdges.Append(lying);
  }
  // Without new wires the last lists are empty, and the vertices simply follow their edges.
  return UpdateVerticesList(oldEdges, newEdges, wires, attachVertices, vertices, wireLyingOnEdges);
}

// Finds the wires of the new body that hold none of the given lying-on edges and, for each, the
// vertex where it meets a shell and the side it should take there. The three outputs are parallel,
// with a null vertex and orientation 0 for a wire attached nowhere.
HRESULT QRVSmCuttingFace::GetNewWiresBody(QRVBody* newBody, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                          QRVListPtrQRVWire& wires, QRVListPtrQRVVertex& attachVertices,
                                          QRVRawCollint& attachOrientations) const {
  wires.RemoveAll();
  attachVertices.RemoveAll();
  attachOrientations.RemoveAll();
  if (!newBody) return E_FAIL;
  QRVListPtrQRVSmLyingOnEdge left = lyingOnEdges;
  QRVListPtrQRVCell edges;
  if (FAILED(GetLyingEdges(left, edges))) return E_FAIL;

  QRVListPtrQRVCell shellVertices;
  for (QRVDomain* domain : newBody->GetDomains()) {
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      bool holdsOne = false;
      for (int k = edges.Size(); k >= 1; --k)
        if (wire->Contains(edges[k])) {
          // Edges found in a wire are withdrawn from left as well, so the search for a side below
          // looks at edges that no wire of the body holds.
          edges.RemovePosition(k);
          left.RemovePosition(k);
          holdsOne = true;
        }
      if (!holdsOne) wires.Append(wire);
    } else if (dynamic_cast<QRVShell*>(domain)) {
      shellVertices.Append(domain->GetAllCells(0));
    }
  }

  for (QRVWire* wire : wires) {
    QRVVertex* start = StartOf(wire);
    QRVVertex* end = EndOf(wire);
    QRVVertex* attach = nullptr;
    int sign = 0;
    // The start is tested first, so a wire that touches shells at both ends is taken as leaving
    // from its start, with sign 1.
    if (start && shellVertices.Locate(start))
      attach = start, sign = 1;
    else if (end && shellVertices.Locate(end))
      attach = end, sign = -1;
    int side = 0;
    if (attach)
      for (const QRVSmLyingOnEdge* lying : left) {
        // The side is carried on as if the lying-on edge ran into the attach vertex and the wire
        // ran out of it. An edge of side 1 that ends there gives 1 for a wire that starts there
        // and -1 for one that ends there; if the edge starts there instead, both signs are
        // reversed. The first edge that reaches the vertex decides.
        QRVEdge* edge = lying->GetEdge();
        if (edge->GetVertex(QRVEdge::Start) == attach) {
          side = -lying->GetSide();
          break;
        }
        if (edge->GetVertex(QRVEdge::End) == attach) {
          side = lying->GetSide();
          break;
        }
      }
    attachVertices.Append(attach);
    attachOrientations.Append(sign * side);
  }
  return S_OK;
}

// Changes the records in place: each gets the image of its edge and, where its wire has a known
// side, that side. A record whose edge has no image keeps its old values.
HRESULT QRVSmCuttingFace::UpdateWireLyingEdges(QRVKBWJournalList* journal,
                                               const QRVListPtrQRVSmLyingOnEdge& wireLyingOnEdges,
                                               const QRVListPtrQRVWire& wires,
                                               const QRVRawCollint& attachOrientations) const {
  if (attachOrientations.Size() != wires.Size()) return E_FAIL;
  QRVListPtrQRVCell edges, images;
  FindNewEdges(journal, wireLyingOnEdges, edges, images);
  if (images.Size() != wireLyingOnEdges.Size()) return E_FAIL;
  for (int k = 1; k <= images.Size(); ++k) {
    auto* image = dynamic_cast<QRVEdge*>(images[k]);
    if (!image) continue;
    QRVSmLyingOnEdge* lying = wireLyingOnEdges[k];
    lying->SetEdge(image);
    // A wire attached nowhere, or whose attach vertex no lying-on edge reaches, has no side to give: its
    // lying-on edges keep theirs.
    for (int w = 1; w <= wires.Size(); ++w) {
      short sign = 1;
      if (wires[w]->Locate(image, &sign)) {
        // The wire's side holds along the wire, so it is turned round for an edge used backwards:
        // -1 for the wire and sign -1 for the edge give side 1.
        if (attachOrientations[w]) lying->SetSide(attachOrientations[w] * sign);
        break;
      }
    }
  }
  return S_OK;
}

// Gives one entry for each input record, at the same position, with null where nothing lies inside
// any more. The inputs are not changed.
HRESULT QRVSmCuttingFace::UpdateVerticesList(const QRVListPtrQRVCell& oldEdges,
                                             const QRVListPtrQRVCell& newEdges,
                                             const QRVListPtrQRVWire& wires,
                                             const QRVListPtrQRVVertex& attachVertices,
                                             QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                             const QRVListPtrQRVSmLyingOnEdge& wireLyingOnEdges) {
  vertices.RemoveAll();
  for (const QRVSmVertexLyingOnInside* input : _vertices) {
    if (!input || _notLyingVertices.Locate(input->GetVertex())) {
      vertices.Append(nullptr);
      continue;
    }
    // The work is done on a copy, because UpdateVertexLying may change the record, replace it by
    // another kind or delete it.
    QRVSmVertexLyingOnInside* record = input->Duplicate();
    // An edge that was cut away is no longer in oldEdges, so p is 0 and the copy is passed on as
    // it is.
    const int p = oldEdges.Locate(input->GetEdge());
    auto* newEdge = p ? dynamic_cast<QRVEdge*>(newEdges[p]) : nullptr;
    QRVVertex* start = newEdge ? newEdge->GetVertex(QRVEdge::Start) : nullptr;
    QRVVertex* end = newEdge ? newEdge->GetVertex(QRVEdge::End) : nullptr;
    if (start && end) {
      QRVVertex* vertex = record->GetVertex();
      if (IsVerticesCloser(vertex, start)) {
        UpdateVertexLying(start, newEdge, record, wires, attachVertices, wireLyingOnEdges);
      } else if (IsVerticesCloser(vertex, end)) {
        UpdateVertexLying(end, newEdge, record, wires, attachVertices, wireLyingOnEdges);
      } else {
        // The vertex is at neither end of the new edge, as when the cut shortened it. If a new
        // wire starts from one of these ends, the record moves to the far end of that wire.
        int q = attachVertices.Locate(start);
        if (!q) q = attachVertices.Locate(end);
        bool moved = false;
        if (q > 0) {
          record->SetMode(QRVSmVertexLyingOnInside::Default);
          record->SetRelimitMode(QRVSmVertexLyingOnInside::NoRelimit);
          if (q <= wires.Size()) {
            QRVWire* wire = wires[q];
            // The record must sit at the end opposite the attachment, on the edge that reaches
            // that end: the last edge when the wire leaves from its start, the first when it
            // leaves from its end.
            if (StartOf(wire) == attachVertices[q]) {
              record->SetVertex(EndOf(wire));
              record->SetEdge(LastEdge(wire));
              moved = true;
            } else if (EndOf(wire) == attachVertices[q]) {
              record->SetVertex(StartOf(wire));
              record->SetEdge(FirstEdge(wire));
              moved = true;
            }
          }
        }
        if (!moved) {
          // The record follows its edge; of the edge's ends it takes the one nearer its point, where
          // the later cut faces look for the lying edges that end at it.
          record->SetEdge(newEdge);
          if (vertex) {
            const QRVMathPoint at = vertex->GetMathPoint();
            record->SetVertex(
                at.DistanceTo(start->GetMathPoint()) <= at.DistanceTo(end->GetMathPoint()) ? start : end);
          }
        }
      }
    }
    vertices.Append(record);
  }
  return S_OK;
}

// With no wire at the vertex, the record just takes the new edge and vertex. Otherwise it moves to
// the far end of the wire, and what lies under that point in the 3D body decides its kind. The
// record is passed by reference because it may be replaced, or deleted and set to null.
HRESULT QRVSmCuttingFace::UpdateVertexLying(QRVVertex* vertex, QRVEdge* edge,
                                            QRVSmVertexLyingOnInside*& record, const QRVListPtrQRVWire& wires,
                                            const QRVListPtrQRVVertex& attachVertices,
                                            const QRVListPtrQRVSmLyingOnEdge& wireLyingOnEdges) {
  if (!record) return E_FAIL;
  const int k = attachVertices.Locate(vertex);
  if (!k) {
    record->SetEdge(edge);
    record->SetVertex(vertex);
    return S_OK;
  }
  if (k > wires.Size()) return S_OK;

  QRVVertex* attach = attachVertices[k];
  QRVWire* wire = wires[k];
  QRVVertex* far = nullptr;
  QRVEdge* farEdge = nullptr;
  if (StartOf(wire) == attach)
    far = EndOf(wire), farEdge = LastEdge(wire);
  else if (EndOf(wire) == attach)
    far = StartOf(wire), farEdge = FirstEdge(wire);
  QRVCell* support = nullptr;
  // Without a support there is nothing to measure the far end against, and the record is left as
  // it was. This return and the next come before the temporary body is made, so they have nothing
  // to remove.
  if (!farEdge || FAILED(GetSupportCell(wireLyingOnEdges, farEdge, support)) || !support) return S_OK;

  QRVSmLyingCell lying(GetBody3D(), far);
  lying.SetConfig(GetSoftwareConfiguration());
  QRVDomain* domain = nullptr;
  if (FAILED(lying.GetDomainCell(support, domain)) || !domain) return S_OK;

  // The domain that holds the support is put in a body of its own, so that the search for a cell
  // under the far end does not meet the other domains of the 3D body.
  QRVSmBody holder(GetSoftwareConfiguration());
  holder.Append(domain);
  QRVBody* temporary = holder.GetBody();
  QRVCell* under = nullptr;
  const QRVTopData noJournal(GetSoftwareConfiguration(), nullptr);
  QRVSmBody(temporary, GetSoftwareConfiguration()).LyingOnCell(far, noJournal, under);
  // When no cell is found under the far end, the vertex itself is used.
  lying.SetCell(under ? under : far);
  QRVListPtrQRVCell supports, around;
  QRVListPtrQRVFace skinFaces, otherFaces;
  lying.GetFacesLyingOn(supports, around, skinFaces, otherFaces);
  // Read now because the record may be deleted below before the new one is built from its
  // direction.
  const QRVMathDirection direction = record->GetDirection();

  if (!otherFaces.IsEmpty()) {
    // The far end lies on a side face of the sheet: nothing lies inside there any more.
    delete record;
    record = nullptr;
  } else {
    QRVListPtrQRVCell bounding;
    for (QRVFace* face : skinFaces)
      if (face != support) bounding.Append(face);
    QRVCell* interFace = bounding.IsEmpty() ? nullptr : bounding[1];
    // Shared by the case of no support cell and that of a face. A record already of the right kind
    // is updated in place, and another kind is deleted and built again.
    auto onFace = [&] {
      if (record->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnFace)) {
        static_cast<QRVSmVertexLyingOnInsideFace*>(record)->SetSupport(support);
        return;
      }
      delete record;
      record = new QRVSmVertexLyingOnInsideFace(far, farEdge, direction, support);
    };
    if (supports.IsEmpty()) {
      onFace();
    } else {
      // The first vertex, edge or face in the list settles the kind, and the loop stops there.
      for (QRVCell* cell : supports) {
        if (auto* onVertex = dynamic_cast<QRVVertex*>(cell)) {
          if (record->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnVertex)) {
            auto* kind = static_cast<QRVSmVertexLyingOnInsideVertex*>(record);
            kind->SetSupport(support);
            kind->SetSupportVertex(onVertex);
            kind->SetSupportEdges(around);
            kind->SetBoundingFaces(bounding);
          } else {
            delete record;
            record = new QRVSmVertexLyingOnInsideVertex(far, farEdge, direction, onVertex, around, support,
                                                        bounding);
          }
          break;
        }
        if (dynamic_cast<QRVEdge*>(cell)) {
          if (record->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnEdge)) {
            auto* kind = static_cast<QRVSmVertexLyingOnInsideEdge*>(record);
            kind->SetSupport(support);
            kind->SetSupportEdge(cell);
            kind->SetBoundingFace(interFace);
          } else {
            delete record;
            record = new QRVSmVertexLyingOnInsideEdge(far, farEdge, direction, support, cell, interFace);
          }
          break;
        }
        if (dynamic_cast<QRVFace*>(cell)) {
          onFace();
          break;
        }
      }
    }
    // A record updated in place still has its old vertex and edge, so these are set for both the
    // updated and the rebuilt ones.
    record->SetVertex(far);
    record->SetEdge(farEdge);
    record->SetMode(QRVSmVertexLyingOnInside::Default);
    record->SetRelimitMode(QRVSmVertexLyingOnInside::NoRelimit);
  }
  Remove(temporary, 0);
  return S_OK;
}

// Compares edges by identity, so the records must already point to edges of the new body. The
// support found may itself be null, which is why the caller tests it besides the return code.
HRESULT QRVSmCuttingFace::GetSupportCell(const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVCell* edge,
                                         QRVCell*& cell) const {
  cell = nullptr;
  for (const QRVSmLyingOnEdge* lying : lyingOnEdges)
    if (lying && lying->GetEdge() == edge) {
      cell = lying->GetSupport();
      return S_OK;
    }
  return E_FAIL;
}

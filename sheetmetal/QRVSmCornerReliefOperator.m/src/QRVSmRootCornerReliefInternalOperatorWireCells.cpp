// The topology of relief wires: their wires, edges and vertices, where a wire must be parted because it
// passes from one support to another, which piece ends must reach which piece starts again, and which
// edges a transformation added inside faces.
#include <algorithm>

#include "QRVBendoraJournalTools.h"
#include "QRVEdge.h"
#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"
#include "QRVSmRevolFace.h"
#include "QRVSmRootCornerReliefInternalOperator.h"
#include "QRVVertex.h"

namespace {

QRVEdge* EdgeAt(const QRVEdgeDomain& wire, int index) { return wire.GetEdge(index); }

// The wire's start vertex when closed, then its inner vertices, in order.
QRVListPtrQRVVertex CutCandidates(const QRVWire& wire) {
  // With n edges the vertices run from 0 to n, so an open wire of 3 edges gives vertices 1 and 2,
  // and a closed one gives 0, 1 and 2. Vertex n is left out: on a closed wire it is vertex 0
  // again, and on an open one it is an end with nothing after it to part from.
  QRVListPtrQRVVertex candidates;
  const int count = wire.GetCellCount();
  if (wire.IsClosed()) candidates.Append(wire.GetVertex(0));
  if (count >= 2)
    for (int r = 1; r <= count - 1; ++r) candidates.Append(wire.GetVertex(r));
  return candidates;
}

// The position in 1..size of a position counted cyclically from 1.
int Cyclic(int position, int size) { return size > 0 ? ((position - 1) % size + size) % size + 1 : 0; }

}  // namespace

// Keeps the domains that are wires, in the body's own order. Finding none is a failure, so a
// caller that gets S_OK has at least one wire. The list is emptied first, so callers that ignore
// the result see no leftovers.
HRESULT QRVSmRootCornerReliefInternalOperator::GetBodyWires(QRVBody* body, QRVListPtrQRVWire& wires) const {
  wires.RemoveAll();
  if (!body || body->GetDomains().IsEmpty()) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  return wires.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetBodyDomains(QRVBody* body, int dimension,
                                                              QRVListPtrQRVDomain& domains) const {
  domains.RemoveAll();
  if (!body) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  return tool.GetDomains(dimension, domains);
}

// The index counts from 1, since 0 from Locate means absent; the edge found therefore runs between
// vertices index - 1 and index of the wire. A null cell is an ordinary input, as callers pass on
// the result of an origin search that may have found nothing.
HRESULT QRVSmRootCornerReliefInternalOperator::GetWireEdge(QRVCell* cell, const QRVListPtrQRVWire& wires,
                                                           QRVWire*& wire, int& index) const {
  wire = nullptr;
  index = 0;
  if (!cell) return E_FAIL;
  for (QRVWire* candidate : wires)
    if (const int position = candidate ? candidate->Locate(cell) : 0) {
      wire = candidate;
      index = position;
      return S_OK;
    }
  return E_FAIL;
}

// The given domain is skipped by pointer, so an edge that only its own loop holds ends in E_FAIL.
// GetAssembleEdges relies on that failure as its test for a free edge.
HRESULT QRVSmRootCornerReliefInternalOperator::GetNeighborDomain(QRVCell* cell, QRVDomain* domain,
                                                                 const QRVListPtrQRVDomain& domains,
                                                                 QRVDomain*& neighbor, int& index) const {
  neighbor = nullptr;
  index = 0;
  if (!cell) return E_FAIL;
  for (QRVDomain* candidate : domains)
    if (candidate && candidate != domain)
      if (const int position = candidate->Locate(cell)) {
        neighbor = candidate;
        index = position;
        return S_OK;
      }
  return E_FAIL;
}

// Gives the two ends of the loop's edge in the order in which the loop passes them, not in the
// order of the edge itself.
HRESULT QRVSmRootCornerReliefInternalOperator::GetLoopVertices(QRVDomain* loop, int index, QRVVertex*& first,
                                                               QRVVertex*& second) const {
  first = second = nullptr;
  if (!loop || index < 1 || index > loop->GetCellCount()) return E_FAIL;
  short sign = 1;
  auto* edge = dynamic_cast<QRVEdge*>(loop->GetCell(index, &sign));
  if (!edge) return E_FAIL;
  // A negative sign means that the loop runs against the edge, so the edge's end comes first.
  first = edge->GetVertex(sign < 0 ? QRVEdge::End : QRVEdge::Start);
  second = edge->GetVertex(sign < 0 ? QRVEdge::Start : QRVEdge::End);
  return S_OK;
}

// Fills three lists that run in parallel: the edge at a position of the wire, the initial edge it
// comes from, and the initial wire that holds that edge.
HRESULT QRVSmRootCornerReliefInternalOperator::GetEdges(QRVKBWJournalList* journal, QRVWire* wire,
                                                        const QRVListPtrQRVWire& initialWires,
                                                        QRVListPtrQRVCell& edges, QRVListPtrQRVCell& origins,
                                                        QRVListPtrQRVWire& originWires) const {
  edges.RemoveAll();
  origins.RemoveAll();
  originWires.RemoveAll();
  if (!wire) return E_FAIL;
  for (int position = 1; position <= wire->GetCellCount(); ++position) {
    QRVEdge* edge = EdgeAt(*wire, position);
    QRVCell* origin = nullptr;
    if (journal) FindFirstCell(journal, QRVTypeCode::Edge, edge, origin);
    QRVWire* holder = nullptr;
    int index = 0;
    // The result is not tested because an edge without an origin must still take its place: null
    // is appended for its origin and its wire, which keeps the three lists at equal length.
    GetWireEdge(origin, initialWires, holder, index);
    edges.Append(edge);
    origins.Append(origin);
    originWires.Append(holder);
  }
  return S_OK;
}

unsigned char QRVSmRootCornerReliefInternalOperator::IsLyingOnSeveralSupport(QRVVertex* vertex,
                                                                             QRVBody* body) const {
  return vertex && body && vertex->GetCarriers(body).Size() > 1;
}

// Appends without emptying the list, because the overload for a body calls it once per wire and
// gathers all their vertices in one list.
HRESULT QRVSmRootCornerReliefInternalOperator::GetDisassembleVertices(QRVWire* wire, QRVBody* body,
                                                                      QRVListPtrQRVCell& vertices) const {
  if (!wire || !body) return E_FAIL;
  for (QRVVertex* vertex : CutCandidates(*wire))
    if (IsLyingOnSeveralSupport(vertex, body)) vertices.Append(vertex);
  return S_OK;
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetDisassembleVertices(QRVBody* wireBody, QRVBody* body,
                                                                      QRVListPtrQRVCell& vertices) const {
  // Emptied here once, before the wires add their vertices in turn.
  vertices.RemoveAll();
  QRVListPtrQRVWire wires;
  if (const HRESULT found = GetBodyWires(wireBody, wires); FAILED(found)) return found;
  for (QRVWire* wire : wires) GetDisassembleVertices(wire, body, vertices);
  return S_OK;
}

// Walks each initial wire by the pieces its edges went to: a piece shorter than the wire is joined to the
// end of the piece before it, unless that end lies on a side of the support (where the sheet ends).
HRESULT QRVSmRootCornerReliefInternalOperator::GetExtrapolVertices(QRVBody* initial, QRVBody* disassembled,
                                                                   QRVBody* support,
                                                                   QRVKBWJournalList* journal,
                                                                   QRVListPtrQRVCell& vertices,
                                                                   QRVListPtrQRVCell& targets) const {
  // The two lists run in parallel: the piece end at a position of vertices has to reach the piece
  // start at the same position of targets.
  vertices.RemoveAll();
  targets.RemoveAll();
  QRVListPtrQRVWire initialWires, pieces;
  if (FAILED(GetBodyWires(initial, initialWires)) || FAILED(GetBodyWires(disassembled, pieces)) || !journal)
    return E_FAIL;
  // Shared by all the initial wires, so that a piece is walked only once.
  QRVListPtrQRVWire used;
  QRVSmLyingCell lying(support, nullptr);
  lying.SetConfig(GetSoftwareConfiguration());
  for (QRVWire* wire : initialWires) {
    const int count = wire->GetCellCount();
    // Starts again at null for each wire, so the last piece of one wire is not joined to the first
    // piece of the next.
    QRVVertex* previousEnd = nullptr;
    for (int position = 1; position <= count;) {
      QRVCell* image = nullptr;
      FindNewCell(journal, QRVTypeCode::Edge, EdgeAt(*wire, position), image);
      QRVWire* piece = nullptr;
      for (QRVWire* candidate : pieces)
        if (image && !used.Contains(candidate) && candidate->Locate(image)) {
          piece = candidate;
          break;
        }
      // An edge with no image in an unused piece ends the walk of this wire, since the length of
      // the next step is unknown.
      if (!piece) break;
      used.Append(piece);
      // A piece with as many edges as the wire was not parted, and the first piece has nothing
      // before it. A wire of 5 edges parted into 2 and 3 gives one pair, at position 3: the end of
      // the first piece and the start of the second.
      if (piece->GetCellCount() < count && previousEnd) {
        lying.SetCell(previousEnd);
        if (!lying.IsLyingOnSide()) {
          vertices.Append(previousEnd);
          targets.Append(piece->GetVertex(0));
        }
      }
      previousEnd = piece->GetVertex(piece->GetCellCount());
      // Steps over all the edges of the piece at once, which counts on the pieces keeping the
      // wire's edges one for one and in order. The lower bound of 1 keeps the loop moving.
      position += std::max(1, piece->GetCellCount());
    }
  }
  return S_OK;
}

// Looks for the edges where the faces on both sides of a bend touch each other directly after the
// transformation. The supports returned are edges of the initial body, while the common edges are
// taken between the transformed faces.
HRESULT QRVSmRootCornerReliefInternalOperator::GetNullRadiusEdges(QRVBody* body, QRVCell* bendFace,
                                                                  const QRVListPtrQRVCell& initialCells,
                                                                  const QRVListPtrQRVCell& newCells,
                                                                  QRVListPtrQRVCell& supports1,
                                                                  QRVListPtrQRVCell& supports2,
                                                                  QRVListPtrQRVCell& edges) const {
  supports1.RemoveAll();
  supports2.RemoveAll();
  edges.RemoveAll();
  auto* face = dynamic_cast<QRVFace*>(bendFace);
  if (!face || !body) return E_FAIL;
  QRVSmRevolFace revol(face, GetSoftwareConfiguration());
  QRVListPtrQRVCell startEdges, endEdges, innerEdges, innerFaces, freeFaces, curvedFaces;
  QRVListPtrQRVCell startFaces, endFaces;
  if (FAILED(revol.GetSupportCells(body, startEdges, startFaces, endEdges, endFaces, innerEdges, innerFaces,
                                   freeFaces, curvedFaces)))
    return E_FAIL;
  supports1 = startEdges;
  supports2 = endEdges;
  // Each side's faces as the transformation left them.
  const auto imagesOf = [&](const QRVListPtrQRVCell& faces) {
    QRVListPtrQRVCell images;
    for (QRVCell* side : faces) {
      // Relies on initialCells and newCells being parallel. A face that is not listed, or has no
      // image, stands for itself, so a side left alone by the transformation still takes part.
      const int position = initialCells.Locate(side);
      images.Append(position && position <= newCells.Size() && newCells[position] ? newCells[position]
                                                                                  : side);
    }
    return images;
  };
  GetCommonEdges(imagesOf(startFaces), imagesOf(endFaces), edges);
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

// The loops of the transformed faces have more edges than those of the initial faces where a face was
// cut by the transformation; such an added edge is shared with another new loop in a place where the
// initial loops shared none.
HRESULT QRVSmRootCornerReliefInternalOperator::GetAssembleEdges(QRVBody* initial, QRVBody* transformed,
                                                                QRVKBWJournalList* journal,
                                                                const QRVListPtrQRVCell& cells,
                                                                const QRVListPtrQRVCell& nullRadiusBendFaces,
                                                                QRVListPtrQRVCell& edges) const {
  QRVBendoraJournalTools::DumpKBWJournal("JournalTransfo", journal);
  if (!initial || !transformed || !journal) return E_FAIL;
  // Comes after the argument test, so a failed call leaves the caller's list as it was.
  edges.RemoveAll();

  const QRVListPtrQRVCell faces = initial->GetAllCells(2);
  QRVListPtrQRVCell images;
  FindNewCells(journal, QRVTypeCode::Face, faces, images);
  QRVListPtrQRVDomain oldLoops, newLoops;
  // Both loop lists are filled together or not at all for a face, so one index gives a face's
  // outer loop before and after. The neighbour's old loop is later found by that shared index.
  for (int position = 1; position <= faces.Size() && position <= images.Size(); ++position) {
    QRVDomain* oldLoop = GetOuterDomain(faces[position]);
    QRVDomain* newLoop = GetOuterDomain(images[position]);
    if (!oldLoop || !newLoop) continue;
    oldLoops.Append(oldLoop);
    newLoops.Append(newLoop);
  }

  for (int pair = 1; pair <= newLoops.Size(); ++pair) {
    QRVDomain* oldLoop = oldLoops[pair];
    QRVDomain* newLoop = newLoops[pair];
    // The number of edges still to be explained in this loop: 6 edges where there were 4 allows at
    // most 2. A loop that did not grow is not searched.
    int extra = newLoop->GetCellCount() - oldLoop->GetCellCount();
    for (int position = 1; position <= newLoop->GetCellCount() && extra > 0; ++position) {
      QRVCell* edge = newLoop->GetCell(position);
      QRVDomain* neighbor = nullptr;
      int k = 0;
      // An edge that no other new loop holds lies on a free border and cannot join two faces.
      if (FAILED(GetNeighborDomain(edge, newLoop, newLoops, neighbor, k))) continue;
      const int size = neighbor->GetCellCount();
      // Back along the neighbour loop to the first edge that no other new loop holds.
      int steps = 0, found = 0;
      // Finds a free edge as an anchor and counts the steps to it. With k = 4 and a free edge at
      // 2, it visits 3 and 2 and leaves steps = 2 and found = 2. The walk ends when it comes round
      // to k.
      for (int back = Cyclic(k - 1, size); back != k; back = Cyclic(back - 1, size)) {
        ++steps;
        QRVDomain* other = nullptr;
        int index = 0;
        if (FAILED(GetNeighborDomain(neighbor->GetCell(back), neighbor, newLoops, other, index))) {
          found = back;
          break;
        }
      }
      // With every other edge of the neighbour shared there is no anchor to count from, so the
      // edge is passed over.
      if (!found) continue;
      const int neighborPair = newLoops.Locate(neighbor);
      QRVDomain* neighborOld = neighborPair ? oldLoops[neighborPair] : nullptr;
      if (!neighborOld || neighborOld->GetCellCount() == 0) continue;
      // Counts the same steps forward from the anchor's position, now in the old loop; 2 + 2 gives
      // position 4. A sum beyond the old loop's count wraps, so 7 in a loop of 4 becomes 3.
      QRVCell* counterpart = neighborOld->GetCell(Cyclic(steps + found, neighborOld->GetCellCount()));
      QRVDomain* holder = nullptr;
      int index = 0;
      // The counterpart was already shared between two initial loops, so the edge joined faces
      // before the transformation and was not added by it.
      if (SUCCEEDED(GetNeighborDomain(counterpart, neighborOld, oldLoops, holder, index))) continue;
      // Both loops that share an added edge can meet it: it is listed once, but it is counted off
      // the surplus of each loop.
      if (!edges.Contains(edge)) edges.Append(edge);
      --extra;
    }
  }

  // Edges where the two sides of a null radius bend meet are taken out again, because they belong
  // to the bend and not to a cut through a face.
  if (!nullRadiusBendFaces.IsEmpty() && !edges.IsEmpty()) {
    QRVListPtrQRVCell newCells;
    FindNewCells(journal, QRVTypeCode::Face, cells, newCells);
    for (QRVCell* bend : nullRadiusBendFaces) {
      if (edges.IsEmpty()) break;
      QRVListPtrQRVCell supports1, supports2, common;
      if (SUCCEEDED(GetNullRadiusEdges(initial, bend, cells, newCells, supports1, supports2, common)))
        for (QRVCell* edge : common) edges.RemoveValue(edge);
    }
  }
  return S_OK;
}

// The orders a cut face writes into its cutting journal, so that every cell of the new surface body is
// known as coming from a cell of the old one, or as new, and the searches that find the cells they
// relate.
#include "QRVBendoraJournalTools.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingFace.h"

namespace {

// Gives null when the vertex is not an end of the edge. On a closed edge, whose two ends are the
// same vertex, it gives that vertex back.
QRVVertex* OtherEnd(QRVEdge* edge, QRVVertex* vertex) {
  if (!edge || !vertex) return nullptr;
  if (edge->GetVertex(QRVEdge::Start) == vertex) return edge->GetVertex(QRVEdge::End);
  if (edge->GetVertex(QRVEdge::End) == vertex) return edge->GetVertex(QRVEdge::Start);
  return nullptr;
}

// Null arguments give false, so callers can pass the result of a dynamic_cast without testing it
// first.
bool Touches(QRVEdge* edge, QRVVertex* vertex) {
  return edge && vertex &&
         (edge->GetVertex(QRVEdge::Start) == vertex || edge->GetVertex(QRVEdge::End) == vertex);
}

// The extremities of a and of b that the other does not share, when they share one.
bool FreeEnds(QRVEdge* a, QRVEdge* b, QRVVertex*& freeOfA, QRVVertex*& freeOfB) {
  if (!a || !b) return false;
  // The start of a is tried before its end, which decides the answer when both ends are shared:
  // for a from P to Q and b from Q to P, P is taken as shared and both free ends are Q. With no
  // shared vertex the outputs are left as they were, so callers set them beforehand.
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* shared = a->GetVertex(side);
    if (Touches(b, shared)) {
      freeOfA = OtherEnd(a, shared);
      freeOfB = OtherEnd(b, shared);
      return true;
    }
  }
  return false;
}

// Null cells are dropped, so the result can be shorter than the input and must not be paired with
// it by position.
QRVListPtrQRVGeometry Geometries(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVGeometry geometries;
  for (QRVCell* cell : cells)
    if (cell) geometries.Append(cell);
  return geometries;
}

// The deletion orders of the journal, at any depth, that delete one of the cells, are switched off.
void SwitchOffDeletions(QRVKBWJournalList& journal, const QRVListPtrQRVCell& cells) {
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    // A nested list is searched by recursion and is not itself tested as a deletion order.
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      SwitchOffDeletions(*nested, cells);
      continue;
    }
    if (entry->GetType() != QRVKBWJournal::Deletion) continue;
    for (QRVGeometry* deleted : entry->CastToReportItem()->GetDeletedObjects())
      if (auto* cell = dynamic_cast<QRVCell*>(deleted); cell && cells.Contains(cell)) {
        // One matching cell is enough: the order is switched off as a whole, together with the
        // other cells it deletes, and the search goes on with the next entry.
        entry->SetActiveMode(0);
        break;
      }
  }
}

}  // namespace

// Writes one order for each cell rather than one order for the list, so that each new cell has a
// creation of its own.
HRESULT QRVSmCuttingFace::ReportCreation(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells) const {
  if (!journal) return E_FAIL;
  for (QRVCell* cell : cells) journal->Report(QRVKBWJournal::Creation, QRVListPtrQRVGeometry{}, {cell});
  return S_OK;
}

// Pairs the lists by position, one order for each pair. Lists of different sizes are refused
// before anything is written, so a failure leaves the journal unchanged.
HRESULT QRVSmCuttingFace::AddModifOrderInJournal(QRVKBWJournalList* journal,
                                                 const QRVListPtrQRVCell& oldCells,
                                                 const QRVListPtrQRVCell& newCells) const {
  if (!journal || oldCells.Size() != newCells.Size()) return E_FAIL;
  for (int k = 1; k <= oldCells.Size(); ++k)
    journal->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{oldCells[k]}, {newCells[k]});
  return S_OK;
}

// Writes a single order from one old cell to all its images, as for an edge cut in two. Null
// images are left out.
HRESULT QRVSmCuttingFace::AddModifOrderInJournal(QRVKBWJournalList* journal, QRVCell* oldCell,
                                                 const QRVListPtrQRVCell& newCells) const {
  if (!journal) return E_FAIL;
  journal->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{oldCell}, Geometries(newCells));
  return S_OK;
}

// Walks the new edges as a chain from the vertex near the old start, giving the k-th edge met to
// the k-th old edge. The last old edge is matched with the new edge that reaches the old end, so
// both extremities keep their origin when the counts differ; surplus new edges in the middle are
// reported as created. The old edges must come in chain order, while the new ones may come in any
// order.
HRESULT QRVSmCuttingFace::AddModifForNewEdges(QRVKBWJournalList* journal, const QRVListPtrQRVCell& oldEdges,
                                              const QRVListPtrQRVCell& newEdges) const {
  if (!journal) return E_FAIL;
  const int n = oldEdges.Size();
  if (n == 0) return S_OK;
  QRVVertex *start = nullptr, *end = nullptr;
  GetStartVertices(oldEdges, start, end);
  QRVListPtrQRVCell left = newEdges;
  QRVVertex *newStart = nullptr, *newEnd = nullptr;
  GetNewVertices(left, start, end, newStart, newEnd);

  // The edge found is removed from the list, so the walk cannot turn back over it and what remains
  // is what has not been matched yet.
  auto takeAt = [&left](QRVVertex* vertex) -> QRVEdge* {
    for (int i = 1; i <= left.Size(); ++i)
      if (auto* edge = dynamic_cast<QRVEdge*>(left[i]); Touches(edge, vertex)) {
        left.RemovePosition(i);
        return edge;
      }
    return nullptr;
  };
  auto createLeft = [&] {
    ReportCreation(journal, left);
    left.RemoveAll();
  };

  QRVVertex* current = newStart;
  for (int k = 1; k <= n; ++k) {
    QRVEdge* taken = takeAt(current);
    // Without an edge at the current vertex nothing is reported for this old edge, and current
    // does not move.
    if (!taken) continue;
    current = OtherEnd(taken, current);
    QRVCell* from = oldEdges[k];
    bool last = false;
    // The chain reached its end, perhaps before the old edges ran out. With old edges o1, o2, o3
    // and new edges n1, n2, n1 comes from o1 and n2 from o3, while o2 gets no order. Whatever is
    // left over is off the chain and is reported as created.
    if (current && current == newEnd) {
      createLeft();
      from = oldEdges[n];
      last = true;
    } else if (k == n) {
      // The old edges have run out before the chain did. With old edges o1, o2 and a new chain n1
      // to n4, n2 has just been taken: it goes back to the list, n4 is taken at the far end and
      // comes from o2, and n2 and n3 are reported as created.
      if (QRVEdge* atEnd = takeAt(newEnd)) {
        left.Append(taken);
        taken = atEnd;
        createLeft();
      }
    }
    journal->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{from}, {taken});
    if (last) break;
  }
  return S_OK;
}

// Finds the two extremities of a chain of edges from the vertices that neighbours share, whatever
// the direction of each edge. The edges must follow one another in the list.
HRESULT QRVSmCuttingFace::GetStartVertices(const QRVListPtrQRVCell& edges, QRVVertex*& first,
                                           QRVVertex*& last) const {
  first = last = nullptr;
  if (edges.IsEmpty()) return E_FAIL;
  auto* one = dynamic_cast<QRVEdge*>(edges[1]);
  if (edges.Size() == 1) {
    if (one) one->GetVertices(first, last);
    return S_OK;
  }
  // With two edges this gives both extremities. With A-B, B-C, C-D it gives A and, for the moment,
  // C; the last pair of edges then replaces C by D.
  FreeEnds(one, dynamic_cast<QRVEdge*>(edges[2]), first, last);
  if (edges.Size() > 2) {
    QRVVertex *unused = nullptr, *end = nullptr;
    if (FreeEnds(dynamic_cast<QRVEdge*>(edges[edges.Size() - 1]), dynamic_cast<QRVEdge*>(edges[edges.Size()]),
                 unused, end))
      last = end;
  }
  return S_OK;
}

// The vertices of the new body are other objects than a and b, so they are matched by position in
// space. The first edge end that is close enough wins, and an output stays null when no edge end
// is near.
HRESULT QRVSmCuttingFace::GetNewVertices(const QRVListPtrQRVCell& edges, QRVVertex* a, QRVVertex* b,
                                         QRVVertex*& nearA, QRVVertex*& nearB) const {
  nearA = nearB = nullptr;
  for (QRVCell* cell : edges) {
    if (nearA && nearB) break;
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    QRVVertex* start = edge->GetVertex(QRVEdge::Start);
    QRVVertex* end = edge->GetVertex(QRVEdge::End);
    if (!nearA) nearA = IsVerticesCloser(start, a) ? start : IsVerticesCloser(end, a) ? end : nullptr;
    if (!nearB) nearB = IsVerticesCloser(start, b) ? start : IsVerticesCloser(end, b) ? end : nullptr;
  }
  return S_OK;
}

// Looks up in the local journal what became of the body's edges and faces, and writes the changes
// to the target journal. Vertices are passed over, and a cell without an image gets no order.
HRESULT QRVSmCuttingFace::AddShapeModifOrderInJournal(QRVKBWJournalList* local, QRVKBWJournalList* target,
                                                      QRVBody* body) const {
  if (!body || !target) return E_FAIL;
  QRVListPtrQRVCell cells;
  QRVListPtrQRVDomain domains;
  QRVSmBody(body, GetSoftwareConfiguration()).GetCellsForReport(cells, domains);
  for (QRVCell* cell : cells) {
    const int dimension = cell->GetDimension();
    if (dimension != 1 && dimension != 2) continue;
    QRVListPtrQRVCell images;
    FindNewCell(local, dimension == 1 ? QRVTypeCode::Edge : QRVTypeCode::Face, cell, images);
    // A cell that survived as itself may be listed as its own image; removing it avoids an order
    // that turns a cell into itself.
    images.RemoveValue(cell);
    if (!images.IsEmpty()) AddModifOrderInJournal(target, cell, images);
  }
  return S_OK;
}

// Gathers the cells of all the wires into one deletion order, and writes none when there is
// nothing to delete, so no empty order enters the journal.
HRESULT QRVSmCuttingFace::AddWiresDeleteOrder(QRVKBWJournalList* journal,
                                              const QRVListPtrQRVDomain& wires) const {
  if (!journal) return E_FAIL;
  QRVListPtrQRVGeometry deleted;
  for (QRVDomain* wire : wires)
    if (wire)
      for (QRVCell* cell : wire->GetCells()) deleted.Append(cell);
  if (!deleted.IsEmpty()) journal->ReportDeletion(deleted);
  return S_OK;
}

HRESULT QRVSmCuttingFace::RemoveDeletedOrderOnCell(QRVKBWJournalList* journal,
                                                   const QRVListPtrQRVCell& cells) const {
  if (!journal) return E_FAIL;
  // The orders stay in the journal but become inactive.
  SwitchOffDeletions(*journal, cells);
  return S_OK;
}

// Reports the wire's edges as created, numbered outwards from the end attached to the rest of the
// body. The vertex at the free end is reported too, but not the attached one. The start is tested
// first, so it counts as the attached end when both are.
HRESULT QRVSmCuttingFace::CreateOrderForNewWire(QRVKBWJournalList* journal, QRVBody* body,
                                                QRVDomain* domain) const {
  auto* wire = dynamic_cast<QRVWire*>(domain);
  if (!journal || !wire) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  QRVListPtrQRVCell firsts;
  for (int k = 1; k <= wire->GetCellCount(); ++k) {
    QRVCell* first = nullptr;
    // The orders are written on the cells the journal starts from, not on the edges of the
    // finished wire. An edge with no such cell is skipped, so the numbers run without gaps over
    // those found.
    if (SUCCEEDED(FindFirst(journal, wire->GetEdge(k), first)) && first) firsts.Append(first);
  }
  const int m = firsts.Size();
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  // An end of the wire alone bounds one cell, its own edge; a second cell means that something
  // else meets there.
  auto attached = [&tool](QRVVertex* vertex) {
    QRVListPtrQRVCell bounded;
    if (vertex) tool.GetBoundingCell(vertex, bounded);
    return bounded.Size() >= 2;
  };
  // Number 0 means that the order carries no number at all.
  auto create = [journal](QRVCell* cell, int number) {
    if (!cell) return;
    const QRVKBWJournalInfo info(number);
    journal->Report(QRVKBWJournal::Creation, QRVListPtrQRVGeometry{}, {cell}, number ? &info : nullptr);
  };
  auto firstOf = [&](QRVVertex* vertex) {
    QRVCell* first = nullptr;
    FindFirst(journal, vertex, first);
    return first;
  };
  if (attached(start)) {
    for (int k = 1; k <= m; ++k) create(firsts[k], k);
    create(firstOf(end), 0);
  } else if (attached(end)) {
    // The wire runs towards its attached end here, so the numbers are reversed: with three edges,
    // they get 3, 2, 1, and the one at the attachment is again number 1.
    for (int k = 1; k <= m; ++k) create(firsts[k], m - k + 1);
    create(firstOf(start), 0);
  } else {
    for (int k = 1; k <= m; ++k) create(firsts[k], 0);
    create(firstOf(start), 0);
    create(firstOf(end), 0);
  }
  return S_OK;
}

// The origins of a cell may include cells of another dimension, such as a face for an edge; the
// first of the same dimension is taken. A failure leaves first null.
HRESULT QRVSmCuttingFace::FindFirst(QRVKBWJournalList* journal, QRVCell* cell, QRVCell*& first) const {
  first = nullptr;
  if (!journal || !cell) return E_FAIL;
  QRVListPtrQRVGeometry origins;
  journal->FindFirsts(cell, origins);
  for (QRVGeometry* origin : origins)
    if (auto* found = dynamic_cast<QRVCell*>(origin);
        found && found->GetDimension() == cell->GetDimension()) {
      first = found;
      return S_OK;
    }
  return E_FAIL;
}

// Puts each edge of the body in one of two groups: those that come from a candidate go to
// replacing, with their origin at the same position in replaced, and the rest go to created. A
// candidate cut in two therefore appears twice in replaced, once for each piece.
HRESULT QRVSmCuttingFace::FindReplaceCells(QRVKBWJournalList* journal, QRVBody* body,
                                           const QRVListPtrQRVCell&, const QRVListPtrQRVCell& candidates,
                                           QRVListPtrQRVCell& replaced, QRVListPtrQRVCell& replacing,
                                           QRVListPtrQRVCell& created) const {
  replaced.RemoveAll();
  replacing.RemoveAll();
  created.RemoveAll();
  if (!journal || !body) return E_FAIL;
  journal->Tass();
  QRVBendoraJournalTools::DumpKBWJournal("Journal Local: ", journal);
  for (QRVCell* edge : body->GetAllCells(1)) {
    QRVListPtrQRVGeometry origins;
    journal->FindFirsts(edge, origins);
    QRVCell* from = nullptr;
    for (QRVGeometry* origin : origins)
      if (auto* cell = dynamic_cast<QRVEdge*>(origin); cell && candidates.Contains(cell)) {
        from = cell;
        break;
      }
    if (from) {
      replaced.Append(from);
      replacing.Append(edge);
    } else {
      created.Append(edge);
    }
  }
  return S_OK;
}

// Carries the result of FindReplaceCells through the assembly and builds oldCells and newCells,
// which are read in pairs by position, edges first and then faces. Each step must therefore add to
// or remove from both lists alike.
HRESULT QRVSmCuttingFace::UpdateReplaceEdges(
    QRVKBWJournalList* journal, QRVCell* oldFace, QRVCell* newFace, const QRVListPtrQRVCell& otherFaces,
    const QRVListPtrQRVCell& replaced, const QRVListPtrQRVCell& replacing, const QRVListPtrQRVCell& created,
    QRVListPtrQRVCell& oldCells, QRVListPtrQRVCell& newCells, QRVListPtrQRVCell& createdCells) const {
  oldCells.RemoveAll();
  newCells.RemoveAll();
  createdCells.RemoveAll();
  if (!journal) return E_FAIL;
  QRVBendoraJournalTools::DumpKBWJournal("Aseemble bodies Journal ", journal);
  oldCells = replaced;
  FindNewEdges(journal, replacing, newCells);
  FindNewEdges(journal, created, createdCells);
  // Edges of the other faces that the rebuilt face replaced are reported by the face; the other edges of
  // those faces follow the assembly.
  QRVListPtrQRVCell others, dropped;
  for (QRVCell* cell : otherFaces) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    for (QRVLoop* loop : face->GetLoops())
      for (QRVCell* edge : loop->GetCells()) {
        // A pair found here is taken out of both lists. The edge is remembered in dropped because
        // a second face may share it: on that visit it is no longer in oldCells and would
        // otherwise be added to others.
        const int p = oldCells.Locate(edge);
        if (p && p <= newCells.Size()) {
          oldCells.RemovePosition(p);
          newCells.RemovePosition(p);
          dropped.Append(edge);
        } else if (!p && !others.Contains(edge) && !dropped.Contains(edge)) {
          others.Append(edge);
        }
      }
  }
  QRVListPtrQRVCell images;
  FindNewCells(journal, QRVTypeCode::Edge, others, images);
  oldCells.Append(others);
  newCells.Append(images);
  // The assembly journal knows the rebuilt face, so the image is searched from newFace, but
  // oldFace is what goes in the old list. With other faces F1 and F2, the old side gets oldFace,
  // F1, F2 and the new side the images of newFace, F1, F2.
  QRVListPtrQRVCell faces{newFace};
  faces.Append(otherFaces);
  oldCells.Append(oldFace);
  oldCells.Append(otherFaces);
  FindNewCells(journal, QRVTypeCode::Face, faces, images);
  newCells.Append(images);
  return S_OK;
}

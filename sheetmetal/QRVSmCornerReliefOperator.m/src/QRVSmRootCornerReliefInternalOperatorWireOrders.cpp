// The journal orders of relief wires, which keep the generic naming of the part stable: a new wire's
// edges are created from the faces they lie on, a wire carried into the other view or parted is the
// modification of the old one, and an extension creates its new edges from the ends it goes on from.
#include <vector>

#include "QRVBendoraJournalTools.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"
#include "QRVSmRootCornerReliefInternalOperator.h"
#include "QRVVertex.h"

namespace {

// Above this level the faces under a new relief wire become the parents of its cells.
constexpr short LyingOnParentsLevel = 192;

QRVListPtrQRVGeometry Geometries(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVGeometry geometries;
  for (QRVCell* cell : cells) geometries.Append(cell);
  return geometries;
}

// An empty list gives false, so a creation without parents does not pass for one made from edges.
// A null object also gives false, as its cast fails.
bool AllEdges(const QRVListPtrQRVGeometry& objects) {
  if (objects.IsEmpty()) return false;
  for (QRVGeometry* object : objects)
    if (!dynamic_cast<QRVEdge*>(object)) return false;
  return true;
}

// Every item of the journal, nested lists entered.
template <class Visit>
void ForEachItem(QRVKBWJournalList& journal, const Visit& visit) {
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList())
      ForEachItem(*nested, visit);
    else if (QRVKBWJournalItem* item = entry->CastToReportItem())
      visit(*item);
  }
}

}  // namespace

// Reports a creation for the ends of each open wire and for each edge of each wire. The faces
// under a cell become its parents only above the level constant and with a support; otherwise the
// orders have neither parents nor numbers.
void QRVSmRootCornerReliefInternalOperator::AddWiresOrders(QRVKBWJournalList* journal, QRVBody* wireBody,
                                                           QRVBody* support) const {
  if (!wireBody) return;
  QRVListPtrQRVDomain domains;
  GetBodyDomains(wireBody, 1, domains);
  const bool withFaces = GetConfigLevel() > LyingOnParentsLevel;
  QRVSmLyingCell lying(support, nullptr);
  lying.SetConfig(GetSoftwareConfiguration());
  // One lying tool serves all the queries and is set to the cell each time. The tests come first,
  // so it is not asked anything when there is no support.
  const auto facesUnder = [&](QRVCell* cell) {
    QRVListPtrQRVCell faces;
    if (!withFaces || !support || !cell) return faces;
    lying.SetCell(cell);
    QRVListPtrQRVFace under;
    lying.GetFacesLyingOn(under);
    for (QRVFace* face : under) faces.Append(face);
    return faces;
  };

  for (QRVDomain* domain : domains) {
    auto* wire = dynamic_cast<QRVEdgeDomain*>(domain);
    if (!wire) continue;
    // A closed wire has no ends, so only its edges get orders here.
    if (!wire->IsClosed()) {
      QRVVertex* start = wire->GetVertex(0);
      QRVVertex* end = wire->GetVertex(wire->GetCellCount());
      // The start is numbered 1 and the end 2, which tells them apart when both lie on the same
      // faces.
      AddWireBorderCellOrder(journal, start, facesUnder(start), 1);
      AddWireBorderCellOrder(journal, end, facesUnder(end), 2);
    }
    for (int position = 1; position <= wire->GetCellCount(); ++position) {
      QRVEdge* edge = wire->GetEdge(position);
      const QRVListPtrQRVCell faces = facesUnder(edge);
      if (!journal) continue;
      // The position within the wire tells apart edges that have the same parent: three edges on
      // one face get 1, 2 and 3. The count begins again for each wire.
      const QRVKBWJournalInfo info(position);
      journal->Report(QRVKBWJournal::Creation, Geometries(faces), {edge}, faces.IsEmpty() ? nullptr : &info);
    }
  }
}

// The number only serves to tell apart cells created from the same faces, so it is dropped when
// there are none.
void QRVSmRootCornerReliefInternalOperator::AddWireBorderCellOrder(QRVKBWJournalList* journal, QRVCell* cell,
                                                                   const QRVListPtrQRVCell& faces,
                                                                   int info) const {
  if (!journal) return;
  const QRVKBWJournalInfo number(info);
  journal->Report(QRVKBWJournal::Creation, Geometries(faces), {cell}, faces.IsEmpty() ? nullptr : &number);
}

// A null old cell means there is nothing to follow and counts as success. An old cell without a
// new one is reported as deleted; with one, the flag chooses between creation and modification.
HRESULT QRVSmRootCornerReliefInternalOperator::AddWireExtremityOrder(QRVKBWJournalList* journal,
                                                                     QRVCell* oldCell, QRVCell* newCell,
                                                                     unsigned char creation) const {
  if (!journal) return E_FAIL;
  if (!oldCell) return S_OK;
  if (newCell)
    journal->Report(creation ? QRVKBWJournal::Creation : QRVKBWJournal::Modification, oldCell, newCell);
  else
    journal->ReportDeletion(oldCell);
  return S_OK;
}

// Follows the two ends of a run of edges from the old wire into the new one. The positions a and b
// are those of the run's first and last edges in the old wire, c and d those in the new wire; 0
// stands for none found.
HRESULT QRVSmRootCornerReliefInternalOperator::AddExtremitiesOrder(QRVKBWJournalList* journal,
                                                                   QRVWire* oldWire, int a, int b, int c,
                                                                   int d, QRVWire* newWire) const {
  if (!journal || !oldWire || !newWire) return E_FAIL;
  const int n = oldWire->GetCellCount();
  const int m = newWire->GetCellCount();
  QRVCell* oldStart = nullptr;
  QRVCell* oldEnd = nullptr;
  // With b < a the run goes against the old wire, so the ends change places. For n = 4, a = 4 and
  // b = 1 the new start follows old vertex 4 and the new end old vertex 0. For a = 1 and b = 2 the
  // start follows vertex 0, and the end matches no old end.
  if (!oldWire->IsClosed()) {
    if (a == 1)
      oldStart = oldWire->GetVertex(0);
    else if (b < a && a == n)
      oldStart = oldWire->GetVertex(n);
    if (b == n)
      oldEnd = oldWire->GetVertex(n);
    else if (b < a && b == 1)
      oldEnd = oldWire->GetVertex(0);
  }
  // An end that was no end of the old wire comes from the edge it cut.
  const bool startCreated = !oldStart;
  // Both flags must be taken before the next two lines, which fill the null ends with edges; after
  // that, a created end could no longer be told from a kept one.
  const bool endCreated = !oldEnd;
  if (!oldStart && a >= 1 && a <= n) oldStart = oldWire->GetEdge(a);
  if (!oldEnd && b >= 1 && b <= n) oldEnd = oldWire->GetEdge(b);

  QRVCell* newStart = nullptr;
  QRVCell* newEnd = nullptr;
  // A closed new wire has no ends. An end that would have been created is dropped without an
  // order, while a real end of the old wire keeps its cell and is reported as deleted.
  if (newWire->IsClosed()) {
    if (startCreated) oldStart = nullptr;
    if (endCreated) oldEnd = nullptr;
  } else {
    // The run supplies an end of the new wire only where it reaches that end. If wires of 2 and 3
    // edges are joined into one of 5, the first has d = 2, not 5, so its old end has no successor
    // and is reported as deleted.
    if (c < 2) newStart = newWire->GetVertex(0);
    if (d == m) newEnd = newWire->GetVertex(m);
  }
  AddWireExtremityOrder(journal, oldStart, newStart, startCreated);
  AddWireExtremityOrder(journal, oldEnd, newEnd, endCreated);
  return S_OK;
}

// Reports the edges first, pair by pair, then cuts each old wire into the runs that went to
// different new wires and reports the ends of each run. The two cell lists are parallel, and a
// null new cell marks an edge without an image.
HRESULT QRVSmRootCornerReliefInternalOperator::AddOrderForWireJournal(const QRVListPtrQRVCell& oldCells,
                                                                      const QRVListPtrQRVCell& newCells,
                                                                      const QRVListPtrQRVWire& oldWires,
                                                                      const QRVListPtrQRVWire& newWires,
                                                                      QRVKBWJournalList* journal) const {
  if (!journal) return S_OK;
  for (int position = 1; position <= oldCells.Size() && position <= newCells.Size(); ++position)
    journal->Report(QRVKBWJournal::Modification, oldCells[position], newCells[position]);

  const auto newOf = [&](QRVCell* old) -> QRVCell* {
    const int position = oldCells.Locate(old);
    return position && position <= newCells.Size() ? newCells[position] : nullptr;
  };
  // The way back from newOf. The position found in newCells is used in oldCells untested, so
  // oldCells must be at least as long.
  const auto oldOf = [&](QRVCell* image) -> QRVCell* {
    const int position = newCells.Locate(image);
    return position ? oldCells[position] : nullptr;
  };

  for (QRVWire* oldWire : oldWires) {
    if (!oldWire) continue;
    // Every new wire may hold a run of each old wire: two wires joined into one both follow it.
    QRVListPtrQRVWire candidates = newWires;
    // For an old wire of 5 edges parted after the second, position 1 gives a = 1, b = 2, c = 1, d
    // = 2, and position 3 gives a = 3, b = 5, c = 1, d = 3; position 6 ends the loop.
    for (int position = 1; position <= oldWire->GetCellCount();) {
      QRVCell* image = newOf(oldWire->GetEdge(position));
      QRVWire* newWire = nullptr;
      for (QRVWire* candidate : candidates)
        if (image && candidate && candidate->Locate(image)) {
          newWire = candidate;
          break;
        }
      // An edge without an image, or whose new wire was already used for this old wire, ends the
      // walk.
      if (!newWire) break;
      // Taken out only from this old wire's copy, so the new wire gives it one run and stays
      // available to the other old wires.
      candidates.RemoveValue(newWire);
      const int at = newWire->Locate(image);
      // The first and last edges of the new wire that come from this old wire bound the run.
      int a = 0, b = 0, c = 0, d = 0;
      // Searches from the start of the new wire up to the image, and the next loop from its end
      // back to the image. Edges that come from other wires or are new are passed over, so c can
      // be greater than 1 and d less than the wire's count.
      for (int k = 1; k <= at; ++k)
        if (const int inOld = oldWire->Locate(oldOf(newWire->GetEdge(k)))) {
          c = k;
          a = inOld;
          break;
        }
      for (int k = newWire->GetCellCount(); k >= at; --k)
        if (const int inOld = oldWire->Locate(oldOf(newWire->GetEdge(k)))) {
          d = k;
          b = inOld;
          break;
        }
      AddExtremitiesOrder(journal, oldWire, a, b, c, d, newWire);
      // A run that goes against the old wire can end before the current position; going on from
      // there would walk the same edges again.
      if (b < position) break;
      position = b + 1;
    }
  }
  return S_OK;
}

// Builds the parallel cell lists that the other overload needs, with one entry per edge of the old
// wires, and leaves the orders to it.
HRESULT QRVSmRootCornerReliefInternalOperator::AddOrderForWireJournal(QRVBody* oldWireBody,
                                                                      QRVBody* newWireBody,
                                                                      QRVKBWJournalList* transformation,
                                                                      QRVKBWJournalList* journal) const {
  QRVListPtrQRVWire oldWires, newWires;
  if (FAILED(GetBodyWires(oldWireBody, oldWires)) || FAILED(GetBodyWires(newWireBody, newWires)))
    return E_FAIL;
  QRVListPtrQRVCell oldCells, newCells;
  for (QRVWire* wire : oldWires)
    for (int position = 1; position <= wire->GetCellCount(); ++position) {
      QRVEdge* edge = wire->GetEdge(position);
      QRVCell* image = nullptr;
      if (transformation) FindNewCell(transformation, QRVTypeCode::Edge, edge, image);
      // An edge that the transformation gives back as itself is treated as one without an image.
      if (image == edge) image = nullptr;
      oldCells.Append(edge);
      newCells.Append(image);
    }
  return AddOrderForWireJournal(oldCells, newCells, oldWires, newWires, journal);
}

// Changes the type of the items in place, at any depth of nesting. Only creations with edges on
// both sides are touched: an edge created from faces or vertices stays a creation.
HRESULT QRVSmRootCornerReliefInternalOperator::ChangeEdgesItemModification(QRVKBWJournalList* journal) const {
  if (!journal) return E_FAIL;
  ForEachItem(*journal, [](QRVKBWJournalItem& item) {
    if (item.GetType() == QRVKBWJournal::Creation && AllEdges(item.GetFirstObjs()) &&
        AllEdges(item.GetLastObjs()))
      item.ChangeType(QRVKBWJournal::Modification);
  });
  return S_OK;
}

// Each cut vertex is parted into one new vertex per edge it bounded. Each new vertex is the modification
// of the vertex of the initial wire at the same place: the end of the edge's origin when the cut vertex
// ends the edge along its wire, its start when it starts it.
HRESULT QRVSmRootCornerReliefInternalOperator::AddModificationOrderForDisassembleVertices(
    QRVBody* wireBody, QRVBody* cutBody, QRVBody* afterCut, const QRVListPtrQRVCell& vertices,
    QRVKBWJournalList* journal, QRVKBWJournalList* cutJournal) const {
  if (!cutJournal) return E_FAIL;
  (void)afterCut;
  QRVListPtrQRVWire wires, cutWires;
  // The results of both calls are not tested: without initial wires GetWireEdge finds no origin
  // below, and the function ends without orders.
  GetBodyWires(wireBody, wires);
  GetBodyWires(cutBody, cutWires);
  const QRVSmBody cut(cutBody, GetSoftwareConfiguration());
  // The pairs are gathered first and reported after the loops, because the loops search cutJournal
  // and the new orders go into that same journal.
  std::vector<std::pair<QRVCell*, QRVCell*>> pairs;
  for (QRVCell* cell : vertices) {
    auto* vertex = dynamic_cast<QRVVertex*>(cell);
    if (!vertex) continue;
    QRVListPtrQRVCell around;
    cut.GetBoundingCell(vertex, around);
    for (QRVCell* bounded : around) {
      // Of the vertices the cut made from the edge, the one made here.
      QRVListPtrQRVCell images;
      FindNewCell(cutJournal, QRVTypeCode::Vertex, bounded, images);
      QRVVertex* newVertex = nullptr;
      double nearest = 0;
      // An edge cut at both ends has a new vertex at each, so the one nearest to the cut vertex is
      // taken. The cut vertex itself would be at distance 0 and is therefore left out.
      for (QRVCell* image : images)
        if (auto* candidate = dynamic_cast<QRVVertex*>(image); candidate && candidate != vertex) {
          const double distance = candidate->GetMathPoint().DistanceTo(vertex->GetMathPoint());
          if (!newVertex || distance < nearest) {
            newVertex = candidate;
            nearest = distance;
          }
        }
      QRVCell* origin = nullptr;
      if (journal) FindFirstCell(journal, QRVTypeCode::Edge, bounded, origin);
      QRVWire* wire = nullptr;
      int k = 0;
      if (!newVertex || FAILED(GetWireEdge(origin, wires, wire, k))) continue;
      QRVWire* holder = nullptr;
      int j = 0;
      // Edge j runs from vertex j - 1 to vertex j, so the cut vertex starts it when it is found at
      // j - 1 only. If it is at both, as on a closed wire of one edge, it counts as the end.
      const bool starts = SUCCEEDED(GetWireEdge(bounded, cutWires, holder, j)) &&
                          holder->GetVertex(j - 1) == vertex && holder->GetVertex(j) != vertex;
      // With the origin at k = 3, a cut vertex that starts the edge is matched to initial vertex
      // 2, and one that ends it to vertex 3.
      pairs.emplace_back(wire->GetVertex(starts ? k - 1 : k), newVertex);
    }
  }
  for (const auto& [oldVertex, newVertex] : pairs)
    cutJournal->Report(QRVKBWJournal::Modification, oldVertex, newVertex);
  return S_OK;
}

// Works in three steps that depend on each other: the initial edges and their images, then the
// edges that are no image and so are new, and last the initial ends from which no new edge went
// on.
HRESULT QRVSmRootCornerReliefInternalOperator::CreateExtrapolJournal(QRVBody* initial, QRVBody* extended,
                                                                     QRVBody* support,
                                                                     QRVKBWJournalList* extension,
                                                                     QRVKBWJournalList* journal) const {
  if (!initial || !extended || !journal) return E_FAIL;
  QRVListPtrQRVWire initialWires, extendedWires;
  GetBodyWires(initial, initialWires);
  GetBodyWires(extended, extendedWires);
  // Serves to sort out the images: the extension may name several last cells for an edge, and only
  // one present in the extended body can be followed.
  const QRVListPtrQRVCell extendedEdges = extended->GetAllCells(1);

  // Each initial edge's image: its first last image in the extension that is an edge of the extended body.
  QRVListPtrQRVCell olds, images;
  for (QRVWire* wire : initialWires)
    for (int position = 1; position <= wire->GetCellCount(); ++position) {
      QRVEdge* edge = wire->GetEdge(position);
      QRVListPtrQRVCell lasts;
      if (extension) FindNewCell(extension, QRVTypeCode::Edge, edge, lasts);
      QRVCell* image = nullptr;
      for (QRVCell* last : lasts)
        if (extendedEdges.Contains(last)) {
          image = last;
          break;
        }
      olds.Append(edge);
      images.Append(image);
      journal->Report(QRVKBWJournal::Modification, edge, image);
    }

  // The initial wire and index of the edge whose image the cell is.
  const auto originOf = [&](QRVCell* image, QRVWire*& wire, int& index) {
    // Both outputs are reset first, so a cell that is no image leaves no wire or index from the
    // call before.
    wire = nullptr;
    index = 0;
    const int position = image ? images.Locate(image) : 0;
    return position && SUCCEEDED(GetWireEdge(olds[position], initialWires, wire, index));
  };

  // The initial vertices that became parents of new edges. The last step passes over them, since
  // the wire goes on beyond them and they are not its ends any more.
  QRVListPtrQRVCell usedParents;
  for (QRVWire* wire : extendedWires)
    for (int j = 1; j <= wire->GetCellCount(); ++j) {
      QRVEdge* edge = wire->GetEdge(j);
      // This edge already has its modification order from the first step.
      if (images.Contains(edge)) continue;
      QRVListPtrQRVCell parents;
      QRVWire* origin = nullptr;
      int k = 0;
      // The new edge goes on from the end of the edge before it, or leads to the start of the edge
      // after it. If 3 edges are extended at both ends to 5, edge 1 gets initial vertex 0 as
      // parent and edge 5 gets vertex 3. An edge between two images gets a parent from each side.
      if (j > 1 && originOf(wire->GetEdge(j - 1), origin, k)) parents.Append(origin->GetVertex(k));
      if (j < wire->GetCellCount() && originOf(wire->GetEdge(j + 1), origin, k))
        parents.Append(origin->GetVertex(k - 1));
      // The cells of the support that carry the edge follow the vertices as parents, so an edge
      // with no image beside it can still have some.
      if (support)
        for (QRVCell* carrier : edge->GetCarriers(support)) parents.Append(carrier);
      for (QRVCell* parent : parents)
        if (dynamic_cast<QRVVertex*>(parent) && !usedParents.Contains(parent)) usedParents.Append(parent);
      journal->Report(QRVKBWJournal::Creation, Geometries(parents), {edge});
    }

  // The ends of the initial wires that no new edge went on from became the ends of the extended wires.
  const auto holderOf = [&](QRVCell* image) -> QRVWire* {
    // A null image gives no holder, so the end of an initial edge that was not carried over gets
    // no order.
    for (QRVWire* wire : extendedWires)
      if (image && wire->Locate(image)) return wire;
    return nullptr;
  };
  for (QRVWire* wire : initialWires) {
    const int n = wire->GetCellCount();
    // An empty wire has no first or last edge to look up below.
    if (n == 0) continue;
    QRVVertex* start = wire->GetVertex(0);
    QRVVertex* end = wire->GetVertex(n);
    // Each initial edge was put in olds above, so Locate finds it and the index is valid. The
    // start is matched to vertex 0 of the holder, which takes the extended wire to run the same
    // way as the initial one.
    if (!usedParents.Contains(start))
      if (QRVWire* holder = holderOf(images[olds.Locate(wire->GetEdge(1))]))
        journal->Report(QRVKBWJournal::Modification, start, holder->GetVertex(0));
    // A closed wire's start is its end: one order.
    if (!usedParents.Contains(end) && end != start)
      if (QRVWire* holder = holderOf(images[olds.Locate(wire->GetEdge(n))]))
        journal->Report(QRVKBWJournal::Modification, end, holder->GetVertex(holder->GetCellCount()));
  }
  return S_OK;
}

// The wire work of the add-wires operator: the copy of the wires, the edges they repeat, the attachment
// of their ends, the joining with the body's wires and the keep orders of the result.
#include <vector>

#include "QRVSmAddWiresOperator.h"
#include "QRVSmBody.h"

namespace {

// Domains of other kinds are passed over; the wires keep the order of the body.
std::vector<QRVWire*> WiresOf(const QRVBody& body) {
  std::vector<QRVWire*> wires;
  for (QRVDomain* domain : body.GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.push_back(wire);
  return wires;
}

// Wire vertices are numbered from 0 and edges from 1, so a wire of three edges starts at vertex 0
// and ends at vertex 3.
QRVVertex* StartOf(const QRVWire& wire) { return wire.GetVertex(0); }
QRVVertex* EndOf(const QRVWire& wire) { return wire.GetVertex(wire.GetCellCount()); }

// The ends of an open wire; none for a closed one.
std::vector<QRVVertex*> ExtremitiesOf(const QRVWire& wire) {
  // A closed wire has no free end to join at, and a missing vertex gives an empty list as well, so
  // callers never meet a null end.
  if (wire.IsClosed() || !StartOf(wire) || !EndOf(wire)) return {};
  return {StartOf(wire), EndOf(wire)};
}

// Compares vertex identity, not position. Wires that merely touch in space do not count until
// ModifyWire has put them on the same vertex.
bool SharesAnExtremity(const QRVWire& a, const QRVWire& b) {
  for (QRVVertex* end : ExtremitiesOf(a))
    for (QRVVertex* other : ExtremitiesOf(b))
      if (end == other) return true;
  return false;
}

// Appends one orientation per edge, the edge's own sense in the wire times the sign. A sign of -1
// flips each sense but leaves the order of the list unchanged.
void AppendEdges(const QRVWire& wire, int sign, QRVListPtrQRVCell& edges, QRVRawCollint& orientations) {
  for (int i = 1; i <= wire.GetCellCount(); ++i) {
    short own = 1;
    edges.Append(wire.GetEdge(i, &own));
    orientations.Append(own * sign);
  }
}

double SquareDistance(const QRVMathPoint& a, const QRVMathPoint& b) { return (a - b).SquareNorm(); }

}  // namespace

// Gathers the edges of all wires into one temporary body and duplicates that body, recording the
// copies through topData. The caller's wires keep their own extremities, which ModifyWire would
// otherwise remove.
HRESULT QRVSmAddWiresOperator::DuplicateWire(QRVTopData& topData, QRVBody*& copy) {
  copy = nullptr;
  if (!_wires || !GetFactory()) return E_FAIL;
  QRVListPtrQRVCell edges, extremities;
  QRVRawCollint orientations;
  for (QRVWire* wire : WiresOf(*_wires)) {
    AppendEdges(*wire, 1, edges, orientations);
    // Wires can share an end, and a closed wire starts and ends on one vertex, so each vertex is
    // listed once.
    for (QRVVertex* end : {StartOf(*wire), EndOf(*wire)})
      if (end && !extremities.Contains(end)) extremities.Append(end);
  }
  QRVBody* gathered = nullptr;
  QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(GetFactory(), edges, orientations, gathered);
  if (!gathered) return E_FAIL;
  if (IsWireFreezeMode() && IsExtremitiesEdgesAndVerticesSameModifiableMode(gathered)) gathered->Completed();

  // The extremities are copied, and with them the edges they end, so the ends can be moved in the copy.
  for (QRVCell* end : extremities) end->SetDuplicationMark(gathered);
  QRVListPtrQRVCell copies;
  const HRESULT code = DuplicateBody(gathered, extremities, 1, 1, topData, &copy, copies);
  // The marks refer to the temporary body, so they are cleared before that body is removed,
  // whether or not the duplication succeeded.
  gathered->ClearDuplicationMarks();
  GetFactory()->Remove(gathered);
  return code;
}

// Decides by the end points and the end tangents, each within the resolution. On true the two
// vertex lists are paired by index, so that first and second entries lie on one another; on false
// both are empty.
bool QRVSmAddWiresOperator::IsCellConfused(QRVCell* first, QRVCell* second, QRVListPtrQRVCell& firstVertices,
                                           QRVListPtrQRVCell& secondVertices, int& opposite) const {
  firstVertices.RemoveAll();
  secondVertices.RemoveAll();
  opposite = 0;
  auto* a = dynamic_cast<QRVEdge*>(first);
  auto* b = dynamic_cast<QRVEdge*>(second);
  if (!a || !b || !GetFactory()) return false;
  QRVVertex *as, *ae, *bs, *be;
  a->GetVertices(as, ae);
  b->GetVertices(bs, be);
  if (!as || !ae || !bs || !be) return false;
  const double r = GetFactory()->GetTolerance().GetResolution(0);
  const double r2 = r * r;
  // Squared length against squared resolution, which spares the square root.
  auto near = [r2](const QRVMathVector& d) { return d.SquareNorm() < r2; };
  const QRVMathPoint p1s = as->GetMathPoint(), p1e = ae->GetMathPoint();
  const QRVMathPoint p2s = bs->GetMathPoint(), p2e = be->GetMathPoint();
  const QRVMathVector t1s = a->GetTangent(a->GetParam(QRVEdge::Start)),
                      t1e = a->GetTangent(a->GetParam(QRVEdge::End));
  const QRVMathVector t2s = b->GetTangent(b->GetParam(QRVEdge::Start)),
                      t2e = b->GetTangent(b->GetParam(QRVEdge::End));
  firstVertices.Append(as);
  firstVertices.Append(ae);
  // Same direction: start on start and end on end, with equal tangents. When the starts coincide
  // but the rest does not agree, the opposite direction is not tried.
  if (near(p1s - p2s)) {
    if (near(p1e - p2e) && near(t1s - t2s) && near(t1e - t2e)) {
      secondVertices.Append(bs);
      secondVertices.Append(be);
      return true;
    }
  } else if (near(p1s - p2e) && near(p1e - p2s) && near(t1s + t2e) && near(t1e + t2s)) {
    // The second edge is listed end first to keep the pairing. For an edge from (0,0) to (10,0)
    // and one from (10,0) to (0,0), the tangents (1,0) and (-1,0) add up to zero, so they match
    // with opposite set to 1.
    secondVertices.Append(be);
    secondVertices.Append(bs);
    opposite = 1;
    return true;
  }
  firstVertices.RemoveAll();
  return false;
}

// Sorts the wires into three groups: domains without a repeated edge are reused whole, wires with
// some repeated edges are rebuilt from the edges that remain, and wires with nothing but repeated
// edges vanish. The pairs found on the way are then recorded in the journal.
HRESULT QRVSmAddWiresOperator::RemoveSimilarEdgesOnWires(QRVBody* wires, QRVBody*& reduced,
                                                         QRVListPtrQRVCell& matchedVertices,
                                                         QRVListPtrQRVCell& matchedEdges,
                                                         QRVListPtrQRVCell& oppositeEdges) {
  reduced = nullptr;
  matchedVertices.RemoveAll();
  matchedEdges.RemoveAll();
  oppositeEdges.RemoveAll();
  if (!_body || !wires || !GetFactory()) return E_FAIL;
  const QRVList<QRVCell*> bodyEdges = _body->GetAllCells(1);

  QRVListPtrQRVCell pairedWireEdges, pairedBodyEdges, wireVertices, retained;
  QRVRawCollint retainedOrientations;
  QRVListPtrQRVDomain retainedDomains;
  for (QRVDomain* domain : wires->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) {
      retainedDomains.Append(domain);
      continue;
    }
    QRVListPtrQRVCell kept;
    QRVRawCollint keptOrientations;
    bool touched = false;
    for (int i = 1; i <= wire->GetCellCount(); ++i) {
      short sign = 1;
      QRVEdge* edge = wire->GetEdge(i, &sign);
      bool matched = false;
      // The first body edge that matches wins, so a wire edge is paired at most once, though
      // several wire edges may be paired with the same body edge.
      for (QRVCell* bodyEdge : bodyEdges) {
        QRVListPtrQRVCell mine, theirs;
        int opposite = 0;
        if (!IsCellConfused(edge, bodyEdge, mine, theirs, opposite)) continue;
        pairedWireEdges.Append(edge);
        pairedBodyEdges.Append(bodyEdge);
        wireVertices.Append(mine);
        matchedVertices.Append(theirs);
        if (opposite) oppositeEdges.Append(edge);
        matched = touched = true;
        break;
      }
      if (!matched) {
        kept.Append(edge);
        keptOrientations.Append(sign);
      }
    }
    if (!touched) {
      retainedDomains.Append(domain);
      continue;
    }
    retained.Append(kept);
    retainedOrientations.Append(keptOrientations);
  }
  // No pair found. AddWires takes this as the sign to continue with the wires it has, so nothing
  // may have been built by this point.
  if (pairedWireEdges.IsEmpty()) return E_FAIL;

  // Taking an edge from the middle can break a wire: of e1, e2, e3 with e2 repeated, e1 and e3 are
  // left and no longer meet. The body is therefore built anew from the loose edges.
  if (!retained.IsEmpty())
    QRVSmBody(nullptr, GetSoftwareConfiguration())
        .CreateBody(GetFactory(), retained, retainedOrientations, reduced);
  // With no loose edges there is no body yet, so one is created to take the domains that were left
  // untouched.
  if (!retainedDomains.IsEmpty()) {
    if (!reduced) reduced = GetFactory()->CreateBody(1, "Unknown");
    for (QRVDomain* domain : retainedDomains) reduced->AddDomain(*domain, domain->GetLocation());
  }
  // The list serves to exclude edges from the keep orders, so an edge paired twice is needed only
  // once.
  for (QRVCell* edge : pairedBodyEdges)
    if (!matchedEdges.Contains(edge)) matchedEdges.Append(edge);

  return AddWiresJournalOrder(pairedWireEdges, pairedBodyEdges, wireVertices, reduced);
}

HRESULT QRVSmAddWiresOperator::AddWiresJournalOrder(const QRVListPtrQRVCell& wireEdges,
                                                    const QRVListPtrQRVCell& bodyEdges,
                                                    const QRVListPtrQRVCell& wireVertices, QRVBody* reduced) {
  // The pairs are read by common index, so lists of different length are refused.
  if (!_localJournal || wireEdges.Size() != bodyEdges.Size()) return E_FAIL;
  for (int i = 1; i <= wireEdges.Size(); ++i)
    _localJournal->Report(QRVKBWJournal::Modification, wireEdges[i], bodyEdges[i]);
  // A vertex that the reduced wires still use must not be reported as deleted. With a null reduced
  // body nothing is still in use, so every listed vertex goes, each reported once even when two
  // repeated edges share it.
  QRVListPtrQRVCell gone;
  for (QRVCell* vertex : wireVertices)
    if (!gone.Contains(vertex) && !(reduced && reduced->Contains(vertex))) gone.Append(vertex);
  for (QRVCell* vertex : gone) _localJournal->ReportDeletion(vertex);
  return S_OK;
}

HRESULT QRVSmAddWiresOperator::ModifyWire(QRVBody* wires, const QRVListPtrQRVCell& vertices,
                                          const QRVListValQRVMathPoint& points, double threshold,
                                          const QRVListPtrQRVCell& excluded, QRVListPtrQRVCell& attached) {
  attached.RemoveAll();
  if (!wires) return E_FAIL;
  for (QRVWire* wire : WiresOf(*wires)) {
    QRVVertex* start = StartOf(*wire);
    QRVVertex* end = EndOf(*wire);
    // A wire is skipped whole as soon as one of its ends is excluded, even if the other end is
    // still free.
    if (!start || !end || excluded.Contains(start) || excluded.Contains(end)) continue;
    // The positions are read before any change, because attaching an end removes the old vertex.
    const QRVMathPoint qs = start->GetMathPoint(), qe = end->GetMathPoint();
    // Each end goes to the first connection vertex in reach; an end as near both wire ends goes on the end.
    bool startDone = false, endDone = false;
    for (int i = 1; i <= vertices.Size() && i <= points.Size(); ++i) {
      auto* vertex = dynamic_cast<QRVVertex*>(vertices[i]);
      if (!vertex) continue;
      const double toStart = SquareDistance(qs, points[i]);
      const double toEnd = SquareDistance(qe, points[i]);
      // Take a wire from (0,0) to (10,0), a vertex at (10, 0.0005) and a threshold of 0.000001.
      // The squared distance to the end is 0.00000025, nearer than the start and below the
      // threshold, so the end is moved onto the vertex. Each end is moved at most once.
      if (!endDone && toEnd <= toStart && toEnd < threshold) {
        if (FAILED(ModifyWire(wire, vertex, 0))) return E_FAIL;
        attached.Append(vertex);
        endDone = true;
      } else if (!startDone && toStart < toEnd && toStart < threshold) {
        if (FAILED(ModifyWire(wire, vertex, 1))) return E_FAIL;
        attached.Append(vertex);
        startDone = true;
      }
    }
  }
  return S_OK;
}

// Only the outermost edge at the chosen side is changed, the first for the start and the last for
// the end.
HRESULT QRVSmAddWiresOperator::ModifyWire(QRVWire* wire, QRVVertex* vertex, int side) {
  if (!GetFactory() || !wire || !vertex || !_localJournal || wire->GetCellCount() == 0) return E_FAIL;
  const bool atStart = side >= 1;
  QRVEdge* edge = wire->GetEdge(atStart ? 1 : wire->GetCellCount());
  QRVVertex* old = atStart ? StartOf(*wire) : EndOf(*wire);
  // Already in place. Going on would report and remove the very vertex the wire is to end on.
  if (old == vertex) return S_OK;
  // The edge must let go of the old vertex before that is removed, and a failed change leaves the
  // old vertex where it is.
  if (const HRESULT changed = ChangeVertex(edge, old, vertex); FAILED(changed)) return changed;
  _localJournal->ReportDeletion(old);
  GetFactory()->Remove(old);
  return S_OK;
}

// Lists the edges of the wires one after another with matching signs and lets a temporary body
// build the wire. Anything but a single domain means they did not join into one wire, and fails.
HRESULT QRVSmAddWiresOperator::AssembleDomains(QRVWire* x1, QRVWire* w, QRVWire* x2,
                                               QRVDomain*& joined) const {
  joined = nullptr;
  if (!GetFactory() || !x1 || !w) return E_FAIL;
  QRVListPtrQRVCell edges;
  QRVRawCollint orientations;
  AppendEdges(*x1, 1, edges, orientations);
  // Two wires that share a start or share an end run against each other. With x1 from A to B, w
  // from C to B and x2 from C to D, w shares its end with x1 and gets -1, so it is walked from B
  // to C; x2 shares its start with w and gets the opposite of that, +1, which gives A, B, C, D.
  const int s = StartOf(*w) == StartOf(*x1) || EndOf(*w) == EndOf(*x1) ? -1 : 1;
  AppendEdges(*w, s, edges, orientations);
  if (x2)
    AppendEdges(*x2, StartOf(*x2) == StartOf(*w) || EndOf(*x2) == EndOf(*w) ? -s : s, edges, orientations);
  QRVBody* made = nullptr;
  QRVSmBody(_body, GetSoftwareConfiguration()).CreateBody(edges, orientations, made);
  if (!made) return E_FAIL;
  if (made->GetDomainCount() == 1) joined = made->GetDomain(1);
  GetFactory()->Remove(made);
  return joined ? S_OK : E_FAIL;
}

// Collects the body's other domains first, then the added wires, joined or alone, and last the
// body wires that were not used, and copies them into a new body in that order. The attachment
// must have been done before, since joining depends on shared vertices.
HRESULT QRVSmAddWiresOperator::AssembleResultBody(QRVBody* wires, QRVBody* body, QRVBody*& result) const {
  result = nullptr;
  if (!wires || !body) return E_FAIL;
  QRVListPtrQRVDomain domains, bodyWireDomains, added, ignored;
  GetBodyWireAndDomains(body, bodyWireDomains, domains);
  GetBodyWireAndDomains(wires, added, ignored);
  std::vector<QRVWire*> bodyWires;
  for (QRVDomain* domain : bodyWireDomains) bodyWires.push_back(static_cast<QRVWire*>(domain));
  for (QRVDomain* domain : added) {
    auto* wire = static_cast<QRVWire*>(domain);
    // Walked from the last: the first wire met is x1, a later one x2, a further one replacing x2. Only
    // x1 and x2 are joined and taken out; a wire that x2 replaced stays as it was, in the result.
    QRVWire *x1 = nullptr, *x2 = nullptr;
    for (auto it = bodyWires.rbegin(); it != bodyWires.rend(); ++it)
      if (SharesAnExtremity(**it, *wire)) (x1 ? x2 : x1) = *it;
    // Taken out so that a body wire is neither joined a second time nor appended again on its own
    // at the end. The joined wire is not put back, so later added wires are compared only with the
    // body wires still unused.
    std::erase_if(bodyWires, [&](const QRVWire* used) { return used == x1 || used == x2; });
    if (!x1) {
      domains.Append(wire);
      continue;
    }
    QRVDomain* joined = nullptr;
    if (const HRESULT code = AssembleDomains(x1, wire, x2, joined); FAILED(code)) return code;
    domains.Append(joined);
  }
  for (QRVWire* wire : bodyWires) domains.Append(wire);
  if (domains.IsEmpty()) return E_FAIL;

  QRVSmBody made(nullptr, GetSoftwareConfiguration());
  for (QRVDomain* domain : domains)
    if (const HRESULT code = made.Append(domain); FAILED(code)) return code;
  result = made.GetBody();
  return result ? S_OK : E_FAIL;
}

HRESULT QRVSmAddWiresOperator::GetBodyWireAndDomains(QRVBody* body, QRVListPtrQRVDomain& wires,
                                                     QRVListPtrQRVDomain& others) {
  wires.RemoveAll();
  others.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains())
    (dynamic_cast<QRVWire*>(domain) ? wires : others).Append(domain);
  return S_OK;
}

// Records which cells of the input body live on in the result: faces, border edges and the edges
// of wires. The end vertices of wires depend on the joining, so they are checked against the free
// ends of the result's wires.
HRESULT QRVSmAddWiresOperator::InsertKeepOrder(QRVKBWJournalList* journal, QRVBody* body, QRVBody* result,
                                               const QRVListPtrQRVCell& excluded) const {
  if (!journal || !body || !result) return E_FAIL;
  QRVListPtrQRVCell ends;
  for (QRVWire* wire : WiresOf(*result))
    for (QRVVertex* end : ExtremitiesOf(*wire)) ends.Append(end);

  const QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVListPtrQRVCell kept, deleted;
  for (QRVDomain* domain : body->GetDomains()) {
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      // Joining uses up an end. If the body wire A-B is continued by an added wire B-C, the result
      // ends at A and C, so A is reported as kept and B as deleted.
      for (QRVVertex* end : ExtremitiesOf(*wire))
        if (tool.IsBorderCell(end)) (ends.Contains(end) ? kept : deleted).Append(end);
      kept.Append(wire->GetAllCells(1));
      continue;
    }
    kept.Append(domain->GetAllCells(2));
    for (QRVCell* edge : domain->GetAllCells(1))
      if (tool.IsBorderCell(edge)) kept.Append(edge);
  }
  // Repeated edges are left out here because AddWiresJournalOrder has already recorded them; the
  // deletions are not filtered.
  for (QRVCell* cell : kept)
    if (!excluded.Contains(cell)) journal->ReportKeeping(cell);
  for (QRVCell* cell : deleted) journal->ReportDeletion(cell);
  return S_OK;
}

// Takes the wires the caller passed in, not the copy. Their end edges and ends were duplicated, so
// only cells that the result really contains are reported as kept.
HRESULT QRVSmAddWiresOperator::InsertWiresKeepOrder(QRVKBWJournalList* journal, QRVBody* wires,
                                                    QRVBody* result) const {
  if (!journal || !wires || !result) return E_FAIL;
  QRVListPtrQRVCell cells;
  for (QRVWire* wire : WiresOf(*wires)) {
    for (QRVVertex* end : ExtremitiesOf(*wire)) cells.Append(end);
    cells.Append(wire->GetAllCells(1));
  }
  for (QRVCell* cell : cells)
    if (result->Contains(cell)) journal->ReportKeeping(cell);
  return S_OK;
}

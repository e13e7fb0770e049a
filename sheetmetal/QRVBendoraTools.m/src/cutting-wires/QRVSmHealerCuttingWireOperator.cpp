// The cutting-wire healer: the wires of the body are selected wire by wire with the lying-wire tool, and
// the kept ones rebuilt into the healed wire body.
#include "QRVSmHealerCuttingWireOperator.h"

#include <memory>
#include <ostream>

#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"
#include "QRVSmLyingWire.h"

namespace {
// Both constructors and the loader at the end use this one string, so the id set on an operator
// and the id handed to Load stay equal.
constexpr char operatorId[] = "QRVSmHealerCuttingWireOperator";

// Deletes the wrappers, not the wires they wrap. Call it on the list that CreateLyingWire filled:
// the working lists in GetValidWires hold the same pointers, some of them more than once, and must
// not be passed here.
void DeleteAll(QRVListPtrQRVSmLyingWire& wires) {
  for (QRVSmLyingWire* wire : wires) delete wire;
  wires.RemoveAll();
}

// Keeps the domain order of the body. A null body gives an empty list, so callers need no test of
// their own.
QRVListPtrQRVWire WiresOf(const QRVBody* body) {
  QRVListPtrQRVWire wires;
  if (body)
    for (QRVDomain* domain : body->GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  return wires;
}

// The edges of the wire, in its order, with their signs in it.
void EdgesOf(const QRVWire& wire, QRVListPtrQRVCell& edges, QRVRawCollint& signs) {
  // Positions run from 1. A position without an edge adds neither an edge nor a sign, which keeps
  // the two lists parallel. The lists are not emptied first, so CreateWireBody can gather several
  // wires into one pair.
  for (int position = 1; position <= wire.GetCellCount(); ++position) {
    short sign = 1;
    if (QRVEdge* edge = wire.GetEdge(position, &sign)) {
      edges.Append(edge);
      signs.Append(sign);
    }
  }
}
}  // namespace

// Takes no input objects; ReadInputValues sets them when the operator comes from a stream.
QRVSmHealerCuttingWireOperator::QRVSmHealerCuttingWireOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmHealerCuttingWireOperator::QRVSmHealerCuttingWireOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                               QRVBody* wireBody, QRVBody* support,
                                                               short orientation, unsigned char minusCut)
    : QRVSmInternalTopoOperator(factory, topData),
      _orientation(orientation),
      _minusCut(minusCut),
      _wireBody(wireBody),
      _support(support) {
  SetOperatorId(operatorId);
}

// The merged wires may live on in a healed body: the rebuilt wire body goes alone.
QRVSmHealerCuttingWireOperator::~QRVSmHealerCuttingWireOperator() {
  _intersections.RemoveAll();
  if (_newWireBody && GetFactory()) GetFactory()->Remove(_newWireBody, 0);
  _newWireBody = nullptr;
}

// Gives what the last CheckInternalVertices call left. After a successful merge that call found
// nothing, so the list is empty; it holds vertices when the merge was refused or did not settle
// them.
void QRVSmHealerCuttingWireOperator::GetWireIntersectionNoBorder(QRVListPtrQRVVertex& vertices) const {
  vertices.RemoveAll();
  vertices.Append(_intersections);
}

// Does a full selection and compares its outcome with the input, so it also refills _intersections
// and may replace _newWireBody. With three wires of which two are chained, one domain comes back
// untouched, 1 < 3, and healing is needed. If three lone wires come back, 3 < 3 is false. When the
// selection stops early, the wires are missing from the list and count as changed.
unsigned char QRVSmHealerCuttingWireOperator::IsNeedToHeal() {
  QRVListPtrQRVDomain others;
  QRVListPtrQRVCell cells, sideEdges;
  QRVRawCollint orientations;
  QRVListPtrQRVWire removed;
  GetValidWires(others, cells, orientations, removed, sideEdges);
  int unchanged = 0;
  for (QRVDomain* domain : others) unchanged += _wireBody && _wireBody->GetDomains().Contains(domain);
  return _wireBody && unchanged < _wireBody->GetDomainCount();
}

int QRVSmHealerCuttingWireOperator::RunOperator() {
  // The orders are collected in a local journal and inserted into the operator's journal after the
  // run has succeeded, so a failed run leaves no entries there.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  // Held outside the lambda so that a body already built can still be removed when the run as a
  // whole fails.
  QRVBody* healed = nullptr;
  const int ran = RunInFrame(
      [&](QRVBody*& result) -> HRESULT {
        const HRESULT status = HealWireBody(journal.get(), healed);
        result = healed;
        return status;
      },
      __FILE__, __LINE__);
  if (!ran) {
    if (healed) Remove(healed);
    SetResult(nullptr);
    return 0;
  }
  InsertJournal(GetJournal(), std::move(journal));
  return 1;
}

// Wraps the wires for the selection and passes the other domains through untouched. The caller
// owns the wrappers and must free them with DeleteAll. Both output lists are emptied first, even
// when the body is null and the call fails.
HRESULT QRVSmHealerCuttingWireOperator::CreateLyingWire(QRVBody* body, QRVListPtrQRVSmLyingWire& wires,
                                                        QRVListPtrQRVDomain& others) const {
  wires.RemoveAll();
  others.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      auto* lying = new QRVSmLyingWire(_support, wire, GetSoftwareConfiguration(), _orientation, _minusCut);
      lying->InitData();
      wires.Append(lying);
    } else {
      others.Append(domain);
    }
  }
  return S_OK;
}

// E_FAIL here means that conflicts were found, not that the check broke down. A pair is tested
// once, as j starts after i, and a vertex shared by several pairs is stored once. An empty list of
// wires gives S_OK.
HRESULT QRVSmHealerCuttingWireOperator::CheckInternalVertices(const QRVListPtrQRVSmLyingWire& wires) {
  _intersections.RemoveAll();
  for (int i = 1; i <= wires.Size(); ++i)
    for (int j = i + 1; j <= wires.Size(); ++j)
      if (wires[i] && wires[i]->IsInternalWireSameExtremities(wires[j])) {
        QRVVertex *start = nullptr, *end = nullptr;
        wires[i]->GetWire()->GetExtremities(start, end);
        for (QRVVertex* vertex : {start, end})
          if (vertex && !_intersections.Contains(vertex)) _intersections.Append(vertex);
      }
  return _intersections.IsEmpty() ? S_OK : E_FAIL;
}

// Pools the edges of the wires into one pair of lists and has one body built from them, so wire
// limits are not passed on. The body is null on return if there is no factory.
HRESULT QRVSmHealerCuttingWireOperator::CreateWireBody(const QRVListPtrQRVSmLyingWire& wires,
                                                       QRVBody*& body) const {
  body = nullptr;
  if (!GetFactory()) return E_FAIL;
  QRVListPtrQRVCell edges;
  QRVRawCollint signs;
  for (const QRVSmLyingWire* lying : wires)
    if (lying && lying->GetWire()) EdgesOf(*lying->GetWire(), edges, signs);
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  return tool.CreateBody(GetFactory(), edges, signs, body);
}

// Searches the input wire body, even after a merged body has been built. A closed wire, whose
// start and end are the same vertex, is listed once. A null vertex matches nothing.
HRESULT QRVSmHealerCuttingWireOperator::GetExtremityWires(QRVVertex* vertex, QRVListPtrQRVWire& wires) const {
  wires.RemoveAll();
  for (QRVWire* wire : WiresOf(_wireBody)) {
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    if (vertex && (start == vertex || end == vertex)) wires.Append(wire);
  }
  return S_OK;
}

// Sorts the input into domains kept as they are (others), edges to rebuild with their signs (cells
// and orientations, parallel), wires that lost, and edges lying on the side. The wrappers live in
// the lying list alone; the other lists of wrappers borrow from it, so it is freed last.
HRESULT QRVSmHealerCuttingWireOperator::GetValidWires(QRVListPtrQRVDomain& others, QRVListPtrQRVCell& cells,
                                                      QRVRawCollint& orientations,
                                                      QRVListPtrQRVWire& removedWires,
                                                      QRVListPtrQRVCell& sideEdges) {
  cells.RemoveAll();
  orientations.RemoveAll();
  removedWires.RemoveAll();
  sideEdges.RemoveAll();
  QRVListPtrQRVSmLyingWire lying;
  HRESULT status = CreateLyingWire(_wireBody, lying, others);
  if (FAILED(status)) return status;

  // 1. Internal wires between the same two vertices: merged when each vertex joins these two alone.
  if (FAILED(CheckInternalVertices(lying))) {
    for (QRVVertex* vertex : _intersections) {
      QRVListPtrQRVWire meeting;
      GetExtremityWires(vertex, meeting);
      // The vertex must join the two wires of the pair and no third one. With three wires meeting
      // there, the merge is refused and the selection fails.
      if (meeting.Size() != 2) {
        DeleteAll(lying);
        return E_FAIL;
      }
    }
    // A second selection, such as a run after IsNeedToHeal, drops the merged body of the first
    // before building its own.
    if (_newWireBody) GetFactory()->Remove(_newWireBody, 0);
    _newWireBody = nullptr;
    CreateWireBody(lying, _newWireBody);
    // The old wrappers are freed after CreateWireBody, which reads the wires through them.
    DeleteAll(lying);
    QRVListPtrQRVDomain dropped;
    // A separate list takes the non-wire domains of the merged body. CreateLyingWire empties the
    // list it is given, so passing others would lose the domains kept from the input.
    CreateLyingWire(_newWireBody, lying, dropped);
    status = CheckInternalVertices(lying);
    if (FAILED(status)) {
      DeleteAll(lying);
      return status;
    }
  }

  // 2. Of two wires on a common support face, the loser goes.
  QRVListPtrQRVSmLyingWire remaining = lying, valid, removed;
  // Each round takes one wire out and compares it with the wires that share a support face with
  // it. The next round holds at most the wires left over, so the loop ends.
  while (!remaining.IsEmpty()) {
    QRVSmLyingWire* wire = remaining[1];
    // Taken out before the null test; otherwise a null entry would stay at the front and the loop
    // would never end.
    remaining.RemoveValue(wire);
    if (!wire) continue;
    QRVListPtrQRVFace faces;
    wire->GetWireSupportFaces(faces);
    QRVListPtrQRVSmLyingWire rivals, next;
    for (QRVSmLyingWire* other : remaining) {
      if (other && wire->IsCommonSupport(other)) {
        rivals.Append(other);
        QRVListPtrQRVFace theirs;
        other->GetWireSupportFaces(theirs);
        faces.Append(theirs);
      } else {
        next.Append(other);
      }
    }
    if (rivals.IsEmpty()) {
      valid.Append(wire);
    } else {
      // The verdict for each rival is given on the combined faces of the wire and all its rivals,
      // not on the faces of that pair alone.
      faces.RemoveDuplicates();
      for (QRVSmLyingWire* rival : rivals) {
        switch (wire->GetWireStatus(faces, rival)) {
          case QRVSmLyingWire::ThisWireWins:
            valid.Append(wire);
            // A beaten rival is not put into the next round, so it can no longer knock out another
            // wire there.
            removed.Append(rival);
            break;
          case QRVSmLyingWire::OtherWireWins:
            valid.Append(rival);
            removed.Append(wire);
            // The winner goes round again, as it may still share a face with wires it has not been
            // compared with.
            next.Append(rival);
            break;
          default:
            // With no winner both are kept, and the rival stays in play for later rounds.
            valid.Append(wire);
            valid.Append(rival);
            next.Append(rival);
            break;
        }
      }
    }
    remaining = next;
  }
  valid.RemoveDuplicates();
  removed.RemoveDuplicates();
  // One defeat is final, whatever the wire won before. If W1 beats W2 and then loses to W3, valid
  // holds W1 and W3, removed holds W2 and W1, and W3 alone is left. The duplicates come from wires
  // appended once per rival or once per round.
  for (QRVSmLyingWire* wire : removed) valid.RemoveValue(wire);

  // 3. Side edges are dropped; internal wires are held back to be chained.
  QRVListPtrQRVSmLyingWire internal;
  for (QRVSmLyingWire* wire : valid) {
    QRVListPtrQRVCell free, onSide;
    QRVRawCollint signs;
    wire->GetWireEdges(free, signs, onSide);
    // A wire with no side edge is kept whole and goes on to the chaining. One with side edges
    // gives its free edges to the rebuild at once, and may give none.
    if (onSide.IsEmpty()) {
      internal.Append(wire);
      continue;
    }
    cells.Append(free);
    orientations.Append(signs);
    sideEdges.Append(onSide);
  }

  // 4. Internal wires that meet end to end become one chain.
  QRVListPtrQRVSmLyingWire chained, lone;
  QRVRawCollint chainSigns;
  GetCommonVertexWires(internal, chained, chainSigns, lone);
  // A lone wire needs no rebuild, so the wire itself is passed on as a kept domain.
  for (QRVSmLyingWire* wire : lone) others.Append(wire->GetWire());
  for (int i = 1; i <= chained.Size(); ++i) {
    QRVListPtrQRVCell edges;
    QRVRawCollint signs;
    EdgesOf(*chained[i]->GetWire(), edges, signs);
    cells.Append(edges);
    // The sign of an edge in the chain is its sign in the wire times the sign of the wire: an edge
    // with -1 in a wire reversed by -1 counts as 1.
    for (const int sign : signs) orientations.Append(sign * chainSigns[i]);
  }

  // The wires are read out before DeleteAll frees the wrappers.
  for (QRVSmLyingWire* wire : removed) removedWires.Append(wire->GetWire());
  DeleteAll(lying);
  return status;
}

// The sign of a partner is found relative to wire a; a's own sign in the chain turns it into the sign of
// the partner in the chain, so that a chain A-B-C with B reversed runs C the way of A.
HRESULT QRVSmHealerCuttingWireOperator::GetCommonVertexWires(const QRVListPtrQRVSmLyingWire& wires,
                                                             QRVListPtrQRVSmLyingWire& chained,
                                                             QRVRawCollint& orientations,
                                                             QRVListPtrQRVSmLyingWire& lone) const {
  chained.RemoveAll();
  orientations.RemoveAll();
  lone.RemoveAll();
  if (wires.IsEmpty()) return E_FAIL;
  for (int i = 1; i <= wires.Size(); ++i) {
    QRVSmLyingWire* a = wires[i];
    if (!a || !a->GetWire()) continue;
    QRVVertex *sa = nullptr, *ea = nullptr;
    a->GetWire()->GetExtremities(sa, ea);
    QRVListPtrQRVSmLyingWire partners;
    QRVRawCollint signs;
    // Later wires are enough here: a link to an earlier wire was found when that one was wire a,
    // and it put this wire into chained.
    for (int j = i + 1; j <= wires.Size(); ++j) {
      QRVSmLyingWire* b = wires[j];
      if (!b || !b->GetWire() || !sa || !ea) continue;
      QRVVertex *sb = nullptr, *eb = nullptr;
      b->GetWire()->GetExtremities(sb, eb);
      if (!sb || !eb) continue;
      // End to start means that both run the same way. Start to start or end to end means that
      // they run against each other, hence -1. If both tests hold, the first decides.
      if (sa == eb || ea == sb) {
        partners.Append(b);
        signs.Append(1);
      } else if (sa == sb || ea == eb) {
        partners.Append(b);
        signs.Append(-1);
      }
    }
    if (partners.IsEmpty()) {
      // A wire without later partners may already be chained through an earlier one; it must not
      // be listed as lone as well, or it would be both kept and rebuilt.
      if (!chained.Contains(a)) lone.Append(a);
      continue;
    }
    int position = chained.Locate(a);
    if (!position) {
      chained.Append(a);
      orientations.Append(1);
      position = chained.Size();
    }
    // With A from v1 to v2, B from v3 to v2 and C from v3 to v4, A gets 1 and B gets -1 * 1 = -1.
    // When B is wire a, C starts where B starts, so C gets -1 * -1 = 1.
    const int own = orientations[position];
    for (int k = 1; k <= partners.Size(); ++k)
      if (!chained.Contains(partners[k])) {
        chained.Append(partners[k]);
        orientations.Append(signs[k] * own);
      }
  }
  return S_OK;
}

// Builds the healed body from the kept domains and the rebuilt edges, then records the changes. It
// can succeed with healed still null, when nothing is left to put into the body.
HRESULT QRVSmHealerCuttingWireOperator::HealWireBody(QRVKBWJournalList* journal, QRVBody*& healed) {
  healed = nullptr;
  if (!_wireBody || !GetFactory()) return E_FAIL;
  QRVListPtrQRVDomain others;
  QRVListPtrQRVCell cells, sideEdges;
  QRVRawCollint orientations;
  QRVListPtrQRVWire removed;
  const HRESULT status = GetValidWires(others, cells, orientations, removed, sideEdges);
  if (FAILED(status)) return status;

  QRVBody* body = GetFactory()->CreateBody();
  for (QRVDomain* domain : others) body->AddDomain(*domain);
  if (!cells.IsEmpty()) {
    QRVBody* rebuilt = nullptr;
    QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(GetFactory(), cells, orientations, rebuilt);
    if (rebuilt) {
      // The loop runs over a copy of the domain list, so it does not depend on the list inside
      // rebuilt while the domains are handed over. The empty shell is then removed alone.
      for (QRVDomain* domain : QRVList<QRVDomain*>(rebuilt->GetDomains())) body->AddDomain(*domain);
      GetFactory()->Remove(rebuilt, 0);
    }
  }
  if (body->GetDomainCount() == 0) {
    GetFactory()->Remove(body, 0);
    return status;
  }
  healed = body;

  if (journal) {
    // The deletions need the finished body, to tell which end vertices are still in use.
    for (QRVWire* wire : removed) AddDeleteOrder(journal, wire, healed);
    if (!cells.IsEmpty()) {
      QRVListPtrQRVWire oldWires, newWires;
      for (QRVWire* wire : WiresOf(_wireBody))
        if (!others.Contains(wire)) oldWires.Append(wire);
      for (QRVWire* wire : WiresOf(healed))
        if (!others.Contains(wire)) newWires.Append(wire);
      // An old wire is paired with the new wire that contains its first edge still in cells. A new
      // wire leaves the list once paired, so if two old wires were chained into one, the first
      // takes it and the second gets a null image. A wire that lost finds no image either, as its
      // deletion is already recorded.
      for (QRVWire* oldWire : oldWires) {
        QRVCell* first = nullptr;
        for (QRVCell* edge : oldWire->GetCells())
          if (cells.Contains(edge)) {
            first = edge;
            break;
          }
        QRVWire* image = nullptr;
        for (int k = newWires.Size(); first && k >= 1; --k)
          if (newWires[k] && newWires[k]->Contains(first)) {
            image = newWires[k];
            newWires.RemoveValue(image);
            break;
          }
        AddModifyOrder(journal, oldWire, image);
      }
    }
  }
  return status;
}

HRESULT QRVSmHealerCuttingWireOperator::AddDeleteOrder(QRVKBWJournalList* journal, QRVWire* removed,
                                                       QRVBody* healed) const {
  if (!journal || !removed) return E_FAIL;
  for (QRVCell* edge : removed->GetCells()) journal->ReportDeletion(edge);
  QRVVertex *start = nullptr, *end = nullptr;
  removed->GetExtremities(start, end);
  // An end vertex still used by the healed body, for example by a neighbouring wire, is not
  // reported as deleted. With a null body both ends are.
  const QRVListPtrQRVCell kept = healed ? healed->GetAllCells(0) : QRVListPtrQRVCell();
  for (QRVVertex* vertex : {start, end})
    if (vertex && !kept.Contains(vertex)) journal->ReportDeletion(vertex);
  return S_OK;
}

HRESULT QRVSmHealerCuttingWireOperator::AddModifyOrder(QRVKBWJournalList* journal, QRVWire* oldWire,
                                                       QRVWire* newWire) const {
  // A missing image is a normal outcome of the pairing, so it is no error and records nothing.
  if (!journal || !oldWire || !newWire) return S_OK;
  for (QRVCell* edge : oldWire->GetCells())
    if (!newWire->Contains(edge)) journal->ReportDeletion(edge);
  const int count = newWire->GetCellCount();
  // A closed wire that has been opened gains two ends, each reported as created from the edge next
  // to it. A wire with count edges has its vertices at 0 to count.
  if (oldWire->IsClosed() && !newWire->IsClosed()) {
    journal->ReportCreation({newWire->GetEdge(1)}, newWire->GetVertex(0));
    journal->ReportCreation({newWire->GetEdge(count)}, newWire->GetVertex(count));
  } else if (!oldWire->IsClosed() && !newWire->IsClosed()) {
    const QRVVertex* oldEnds[] = {oldWire->GetVertex(0), oldWire->GetVertex(oldWire->GetCellCount())};
    QRVVertex* newEnds[] = {newWire->GetVertex(0), newWire->GetVertex(count)};
    for (int k = 0; k < 2; ++k) {
      // A position outside 0 to count means that the old end is no longer on the new wire. If the
      // wire v0-v1-v2-v3 loses its first edge, v0 is reported as modified into v1, while v3 is
      // still found and is not reported.
      const int position = newWire->GetVertexPosition(oldEnds[k]);
      if (position < 0 || position > count)
        journal->Report(QRVKBWJournal::Modification, const_cast<QRVVertex*>(oldEnds[k]), newEnds[k]);
    }
  }
  return S_OK;
}

// Applies the same filter as the journal part of HealWireBody: the wires of the body that were not
// taken over unchanged.
HRESULT QRVSmHealerCuttingWireOperator::GetChangeWires(QRVBody* body, const QRVListPtrQRVDomain& kept,
                                                       QRVListPtrQRVWire& wires) const {
  wires.RemoveAll();
  for (QRVWire* wire : WiresOf(body))
    if (!kept.Contains(wire)) wires.Append(wire);
  return S_OK;
}

HRESULT QRVSmHealerCuttingWireOperator::GetLyingOnBorderEdges(QRVWire* wire, QRVBody* body, int first,
                                                              int last, QRVListPtrQRVCell& inside,
                                                              QRVListPtrQRVCell& onSide) const {
  inside.RemoveAll();
  onSide.RemoveAll();
  if (!wire || !body) return E_FAIL;
  // The range is inclusive and counts from 1. A last beyond the edge count is cut off, but first
  // is used as given; a first greater than last leaves both lists empty.
  for (int position = first; position <= last && position <= wire->GetCellCount(); ++position) {
    QRVEdge* edge = wire->GetEdge(position);
    if (!edge) continue;
    (QRVSmLyingCell(body, edge).IsLyingOnSide() ? onSide : inside).Append(edge);
  }
  return S_OK;
}

void QRVSmHealerCuttingWireOperator::RequireDefinitionOfInputAndOutputObjects() {
  // The healed body takes over domains of the wire body, so that body is declared consumed, while
  // the support is just referred to.
  AddInputObject(_wireBody, Consumed);
  AddInputObject(_support, Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmHealerCuttingWireOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << (_orientation == 1 ? "Wires Orientation is positive" : "Wires Orientation is negative")
         << std::endl;
  output << (_minusCut ? "Minus Cut mode is ON" : "Minus Cut mode is OFF") << std::endl;
  output << "-> Wire Body" << std::endl;
  DumpBody(output, _wireBody);
  output << "<- Wire Body" << std::endl;
}

void QRVSmHealerCuttingWireOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  output << " NbIntersect Vertices : " << _intersections.Size() << std::endl;
  for (QRVVertex* vertex : _intersections) {
    DumpGeometry(output, vertex);
    QRVKBWDebug::PutColor(vertex, 10, 0, 0);
    output << "-> Dump Wires on Vertex : " << std::endl;
    QRVListPtrQRVWire meeting;
    // Lists the wires of the input body at the vertex, the same count that GetValidWires compares
    // with 2 before merging.
    GetExtremityWires(vertex, meeting);
    output << " Nb Wires on vertex : " << meeting.Size() << std::endl;
    for (int i = 1; i <= meeting.Size(); ++i) {
      if (i > 1) output << ", ";
      DumpGeometry(output, meeting[i], 0);
    }
    output << std::endl << "<- Dump Wires on Vertex : " << std::endl;
  }
  if (_newWireBody) {
    SetBodyName(_newWireBody, "NewWireBody");
    QRVKBWDebug::PutColor(_newWireBody, 0, 10, 10);
  }
}

// The order of the four values must match ReadInputValues. An orientation other than 1 is written
// as -1, so 0 comes back as -1.
void QRVSmHealerCuttingWireOperator::WriteInputValues(QRVKBWStream& stream) {
  StreamGeometry(stream, _wireBody);
  StreamGeometry(stream, _support);
  stream.WriteShort(static_cast<std::int16_t>(_orientation == 1 ? 1 : -1));
  stream.WriteBoolean(_minusCut != 0);
}

void QRVSmHealerCuttingWireOperator::ReadInputValues(QRVKBWStream& stream, short) {
  _wireBody = UnStreamObject<QRVBody>(stream);
  _support = UnStreamObject<QRVBody>(stream);
  SetBodyName(_wireBody, "WireBody");
  SetBodyName(_support, "SupportBody");
  QRVKBWDebug::PutColor(_wireBody, 10, 10, 0);
  QRVKBWDebug::PutColor(_support, 0, 0, 15);
  std::int16_t orientation = 1;
  stream.ReadShort(orientation);
  // Brings the value to 1 or -1, so the tests for 1 in Dump and WriteInputValues hold after
  // loading.
  _orientation = orientation >= 1 ? 1 : -1;
  bool minusCut = true;
  stream.ReadBoolean(minusCut);
  _minusCut = minusCut ? 1 : 0;
}

QRVSmHealerCuttingWireOperator* QRVLoadQRVSmHealerCuttingWireOperator(QRVKBWStream& stream, void*,
                                                                      short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmHealerCuttingWireOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmHealerCuttingWireOperator(factory, topData);
      });
}

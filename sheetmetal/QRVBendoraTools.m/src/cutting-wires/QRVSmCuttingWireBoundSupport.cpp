// The bound-support cutting wire: for each vertex lying inside the support, a wire that copies the
// boundary of the support region under the vertex's lying-on path, from the vertex to the next stop.
#include "QRVSmCuttingWireBoundSupport.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingWireTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmVertexRecords.h"

namespace {

// Builds wires by walking boundary edges of the sheet from each inside vertex and cloning the
// walked edges, trimmed at the vertices where a wire starts and stops. CreateWireBody drives the
// run: CreateBoundaryWire walks and finds the stop, CreateBoundaryWireBody clones and cuts, and
// the results go into four parallel lists of wire edges, copied edges, faces and sides.
// CreateLyingOnEdges later reads those lists by position, so an entry may only be added or dropped
// in all four together. UpdateWireEdgesAfterAdd has to run before it, because it looks up the
// edges by their images after the add. Lists count from 1, and 0 means not found.
constexpr const char* operatorId = "QRVSmCuttingWireBound";

// A zero vector has no direction to normalise, so X stands in and the dot products taken by the
// callers stay defined.
QRVMathDirection UnitOrX(const QRVMathVector& vector) {
  return vector.Norm() > 0 ? QRVMathDirection(vector) : QRVMathDirection(1, 0, 0);
}

// The tangent of the edge where it leaves the vertex: along it from its start, against it from its end.
QRVMathDirection TangentLeaving(const QRVEdge& edge, const QRVVertex* vertex) {
  // An edge that starts and ends at the same vertex counts as left from its end. For an edge from
  // A to B along X, leaving A gives (1,0,0) and leaving B gives (-1,0,0).
  const bool atEnd = edge.GetVertex(QRVEdge::End) == vertex;
  QRVMathVector tangent = edge.GetTangent(edge.GetParam(atEnd ? QRVEdge::End : QRVEdge::Start));
  if (atEnd) tangent = -tangent;
  return UnitOrX(tangent);
}

// The parameter of the point's foot on the edge's curve, within the edge's limits.
HRESULT ParamOnEdge(QRVSoftwareConfiguration* configuration, const QRVMathPoint& point, QRVEdge& edge,
                    QRVCrvParam& param) {
  // The foot is searched on the underlying curve, so an edge without one cannot give a parameter.
  if (!edge.GetEdgeCurve()) return E_FAIL;
  QRVSmBody tool(nullptr, configuration);
  QRVCrvLimits limits;
  // The edge's own limits are handed to the search, because the curve may run on past the edge.
  if (FAILED(tool.Get1DBoundingBox(&edge, nullptr, limits))) return E_FAIL;
  return tool.GetParam(edge.GetFactory(), point, edge.GetEdgeCurve()->GetCurve(), limits, param);
}

// A vertex on a support vertex can give several edges, one on a support edge gives at most one,
// and other kinds give an empty list.
QRVListPtrQRVCell SupportEdgesOf(const QRVSmVertexLyingOnInside& vertex) {
  QRVListPtrQRVCell edges;
  if (const auto* onVertex = dynamic_cast<const QRVSmVertexLyingOnInsideVertex*>(&vertex))
    onVertex->GetSupportEdges(edges);
  else if (const auto* onEdge = dynamic_cast<const QRVSmVertexLyingOnInsideEdge*>(&vertex))
    if (onEdge->GetSupportEdge()) edges.Append(onEdge->GetSupportEdge());
  return edges;
}

// Null for a kind of record that carries no support; callers store that null in the face list to
// keep the positions in step.
QRVCell* SupportFaceOf(const QRVSmVertexLyingOnInside& vertex) {
  const auto* support = dynamic_cast<const QRVSmVertexLyingOnInsideSupport*>(&vertex);
  return support ? support->GetSupport() : nullptr;
}

template <class T>
void RemoveAt(QRVList<T>& list, int position) {
  // Positions start at 1, so the 0 of a failed Locate falls outside the range and removes nothing.
  if (position >= 1 && position <= list.Size()) list.RemovePosition(position);
}

}  // namespace

// Used by the replay loader: it starts without vertices, which ReadInputValues fills in
// afterwards.
QRVSmCuttingWireBoundSupport::QRVSmCuttingWireBoundSupport(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWire(factory, topData) {
  SetOperatorId(operatorId);
  CleanInternalList();
}

// Only the pointers of the vertex records are copied. Outside replay they stay the caller's and
// must outlive this operator.
QRVSmCuttingWireBoundSupport::QRVSmCuttingWireBoundSupport(QRVGeoFactory* factory, QRVTopData& topData,
                                                           QRVBody* body3D, QRVBody* surface,
                                                           const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                           const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                                           const QRVListPtrQRVCell& impactedFaces)
    : QRVSmCuttingWire(factory, topData, body3D, surface, lyingOnEdges), _vertices(vertices) {
  SetOperatorId(operatorId);
  SetImpactedFaces(impactedFaces);
  CleanInternalList();
}

QRVSmCuttingWireBoundSupport::~QRVSmCuttingWireBoundSupport() {
  RemoveVerticesInput();
  _vertices.RemoveAll();
  CleanInternalList();
}

// The lists are emptied together, since leftovers in one of them would shift its positions against
// the others.
void QRVSmCuttingWireBoundSupport::CleanInternalList() {
  _addedVertices.RemoveAll();
  _wireEdges.RemoveAll();
  _sides.RemoveAll();
  _supportEdges.RemoveAll();
  _supportFaces.RemoveAll();
}

// In replay the records were created by ReadInputValues, so this operator deletes them. Otherwise
// they belong to the caller and are left alone.
void QRVSmCuttingWireBoundSupport::RemoveVerticesInput() {
  if (!IsReplayMode()) return;
  for (QRVSmVertexLyingOnInside* vertex : _vertices) delete vertex;
  _vertices.RemoveAll();
}

// --- all wires of a run

HRESULT QRVSmCuttingWireBoundSupport::CreateWireBody(QRVBody*& wire, QRVBody*& support) {
  CleanInternalList();
  wire = support = nullptr;
  if (_vertices.IsEmpty()) return E_FAIL;

  // The run consumes a copy, so that _vertices stays whole for Dump and WriteInputValues.
  QRVListPtrQRVSmVertexLyingOnInside pending;
  for (int i = 2; i <= _vertices.Size(); ++i) pending.Append(_vertices[i]);
  QRVSmVertexLyingOnInside* current = _vertices[1];
  QRVListPtrQRVCell runSupports;
  QRVSmBody accumulated(nullptr, GetSoftwareConfiguration());
  // Each turn takes the current vertex and perhaps its stop off the pending list, so the loop
  // ends. With vertices A, B, C and a wire from A to C, pending is {B, C} and stopIndex 2; C is
  // removed and B starts the next wire, which is the last.
  for (;;) {
    QRVBody* one = nullptr;
    Walk walk;
    QRVListPtrQRVCell wireEdges, region;
    int stopIndex = 0;
    // The status is not needed here: a null body tells that this vertex gave no wire, and the run
    // goes on with the next one.
    CreateBoundaryWire(current, pending, one, walk, wireEdges, region, stopIndex);
    if (one) {
      // Its domains go into the run's wire body; the body itself goes alone.
      const QRVSmOwnedBody owned(*GetFactory(), one, QRVSmRemoval::Alone);
      // The four lists are read position by position: the wire edges go in walk order, beside the edges
      // they copy, not in the order the wire body's domains hold them.
      _supportEdges.Append(walk.edges);
      _sides.Append(walk.sides);
      _supportFaces.Append(walk.faces);
      _wireEdges.Append(wireEdges);
      // Regions of neighbouring wires can overlap; each cell is taken once, so that the support
      // sheet does not receive it twice.
      for (QRVCell* cell : region)
        if (!runSupports.Contains(cell)) runSupports.Append(cell);
      accumulated.Append(one);
      _addedVertices.Append(current->GetVertex());
    }
    // The index refers to the pending list as it was passed to the walk, so the stop has to be
    // removed before the next current vertex is popped from the front.
    if (stopIndex > 0 && stopIndex <= pending.Size()) {
      if (QRVSmVertexLyingOnInside* stop = pending[stopIndex]) _addedVertices.Append(stop->GetVertex());
      pending.RemovePosition(stopIndex);
    }
    if (pending.IsEmpty()) break;
    current = pending[1];
    pending.RemovePosition(1);
  }

  wire = accumulated.GetBody();
  // A run in which no vertex gave a wire still succeeds, with both bodies null, so callers have to
  // test the wire and not just the status.
  if (!wire) return S_OK;
  QRVSmBody sheet(GetBody3D(), GetSoftwareConfiguration());
  return sheet.CreateBody(runSupports, {}, support);
}

HRESULT QRVSmCuttingWireBoundSupport::GetAddVertexList(QRVListPtrQRVCell& vertices) {
  vertices = _addedVertices;
  return S_OK;
}

// --- one wire

HRESULT QRVSmCuttingWireBoundSupport::CreateBoundaryWire(QRVSmVertexLyingOnInside* vertex,
                                                         const QRVListPtrQRVSmVertexLyingOnInside& pending,
                                                         QRVBody*& wire, Walk& walk,
                                                         QRVListPtrQRVCell& wireEdges,
                                                         QRVListPtrQRVCell& region, int& stopIndex) {
  wire = nullptr;
  walk = {};
  wireEdges.RemoveAll();
  region.RemoveAll();
  stopIndex = 0;
  if (!vertex) return E_FAIL;

  const int pathSide = GetSideOnInitialSurf(vertex->GetVertex());
  QRVEdge* first = nullptr;
  QRVVertex *start = nullptr, *end = nullptr;
  int edgeSide = 0;
  Split startSplit, endSplit;
  GetFirstEdge(vertex, pathSide, first, start, end, edgeSide, startSplit);
  Walk kept;
  // The walk is still empty here, so this call fails and leaves the wire null.
  if (!first) return CreateBoundaryWireBody(walk, startSplit, endSplit, false, wire, kept, wireEdges);
  walk.edges.Append(first), walk.faces.Append(SupportFaceOf(*vertex)), walk.sides.Append(edgeSide);

  QRVVertex* finalVertex = nullptr;
  QRVCell *firstSupport = nullptr, *lastSupport = nullptr;
  GetFinalLyingOnVertex(vertex->GetVertex(), finalVertex, firstSupport, lastSupport, region);
  QRVListPtrQRVCell impacted;
  GetImpactedFaces(impacted);
  // The impacted faces join the region before any support is taken out, so that the tests below
  // see the full set of faces.
  for (QRVCell* face : impacted)
    if (!region.Contains(face)) region.Append(face);

  // 0 when the final vertex is not among the pending ones. The walk then has no named stop and
  // looks for other ends on each edge it meets.
  const int atFinal = GetSameVertexInList(finalVertex, pending);
  QRVSmVertexLyingOnInside* stopVertex = atFinal ? pending[atFinal] : nullptr;
  if (stopVertex) RemoveInternalSupportOnVertex(stopVertex, lastSupport, region);
  // If the region covered both sides of the first edge, that edge would not be on its boundary;
  // taking the first support out puts it back there.
  RemoveInternalSupport(first, firstSupport, region);

  bool closing = false;
  int scanPosition = 0;
  // Without a final vertex the wire is just the first edge, cut at the start if the vertex lies on
  // it.
  if (finalVertex) {
    stopIndex = atFinal;
    endSplit.edge = first;
    QRVListPtrQRVCell finalSupports;
    Split found;
    // The first edge is tested before any step is taken, because the stop may lie on the very edge
    // where the wire begins.
    bool stopped = IsShapeVertexOnEdgeSupport(stopVertex, first, end, finalVertex, finalSupports, pending,
                                              scanPosition, found);
    if (stopped && found.vertex) endSplit = found;

    // Start and stop share the first edge, but the stop lies behind the start. The walk therefore
    // has to go right round the loop and come back to the stop from the other side.
    if (stopped && startSplit.vertex && endSplit.vertex && endSplit.edge == first &&
        CheckSplitSide(vertex, first, SupportFaceOf(*vertex), endSplit.vertex))
      stopped = false, closing = true;

    if (!stopped) {
      QRVCell *next = nullptr, *face = nullptr;
      bool nextBesideSide = false, anyBesideSide = false;
      // This probe only sets the initial skip state; the loop asks again for the same junction and
      // then acts on the answer.
      GetNextEdge(end, first, region, next, face, nextBesideSide, anyBesideSide);
      bool skip = anyBesideSide;
      QRVVertex* at = end;
      // From here at and edge move on together: the last vertex reached and the edge that led to
      // it.
      QRVCell* edge = first;
      // A boundary loop has no more edges than the sheet; the bound keeps a broken one from running on.
      for (int steps = GetBody3D() ? GetBody3D()->GetCellCount(1) : 0; steps > 0; --steps) {
        GetNextEdge(at, edge, region, next, face, nextBesideSide, anyBesideSide);
        if (!next) break;
        QRVVertex* far = nullptr;
        const int sense = IsConnected(at, static_cast<QRVEdge*>(next), far);
        // An edge with its own flag set is passed over and ends any skipping. Another edge is
        // recorded unless skipping is on, and a flagged junction then switches the state for the
        // edges after it. If the first junction is flagged, its edge is passed over and recording
        // resumes with the next one.
        if (nextBesideSide) {
          skip = false;
        } else {
          // The sign follows the way the edge is travelled: with pathSide 1, a sense of 1 gives
          // side -1 and a sense of -1 gives side 1.
          if (!skip) walk.edges.Append(next), walk.faces.Append(face), walk.sides.Append(-(sense * pathSide));
          if (anyBesideSide) skip = !skip;
        }
        // When closing, the end is already known to lie on the first edge, so the walk does not
        // look for stops and runs until it is back at the start or out of edges.
        if (!closing) {
          found = {};
          int position = 0;
          stopped = IsShapeVertexOnEdgeSupport(stopVertex, next, far, finalVertex, finalSupports, pending,
                                               position, found);
          // Only a real hit is kept; a later edge without one must not wipe the position.
          if (position) scanPosition = position;
          // An empty vertex means no cut, so the last edge stays whole.
          endSplit = found.vertex ? found : Split{next, nullptr, {}};
        }
        // Reaching the start again means the loop is complete; going on would copy its edges a
        // second time.
        if (stopped || !far || far == start) break;
        at = far, edge = next;
      }
    }
  }
  // The final vertex takes precedence; a vertex met on the way is the stop only when the final one
  // is not pending.
  if (stopIndex == 0) stopIndex = scanPosition;

  const HRESULT status = CreateBoundaryWireBody(walk, startSplit, endSplit, closing, wire, kept, wireEdges);
  // Edges without an image or without a usable cut are gone from kept, so the caller gets a walk
  // that matches wireEdges position by position.
  walk = kept;
  if (wire) InsertCreateOrderInJournal(GetJournal(), vertex->GetVertex(), wireEdges);
  return status;
}

bool QRVSmCuttingWireBoundSupport::IsShapeVertexOnEdgeSupport(
    QRVSmVertexLyingOnInside* stop, QRVCell* edge, QRVVertex* far, QRVVertex* finalVertex,
    QRVListPtrQRVCell& finalSupports, const QRVListPtrQRVSmVertexLyingOnInside& pending, int& position,
    Split& split) const {
  position = 0;
  split = {};
  // With a known stop nothing else ends the walk, even if other pending vertices lie on the edge.
  if (stop) return IsVertexOnEdge(stop, edge, &split);
  // The supports of the final vertex are fetched once and kept by the caller for the following
  // edges of the same walk.
  if (finalSupports.IsEmpty()) GetSupportsCell(finalVertex, finalSupports);
  // Ending on the final vertex's own support leaves position 0 and the split empty, so the edge is
  // kept to its end and no pending vertex is consumed.
  if (finalSupports.Contains(edge) || (far && finalSupports.Contains(far))) return true;
  return IsVertexOnEdges(pending, edge, position, &split) != nullptr;
}

// Picks the edge along which the wire leaves and the way it is travelled. On a support vertex no
// cut is needed; on a support edge the vertex lies part way along, so a start split is returned as
// well.
HRESULT QRVSmCuttingWireBoundSupport::GetFirstEdge(QRVSmVertexLyingOnInside* vertex, int pathSide,
                                                   QRVEdge*& edge, QRVVertex*& start, QRVVertex*& end,
                                                   int& edgeSide, Split& startSplit) const {
  edge = nullptr, start = end = nullptr, edgeSide = 0, startSplit = {};
  if (!vertex) return E_FAIL;
  const QRVMathVector direction = vertex->GetDirection();
  if (const auto* onVertex = dynamic_cast<QRVSmVertexLyingOnInsideVertex*>(vertex)) {
    QRVVertex* supportVertex = onVertex->GetSupportVertex();
    for (QRVCell* cell : SupportEdgesOf(*vertex)) {
      auto* candidate = dynamic_cast<QRVEdge*>(cell);
      if (!candidate || !supportVertex) continue;
      // The first edge in list order that leaves within 90 degrees of the cutting direction wins,
      // not the one closest to it.
      if (TangentLeaving(*candidate, supportVertex) * direction > 0) {
        const bool leavesAtStart = candidate->GetVertex(QRVEdge::End) != supportVertex;
        edge = candidate, start = supportVertex;
        end = candidate->GetVertex(leavesAtStart ? QRVEdge::End : QRVEdge::Start);
        edgeSide = leavesAtStart ? pathSide : -pathSide;
        return S_OK;
      }
    }
    return E_FAIL;
  }
  const auto* onEdge = dynamic_cast<QRVSmVertexLyingOnInsideEdge*>(vertex);
  auto* supportEdge = onEdge ? dynamic_cast<QRVEdge*>(onEdge->GetSupportEdge()) : nullptr;
  if (!supportEdge || !vertex->GetVertex()) return E_FAIL;
  QRVCrvParam param;
  if (FAILED(
          ParamOnEdge(GetSoftwareConfiguration(), vertex->GetVertex()->GetMathPoint(), *supportEdge, param)))
    return E_FAIL;
  // Square to the edge counts as backwards.
  const bool forwards = UnitOrX(supportEdge->GetTangent(param)) * direction > 0;
  edge = supportEdge;
  // The start is the edge's end behind the vertex, not the vertex itself. For an edge from A to B
  // along X and a direction of (-1,0,0), start is B, end is A and the side changes sign.
  start = supportEdge->GetVertex(forwards ? QRVEdge::Start : QRVEdge::End);
  end = supportEdge->GetVertex(forwards ? QRVEdge::End : QRVEdge::Start);
  edgeSide = forwards ? pathSide : -pathSide;
  startSplit = {supportEdge, vertex->GetVertex(), vertex->GetDirection()};
  return S_OK;
}

// True when the stop lies behind the vertex as seen along its cutting direction. If a parameter
// cannot be found the answer is false, and the wire simply ends at the stop on that edge.
bool QRVSmCuttingWireBoundSupport::CheckSplitSide(QRVSmVertexLyingOnInside* vertex, QRVEdge* edge, QRVCell*,
                                                  QRVVertex* stop) const {
  if (!vertex || !edge || !stop || !vertex->GetVertex()) return false;
  QRVCrvParam at, other;
  if (FAILED(ParamOnEdge(GetSoftwareConfiguration(), vertex->GetVertex()->GetMathPoint(), *edge, at)) ||
      FAILED(ParamOnEdge(GetSoftwareConfiguration(), stop->GetMathPoint(), *edge, other)))
    return false;
  // Parameters rise along the curve; the edge's tangent runs with its own orientation on it.
  const double travel = QRVMathVector(edge->GetTangent(at)) * QRVMathVector(vertex->GetDirection());
  // With the vertex at 2, the stop at 5 and sign 1, ahead is 3, so travelling forwards the stop
  // lies in front. With sign -1 ahead is -3 and the same stop lies behind.
  const double ahead = (other.GetParamValue() - at.GetParamValue()) * edge->GetSign();
  // Travel of exactly zero takes the backward branch, in agreement with GetFirstEdge.
  return travel > 0 ? ahead < 0 : ahead > 0;
}

// --- the wire body of one walk

HRESULT QRVSmCuttingWireBoundSupport::CreateBoundaryWireBody(const Walk& walk, const Split& startSplit,
                                                             const Split& endSplit, bool closing,
                                                             QRVBody*& wire, Walk& kept,
                                                             QRVListPtrQRVCell& wireEdges) {
  wire = nullptr;
  kept = {};
  wireEdges.RemoveAll();
  if (walk.edges.IsEmpty()) return E_FAIL;

  QRVListPtrQRVCell images;
  if (FAILED(CreateBoundWire(walk.edges, wire, images)) || !wire) return E_FAIL;
  for (int i = 1; i <= walk.edges.Size(); ++i) {
    // A walked edge without an image is left out of all four lists at once, which keeps them
    // aligned.
    if (!images[i]) continue;
    kept.edges.Append(walk.edges[i]), kept.faces.Append(walk.faces[i]), kept.sides.Append(walk.sides[i]);
    wireEdges.Append(images[i]);
  }
  auto forget = [&](int position) {
    RemoveAt(kept.edges, position), RemoveAt(kept.faces, position), RemoveAt(kept.sides, position);
    RemoveAt(wireEdges, position);
  };
  // The previous body is removed before the new one takes its place, so one working wire exists at
  // a time.
  auto replaceWire = [&](QRVBody* by) {
    if (wire && wire != by) Remove(wire, 0);
    wire = by;
  };

  bool startLost = false;
  // The whole image is remembered because a closing wire needs a second piece of it, and the start
  // split leaves only the first piece in the list.
  QRVCell* firstBeforeSplit = nullptr;
  if (const int k = startSplit.vertex ? kept.edges.Locate(startSplit.edge) : 0) {
    firstBeforeSplit = wireEdges[k];
    QRVBody* split = nullptr;
    QRVCell* piece = nullptr;
    SplitBoundEdge(wire, wireEdges[k], startSplit.direction, startSplit.vertex, split, piece);
    if (split && piece) {
      wireEdges.Replace(k, piece);
      replaceWire(split);
    } else {
      if (split) Remove(split, 0);
      forget(k);
      // A lost start also skips the end split, so the wire is dropped at the bottom. The method
      // still returns S_OK then, with a null wire and empty lists.
      startLost = true;
    }
  }

  bool endMade = false;
  if (const int m = endSplit.vertex ? kept.edges.Locate(endSplit.edge) : 0; m && !startLost) {
    if (closing) {
      // The first edge gives a second piece, from the stop vertex, that closes the loop.
      QRVCell* whole = firstBeforeSplit ? firstBeforeSplit : wireEdges[m];
      QRVSmBody tool(wire, GetSoftwareConfiguration());
      QRVRawCollint orientations;
      // Orientations are read from the present wire, before the closing piece is added, because
      // the rebuild needs one for each edge.
      tool.GetCellsOrientation(wireEdges, orientations);
      short sign = 1;
      if (QRVDomain* domain = nullptr;
          SUCCEEDED(QRVSmBody(GetBody3D(), nullptr).GetDomainCell(whole, domain)) && domain)
        domain->Locate(whole, &sign);
      QRVBody* single = nullptr;
      QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(GetFactory(), {whole}, {sign}, single);
      QRVBody* split = nullptr;
      QRVCell* piece = nullptr;
      if (single) SplitBoundEdge(single, whole, endSplit.direction, endSplit.vertex, split, piece);
      if (split && piece && orientations.Size() == wireEdges.Size()) {
        // The closing piece comes from the same edge as position m and so takes its orientation.
        // If start and stop lie on e1 of a loop e1 to e4, the wire holds five edges and the walk
        // becomes e1, e2, e3, e4, e1.
        orientations.Append(orientations[m]);
        wireEdges.Append(piece);
        kept.edges.Append(kept.edges[m]), kept.faces.Append(kept.faces[m]), kept.sides.Append(kept.sides[m]);
        QRVBody* rebuilt = nullptr;
        QRVSmBody(nullptr, GetSoftwareConfiguration())
            .CreateBody(GetFactory(), wireEdges, orientations, rebuilt);
        if (rebuilt) replaceWire(rebuilt), endMade = true;
      }
      // The one-edge bodies were needed only to obtain the piece; they are removed whether or not
      // the rebuild succeeded.
      if (split) Remove(split, 0);
      if (single) Remove(single, 0);
    } else {
      QRVBody* split = nullptr;
      QRVCell* piece = nullptr;
      // Both cuts can fall on the same edge. Position m then already holds the piece left by the
      // start split, and this cut trims its other end.
      SplitBoundEdge(wire, wireEdges[m], endSplit.direction, endSplit.vertex, split, piece);
      if (split && piece) {
        wireEdges.Replace(m, piece);
        replaceWire(split);
        endMade = true;
      } else {
        if (split) Remove(split, 0);
        forget(m);
      }
    }
  }
  if (startLost && !endMade) {
    replaceWire(nullptr);
    kept = {};
    wireEdges.RemoveAll();
  }
  return S_OK;
}

// A copy of the walked edges of the sheet, so that the sheet keeps its own; the images come position by
// position, null where an edge has none.
HRESULT QRVSmCuttingWireBoundSupport::CreateBoundWire(const QRVListPtrQRVCell& edges, QRVBody*& wire,
                                                      QRVListPtrQRVCell& wireEdges) {
  wire = nullptr;
  wireEdges.RemoveAll();
  QRVBody* walked = nullptr;
  if (const HRESULT made = CreateSupportBodyWithCells(edges, walked); FAILED(made) || !walked)
    return FAILED(made) ? made : E_FAIL;
  // The clone gets a journal of its own, which serves here only to find the image of each edge.
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData cloneData(GetSoftwareConfiguration(), &journal);
  QRVBody_var clone;
  const HRESULT cloned = QRVBendoraTools::CloneBody(GetFactory(), walked, clone, &cloneData, 0);
  // The temporary body is removed before the result is checked, so that a failed clone does not
  // leave it behind.
  Remove(walked, 0);
  if (FAILED(cloned) || !clone) return FAILED(cloned) ? cloned : E_FAIL;
  for (QRVCell* edge : edges) {
    QRVCell* image = nullptr;
    FindNewCell(&journal, QRVTypeCode::Edge, edge, image);
    wireEdges.Append(image && clone->Contains(image) ? image : nullptr);
  }
  wire = clone.Get();
  return S_OK;
}

// Cuts one edge of the wire at the vertex and returns the new body with the piece that remains.
// The input wire is left for the caller to remove, and success does not promise a piece, so
// callers test both results.
HRESULT QRVSmCuttingWireBoundSupport::SplitBoundEdge(QRVBody* wire, QRVCell* edge,
                                                     const QRVMathDirection& direction, QRVVertex* vertex,
                                                     QRVBody*& split, QRVCell*& piece) {
  split = nullptr, piece = nullptr;
  if (!vertex || !wire || !edge) return E_FAIL;
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData splitData(GetSoftwareConfiguration(), &journal);
  QRVSmCuttingWireTools tools(GetFactory(), splitData);
  QRVMathPoint point;
  GetMathPoint(nullptr, vertex, point);

  // A closed wire is split on its one edge, then rebuilt around the piece.
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  QRVBody* single = nullptr;
  const bool closed = IsWireClose(wire) && SUCCEEDED(GetWireCell(wire, cells, orientations));
  // If the edge is not found in the closed wire, this is 0 and the whole wire is split as if it
  // were open.
  const int at = closed ? cells.Locate(edge) : 0;
  if (at)
    QRVSmBody(nullptr, GetSoftwareConfiguration())
        .CreateBody(GetFactory(), {edge}, {orientations[at]}, single);

  QRVBody* made = nullptr;
  QRVVertex* splitVertex = nullptr;
  tools.SplitWire(single ? single : wire, edge, point, direction, made, splitVertex);
  if (!made) {
    if (single) Remove(single, 0);
    return E_FAIL;
  }
  FindNewCell(&journal, QRVTypeCode::Edge, edge, piece);
  // The journal has no successor for an edge that came through unchanged; in that case the edge
  // itself is the piece.
  if (!piece && made->Contains(edge)) piece = edge;
  if (!single) {
    split = made;
    return S_OK;
  }
  // The piece takes the old edge's place, so the orientations collected before the split still
  // match when the loop is rebuilt.
  if (piece) cells.Replace(at, piece);
  Remove(single, 0);
  Remove(made, 0);
  QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(GetFactory(), cells, orientations, split);
  return split ? S_OK : E_FAIL;
}

// Runs through the wire domains in order and fills both lists side by side, so that position i in
// one describes position i in the other. Domains of other kinds are passed over, and a body
// without a wire domain fails.
HRESULT QRVSmCuttingWireBoundSupport::GetWireCell(QRVBody* wire, QRVListPtrQRVCell& cells,
                                                  QRVRawCollint& orientations) const {
  cells.RemoveAll();
  orientations.RemoveAll();
  if (!wire) return E_FAIL;
  bool any = false;
  for (QRVDomain* domain : wire->GetDomains()) {
    auto* path = dynamic_cast<QRVWire*>(domain);
    if (!path) continue;
    any = true;
    for (int i = 1; i <= path->GetCellCount(); ++i) {
      short sign = 1;
      cells.Append(path->GetCell(i, &sign));
      orientations.Append(sign);
    }
  }
  return any ? S_OK : E_FAIL;
}

// One closed wire domain is enough, even if the body also holds open ones.
bool QRVSmCuttingWireBoundSupport::IsWireClose(QRVBody* wire) const {
  if (!wire) return false;
  for (QRVDomain* domain : wire->GetDomains())
    if (auto* path = dynamic_cast<QRVWire*>(domain); path && path->IsClosed()) return true;
  return false;
}

// Numbered from the start vertex on; a start vertex that continues an earlier wire of the skin goes on
// from the number that wire's end edge carries.
HRESULT QRVSmCuttingWireBoundSupport::InsertCreateOrderInJournal(QRVKBWJournalList* journal, QRVVertex* start,
                                                                 const QRVListPtrQRVCell& wireEdges) const {
  if (!journal) return E_FAIL;
  QRVListPtrQRVCell vertexCells;
  QRVListPtrQRVDomain wires;
  GetWiresAndVerticesOnFaces(GetBodySurf(), vertexCells, wires);
  int base = 0;
  // A start vertex listed as a cell of its own on the skin does not continue a wire, so numbering
  // begins at 1.
  if (start && !vertexCells.Contains(start)) {
    for (QRVDomain* domain : wires) {
      auto* path = dynamic_cast<QRVWire*>(domain);
      if (!path || path->GetCellCount() == 0) continue;
      QRVEdge* end = nullptr;
      // Vertices of a wire are counted from 0 and edges from 1: a wire of three edges has end
      // vertices 0 and 3, which belong to edges 1 and 3.
      if (path->GetVertex(0) == start)
        end = path->GetEdge(1);
      else if (path->GetVertex(path->GetCellCount()) == start)
        end = path->GetEdge(path->GetCellCount());
      if (!end) continue;
      QRVListPtrQRVKBWJournal reports;
      journal->SearchReportsAbout(end, reports);
      for (QRVKBWJournal* report : reports)
        if (QRVKBWJournalItem* item = report->CastToReportItem())
          if (const QRVKBWJournalInfo* info = item->GetAssociatedInfo()) {
            // If the end edge carries 4, the new edges are numbered 5, 6 and so on.
            base = info->GetNumber();
            break;
          }
      break;
    }
  }
  // Consecutive edges share a vertex; this list keeps it from being reported as created twice.
  QRVListPtrQRVCell reported;
  for (int i = 1; i <= wireEdges.Size(); ++i) {
    auto* edge = dynamic_cast<QRVEdge*>(wireEdges[i]);
    if (!edge) continue;
    const QRVKBWJournalInfo info(i + base);
    journal->ReportCreation({}, edge, &info);
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      if (QRVVertex* v = edge->GetVertex(side); v && !reported.Contains(v)) {
        journal->ReportCreation({}, v);
        reported.Append(v);
      }
  }
  return S_OK;
}

// --- stops and supports

int QRVSmCuttingWireBoundSupport::GetSameVertexInList(
    QRVVertex* vertex, const QRVListPtrQRVSmVertexLyingOnInside& pending) const {
  if (!vertex) return 0;
  for (int i = 1; i <= pending.Size(); ++i)
    if (pending[i] && *pending[i] == vertex) return i;
  return 0;
}

// Takes the support out only when all faces around the edge are in the region, that is, when the
// edge lies inside it. With F1 and F2 both present, removing F1 makes their common edge a
// boundary; with F1 alone the edge is one already and nothing changes.
void QRVSmCuttingWireBoundSupport::RemoveInternalSupport(QRVCell* edge, QRVCell* support,
                                                         QRVListPtrQRVCell& region) const {
  if (!edge || !support) return;
  QRVSmBody sheet(GetBody3D(), GetSoftwareConfiguration());
  QRVListPtrQRVFace around;
  sheet.GetBoundingSupportFaces(edge, around);
  for (QRVFace* face : around)
    if (!region.Contains(face)) return;
  region.RemoveValue(support);
}

void QRVSmCuttingWireBoundSupport::RemoveInternalSupportOnVertex(QRVSmVertexLyingOnInside* vertex,
                                                                 QRVCell* support,
                                                                 QRVListPtrQRVCell& region) const {
  if (!vertex) return;
  for (QRVCell* edge : SupportEdgesOf(*vertex)) RemoveInternalSupport(edge, support, region);
}

// For a vertex on a support vertex the split is left untouched: the edge ends there anyway and
// needs no cut. For one on a support edge the split is filled with the point and direction of the
// cut.
bool QRVSmCuttingWireBoundSupport::IsVertexOnEdge(QRVSmVertexLyingOnInside* vertex, QRVCell* edge,
                                                  Split* split) const {
  if (!vertex || !edge) return false;
  if (vertex->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnVertex))
    return SupportEdgesOf(*vertex).Contains(edge);
  const auto* onEdge = dynamic_cast<QRVSmVertexLyingOnInsideEdge*>(vertex);
  if (!onEdge || onEdge->GetSupportEdge() != edge) return false;
  if (split) *split = {edge, vertex->GetVertex(), vertex->GetDirection()};
  return true;
}

// The first match in list order is returned, not the one nearest along the edge.
QRVSmVertexLyingOnInside* QRVSmCuttingWireBoundSupport::IsVertexOnEdges(
    const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVCell* edge, int& position, Split* split) const {
  position = 0;
  for (int i = 1; i <= vertices.Size(); ++i)
    if (IsVertexOnEdge(vertices[i], edge, split)) {
      position = i;
      return vertices[i];
    }
  return nullptr;
}

// --- after the add

HRESULT QRVSmCuttingWireBoundSupport::UpdateWireEdgesAfterAdd(const QRVListPtrQRVCell& wireEdges,
                                                              QRVKBWJournalList* journal,
                                                              QRVListPtrQRVCell& images) {
  images.RemoveAll();
  const HRESULT found = FindNewCells(journal, QRVTypeCode::Edge, wireEdges, images);
  // Position by position while both lists last; an edge that the add split or dropped keeps its entry.
  for (int i = 1; i <= wireEdges.Size() && i <= images.Size(); ++i)
    if (const int at = _wireEdges.Locate(wireEdges[i])) _wireEdges.Replace(at, images[i]);
  return found;
}

HRESULT QRVSmCuttingWireBoundSupport::CreateLyingOnEdges(QRVBody* support, const QRVListPtrQRVCell&,
                                                         const QRVListPtrQRVCell& images,
                                                         QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  lyingOnEdges.RemoveAll();
  const int count = _wireEdges.Size();
  // The lists are read with one index, so differing lengths would pair an edge with another edge's
  // face and side.
  if (_supportEdges.Size() != count || _supportFaces.Size() != count || _sides.Size() != count) return E_FAIL;
  if (images.IsEmpty()) return E_FAIL;
  for (QRVCell* cell : images) {
    auto* image = dynamic_cast<QRVEdge*>(cell);
    const int k = image ? _wireEdges.Locate(image) : 0;
    // An image that does not belong to a wire of this run has no recorded support and gets no
    // lying-on edge.
    if (!k) continue;
    int side = _sides[k];
    // The side was recorded for the orientation of the copied edge. If the image runs the other
    // way at its start point, left and right change over: tangents (1,0,0) and (-1,0,0) give -1,
    // so side 1 becomes -1. If no parameter is found, the recorded side stands.
    if (auto* copied = dynamic_cast<QRVEdge*>(_supportEdges[k])) {
      QRVMathVector along;
      GetTangent(image, image->GetVertex(QRVEdge::Start), along);
      QRVCrvParam param;
      if (SUCCEEDED(
              ParamOnEdge(GetSoftwareConfiguration(), image->GetPointAt(QRVEdge::Start), *copied, param)) &&
          along * QRVMathVector(copied->GetTangent(param)) < 0)
        side = -side;
    }
    (void)support;
    // The new objects are handed over in the list; this operator keeps no pointer to them.
    lyingOnEdges.Append(new QRVSmLyingOnEdge(image, _supportFaces[k], side, nullptr));
  }
  return S_OK;
}

// --- replay and dump

void QRVSmCuttingWireBoundSupport::Dump(QRVKBWOutput& output) {
  QRVSmCuttingWire::Dump(output);
  for (const QRVSmVertexLyingOnInside* vertex : _vertices)
    if (vertex) vertex->Dump(output);
}

// The base values come first and the vertex records after them; ReadInputValues has to read in the
// same order.
void QRVSmCuttingWireBoundSupport::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingWire::WriteInputValues(stream);
  QRVSmVertexRecords::Write(stream, _vertices);
}

// Every kind of vertex record is read, the inter-shape kind included, so that the records after it stay
// in step; it starts no wire.
void QRVSmCuttingWireBoundSupport::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingWire::ReadInputValues(stream, version);
  // The vertex records are built with the factory, so without one the reading ends after the base
  // values.
  if (!GetFactory()) return;
  _vertices.RemoveAll();
  QRVSmVertexRecords::Read(stream, GetFactory(), QRVSmVertexLyingOnInside::InterShape, _vertices);
}

// Passes the same identifier that the constructors set, and a callback that creates the empty
// operator for the loader to fill.
QRVSmCuttingWireBoundSupport* QRVLoadQRVSmCuttingWireBound(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCuttingWireBoundSupport>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCuttingWireBoundSupport(factory, topData);
      });
}

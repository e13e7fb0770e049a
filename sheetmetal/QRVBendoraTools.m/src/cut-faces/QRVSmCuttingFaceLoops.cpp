// The steps the cut faces share to rebuild one shell around a vertex: the faces of the shell that touch
// the vertex, the walks along a face's loop, the chain of lying edges cut at a new vertex, the splitting
// and assembling of faces and the rebuilding of a face with a new loop.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingFace.h"
#include "QRVSmCuttingWireTools.h"
#include "QRVTopModify.h"

namespace {

// The position next to the position along the loop, cyclic.
int Step(const QRVDomain& loop, int position, int direction) {
  // Positions run from 1 to count, so the sum is done from 0 and shifted back. Adding count keeps
  // the left side of the modulo positive for negative directions: with 4 cells, position 1 and
  // direction -1 give (0 - 1 + 4) % 4 + 1 = 4, and position 4 with direction 2 gives 2. The loop
  // must not be empty, since count is the divisor.
  const int count = loop.GetCellCount();
  return (position - 1 + direction % count + count) % count + 1;
}

// Compares vertices by pointer, not by place, so a coincident vertex of another body does not
// count. A null cell, a cell that is not an edge and a null vertex all give false.
bool Touches(const QRVCell* cell, const QRVVertex* vertex) {
  auto* edge = dynamic_cast<const QRVEdge*>(cell);
  return edge && vertex &&
         (edge->GetVertex(QRVEdge::Start) == vertex || edge->GetVertex(QRVEdge::End) == vertex);
}

// Walks the loop from the position in the direction: the cells up to the first stop edge (excluded), or
// up to the end edge. Then the remaining cells from the other neighbour of the end edge onwards, in the
// other direction, up to the last walked position (excluded), are appended with their orientations.
HRESULT WalkLoop(QRVDomain* loop, int position, int direction, const QRVListPtrQRVCell& stopEdges,
                 QRVCell* endEdge, QRVListPtrQRVCell& walked, QRVListPtrQRVCell& remaining,
                 QRVRawCollint& remainingOrientations, QRVCell*& last, QRVCell*& stop) {
  // Only walked is emptied here. The remaining cells are appended to what the caller has put in,
  // which lets GetEdgesDomain place the end edge in front of them.
  walked.RemoveAll();
  last = stop = nullptr;
  if (!loop) return E_FAIL;
  const int count = loop->GetCellCount();
  if (count == 0) return S_OK;
  int lastPosition = 0;
  int at = position;
  // The step count bounds the walk when neither a stop edge nor the end edge turns up. The end
  // edge is tested before the stop edges, so it ends the walk without being reported as a stop
  // even if it is listed as one.
  for (int steps = 0; steps < count; ++steps, at = Step(*loop, at, direction)) {
    QRVCell* cell = loop->GetCell(at);
    if (cell == endEdge) break;
    if (stopEdges.Contains(cell)) {
      stop = cell;
      break;
    }
    walked.Append(cell);
    last = cell;
    lastPosition = at;
  }
  const int end = endEdge ? loop->Locate(endEdge) : 0;
  if (!end) return S_OK;
  // In a loop of 6 with end edge 3, start 2, direction -1 and stop edge 6, the walk takes 2 and 1,
  // and this loop then takes 4, 5 and 6, so the stop edge is among the remaining cells. If nothing
  // was walked, lastPosition is 0 and matches no position; the test against end then finishes the
  // turn. If the walk went all the way round, the first position equals lastPosition and nothing
  // is added.
  for (int other = Step(*loop, end, -direction); other != lastPosition && other != end;
       other = Step(*loop, other, -direction)) {
    short sign = 1;
    QRVCell* cell = loop->GetCell(other, &sign);
    remaining.Append(cell);
    remainingOrientations.Append(sign);
  }
  return S_OK;
}

}  // namespace

// A vertex counts as being in the face when an edge of one of its loops starts or ends there; an
// edge counts only when it is itself in a loop. The inner cell may be either kind, and the cast to
// a vertex decides whether the second test applies.
unsigned char QRVSmCuttingFace::IsCellInFace(QRVCell* cell, QRVCell* inner) const {
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face || !inner) return 0;
  auto* vertex = dynamic_cast<QRVVertex*>(inner);
  for (QRVLoop* loop : face->GetLoops())
    for (QRVCell* edge : loop->GetCells())
      if (edge == inner || (vertex && Touches(edge, vertex))) return 1;
  return 0;
}

HRESULT QRVSmCuttingFace::GetFacesInShell(QRVCell* cell, QRVDomain* shell, QRVListPtrQRVCell& faces,
                                          QRVRawCollint& orientations, QRVListPtrQRVCell& borderEdges,
                                          QRVListPtrQRVCell& otherFaces,
                                          QRVRawCollint& otherOrientations) const {
  faces.RemoveAll();
  orientations.RemoveAll();
  borderEdges.RemoveAll();
  otherFaces.RemoveAll();
  otherOrientations.RemoveAll();
  if (!dynamic_cast<QRVShell*>(shell)) return E_FAIL;
  // Each face goes into one of two groups together with its orientation in the shell, so a body
  // built later from either group keeps the orientations. The face and orientation lists must stay
  // parallel.
  for (int position = 1; position <= shell->GetCellCount(); ++position) {
    short sign = 1;
    QRVCell* face = shell->GetCell(position, &sign);
    if (IsCellInFace(face, cell)) {
      faces.Append(face);
      orientations.Append(sign);
    } else {
      otherFaces.Append(face);
      otherOrientations.Append(sign);
    }
  }
  // The border is collected pair by pair, one touching face against one other face. It stays empty
  // when all faces of the shell touch the cell.
  for (QRVCell* face : faces)
    for (QRVCell* other : otherFaces) {
      QRVListPtrQRVCell common;
      GetCommonEdges(face, other, common);
      borderEdges.Append(common);
    }
  // No touching face is a failure, but the other faces and their orientations are filled in all
  // the same.
  return faces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmCuttingFace::ExplodeShellDomain(QRVDomain* shell, QRVCell* cell, QRVListPtrQRVCell& borderEdges,
                                             QRVBody*& facesBody, QRVBody*& otherFacesBody) const {
  facesBody = otherFacesBody = nullptr;
  QRVListPtrQRVCell faces, others;
  QRVRawCollint orientations, otherOrientations;
  // Both groups come from one pass over the shell, and borderEdges is handed straight through to
  // the caller. The returned code is the one from building the body of touching faces;
  // otherFacesBody stays null when no face is left over.
  GetFacesInShell(cell, shell, faces, orientations, borderEdges, others, otherOrientations);
  QRVSmBody tool(GetSoftwareConfiguration());
  const HRESULT code = tool.CreateBody(GetFactory(), faces, orientations, facesBody);
  if (!others.IsEmpty()) tool.CreateBody(GetFactory(), others, otherOrientations, otherFacesBody);
  return code;
}

HRESULT QRVSmCuttingFace::GetEdgesDomain(QRVDomain* loop, QRVVertex* vertex,
                                         const QRVListPtrQRVCell& stopEdges, QRVEdge* edge,
                                         QRVListPtrQRVCell& walked, QRVListPtrQRVCell& remaining,
                                         QRVRawCollint& remainingOrientations, QRVCell*& first,
                                         QRVVertex*& common, QRVCell*& last, QRVCell*& stop) const {
  walked.RemoveAll();
  remaining.RemoveAll();
  remainingOrientations.RemoveAll();
  first = last = stop = nullptr;
  common = nullptr;
  if (!loop) return E_FAIL;
  short sign = 1;
  const int position = edge ? loop->Locate(edge, &sign) : 0;
  // An edge that is null or not in the loop is not an error: the call succeeds with all outputs
  // empty, so callers have to look at the lists and pointers.
  if (!position) return S_OK;
  // The edge itself opens the remaining list. The walk only appends after it, so this must come
  // before either side is walked.
  remaining.Append(edge);
  remainingOrientations.Append(sign);

  QRVCell* walkedLast = nullptr;
  QRVCell* walkedStop = nullptr;
  const int before = Step(*loop, position, -1);
  // The walk leaves the edge on the side of the vertex. If the previous cell touches the vertex
  // the walk goes backwards, otherwise it starts at the next cell and goes forwards. In a loop of
  // two edges both neighbours are the same cell, and the backward walk is taken if it touches.
  if (Touches(loop->GetCell(before), vertex))
    GetLastCellNegativeSide(loop, before, stopEdges, edge, walked, remaining, remainingOrientations,
                            walkedLast, walkedStop);
  else
    GetLastCellPositiveSide(loop, Step(*loop, position, 1), stopEdges, edge, walked, remaining,
                            remainingOrientations, walkedLast, walkedStop);
  if (!walked.IsEmpty()) first = walked[1];

  auto* lastEdge = dynamic_cast<QRVEdge*>(walkedLast);
  auto* stopEdge = dynamic_cast<QRVEdge*>(walkedStop);
  // The last and stop edges are reported only as a pair, that is when at least one edge was walked
  // and a stop edge then ended the walk. The common vertex is the end of the stop edge that the
  // last edge shares, its start being tried first; if they share none it stays null.
  if (lastEdge && stopEdge) {
    QRVVertex* stopStart = stopEdge->GetVertex(QRVEdge::Start);
    QRVVertex* stopEnd = stopEdge->GetVertex(QRVEdge::End);
    common = Touches(lastEdge, stopStart) ? stopStart : Touches(lastEdge, stopEnd) ? stopEnd : nullptr;
    last = lastEdge;
    stop = stopEdge;
  }
  return S_OK;
}

HRESULT QRVSmCuttingFace::GetLastCellNegativeSide(QRVDomain* loop, int position,
                                                  const QRVListPtrQRVCell& stopEdges, QRVCell* endEdge,
                                                  QRVListPtrQRVCell& walked, QRVListPtrQRVCell& remaining,
                                                  QRVRawCollint& remainingOrientations, QRVCell*& last,
                                                  QRVCell*& stop) const {
  // Walking backwards means that the remaining cells are gathered forwards, from the cell after
  // the end edge. The caller empties the remaining lists beforehand, as they are only appended to.
  return WalkLoop(loop, position, -1, stopEdges, endEdge, walked, remaining, remainingOrientations, last,
                  stop);
}

HRESULT QRVSmCuttingFace::GetLastCellPositiveSide(QRVDomain* loop, int position,
                                                  const QRVListPtrQRVCell& stopEdges, QRVCell* endEdge,
                                                  QRVListPtrQRVCell& walked, QRVListPtrQRVCell& remaining,
                                                  QRVRawCollint& remainingOrientations, QRVCell*& last,
                                                  QRVCell*& stop) const {
  // The mirror of the negative side: the walk goes forwards and the remaining cells are gathered
  // backwards from the cell before the end edge.
  return WalkLoop(loop, position, 1, stopEdges, endEdge, walked, remaining, remainingOrientations, last,
                  stop);
}

HRESULT QRVSmCuttingFace::GetNeighbourLyingEdges(QRVDomain* domain, QRVCell* cell,
                                                 const QRVListPtrQRVCell& lyingEdges,
                                                 QRVListPtrQRVCell& cells,
                                                 QRVRawCollint& orientations) const {
  cells.RemoveAll();
  orientations.RemoveAll();
  if (!domain) return E_FAIL;
  // The domain may be a loop or a shell. For a shell, its faces are searched in order and the
  // first loop holding the cell is used, so an edge shared by two faces is followed along the loop
  // of the earlier face.
  QRVDomain* loop = dynamic_cast<QRVLoop*>(domain);
  if (!loop)
    for (QRVCell* face : domain->GetCells()) {
      if (auto* asFace = dynamic_cast<QRVFace*>(face))
        for (QRVLoop* candidate : asFace->GetLoops())
          if (candidate->Contains(cell)) {
            loop = candidate;
            break;
          }
      if (loop) break;
    }
  short sign = 1;
  // A missing loop, a null cell and a cell outside the loop all end up as position 0, which is the
  // single failure test below.
  const int position = loop && cell ? loop->Locate(cell, &sign) : 0;
  if (!position) return E_FAIL;
  cells.Append(cell);
  orientations.Append(sign);
  // Grows the chain from the cell both ways until an edge is not lying. In a loop of 5 with the
  // cell at 1 and lying edges 5, 2 and 3, the result is 1, 5, 2, 3: the backward part comes before
  // the forward part, so the list is not in loop order. If the whole loop is lying, the backward
  // pass takes everything and the Contains test stops the forward pass from adding it twice.
  for (const int direction : {-1, 1})
    for (int at = Step(*loop, position, direction); at != position; at = Step(*loop, at, direction)) {
      QRVCell* next = loop->GetCell(at, &sign);
      if (!lyingEdges.Contains(next) || cells.Contains(next)) break;
      cells.Append(next);
      orientations.Append(sign);
    }
  return S_OK;
}

HRESULT QRVSmCuttingFace::GetLyingEdgesToSplit(const QRVListPtrQRVCell& oldEdges,
                                               const QRVListPtrQRVCell& newEdges, QRVVertex*& vertex,
                                               QRVCell*& cell, QRVMathVector& direction) const {
  vertex = nullptr;
  cell = nullptr;
  // The lists are read as pairs, the image of an old edge standing at the same position, so
  // unequal sizes cannot be matched.
  if (oldEdges.IsEmpty() || oldEdges.Size() != newEdges.Size()) return E_FAIL;
  QRVSmBody tool(GetSoftwareConfiguration());
  for (int k = 1; k <= oldEdges.Size(); ++k) {
    auto* before = dynamic_cast<QRVEdge*>(oldEdges[k]);
    auto* after = dynamic_cast<QRVEdge*>(newEdges[k]);
    // A pair without an edge on either side, such as an old edge with no image, is passed over and
    // the search goes on with the next pair.
    if (!before || !after) continue;
    QRVVertex *oldStart = nullptr, *oldEnd = nullptr, *newStart = nullptr, *newEnd = nullptr;
    before->GetVertices(oldStart, oldEnd);
    after->GetVertices(newStart, newEnd);
    QRVMathVector tangent;
    // A new start that is close to neither old end is a cut. The tangent is negated here and kept
    // as it is for a new end, so exchanging the signs would reverse the direction that the wire
    // split receives. The cell reported is the old edge, because the chain to be cut is built from
    // the old shell.
    if (!IsVerticesCloser(newStart, oldStart) && !IsVerticesCloser(newStart, oldEnd)) {
      tool.EvalTangent(newStart->GetMathPoint(), after, tangent);
      vertex = newStart;
      direction = -tangent;
      cell = before;
      return S_OK;
    }
    // The new end has to match the old end that the new start did not take, which also copes with
    // a reversed image. With old ends at 0 and 10, a new edge from 0 to 6 leaves 10 unmatched and
    // reports the vertex at 6, while a new edge from 10 to 0 matches both and is not a cut.
    QRVVertex* unmatched = IsVerticesCloser(newStart, oldStart) ? oldEnd : oldStart;
    if (!IsVerticesCloser(newEnd, unmatched)) {
      tool.EvalTangent(newEnd->GetMathPoint(), after, tangent);
      vertex = newEnd;
      direction = tangent;
      cell = before;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT QRVSmCuttingFace::CreateCuttingWire(QRVDomain* shell, QRVBody* body, QRVVertex* vertex, QRVCell* cell,
                                            const QRVMathVector& direction,
                                            const QRVListPtrQRVCell& lyingEdges, QRVBody*& wire,
                                            QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  lyingOnEdges.RemoveAll();
  wire = nullptr;
  // Having no vertex means that no lying edge was shortened. That is a normal outcome, so the call
  // succeeds without a wire.
  if (!vertex) return S_OK;
  QRVListPtrQRVCell neighbours;
  QRVRawCollint orientations;
  GetNeighbourLyingEdges(shell, cell, lyingEdges, neighbours, orientations);
  QRVBody* chain = nullptr;
  QRVSmBody(body, GetSoftwareConfiguration()).CreateBody(neighbours, orientations, chain);
  if (!chain) return S_OK;

  // This journal records the split of the chain alone and goes no further than this method; it
  // only serves to find the images below. It is declared before the top data and the tools that
  // use it, so it outlives them.
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  const QRVTopData splitData(GetSoftwareConfiguration(), journal.get());
  QRVSmCuttingWireTools tools(GetFactory(), splitData);
  QRVVertex* split = nullptr;
  tools.SplitWire(chain, cell, vertex->GetMathPoint(), direction, wire, split);
  if (wire) {
    QRVListPtrQRVCell images;
    // The images are paired with the neighbours by position. An image that is not on the kept wire
    // is therefore set to null instead of being taken out, which would shift the later pairs.
    FindNewEdges(journal.get(), neighbours, images);
    // Only the images on the part kept carry on lying on the support.
    for (QRVCell*& image : images.Std())
      if (image && !wire->Contains(image)) image = nullptr;
    CreateLyingEdges(neighbours, images, lyingOnEdges);
  }
  // The chain is a working body. It is removed when the split gave another wire or none, but must
  // stay when the split handed back the chain itself, as it is then the result.
  if (wire != chain) Remove(chain, 0);
  return S_OK;
}

HRESULT QRVSmCuttingFace::CreateWireOnSplitFace(QRVKBWJournalList* journal, QRVDomain* shell,
                                                QRVBody* splitBody, QRVBody* facesBody, QRVEdge* edge,
                                                const QRVListPtrQRVCell& lyingEdges, QRVBody*& wire,
                                                QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  lyingOnEdges.RemoveAll();
  wire = nullptr;
  if (!shell) return E_FAIL;
  const QRVListPtrQRVCell shellEdges = shell->GetAllCells(1);
  // The lying edges may belong to several shells; only those of this shell are followed, and this
  // filtered list is also the one the cutting chain grows along.
  QRVListPtrQRVCell onShell;
  for (QRVCell* lying : lyingEdges)
    if (shellEdges.Contains(lying)) onShell.Append(lying);
  QRVListPtrQRVCell images;
  FindNewEdges(journal, onShell, images);
  // A negative code here stops the work before any wire is made.
  const HRESULT allowed = AllowedVertexOnLyingEdges(splitBody, edge, journal, images);
  if (allowed < 0) return allowed;
  QRVVertex* vertex = nullptr;
  QRVCell* shortened = nullptr;
  QRVMathVector direction(1, 0, 0);
  // The code is not needed: when no edge was shortened the vertex stays null and CreateCuttingWire
  // returns without a wire. The search does not reset the direction, which is why it is given a
  // value above.
  GetLyingEdgesToSplit(onShell, images, vertex, shortened, direction);
  return CreateCuttingWire(shell, facesBody, vertex, shortened, direction, onShell, wire, lyingOnEdges);
}

HRESULT QRVSmCuttingFace::CheckVertexOnLyingEdges(QRVBody* body, QRVEdge* edge, QRVVertex* vertex,
                                                  QRVKBWJournalList* journal,
                                                  const QRVListPtrQRVCell& newLyingEdges) const {
  if (IsFlatJointWithWire() || !body) return S_OK;
  QRVListPtrQRVCell images;
  FindNewCell(journal, QRVTypeCode::Edge, edge, images);
  QRVEdge* image = nullptr;
  for (QRVCell* cell : images)
    if ((image = dynamic_cast<QRVEdge*>(cell))) break;
  if (!image) return S_OK;
  QRVVertex* start = image->GetVertex(QRVEdge::Start);
  QRVVertex* end = image->GetVertex(QRVEdge::End);
  // The image belongs to another body than the vertex may do, so its ends are compared by
  // closeness and not by pointer.
  QRVVertex* near = IsVerticesCloser(start, vertex) ? start : IsVerticesCloser(end, vertex) ? end : nullptr;
  for (QRVCell* cell : body->GetAllCells(2))
    for (QRVLoop* loop : static_cast<QRVFace*>(cell)->GetLoops()) {
      const int position = loop->Locate(image);
      if (!position) continue;
      // Looks past the neighbour that meets the image at the near vertex, to the edge after it.
      // With the image at position 4 of 5 and the next cell touching, two steps forward give
      // position 1; otherwise two steps back give position 2. If that edge is a new lying edge the
      // vertex is refused. The first loop holding the image decides.
      const bool nextTouches = Touches(loop->GetCell(Step(*loop, position, 1)), near);
      QRVCell* beyond = loop->GetCell(Step(*loop, position, nextTouches ? 2 : -2));
      return newLyingEdges.Contains(beyond) ? E_FAIL : S_OK;
    }
  return S_OK;
}

HRESULT QRVSmCuttingFace::SplitSurface(QRVTopData& topData, QRVBody* body, QRVBody* splitting, QRVCell* cell,
                                       QRVBody*& result) const {
  result = nullptr;
  // The split is limited to the one cell, and its history goes into the caller's top data, so no
  // journal has to be merged afterwards.
  return SplitSurf(body, splitting, QRVListPtrQRVCell{cell}, 0, QRVBodyFreezeOff, topData, &result);
}

HRESULT QRVSmCuttingFace::AssembleBodies(const QRVListPtrQRVBody& bodies, QRVKBWJournalList* journal,
                                         QRVBody*& result) const {
  result = nullptr;
  // The assembly reports into a journal of its own, which is merged only when there is a result. A
  // failed assembly thus leaves the caller's journal untouched, and the local one is deleted with
  // its pointer.
  auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData assembleData(GetSoftwareConfiguration(), local.get());
  const HRESULT code = QRVSmInternalTopoOperator::AssembleBodies(bodies, assembleData, &result);
  if (SUCCEEDED(code) && result && journal) journal->InsertJournal(local.release());
  return code;
}

HRESULT QRVSmCuttingFace::AssembleNewLoopFace(QRVBody* extremity, const QRVListPtrQRVCell& cells,
                                              const QRVRawCollint& orientations, QRVKBWJournalList* journal,
                                              QRVBody*& result) const {
  result = nullptr;
  if (!extremity || !GetFactory()) return E_FAIL;
  QRVBody* kept = nullptr;
  QRVSmBody(extremity, GetSoftwareConfiguration()).CreateBody(cells, orientations, kept);
  // Without kept cells to build from, the extremity is assembled alone. The body of kept cells is
  // only an ingredient and is removed once the assembly is done, whether it succeeded or not.
  QRVListPtrQRVBody bodies{extremity};
  if (kept) bodies.Append(kept);
  const HRESULT code = AssembleBodies(bodies, journal, result);
  if (kept) Remove(kept, 0);
  return code;
}

HRESULT QRVSmCuttingFace::CreateFace(QRVBody* loop, QRVBody* surface, QRVKBWJournalList* journal,
                                     QRVBody*& face) const {
  face = nullptr;
  if (!surface || !GetFactory() || !loop) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Laying the loop and closing it have separate journals, so that the support's faces can be
  // taken out of the first before either reaches the caller.
  auto layJournal = std::make_unique<QRVKBWJournalList>(configuration);
  auto closeJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData layData(configuration, layJournal.get());
  QRVTopData closeData(configuration, closeJournal.get());
  QRVBody* laid = nullptr;
  HRESULT code = CreateTopPosSur(loop, surface, QRVBodyFreezeOff, layData, &laid);
  const QRVListPtrQRVCell surfaceFaces = surface->GetAllCells(2);
  // The surface of the first face of the support carries the new face. With no face there is no
  // carrier, the closing is skipped, and the lack of a face is turned into a failure below.
  QRVSurface* carrier =
      surfaceFaces.IsEmpty() ? nullptr : static_cast<QRVFace*>(surfaceFaces[1])->GetSurface();
  if (laid && carrier) code = CreateShell(laid, carrier, QRVBodyFreezeOff, closeData, &face);
  if (face) {
    QRVSmBody(surface, configuration).DestroyCutting(face);
    // A face decides the outcome, whatever code the closing returned; likewise a success code
    // without a face becomes E_FAIL.
    code = S_OK;
    if (journal) {
      QRVListPtrQRVGeometry forgotten;
      for (QRVCell* cell : surfaceFaces) forgotten.Append(cell);
      // The support only lends its surface, so its faces are dropped from the history. The laying
      // is inserted before the closing, which works on the laid loop. Each dump has to precede its
      // release, after which the pointer is null.
      layJournal->ForgetObjects(forgotten);
      QRVBendoraJournalTools::DumpKBWJournal("Journal posage: ", layJournal.get());
      journal->InsertJournal(layJournal.release());
      QRVBendoraJournalTools::DumpKBWJournal("Journal CloseWire: ", closeJournal.get());
      journal->InsertJournal(closeJournal.release());
    }
  } else if (SUCCEEDED(code)) {
    code = E_FAIL;
  }
  // The laid loop is removed unless the closing returned that same body as the face.
  if (laid && laid != face) Remove(laid, 0);
  return code;
}

HRESULT QRVSmCuttingFace::ReplaceFaceLoop(QRVKBWJournalList* journal, QRVBody* faceBody, QRVCell* oldFace,
                                          QRVBody* extremity, short, const QRVListPtrQRVCell& replacedCells,
                                          const QRVListPtrQRVCell& keptCells,
                                          const QRVRawCollint& keptOrientations,
                                          const QRVListPtrQRVCell& otherFaces,
                                          const QRVRawCollint& otherOrientations, QRVBody*& result) const {
  result = nullptr;
  if (!oldFace) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // This journal gathers the steps from the loop to the new face. The later assembly with the
  // other faces has its own, because the replacements are first found from this one and then
  // carried through the other.
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  std::unique_ptr<QRVKBWJournalList> assembly;
  QRVBody* loopBody = nullptr;
  QRVBody* newFaceBody = nullptr;
  QRVBody* othersBody = nullptr;
  QRVBody* assembled = nullptr;
  // Each step runs only if the one before gave a body: the loop from the extremity and the kept
  // cells, the face from that loop, then the assembly with the other faces of the shell. The code
  // returned is that of the last of these steps to set it.
  HRESULT code = AssembleNewLoopFace(extremity, keptCells, keptOrientations, local.get(), loopBody);
  if (loopBody) code = CreateFace(loopBody, faceBody, local.get(), newFaceBody);
  if (newFaceBody && !otherFaces.IsEmpty()) {
    QRVSmBody(configuration).CreateBody(GetFactory(), otherFaces, otherOrientations, othersBody);
    if (othersBody) {
      assembly = std::make_unique<QRVKBWJournalList>(configuration);
      code = AssembleBodies(QRVListPtrQRVBody{newFaceBody, othersBody}, assembly.get(), assembled);
    }
  }
  if (newFaceBody) {
    const QRVListPtrQRVCell newFaces = newFaceBody->GetAllCells(2);
    QRVCell* newFace = newFaces.IsEmpty() ? nullptr : newFaces[1];
    QRVListPtrQRVCell replaced, replacing, created;
    FindReplaceCells(local.get(), newFaceBody, {}, keptCells, replaced, replacing, created);
    // After an assembly the replacements found so far are carried over to the cells of the
    // assembled body, with the old and new face passed along. They are filled into separate lists
    // because the first ones are inputs of the same call. Without an assembly the new face is
    // final, and the pair of old and new face is added directly.
    if (assembly && assembled) {
      QRVListPtrQRVCell oldCells, newCells, createdCells;
      UpdateReplaceEdges(assembly.get(), oldFace, newFace, otherFaces, replaced, replacing, created, oldCells,
                         newCells, createdCells);
      replaced = oldCells;
      replacing = newCells;
      created = createdCells;
    } else {
      replaced.Append(oldFace);
      replacing.Append(newFace);
    }
    AddModifForNewEdges(journal, replacedCells, created);
    AddModifOrderInJournal(journal, replaced, replacing);
    QRVBendoraJournalTools::DumpKBWJournal("Global Journal ", journal);
  }
  // The assembled body takes the place of the new face body, which is then removed. If the
  // assembly gave nothing, the new face body alone is the result, so the code has to be read
  // together with it.
  if (assembled) {
    result = assembled;
    Remove(newFaceBody, 0);
  } else {
    result = newFaceBody;
  }
  if (loopBody) Remove(loopBody, 0);
  if (othersBody) Remove(othersBody, 0);
  return code;
}

HRESULT QRVSmCuttingFace::ExtractEdgeFromList(QRVListPtrQRVCell& cells, QRVVertex* vertex, QRVEdge*& edge,
                                              QRVVertex*& other) const {
  edge = nullptr;
  other = nullptr;
  // Takes the first edge touching the vertex out of the list and gives its far end, so repeated
  // calls can follow a chain. From A, the list AB, CB, CD gives B, then C, then D. When no edge
  // touches, the call still succeeds and the null edge marks the end. The loop must stop after the
  // removal, as the later positions have shifted.
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* candidate = dynamic_cast<QRVEdge*>(cells[i]); Touches(candidate, vertex)) {
      edge = candidate;
      other = candidate->GetVertex(QRVEdge::Start) == vertex ? candidate->GetVertex(QRVEdge::End)
                                                             : candidate->GetVertex(QRVEdge::Start);
      cells.RemovePosition(i);
      break;
    }
  return S_OK;
}

HRESULT QRVSmCuttingFace::GetEndWireVertex(QRVDomain* domain, QRVVertex* vertex, QRVEdge*& edge,
                                           QRVVertex*& other) const {
  edge = nullptr;
  other = nullptr;
  auto* wire = dynamic_cast<QRVWire*>(domain);
  if (!wire || wire->GetCellCount() == 0) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  // The edge returned is the one at the far end, not the one at the vertex: from the start of a
  // wire of 3 edges it is edge 3, from the end it is edge 1. On a closed wire whose extremities
  // are the same vertex this first case applies. A vertex inside the wire fails.
  if (start == vertex) {
    other = end;
    edge = wire->GetEdge(wire->GetCellCount());
    return S_OK;
  }
  if (end == vertex) {
    other = start;
    edge = wire->GetEdge(1);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVSmCuttingFace::GetSupportCells(const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& cells,
                                          QRVCell* excluded, QRVCell*& first) const {
  cells.RemoveAll();
  first = nullptr;
  // The order of the faces is kept, so first is the earliest face that is not excluded, or null
  // when none is left.
  for (QRVCell* face : faces)
    if (face != excluded) cells.Append(face);
  if (!cells.IsEmpty()) first = cells[1];
  return S_OK;
}

HRESULT QRVSmCuttingFace::ChangeCellsInBody(QRVBody* body, QRVBody* second, const QRVListPtrQRVCell& cells,
                                            QRVKBWJournalList* journal, QRVBody*& result) const {
  result = nullptr;
  if (!body) return E_FAIL;
  auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData modifyData(GetSoftwareConfiguration(), local.get());
  std::unique_ptr<QRVTopModify> modify(QRVCreateModify(body, &modifyData, 2));
  if (!modify) return E_FAIL;
  // The edges and the support are inputs of the modification and have to be set before it runs.
  // Cells that are not edges are ignored.
  for (QRVCell* cell : cells)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) modify->AddLaidEdge(edge);
  modify->SetSupport(second);
  QRVProtect([&] { return modify->Run() ? S_OK : E_FAIL; }, __FILE__, __LINE__);
  QRVBody* modified = modify->GetResult();
  // The outcome is judged by the body obtained and not by the code of the run. Getting the same
  // body back means that nothing changed and counts as a failure, so a result is always a new
  // body.
  if (!modified || modified == body) return E_FAIL;
  result = modified;
  if (journal) journal->InsertJournal(local.release());
  return S_OK;
}

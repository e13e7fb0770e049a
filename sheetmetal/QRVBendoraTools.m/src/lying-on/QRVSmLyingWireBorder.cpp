// The border chain of a lying wire: the support edges from the support edge under its first end, along the
// loops of the support faces, to the one under its second end; the part of the border that the wire cuts
// off. An end of another wire on that chain lies on this wire's cutting side.
#include <algorithm>

#include "QRVSmLyingWire.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

// Ranks count from 1, which leaves 0 free for "not found". The first loop that holds the cell is
// taken, and on 0 the outputs keep the caller's values.
int QRVSmLyingWire::GetCellRank(const QRVFace* face, const QRVCell* cell, QRVDomain** loop,
                                short* orientation) {
  if (!face || !cell) return 0;
  for (QRVDomain* candidate : face->GetBoundingDomains()) {
    short sign = 2;
    if (const int rank = candidate->Locate(cell, &sign)) {
      if (loop) *loop = candidate;
      if (orientation) *orientation = sign;
      return rank;
    }
  }
  return 0;
}

// Steps around a closed loop: of 4 cells, rank 4 goes forward to 1 and rank 1 goes back to 4. A
// direction that is not positive steps back.
int QRVSmLyingWire::GetNextRank(int rank, int count, int direction) {
  if (direction > 0) return rank == count ? 1 : rank + 1;
  return rank == 1 ? count : rank - 1;
}

// Turns an end record into a starting point for the walk. The caller goes by edge, which stays
// null on failure, and not by the HRESULT.
HRESULT QRVSmLyingWire::GetSupportVertex(const QRVSmVertexLyingOnInside* record,
                                         const QRVListPtrQRVFace& faces, QRVEdge*& edge, QRVFace*& face,
                                         int& alongEdge, int& alongLoop, QRVCrvParam& param) const {
  alongEdge = alongLoop = 0;
  edge = nullptr;
  face = nullptr;
  if (!record) return E_FAIL;
  const QRVMathVector cutting = record->GetDirection();

  if (record->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnVertex)) {
    const auto& onVertex = static_cast<const QRVSmVertexLyingOnInsideVertex&>(*record);
    QRVListPtrQRVCell supportEdges;
    onVertex.GetSupportEdges(supportEdges);
    for (QRVCell* cell : supportEdges) {
      auto* candidate = dynamic_cast<QRVEdge*>(cell);
      if (!candidate) continue;
      for (QRVFace* f : faces) {
        short orientation = 2;
        if (!GetCellRank(f, candidate, nullptr, &orientation)) continue;
        if (onVertex.GetSupportVertex() == candidate->GetVertex(QRVEdge::Start)) {
          alongEdge = 1;
          param = candidate->GetParam(QRVEdge::Start);
        } else if (onVertex.GetSupportVertex() == candidate->GetVertex(QRVEdge::End)) {
          alongEdge = -1;
          param = candidate->GetParam(QRVEdge::End);
        }
        const QRVMathVector tangent = candidate->GetTangent(param);
        // Multiplying by alongEdge makes the tangent point away from the support vertex, so the
        // edge that leaves it on the cutting side is chosen. If the vertex is the candidate's end,
        // tangent (1,0,0) and cutting (-1,0,0) give -1 * -1 = 1, and the edge is taken backwards.
        // An edge at right angles gives 0 and is passed over.
        if ((tangent * cutting) * alongEdge > 0) {
          edge = candidate;
          face = f;
          // The loop may use the edge against its own sense: backwards along an edge of
          // orientation -1 is -1 * -1 = 1, forwards in the loop.
          alongLoop = alongEdge * orientation;
          return S_OK;
        }
      }
    }
    return E_FAIL;
  }

  if (record->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnEdge)) {
    auto* support =
        dynamic_cast<QRVEdge*>(static_cast<const QRVSmVertexLyingOnInsideEdge&>(*record).GetSupportEdge());
    if (!support) return E_FAIL;
    short orientation = 2;
    for (QRVFace* f : faces)
      if (GetCellRank(f, support, nullptr, &orientation)) {
        face = f;
        break;
      }
    if (!face || !record->GetVertex()) return E_FAIL;
    QRVSmBody tool(nullptr, GetConfig());
    QRVCrvLimits limits;
    tool.Get1DBoundingBox(support, nullptr, limits);
    // The end lies somewhere inside the support edge, so its parameter has to be computed from the
    // point, within the edge's limits.
    tool.GetParam(GetFactory(), record->GetVertex()->GetMathPoint(), support->GetEdgeCurve()->GetCurve(),
                  limits, param);
    alongEdge = support->GetTangent(param) * cutting > 0 ? 1 : -1;
    alongLoop = alongEdge * orientation;
    edge = support;
    return S_OK;
  }
  return E_FAIL;
}

// The chain is ordered from the first end to the second, with one orientation per edge. Without a
// support edge for the first end it stays empty and the answer is still S_OK.
HRESULT QRVSmLyingWire::GetCutBorderSupportEdges(const QRVListPtrQRVFace& faces, QRVListPtrQRVCell& chain,
                                                 QRVRawCollint& orientations, QRVCrvParam& firstParam,
                                                 QRVCrvParam& secondParam) const {
  chain.RemoveAll();
  orientations.RemoveAll();
  QRVEdge *firstEdge = nullptr, *secondEdge = nullptr;
  QRVFace *firstFace = nullptr, *secondFace = nullptr;
  int firstAlong = 0, firstLoop = 0, secondAlong = 0, secondLoop = 0;
  GetSupportVertex(_first.get(), faces, firstEdge, firstFace, firstAlong, firstLoop, firstParam);
  GetSupportVertex(_second.get(), faces, secondEdge, secondFace, secondAlong, secondLoop, secondParam);
  if (!firstEdge) return S_OK;
  chain.Append(firstEdge);
  orientations.Append(firstAlong);
  // The same edge is entered twice so that position 1 still stands for the first end and the last
  // position for the second. IsOnCuttingSide recognises this case by the equal entries, and the
  // walk below does not start.
  if (secondEdge == firstEdge) {
    chain.Append(secondEdge);
    orientations.Append(secondAlong);
  }

  QRVEdge* current = firstEdge;
  QRVFace* face = firstFace;
  int orientation = firstAlong, direction = firstLoop;
  while (current != secondEdge) {
    QRVEdge* next = nullptr;
    QRVFace* nextFace = nullptr;
    int nextOrientation = 0, nextDirection = 0;
    GetNextEdge(current, orientation, face, direction, faces, next, nextFace, nextOrientation, nextDirection);
    // Stops at a dead end, or once around the border when the second edge is not met. Since the
    // first edge is not added again here, equal first and last entries keep their meaning of both
    // ends on one edge.
    if (!next || next == firstEdge) break;
    chain.Append(next);
    orientations.Append(nextOrientation);
    current = next;
    face = nextFace;
    orientation = nextOrientation;
    direction = nextDirection;
  }
  return S_OK;
}

// The next edge of the face's loop the way the border runs; where another of the faces holds it, the walk
// goes on in that face's loop, so that it follows the border of the whole support.
void QRVSmLyingWire::GetNextEdge(QRVEdge* current, int orientation, QRVFace* face, int direction,
                                 const QRVListPtrQRVFace& faces, QRVEdge*& next, QRVFace*& nextFace,
                                 int& nextOrientation, int& nextDirection) const {
  next = nullptr;
  nextFace = nullptr;
  nextOrientation = 0;
  nextDirection = direction;
  if (!face) return;
  QRVDomain* loop = nullptr;
  const int rank = GetCellRank(face, current, &loop);
  if (!rank) return;
  short candidateSign = 2;
  auto* candidate = static_cast<QRVEdge*>(
      loop->GetCell(GetNextRank(rank, loop->GetCellCount(), direction), &candidateSign));
  QRVFace* currentFace = face;
  // An edge held by two of the faces is inside the support, not on its border. The walk crosses
  // into the other face and takes the neighbouring edge there, and repeats this until no face but
  // the current one holds the candidate.
  for (bool hopped = true; hopped && candidate;) {
    hopped = false;
    for (QRVFace* other : faces) {
      if (other == currentFace) continue;
      QRVDomain* otherLoop = nullptr;
      short otherSign = 2;
      const int otherRank = GetCellRank(other, candidate, &otherLoop, &otherSign);
      if (!otherRank) continue;
      currentFace = other;
      // Keeps the walk turning around the same vertex. A shared edge with signs 1 and -1 and
      // direction 1 gives -(1 * 1 * -1) = 1, so the other loop is followed the same way; with
      // equal signs the direction is reversed.
      nextDirection = -(candidateSign * nextDirection * otherSign);
      candidate = static_cast<QRVEdge*>(otherLoop->GetCell(
          GetNextRank(otherRank, otherLoop->GetCellCount(), nextDirection), &candidateSign));
      hopped = true;
      break;
    }
  }
  if (!candidate) return;
  QRVVertex *a = nullptr, *b = nullptr, *c1 = nullptr, *c2 = nullptr;
  current->GetVertices(a, b);
  candidate->GetVertices(c1, c2);
  // Edges that join head to tail keep the orientation, and edges that meet start to start or end
  // to end reverse it. From a current edge walked a to b with 1, a candidate starting at b gets 1
  // and one ending at b gets -1. Without a common vertex it is 0.
  nextOrientation = c1 == b || c2 == a ? orientation : c1 == a || c2 == b ? -orientation : 0;
  next = candidate;
  nextFace = currentFace;
}

// Locates the support of another wire's end in this chain. Off the chain the answer is 0, strictly
// between the end edges it is 1, and on an end edge the curve parameters decide.
unsigned char QRVSmLyingWire::IsOnCuttingSide(const QRVSmVertexLyingOnInside* record,
                                              const QRVListPtrQRVCell& chain,
                                              const QRVRawCollint& orientations,
                                              const QRVCrvParam& firstParam,
                                              const QRVCrvParam& secondParam) const {
  if (!record || !record->GetVertex()) return 0;
  int rank = 0;
  if (record->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnVertex)) {
    QRVListPtrQRVCell supportEdges;
    static_cast<const QRVSmVertexLyingOnInsideVertex&>(*record).GetSupportEdges(supportEdges);
    for (QRVCell* edge : supportEdges)
      if ((rank = chain.Locate(edge))) break;
  } else if (record->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnEdge)) {
    rank = chain.Locate(static_cast<const QRVSmVertexLyingOnInsideEdge&>(*record).GetSupportEdge());
  }
  const int count = chain.Size();
  if (rank < 1) return 0;
  if (rank > 1 && rank < count) return 1;

  // On an end edge of the chain, the vertex must lie beyond the other wire's end, the way the chain runs.
  const bool atFirst = rank == 1;
  auto* edge = static_cast<QRVEdge*>(chain[atFirst ? 1 : count]);
  const double end = static_cast<double>(atFirst ? firstParam : secondParam);
  QRVSmBody tool(nullptr, GetConfig());
  QRVCrvLimits limits;
  tool.Get1DBoundingBox(edge, nullptr, limits);
  QRVCrvParam param;
  if (FAILED(tool.GetParam(GetFactory(), record->GetVertex()->GetMathPoint(),
                           edge->GetEdgeCurve()->GetCurve(), limits, param)))
    return 0;
  const double p = param;
  // An end at exactly the same parameter as this wire's own end does not count as cut off.
  if (p == end) return 0;
  // Combines the way the chain runs along the edge with the edge's sign, to tell whether
  // parameters rise or fall along the chain.
  const int forward = orientations[atFirst ? 1 : count] * edge->GetSign();
  // Both ends on one edge: the cut-off stretch lies between them, not beyond the second.
  if (count >= 2 && chain[1] == chain[count]) {
    // The ends may come in either order, hence the sorting: with 0.8 and 0.3, a vertex at 0.5 is
    // inside and one at 0.9 is not.
    const double low = std::min<double>(firstParam, secondParam),
                 high = std::max<double>(firstParam, secondParam);
    return p > low && p < high;
  }
  // With the first end at 0.4 and rising parameters, 0.7 is on the chain's side and 0.2 is not;
  // with falling ones it is the reverse. The last edge is tested the other way round, because the
  // chain arrives at its end there.
  if (atFirst) return forward > 0 ? p > end : p < end;
  return forward > 0 ? p < end : p > end;
}

// One end on the stretch is enough, and a null record counts as not being there.
unsigned char QRVSmLyingWire::IsOnCuttingSide(const QRVSmVertexLyingOnInside* first,
                                              const QRVSmVertexLyingOnInside* second,
                                              const QRVListPtrQRVCell& chain,
                                              const QRVRawCollint& orientations,
                                              const QRVCrvParam& firstParam,
                                              const QRVCrvParam& secondParam) const {
  return IsOnCuttingSide(first, chain, orientations, firstParam, secondParam) ||
         IsOnCuttingSide(second, chain, orientations, firstParam, secondParam);
}

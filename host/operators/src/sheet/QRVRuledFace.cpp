/*
 * Builds a face between a near edge and a far side joined by two rulings, on the surface passed in
 * or on one made here from the edges. The surface and its sign go onto the face before its loop is
 * built, because the loop's direction is chosen from the face's own normal.
 */
#include "QRVRuledFace.h"

#include <algorithm>

#include "QRVSheetGeometry.h"
#include "QRVSurface.h"

// A direction square to the normal counts as agreeing, so the result is 1 or -1, never 0.
short QRVSignFor(const QRVSurface& surface, const QRVMathPoint& point, const QRVMathVector& direction) {
  return surface.EvalNormal(surface.GetParam(point)) * direction >= 0 ? 1 : -1;
}

// Vertices are compared by address: one that is not the edge's start, even a foreign one, yields
// the start.
QRVVertex* QRVOtherVertex(const QRVEdge& edge, const QRVVertex& vertex) {
  return edge.GetVertex(edge.GetVertex(QRVEdge::Start) == &vertex ? QRVEdge::End : QRVEdge::Start);
}

namespace {
// The loop near edge, end ruling, far edge, start ruling; reversed when the face would lie to its right.
QRVHalfEdgeLoop RulingLoop(const QRVRuling& ruling, const QRVFace& face) {
  QRVVertex* start = ruling.nearEdge->GetVertex(QRVEdge::Start);
  QRVVertex* end = ruling.nearEdge->GetVertex(QRVEdge::End);
  QRVHalfEdgeLoop loop{{ruling.nearEdge, 1}, QRVLeaving(*ruling.atEnd, *end)};
  QRVVertex* farEnd = QRVOtherVertex(*ruling.atEnd, *end);
  if (!ruling.farPieces.empty()) {
    // From the far end, each piece leaves the vertex where the one before arrived.
    std::vector<QRVEdge*> left = ruling.farPieces;
    // The pieces may come in any order and direction. With the far end at P and pieces Q-R, Q-P,
    // the second is taken first and run from P to Q, then the first from Q to R.
    QRVVertex* at = farEnd;
    while (!left.empty()) {
      const auto next = std::find_if(left.begin(), left.end(), [at](const QRVEdge* piece) {
        return piece->GetVertex(QRVEdge::Start) == at || piece->GetVertex(QRVEdge::End) == at;
      });
      if (next == left.end()) break;
      loop.push_back(QRVLeaving(**next, *at));
      at = QRVOtherVertex(**next, *at);
      left.erase(next);
    }
  } else if (ruling.farEdge) {
    loop.push_back(QRVLeaving(*ruling.farEdge, *farEnd));
  }
  loop.push_back(QRVLeaving(*ruling.atStart, *QRVOtherVertex(*ruling.atStart, *start)));

  // The face lies to the left: at the near edge's start, own normal x T points across the thickness.
  const QRVMathPoint from = start->GetMathPoint();
  const QRVMathVector across = QRVOtherVertex(*ruling.atStart, *start)->GetMathPoint() - from;
  const QRVMathVector own = face.GetOwnNormal(face.GetSurface()->GetParam(from));
  const QRVMathVector tangent = ruling.nearEdge->GetTangent(ruling.nearEdge->GetParam(QRVEdge::Start));
  // With own normal (0,0,1) and tangent (1,0,0) the product is (0,1,0): across (0,2,0) gives 2 and
  // keeps the loop, (0,-2,0) gives -2 and turns it.
  if ((own ^ tangent) * across >= 0) return loop;
  // The near edge stays first: near, end, far, start becomes near, start, far, end, each run
  // backwards.
  QRVHalfEdgeLoop reversed{loop.front().Reversed()};
  for (auto half = loop.rbegin(); half + 1 != loop.rend(); ++half) reversed.push_back(half->Reversed());
  return reversed;
}
}  // namespace

QRVFace* QRVRuledFace(QRVBody& maker, const QRVRuling& ruling, const QRVMathVector& inwards,
                      QRVSurface* surface) {
  QRVVertex* start = ruling.nearEdge->GetVertex(QRVEdge::Start);
  const QRVMathPoint farPoint = QRVOtherVertex(*ruling.atStart, *start)->GetMathPoint();
  if (!surface) {
    surface = QRVRuledSurface(*ruling.nearEdge, ruling.farEdge, farPoint);
    if (ruling.farEdge) {
      QRVLayOnEndRuling(*ruling.atStart, *start, *surface);
      QRVLayOnEndRuling(*ruling.atEnd, *ruling.nearEdge->GetVertex(QRVEdge::End), *surface);
    }
  }
  const QRVMathPoint middle = QRVMidPoint(*ruling.nearEdge);
  QRVFace* face = maker.CreateFace();
  face->SetSurface(*surface, QRVSignFor(*surface, middle, inwards));
  face->AddLoop(*QRVNewLoop(maker, RulingLoop(ruling, *face)));
  return face;
}

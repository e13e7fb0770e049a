// Small pieces of cell-graph work that the sheet operators share: half-edges, new edges and loops, the
// geometry of an edge at a vertex in a face's parameter plane, and the faces of a body by domain.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

// An edge as a loop runs through it: sign 1 from its start vertex to its end vertex.
struct QRVHalfEdge {
  QRVEdge* edge = nullptr;
  short sign = 1;

  QRVVertex* From() const { return edge->GetVertex(sign > 0 ? QRVEdge::Start : QRVEdge::End); }
  QRVVertex* To() const { return edge->GetVertex(sign > 0 ? QRVEdge::End : QRVEdge::Start); }
  QRVHalfEdge Reversed() const { return {edge, static_cast<short>(-sign)}; }
  friend bool operator==(const QRVHalfEdge&, const QRVHalfEdge&) = default;
};

using QRVHalfEdgeLoop = std::vector<QRVHalfEdge>;

// The loop's edges in running order.
QRVHalfEdgeLoop QRVHalfEdgesOf(const QRVEdgeDomain& loop);
// Calls visit(half) on each of the loop's edges in running order, without making a list of them.
template <class Visit>
void QRVForEachHalfEdge(const QRVEdgeDomain& loop, Visit&& visit) {
  for (int position = 1; position <= loop.GetCellCount(); ++position) {
    short sign;
    QRVEdge* edge = loop.GetEdge(position, &sign);
    visit(QRVHalfEdge{edge, sign});
  }
}
// The half-edge of the edge that leaves the vertex.
QRVHalfEdge QRVLeaving(QRVEdge& edge, const QRVVertex& from);

// A new edge on the curve, running with it from `start` at t0 to `end` at t1 (t0 < t1), or against it
// when the sign is -1 (then t0 > t1).
QRVEdge* QRVNewEdge(QRVBody& maker, QRVEdgeCurve& curve, short sign, QRVVertex& start, double t0,
                    QRVVertex& end, double t1);
// A straight edge between two vertices, on a new line.
QRVEdge* QRVNewSegment(QRVBody& maker, QRVVertex& start, QRVVertex& end);
QRVLoop* QRVNewLoop(QRVBody& maker, const QRVHalfEdgeLoop& edges, int location = QRVLoop::Outer);
// A new face on the surface with that sign, bounded by the loops, the outer one first.
QRVFace* QRVNewFace(QRVBody& maker, QRVSurface& surface, short sign,
                    const std::vector<QRVHalfEdgeLoop>& loops);

// The parameter of a vertex on an edge it bounds.
double QRVParamAt(const QRVEdge& edge, const QRVVertex& vertex);
// The point of the edge's curve half way along its range.
QRVMathPoint QRVMidPoint(const QRVEdge& edge);
// The unit tangent of the half-edge in space at its middle, in its running direction.
QRVMathDirection QRVMidTangent(const QRVHalfEdge& half);

// The face's sign in the shell that holds it in the body, 1 when no shell holds it.
short QRVShellSign(const QRVFace& face, const QRVBody& body);
// The oriented normal: own normal times the sign in the shell.
QRVMathDirection QRVOrientedNormal(const QRVFace& face, short shellSign, const QRVMathPoint& point);
// The direction from the half-edge into the face it bounds, at the edge's middle: own normal x T.
QRVMathDirection QRVInwards(const QRVFace& face, const QRVHalfEdge& half);
// The half-edge of the face's loops that runs through the edge, null edge when none does.
QRVHalfEdge QRVHalfEdgeIn(const QRVFace& face, const QRVEdge& edge);

// The faces around each edge among a set of faces, with the edge's sign in their loops.
class QRVEdgeUses {
 public:
  struct Use {
    QRVFace* face;
    short loopSign;
  };
  template <class Faces>
  explicit QRVEdgeUses(const Faces& faces) {
    for (const auto& entry : faces) Add(*entry.face);
  }
  void Add(QRVFace& face);
  std::span<const Use> Of(const QRVEdge* edge) const;

 private:
  // An edge between two faces has two uses, kept in place; more go to a list.
  struct Uses {
    Use first[2];
    int count = 0;
    std::vector<Use> all;
  };
  std::unordered_map<const QRVEdge*, Uses> _uses;
};

// The faces of a lump, shell by shell, with their signs.
struct QRVSignedFace {
  QRVFace* face;
  short sign;
};
std::vector<QRVSignedFace> QRVFacesOfLump(const QRVDomain& lump);
// The lumps of a body, in its order.
std::vector<QRVDomain*> QRVLumpsOf(const QRVBody& body);

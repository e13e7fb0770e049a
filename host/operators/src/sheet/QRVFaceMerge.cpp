/*
 * Merges adjacent faces into one and adjacent edges into one, always by making new cells.
 * QRVCanMerge and QRVContinues are the geometric tests for faces and for edges. QRVMergeFaces
 * drops the edges its faces share and traces the rest into a single face. QRVJoinEdges removes one
 * vertex at a time, rebuilds the faces on both sides of the joined edge and starts again on the
 * updated list.
 */
#include "QRVFaceMerge.h"

#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <algorithm>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>
#include <map>
#include <set>

#include "QRVCellSurgery.h"
#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVRuledFace.h"
#include "QRVSurface.h"

namespace {
double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }
constexpr double kParallel = 1e-9;
}  // namespace

QRVFace* QRVMergeFaces(QRVBody& maker, const std::vector<QRVFace*>& faces, QRVSurface& surface, short sign) {
  // Counts the uses of each edge over all loops. An edge between two of the faces counts 2 and
  // vanishes; an outer edge counts 1 and stays. A seam that one face uses twice also counts 2 and
  // goes.
  std::map<const QRVEdge*, int> count;
  for (QRVFace* face : faces)
    for (QRVLoop* loop : face->GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) ++count[half.edge];
  // A part whose own normal turns against the merged face's runs its loops the other way round it.
  std::vector<QRVHalfEdge> halves;
  for (QRVFace* face : faces) {
    const QRVMathPoint point = face->GetOwnPoint();
    const QRVMathVector own = face->GetOwnNormal(face->GetSurface()->GetParam(point));
    // Both normals are taken at the same point of the part; a negative product means they oppose
    // each other, and the half-edges are then reversed to suit the merged face.
    const bool reversed = own * (sign * surface.EvalNormal(surface.GetParam(point))) < 0;
    for (QRVLoop* loop : face->GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop))
        if (count[half.edge] == 1) halves.push_back(reversed ? half.Reversed() : half);
  }
  std::vector<QRVTracedFace> traced;
  try {
    traced = QRVTraceFaces(surface, sign, halves);
  } catch (const QRVException&) {
    // A failed trace is an answer here, not an error: the faces do not merge.
    return nullptr;
  }
  // More than one traced face means the parts are not connected into one, and none means nothing
  // was left to bound a face.
  if (traced.size() != 1) return nullptr;
  return QRVNewFace(maker, surface, sign, traced.front().loops);
}

namespace {
// The edges two faces share, in chains of edges that meet at vertices.
int SharedChains(const QRVFace& first, const QRVFace& second) {
  std::vector<QRVEdge*> shared;
  for (QRVCell* edge : QRVCell::GetCommonCells(&first, &second, 1))
    shared.push_back(static_cast<QRVEdge*>(edge));
  int chains = 0;
  std::vector<bool> seen(shared.size(), false);
  for (std::size_t start = 0; start < shared.size(); ++start) {
    if (seen[start]) continue;
    ++chains;
    // Flood fill over shared edges that have a vertex in common. Shared edges AB, BC and DE give
    // two chains: AB reaches BC through B, while DE needs a start of its own.
    std::vector<std::size_t> front{start};
    seen[start] = true;
    while (!front.empty()) {
      const QRVEdge* edge = shared[front.back()];
      front.pop_back();
      for (std::size_t other = 0; other < shared.size(); ++other)
        if (!seen[other] && !QRVCell::GetCommonCells(edge, shared[other], 0).IsEmpty()) {
          seen[other] = true;
          front.push_back(other);
        }
    }
  }
  return chains;
}
}  // namespace

// Faces that share two separate chains of edges would close a full turn together.
bool QRVCanMerge(const QRVFace& first, short firstSign, const QRVFace& second, short secondSign) {
  if (SharedChains(first, second) > 1) return false;
  // Comparing the surface objects first spares the geometric test for faces on one surface.
  if (first.GetSurface() != second.GetSurface() && !first.GetSurface()->IsCoincident(*second.GetSurface()))
    return false;
  const QRVMathPoint point = second.GetOwnPoint();
  // The surfaces may coincide with opposite normals, so both oriented normals are compared at one
  // point of the second face; a fold back onto itself gives a negative product and is refused.
  return QRVOrientedNormal(first, firstSign, point) * QRVOrientedNormal(second, secondSign, point) > 0;
}

bool QRVContinues(const QRVEdge& first, const QRVEdge& second) {
  const Handle(Geom_Curve)& a = first.GetEdgeCurve()->GetCurve()->Kernel().curve;
  const Handle(Geom_Curve)& b = second.GetEdgeCurve()->GetCurve()->Kernel().curve;
  // Without a kernel curve on both sides nothing can be compared, so the edges count as not
  // continuing.
  if (a.IsNull() || b.IsNull()) return false;
  if (const auto lineA = Handle(Geom_Line)::DownCast(a)) {
    const auto lineB = Handle(Geom_Line)::DownCast(b);
    // Parallel includes opposite directions, so the sense of the two curves does not matter. The
    // distance test then separates one line from two parallel ones. That the edges meet is not
    // tested here; QRVJoinEdges finds them at a common vertex.
    return lineB && lineA->Lin().Direction().IsParallel(lineB->Lin().Direction(), kParallel) &&
           lineA->Lin().Distance(lineB->Lin().Location()) <= Resolution();
  }
  if (const auto circleA = Handle(Geom_Circle)::DownCast(a)) {
    const auto circleB = Handle(Geom_Circle)::DownCast(b);
    return circleB && circleA->Location().Distance(circleB->Location()) <= Resolution() &&
           circleA->Axis().IsParallel(circleB->Axis(), kParallel) &&
           std::abs(circleA->Radius() - circleB->Radius()) <= Resolution();
  }
  return false;
}

namespace {
// The edge that runs over both, on the first one's curve, from the first's far vertex to the second's.
QRVEdge* Joined(QRVBody& maker, const QRVEdge& first, const QRVEdge& second, const QRVVertex& through) {
  QRVVertex* from = QRVOtherVertex(first, through);
  QRVVertex* to = QRVOtherVertex(second, through);
  const double t0 = QRVParamAt(first, *from);
  // The far end of the second edge is measured on the first edge's curve, which the joined edge
  // will use.
  double t1 = QRVParamOnEdge(first, to->GetMathPoint());
  // On a circle the far end lies beyond the shared vertex, on the same turn.
  const double middle = QRVParamAt(first, through);
  if (first.GetEdgeCurve()->GetCurve()->Kernel().curve->IsPeriodic()) {
    // The fixed period suffices because QRVContinues lets only lines and circles through.
    const double period = 2 * QRVPI;
    while ((t1 - middle) * (middle - t0) < 0) t1 += t0 < middle ? period : -period;
  }
  // The new edge always starts at from; its sign tells whether the parameter rises or falls on the
  // way.
  return t0 < t1 ? QRVNewEdge(maker, *first.GetEdgeCurve(), 1, *from, t0, *to, t1)
                 : QRVNewEdge(maker, *first.GetEdgeCurve(), -1, *from, t0, *to, t1);
}
}  // namespace

void QRVJoinEdges(QRVBody& maker, std::vector<QRVSignedFace>& faces,
                  std::vector<std::pair<QRVFace*, QRVFace*>>& replaced,
                  const std::vector<const QRVVertex*>* only) {
  // Each join makes the maps below stale, as they hold the old edges and faces, so they are
  // rebuilt after every one. The loop ends because each join takes a vertex away.
  for (bool changed = true; changed;) {
    changed = false;
    std::map<const QRVVertex*, std::vector<QRVEdge*>> edgesAt;
    std::map<const QRVEdge*, std::set<const QRVFace*>> facesOf;
    // Vertices are visited in the order the loops meet them, since the order of the map's pointer
    // keys could change from run to run.
    std::vector<const QRVVertex*> order;
    for (const auto [face, sign] : faces)
      for (QRVLoop* loop : face->GetLoops())
        for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
          facesOf[half.edge].insert(face);
          for (QRVVertex* vertex : {half.From(), half.To()}) {
            auto& edges = edgesAt[vertex];
            if (edges.empty()) order.push_back(vertex);
            if (std::find(edges.begin(), edges.end(), half.edge) == edges.end()) edges.push_back(half.edge);
          }
        }
    for (const QRVVertex* vertex : order) {
      if (only && std::find(only->begin(), only->end(), vertex) == only->end()) continue;
      const std::vector<QRVEdge*>& edges = edgesAt[vertex];
      // A third edge at the vertex still needs it, and with a single edge there is nothing to
      // join.
      if (edges.size() != 2) continue;
      QRVEdge *first = edges[0], *second = edges[1];
      // Both edges must lie between the same two faces; an edge used by one face only, such as a
      // free border, is left alone.
      if (facesOf[first] != facesOf[second] || facesOf[first].size() != 2 || !QRVContinues(*first, *second))
        continue;
      // Edges that share both ends would join into a closed edge.
      if (QRVOtherVertex(*first, *vertex) == QRVOtherVertex(*second, *vertex)) continue;
      QRVEdge* joined = Joined(maker, *first, *second, *vertex);
      for (auto& entry : faces) {
        if (!facesOf[first].count(entry.face)) continue;
        std::vector<QRVHalfEdgeLoop> loops;
        for (QRVLoop* loop : entry.face->GetLoops()) {
          QRVHalfEdgeLoop halves = QRVHalfEdgesOf(*loop);
          // Bring the pair together when it wraps round the loop's start.
          if (halves.size() > 2 && (halves.front().edge == first || halves.front().edge == second) &&
              (halves.back().edge == first || halves.back().edge == second))
            std::rotate(halves.begin(), halves.end() - 1, halves.end());
          QRVHalfEdgeLoop rebuilt;
          for (std::size_t i = 0; i < halves.size(); ++i) {
            if (halves[i].edge != first && halves[i].edge != second) {
              rebuilt.push_back(halves[i]);
              continue;
            }
            // The joined edge is taken in the sense that leaves the pair's first vertex, and the
            // extra step skips the partner, which must come right after it.
            rebuilt.push_back(QRVLeaving(*joined, *halves[i].From()));
            ++i;
          }
          loops.push_back(std::move(rebuilt));
        }
        QRVFace* face = QRVNewFace(maker, *entry.face->GetSurface(), entry.face->GetSign(), loops);
        // A face rebuilt in several rounds appears as a chain, old to middle and middle to new, so
        // the pairs have to be followed in order.
        replaced.emplace_back(entry.face, face);
        entry.face = face;
      }
      changed = true;
      break;
    }
  }
}

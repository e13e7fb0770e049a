/*
 * Collects the cuts first and builds the cells afterwards. SplitEdge and AddInteriorEdge only
 * record; the two Pieces methods make new cells in the maker body on the first question and keep
 * the answer. Faces that share a split edge therefore get the same piece objects and stay joined
 * along them. A face goes through SplitLoops, then QRVSplitFace together with its interior edges,
 * and each traced result becomes a new face.
 */
#include "QRVCellSurgery.h"

#include <algorithm>

#include "QRVCurve.h"
#include "QRVLoopTracer.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"

namespace {
double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }
}  // namespace

// A foot beyond the range stands for the nearer end of the edge: a point within the resolution of an end
// lies on the edge, whichever side of the end it falls.
bool QRVEdgeHolds(const QRVEdge& edge, const QRVMathPoint& point) {
  const double t = QRVParamOnEdge(edge, point);
  const QRVCrvLimits range = edge.GetParamRange();
  // The slack grows with the parameter range but never falls below 1e-9, so rounding at an end
  // does not push a foot out of range.
  const double slack = 1e-9 * std::max(1.0, range.GetLength());
  const QRVEdgeCurve& curve = *edge.GetEdgeCurve();
  if (t >= range.GetLow() - slack && t <= range.GetHigh() + slack)
    return curve.Eval(t).DistanceTo(point) <= Resolution();
  return std::min(curve.Eval(range.GetLow()).DistanceTo(point),
                  curve.Eval(range.GetHigh()).DistanceTo(point)) <= Resolution();
}

void QRVCellSurgery::SplitEdge(QRVEdge& edge, QRVVertex& vertex) {
  if (edge.GetVertex(QRVEdge::Start) == &vertex || edge.GetVertex(QRVEdge::End) == &vertex) return;
  // The entry is made only after the test for the edge's own vertices, since IsSplit and Pieces
  // take the presence of an entry to mean at least one split.
  std::vector<Split>& splits = _splits[&edge];
  if (std::any_of(splits.begin(), splits.end(), [&](const Split& split) { return split.vertex == &vertex; }))
    return;
  splits.push_back({&vertex, QRVParamOnEdge(edge, vertex.GetMathPoint())});
}

void QRVCellSurgery::AddInteriorEdge(QRVFace& face, QRVEdge& edge) {
  Interior& interior = _interior[&face];
  // The set drops repeats while the vector keeps the order of arrival, so the order of the cuts
  // does not depend on addresses.
  if (interior.known.insert(&edge).second) interior.edges.push_back(&edge);
}

// Pieces run from the start vertex to the end vertex, so the splits go by parameter in the edge's sense.
const std::vector<QRVEdge*>& QRVCellSurgery::Pieces(QRVEdge& edge) {
  if (const auto known = _edgePieces.find(&edge); known != _edgePieces.end()) return known->second;
  // References to values of an unordered_map survive later insertions, so callers may hold this
  // list while other edges get theirs.
  std::vector<QRVEdge*>& pieces = _edgePieces[&edge];
  const auto found = _splits.find(&edge);
  if (found == _splits.end()) {
    pieces.push_back(&edge);
    return pieces;
  }
  std::vector<Split> splits = found->second;
  const short sign = edge.GetSign();
  // With sign -1 the start vertex has the higher parameter: an edge from 10 to 0 with splits at 3
  // and 7 sorts to 7, 3 and gives the pieces 10 to 7, 7 to 3 and 3 to 0.
  std::sort(splits.begin(), splits.end(), [sign](const Split& a, const Split& b) {
    return sign > 0 ? a.param < b.param : a.param > b.param;
  });
  QRVVertex* from = edge.GetVertex(QRVEdge::Start);
  double fromParam = edge.GetParam(QRVEdge::Start);
  // The end vertex closes the list as a last split, so the loop also makes the final piece.
  splits.push_back({edge.GetVertex(QRVEdge::End), edge.GetParam(QRVEdge::End)});
  for (const Split& split : splits) {
    pieces.push_back(
        QRVNewEdge(_maker, *edge.GetEdgeCurve(), sign, *from, fromParam, *split.vertex, split.param));
    from = split.vertex;
    fromParam = split.param;
  }
  return pieces;
}

QRVEdge* QRVCellSurgery::PieceBetween(QRVEdge& edge, const QRVVertex& a, const QRVVertex& b) {
  for (QRVEdge* piece : Pieces(edge)) {
    QRVVertex *start, *end;
    piece->GetVertices(start, end);
    // Vertices are compared by identity, not by position, and either direction of the piece will
    // do.
    if ((start == &a && end == &b) || (start == &b && end == &a)) return piece;
  }
  return nullptr;
}

QRVVertex* QRVCellSurgery::VertexAt(QRVEdge& edge, const QRVMathPoint& point) const {
  // The edge's own ends are tried before the splits, and the first vertex within the resolution is
  // returned.
  for (int side : {QRVEdge::Start, QRVEdge::End})
    if (edge.GetVertex(side)->GetMathPoint().DistanceTo(point) <= Resolution()) return edge.GetVertex(side);
  if (const auto found = _splits.find(&edge); found != _splits.end())
    for (const Split& split : found->second)
      if (split.vertex->GetMathPoint().DistanceTo(point) <= Resolution()) return split.vertex;
  return nullptr;
}

bool QRVCellSurgery::IsTouched(const QRVFace& face) const {
  // Interior edges alone are enough to touch a face, even when no edge of its loops is split.
  if (_interior.count(&face)) return true;
  if (_splits.empty()) return false;
  for (QRVLoop* loop : face.GetLoops())
    for (int position = 1; position <= loop->GetCellCount(); ++position)
      if (IsSplit(*loop->GetEdge(position))) return true;
  return false;
}

std::vector<QRVHalfEdgeLoop> QRVCellSurgery::SplitLoops(QRVFace& face) {
  std::vector<QRVHalfEdgeLoop> loops;
  for (QRVLoop* loop : face.GetLoops()) {
    QRVHalfEdgeLoop halves;
    for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
      const std::vector<QRVEdge*>& pieces = Pieces(*half.edge);
      // Pieces run in the edge's own sense, so a half-edge that goes against it takes them
      // backwards: pieces a, b, c are passed as c, b, a, each with sign -1, and the loop stays
      // connected.
      if (half.sign > 0)
        for (QRVEdge* piece : pieces) halves.push_back({piece, half.sign});
      else
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
          halves.push_back({*piece, half.sign});
    }
    loops.push_back(std::move(halves));
  }
  return loops;
}

const std::vector<QRVEdge*>& QRVCellSurgery::InteriorEdges(const QRVFace& face) const {
  // A shared empty list lets the method return a reference for faces without interior edges.
  static const std::vector<QRVEdge*> none;
  const auto found = _interior.find(&face);
  return found == _interior.end() ? none : found->second.edges;
}

const std::vector<QRVFace*>& QRVCellSurgery::Pieces(QRVFace& face) {
  if (const auto known = _facePieces.find(&face); known != _facePieces.end()) return known->second;
  std::vector<QRVFace*>& pieces = _facePieces[&face];
  // An untouched face stands for itself, so no new cell is made for it.
  if (!IsTouched(face)) {
    pieces.push_back(&face);
    return pieces;
  }
  // All cuts of the face go into one call, because interior edges may bound a piece only in
  // combination with each other.
  for (const QRVTracedFace& traced : QRVSplitFace(face, SplitLoops(face), InteriorEdges(face)))
    pieces.push_back(QRVNewFace(_maker, *face.GetSurface(), face.GetSign(), traced.loops));
  return pieces;
}

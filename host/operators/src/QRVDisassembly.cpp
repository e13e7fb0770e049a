/*
 * Makes the replacement cells in the result: a vertex or edge keeps the old point or curve and
 * takes over the carriers on its side, and a face is rebuilt around the replaced edges.
 */
#include "QRVDisassembly.h"

#include <algorithm>

#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVSplitSupport.h"
#include "QRVVertex.h"

namespace {
// True when the carrier is one of the side's carriers or lies on the border of one.
bool OnSide(const QRVCell& carrier, const std::vector<QRVCell*>& side) {
  return std::any_of(side.begin(), side.end(), [&](const QRVCell* cell) {
    // A carrier of the same dimension matches only by identity; a lower one also matches through a
    // border, so a vertex keeps its link to an edge when the side holds a face bounded by that
    // edge.
    return cell == &carrier ||
           (cell->GetDimension() > carrier.GetDimension() &&
            cell->GetAllCells(carrier.GetDimension()).Contains(const_cast<QRVCell*>(&carrier)));
  });
}
}  // namespace

void QRVDisassembly::KeepLinksOnSide(QRVCell& copy, const QRVCell& of, const std::vector<QRVCell*>& side) {
  // An empty side is no filter: every carrier is kept.
  for (QRVCell* carrier : of.GetAllCarriers())
    if (side.empty() || OnSide(*carrier, side)) copy.AddCarrier(*carrier);
}

QRVVertex* QRVDisassembly::CopyVertex(const QRVVertex& vertex, const std::vector<QRVCell*>& side) const {
  QRVVertex* copy = result.CreateVertex(vertex.GetMathPoint());
  KeepLinksOnSide(*copy, vertex, side);
  return copy;
}

QRVEdge* QRVDisassembly::RebuildEdge(const QRVEdge& edge,
                                     const std::unordered_map<const QRVVertex*, QRVVertex*>& vertices,
                                     const std::vector<QRVCell*>& side) const {
  QRVEdge* rebuilt = result.CreateEdge();
  rebuilt->SetEdgeCurve(*edge.GetEdgeCurve(), edge.GetSign());
  for (const int end : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* vertex = edge.GetVertex(end);
    const auto replaced = vertices.find(vertex);
    // Parameters carry over unchanged, which holds because CopyVertex keeps the point. A closed
    // edge gets one replacement at both ends, as the map is keyed by vertex.
    rebuilt->SetVertex(end, replaced == vertices.end() ? *vertex : *replaced->second, edge.GetParam(end));
  }
  KeepLinksOnSide(*rebuilt, edge, side);
  return rebuilt;
}

QRVFace* QRVDisassembly::RebuildFace(const QRVFace& face,
                                     const std::unordered_map<const QRVEdge*, QRVEdge*>& edges) const {
  return QRVSplit::RebuildFace(result, face, [&](const QRVEdge& edge, short) {
    const auto replaced = edges.find(&edge);
    // An edge without a replacement yields an empty list, not the old edge.
    return replaced == edges.end() ? std::vector<QRVEdge*>() : std::vector<QRVEdge*>{replaced->second};
  });
}

// The faces that the kernel did not see but that border an edge a cut split or replaced: each is rebuilt
// on its own surface object with the new edges in that edge's place, its loops in their order and from
// their first edge.
#include <algorithm>
#include <set>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVImprintState.h"
#include "QRVSplitSupport.h"

namespace {
// The new edges in the order in which a loop meets them: by rising parameter when it runs with the curve.
std::vector<QRVEdge*> InRunningOrder(const std::vector<QRVEdge*>& byParameter, const QRVEdge& input,
                                     short loopSign) {
  std::vector<QRVEdge*> edges = byParameter;
  if (input.GetSign() * loopSign < 0) std::reverse(edges.begin(), edges.end());
  return edges;
}

QRVFace* Rebuild(QRVImprint::State& state, const QRVFace& face) {
  QRVFace* rebuilt = QRVSplit::RebuildFace(
      state.result, face,
      [&](const QRVEdge& edge, short sign) {
        const auto replaced = state.replacements.find(&edge);
        return replaced == state.replacements.end() ? std::vector<QRVEdge*>()
                                                    : InRunningOrder(replaced->second, edge, sign);
      },
      &state.made);
  state.sources[rebuilt] = const_cast<QRVFace*>(&face);
  return rebuilt;
}
}  // namespace

void QRVRebuildAroundReplacedEdges(QRVImprint::State& state) {
  std::set<int> faces;
  for (const auto& [edge, pieces] : state.replacements)
    for (const QRVCellAbove& above : edge->GetCellsAbove(&state.shells)) {
      const auto* face = static_cast<const QRVFace*>(above.cell);
      const auto index = state.inputIndex.find(face);
      if (index != state.inputIndex.end() && !state.sent.contains(face)) faces.insert(index->second);
    }
  for (const int index : faces) {
    QRVFace* face = state.inputFaces[index].face;
    state.successors[face] = {Rebuild(state, *face)};
  }
}

/*
 * Finds the edges that a shell uses once and links them end to start into chains. Uses are counted
 * shell by shell, so an edge that bounds one face in each of two shells comes out twice. The
 * chaining works on indices into the edges given and puts each of them in exactly one chain,
 * closed or open.
 */
#include "QRVFreeBorders.h"

#include <map>

namespace {

// A face lies on side (sign in the loop) x (sign in the shell) of its edge, so an edge of one face runs with
// the shell on its left when signed by that product.
void AddShell(const QRVDomain& shell, std::vector<QRVBorderEdge>& border) {
  // The map only counts; the vector keeps the order of the walk, which a map keyed by address
  // would lose. A seam that one face uses twice counts 2 and is no border.
  std::map<const QRVEdge*, int> uses;
  std::vector<QRVBorderEdge> candidates;
  for (int position = 1; position <= shell.GetCellCount(); ++position) {
    short inShell;
    auto* face = static_cast<QRVFace*>(shell.GetCell(position, &inShell));
    for (QRVLoop* loop : face->GetLoops())
      for (int k = 1; k <= loop->GetCellCount(); ++k) {
        short inLoop;
        QRVEdge* edge = loop->GetEdge(k, &inLoop);
        if (uses[edge]++ == 0) candidates.push_back({edge, short(inLoop * inShell), face});
      }
  }
  for (const QRVBorderEdge& candidate : candidates)
    if (uses[candidate.edge] == 1) border.push_back(candidate);
}

}  // namespace

std::vector<QRVBorderEdge> QRVFreeBorderEdges(const QRVBody& body, const QRVDomain* shell) {
  std::vector<QRVBorderEdge> border;
  if (shell) {
    AddShell(*shell, border);
    return border;
  }
  for (QRVDomain* domain : body.GetDomains())
    if (domain->GetDimension() == 2) AddShell(*domain, border);
  return border;
}

std::vector<std::vector<QRVBorderEdge>> QRVChainBorders(const std::vector<QRVBorderEdge>& edges) {
  std::map<const QRVVertex*, std::vector<std::size_t>> leaving;
  for (std::size_t i = 0; i < edges.size(); ++i)
    leaving[QRVCellBuild::FirstVertex({edges[i].edge, edges[i].sign})].push_back(i);
  std::vector<bool> used(edges.size(), false);
  std::vector<std::vector<QRVBorderEdge>> chains;
  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    std::vector<QRVBorderEdge> chain;
    const QRVVertex* start = QRVCellBuild::FirstVertex({edges[first].edge, edges[first].sign});
    for (std::size_t current = first; !used[current];) {
      used[current] = true;
      chain.push_back(edges[current]);
      const QRVVertex* end = QRVCellBuild::LastVertex({edges[current].edge, edges[current].sign});
      if (end == start) break;
      // The current edge is already used, so next == current can stand for nothing found. With
      // unused candidates 4, 7 and 9, of which only 7 shares the face, 4 is taken first, 7
      // replaces it and 9 does not.
      std::size_t next = current;
      for (std::size_t candidate : leaving[end])
        if (!used[candidate] && (next == current || edges[candidate].face == edges[current].face))
          next = candidate;
      if (next == current) break;
      current = next;
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

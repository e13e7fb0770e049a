/*
 * Writes the orders of a split by looking up each cell of the input shells in the imprint and in
 * the set of result cells. Faces come before edges, then the edges along the cuts and, on request,
 * the new vertices. Committing the journal is left to the caller.
 */
#include "QRVSplitJournal.h"

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVSplitSupport.h"
#include "QRVVertex.h"

namespace {
// The faces, then the edges, of the shells, each once and in the order of the walk.
std::vector<QRVCell*> CellsOf(const std::vector<const QRVShell*>& shells, int dimension) {
  std::vector<QRVCell*> cells;
  std::unordered_set<const QRVCell*> seen;
  for (const QRVShell* shell : shells)
    for (QRVCell* cell : shell->GetAllCells(dimension))
      if (seen.insert(cell).second) cells.push_back(cell);
  return cells;
}
}  // namespace

void QRVSplitJournal::Write(const QRVJournalWriter& journal,
                            const std::vector<const QRVShell*>& shells) const {
  if (!journal) return;
  // An old edge that a kept cut edge runs along is already named as that edge's parent, so it gets
  // no deletion.
  std::unordered_set<const QRVCell*> alongCuts;
  for (const QRVCutEdge& cut : imprint.GetCutEdges())
    if (kept.contains(cut.edge) && cut.crossed && cut.crossed->GetDimension() == 1)
      alongCuts.insert(cut.crossed);

  for (const int dimension : {2, 1})
    for (QRVCell* cell : CellsOf(shells, dimension)) {
      if (kept.contains(cell)) continue;
      QRVListPtrQRVGeometry pieces;
      for (QRVCell* piece : imprint.GetSuccessors(*cell))
        if (kept.contains(piece)) pieces.Append(piece);
      // With successors p and q of which only p is kept, the order lists p alone.
      if (!pieces.IsEmpty())
        journal.Subdivided(cell, pieces);
      else if (!alongCuts.contains(cell))
        journal.Deleted(cell);
    }
  for (const QRVCutEdge& cut : imprint.GetCutEdges())
    if (kept.contains(cut.edge)) journal.Created({cut.cutter, cut.crossed}, cut.edge);
  if (!reportVertices) return;
  for (const QRVCutVertex& vertex : imprint.GetCutVertices())
    if (kept.contains(vertex.vertex)) journal.Created({vertex.cutter, vertex.split}, vertex.vertex);
}

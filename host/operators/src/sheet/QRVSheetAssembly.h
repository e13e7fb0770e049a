// What the trim and the sewing of skins share once their faces are cut: the flood of the discarded side,
// the check that a set of faces closes, and the lumps they make.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVSheetCells.h"

// The faces reached from the seeds across every edge that is no fence. A kept face reached, or seeded,
// is the inconsistent-sides failure, which names the cells that kept it and that seeded the flood.
struct QRVFloodSeed {
  QRVFace* face;
  QRVCell* cause;
};
std::unordered_set<const QRVFace*> QRVFlood(const QRVEdgeUses& uses,
                                            const std::unordered_set<const QRVEdge*>& fences,
                                            const std::vector<QRVFloodSeed>& seeds,
                                            const std::unordered_map<const QRVFace*, QRVCell*>& kept);

// Every edge bounds two of the faces, which run through it in opposite directions: with l its sign in a
// loop and o the face's sign in its shell, opposite l o. Throws TopOpInShellCurrentRestriction otherwise.
void QRVCheckClosed(const std::vector<QRVSignedFace>& faces);

// A lump of one volume bounded by one shell of the faces, with their signs.
QRVLump* QRVLumpOf(QRVBody& maker, const std::vector<QRVSignedFace>& faces);

// Each connected set of the faces becomes a lump, in the position of the first lump it comes from
// (`origin`, null for a new face); sets attached to no lump come last. The body's other domains are
// shared, except the touched lumps, which the new ones replace.
void QRVAssembleLumps(QRVBody& result, const QRVBody& solid, const std::unordered_set<QRVDomain*>& touched,
                      const std::vector<QRVSignedFace>& faces, const std::vector<QRVDomain*>& origin);

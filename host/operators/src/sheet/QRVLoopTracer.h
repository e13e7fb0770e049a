// Faces traced from half-edges in the parameter plane of one surface.
//
// Each half-edge is run once. At a vertex the walk leaves by the edge that comes first clockwise from the
// one it arrived by, with the edges sorted by their tangent in (u, v) and ties broken by curvature, so
// that the face stays on the left. A run that passes a vertex twice is parted there into loops that share
// it. A closed run of positive area is an outer loop; each other run goes into the smallest outer loop
// around it, testing boxes first.
#pragma once

#include <vector>

#include "QRVSheetCells.h"

class QRVSurface;

struct QRVTracedFace {
  std::vector<QRVHalfEdgeLoop> loops;  // the outer loop first
};

// The faces that lie to the left of the half-edges about the surface's natural normal times `sign`.
// Throws TopOpInShellCurrentRestriction when a walk cannot go on.
std::vector<QRVTracedFace> QRVTraceFaces(QRVSurface& surface, short sign,
                                         const std::vector<QRVHalfEdge>& halves);

// The pieces of a face: its boundary loops, already split at the cut's vertices, are run once and each
// interior edge both ways. A face that no interior edge crosses keeps its loops as they are.
std::vector<QRVTracedFace> QRVSplitFace(const QRVFace& face, const std::vector<QRVHalfEdgeLoop>& boundary,
                                        const std::vector<QRVEdge*>& interior);

// The loop's signed area in the face's orientation: positive for an outer loop.
double QRVLoopArea(QRVSurface& surface, short sign, const QRVHalfEdgeLoop& loop);

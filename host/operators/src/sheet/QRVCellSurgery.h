// Local surgery on the faces of a body: edges split at vertices that lie on them, and faces cut along
// interior edges, each face once with all its cuts together. Nothing of the input is edited: a split
// edge gives new pieces on its own edge curve, with its sign on that curve, and a touched face gives new
// faces on its own surface object, with its sign, that keep the order and starting edge of loops that no
// cut crosses.
#pragma once

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVSheetCells.h"

// True when the point lies on the edge within the resolution, its ends included.
bool QRVEdgeHolds(const QRVEdge& edge, const QRVMathPoint& point);

class QRVCellSurgery {
 public:
  explicit QRVCellSurgery(QRVBody& maker) : _maker(maker) {}

  // The vertex lies on the edge and splits it; a vertex of the edge or a repeat changes nothing. All
  // splits come before the first question about pieces.
  void SplitEdge(QRVEdge& edge, QRVVertex& vertex);
  // The edge lies inside the face and cuts it.
  void AddInteriorEdge(QRVFace& face, QRVEdge& edge);

  bool IsSplit(const QRVEdge& edge) const { return _splits.count(&edge) != 0; }
  // The pieces of the edge from its start to its end: the edge itself when it is not split.
  const std::vector<QRVEdge*>& Pieces(QRVEdge& edge);
  // The piece of the edge that joins the two vertices, or null.
  QRVEdge* PieceBetween(QRVEdge& edge, const QRVVertex& a, const QRVVertex& b);
  // The vertex that splits the edge nearest the point, or one of its own vertices, within the resolution.
  QRVVertex* VertexAt(QRVEdge& edge, const QRVMathPoint& point) const;

  // Whether a loop of the face holds a split edge, or the face has interior edges.
  bool IsTouched(const QRVFace& face) const;
  // The face's loops with the split edges replaced by their pieces.
  std::vector<QRVHalfEdgeLoop> SplitLoops(QRVFace& face);
  // The new faces that replace a touched face, made once; the face itself when it is untouched.
  const std::vector<QRVFace*>& Pieces(QRVFace& face);
  const std::vector<QRVEdge*>& InteriorEdges(const QRVFace& face) const;

 private:
  struct Split {
    QRVVertex* vertex;
    double param;
  };
  QRVBody& _maker;
  std::unordered_map<const QRVEdge*, std::vector<Split>> _splits;
  std::unordered_map<const QRVEdge*, std::vector<QRVEdge*>> _edgePieces;
  // Each face's interior edges in the order they came, and the same edges for a quick test of a repeat.
  struct Interior {
    std::vector<QRVEdge*> edges;
    std::unordered_set<const QRVEdge*> known;
  };
  std::unordered_map<const QRVFace*, Interior> _interior;
  std::unordered_map<const QRVFace*, std::vector<QRVFace*>> _facePieces;
};

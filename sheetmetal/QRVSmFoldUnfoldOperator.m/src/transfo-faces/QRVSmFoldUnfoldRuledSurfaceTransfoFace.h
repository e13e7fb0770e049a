// The transfo face of a ruled bend: the part beyond the bend moves by one rigid motion that lays it flat
// beside the fixed side, at the width the bend develops on its neutral fibre; the face itself keeps a map
// of its own surface onto itself.
#pragma once

#include "QRVSmFoldUnfoldBaseGeometricalTransfoFace.h"

class QRVCurve;

class QRV_EXPORT QRVSmFoldUnfoldRuledSurfaceTransfoFace : public QRVSmFoldUnfoldBaseGeometricalTransfoFace {
 public:
  QRVSmFoldUnfoldRuledSurfaceTransfoFace() = default;
  QRVSmFoldUnfoldRuledSurfaceTransfoFace(const QRVSmFoldUnfoldRuledSurfaceTransfoFace& other) = default;

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  unsigned char IsRuled() const override { return 1; }

  // The ruled motion; the identity until a split has measured the bend.
  HRESULT GetTransformation(QRVMathTransformation& transformation) const override;
  HRESULT CreateTransformation(QRVIMapFactory* mapFactory, const double* thickness) override;
  HRESULT CreateMoveTransformation() override;
  // The canonical split, then the ruled motion of the first face to transform; a bend whose width cannot
  // be measured fails the split.
  HRESULT ComputeSplitTopology(const double* thickness, QRVListPtrQRVCell& facesToTransform,
                               QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell& fixEdges,
                               QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
                               QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1,
                               QRVListPtrQRVCell& sideFaces, QRVListPtrQRVCell& pairFirsts,
                               QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces3) override;
  HRESULT ComputeLoopSplit(QRVCell* face, const QRVListPtrQRVCell& facesToTransform, QRVLoop* loop,
                           QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell& fixEdges,
                           QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
                           QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& pairFirsts,
                           QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& sideFaces,
                           QRVListPtrQRVCell& fixSupports, QRVListPtrQRVCell& moveSupports,
                           QRVListPtrQRVCell& impactedDeformFaces) override;
  HRESULT ComputeInnerLoopSplit(QRVCell* face, QRVLoop* loop, QRVCell* referenceFace, QRVBody* body,
                                QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds,
                                QRVListPtrQRVCell& excluded) override;

  // The split of one loop by the ruled supports of its face: the fix and move sides (outputs 1 to 4),
  // the other edges and faces (5, 6), the geometric supports (7), the non-ruled faces grown along their
  // tangent edges (8, with the same-ruling faces), the common cells of each side (9, 10) and the
  // non-ruled faces alone (11).
  HRESULT ComputeRuledLoopSplit(QRVCell* face, const QRVListPtrQRVCell& cells, QRVLoop* loop,
                                QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell (&outputs)[11]);
  HRESULT PropagateRuledFaces(QRVBody* body, const QRVListPtrQRVCell& nonRuledEdges,
                              const QRVListPtrQRVCell& stops, QRVListPtrQRVCell& faces) const;
  // The vertices that bound exactly one of the edges, each with that edge, in the order met.
  static HRESULT GetFreeExtremities(const QRVListPtrQRVCell& edges, QRVListPtrQRVCell& vertices,
                                    QRVListPtrQRVCell& vertexEdges);
  HRESULT PropagateAlongTangentEdges(QRVBody* body, const QRVListPtrQRVCell& vertices,
                                     const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& excluded,
                                     QRVListPtrQRVCell& faces, QRVListPtrQRVCell& others) const;
  // The motion that lays the move side flat beside the fix side; stored in every case, the identity
  // unless every step succeeds. E_FAIL for a missing face, ruling or edge; 0x80004004 when the bend's width
  // cannot be measured, so that nothing would be laid flat.
  HRESULT ComputeRuledTransformation(double thickness, QRVCell* face, QRVBody* body,
                                     const QRVListPtrQRVCell& fixEdges, const QRVListPtrQRVCell& moveEdges);
  // The last edge among the cells and the point of its curve at the middle of its range.
  static QRVEdge* GetEdgeMiddlePoint(const QRVListPtrQRVCell& cells, QRVMathPoint& point);

 private:
  QRVMathTransformation _ruledTransformation;
};

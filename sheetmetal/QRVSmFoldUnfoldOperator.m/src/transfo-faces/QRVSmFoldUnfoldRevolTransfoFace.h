// The transfo faces of bends on surfaces of revolution, cylinders and cones: the angle they compare is
// the angle read on the face, they split each loop by the generatrices where the bend starts and ends,
// and the part beyond the bend moves by a clone of the refolding map or by a rigid one.
#pragma once

#include "QRVSmFoldUnfoldCanonicalTransfoFace.h"

class QRV_EXPORT QRVSmFoldUnfoldRevolTransfoFace : public QRVSmFoldUnfoldCanonicalTransfoFace {
 public:
  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  unsigned char IsPlanar() const override { return 0; }

  // The revolution angle of the face, or the angle its angle faces span; 0 for a face of no revolution.
  double GetTransformationAngle() const override;
  // Both revolution faces, of the same angle on the face and the same target angle.
  unsigned char IsSameAngle(const QRVSmFoldUnfoldTransfoFace* other) const override;
  HRESULT CreateMoveTransformation() override;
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

 protected:
  QRVSmFoldUnfoldRevolTransfoFace() = default;
  QRVSmFoldUnfoldRevolTransfoFace(const QRVSmFoldUnfoldRevolTransfoFace& other) = default;
};

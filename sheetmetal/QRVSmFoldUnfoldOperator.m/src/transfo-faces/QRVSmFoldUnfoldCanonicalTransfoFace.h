// The transfo faces of bends on canonical surfaces: cylinders, cones and the planes of flat strips. They
// split their skin by the loops of the faces to transform and answer the geometry of the held face.
#pragma once

#include "QRVSmFoldUnFoldTransfoFace.h"

class QRV_EXPORT QRVSmFoldUnfoldCanonicalTransfoFace : public QRVSmFoldUnfoldTransfoFace {
 public:
  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  unsigned char IsRuled() const override { return 0; }

  HRESULT ComputeSplitTopology(const double* thickness, QRVListPtrQRVCell& facesToTransform,
                               QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell& fixEdges,
                               QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
                               QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1,
                               QRVListPtrQRVCell& sideFaces, QRVListPtrQRVCell& pairFirsts,
                               QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces3) override;

 protected:
  QRVSmFoldUnfoldCanonicalTransfoFace() = default;
  QRVSmFoldUnfoldCanonicalTransfoFace(const QRVSmFoldUnfoldCanonicalTransfoFace& other) = default;
};

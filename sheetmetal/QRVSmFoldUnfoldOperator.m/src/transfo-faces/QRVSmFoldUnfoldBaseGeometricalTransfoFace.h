// The transfo faces of bends that are neither cylinders, cones nor planes: ruled bends and any other
// geometry. They answer no canonical geometry, compare no angle of their own, and their move
// transformation, when they have one, is their own.
#pragma once

#include "QRVSmFoldUnFoldTransfoFace.h"

class QRV_EXPORT QRVSmFoldUnfoldBaseGeometricalTransfoFace : public QRVSmFoldUnfoldTransfoFace {
 public:
  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  unsigned char IsCylindrical() const override { return 0; }
  unsigned char IsConical() const override { return 0; }
  unsigned char IsRuled() const override { return 0; }
  unsigned char IsPlanar() const override { return 0; }

  HRESULT CreateMoveTransformation() override { return S_OK; }
  double GetTransformationAngle() const override { return 0.0; }

 protected:
  QRVSmFoldUnfoldBaseGeometricalTransfoFace() = default;
  QRVSmFoldUnfoldBaseGeometricalTransfoFace(const QRVSmFoldUnfoldBaseGeometricalTransfoFace& other) = default;
};

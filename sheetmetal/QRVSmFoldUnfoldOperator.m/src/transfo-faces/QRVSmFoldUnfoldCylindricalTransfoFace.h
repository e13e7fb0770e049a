// The transfo face of a cylindrical bend: one map unrolls it flat, and a second refolds it when the
// target angle is not flat, on an axis that keeps the flat length (normal mode), the radius (fix radius) or
// the radius and the far wall's line (move radius).
#pragma once

#include "QRVSmFoldUnfoldRevolTransfoFace.h"

class QRV_EXPORT QRVSmFoldUnfoldCylindricalTransfoFace : public QRVSmFoldUnfoldRevolTransfoFace {
 public:
  QRVSmFoldUnfoldCylindricalTransfoFace() = default;
  QRVSmFoldUnfoldCylindricalTransfoFace(const QRVSmFoldUnfoldCylindricalTransfoFace& other) = default;
  ~QRVSmFoldUnfoldCylindricalTransfoFace() override;

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  unsigned char IsCylindrical() const override { return 1; }
  unsigned char IsConical() const override { return 0; }

  HRESULT CreateTransformation(QRVIMapFactory* mapFactory, const double* thickness) override;
};

// The transfo face of a conical bend: one map unrolls it into its flat sector, about the apex of the
// neutral cone.
#pragma once

#include "QRVSmFoldUnfoldRevolTransfoFace.h"

class QRV_EXPORT QRVSmFoldUnfoldConicalTransfoFace : public QRVSmFoldUnfoldRevolTransfoFace {
 public:
  QRVSmFoldUnfoldConicalTransfoFace() = default;
  QRVSmFoldUnfoldConicalTransfoFace(const QRVSmFoldUnfoldConicalTransfoFace& other) = default;
  ~QRVSmFoldUnfoldConicalTransfoFace() override;

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  unsigned char IsCylindrical() const override { return 0; }
  unsigned char IsConical() const override { return 1; }

  // A conical bend is unfolded only: a target angle that is not flat is refused with
  // "QRVBendoraInputError_ERR_0725".
  HRESULT CreateTransformation(QRVIMapFactory* mapFactory, const double* thickness) override;
};

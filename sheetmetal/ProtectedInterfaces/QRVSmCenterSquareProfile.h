// A square relief with a given centre.
#pragma once

#include "QRVSmInterSquareProfile.h"

// Extends the inherited square record with a centre that can be set at construction, by SetCenter
// or by UnStream, and reports its kind as CenterSquare.
class QRV_EXPORT QRVSmCenterSquareProfile : public QRVSmInterSquareProfile {
 public:
  QRVSmCenterSquareProfile() = default;
  QRVSmCenterSquareProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                           const QRVListPtrQRVCell& faces3, double k1, double k2, double k3, double length,
                           const QRVMathPoint& center);
  QRVSmCenterSquareProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                           const QRVListPtrQRVCell& faces3, double length, const QRVMathPoint& center);
  ~QRVSmCenterSquareProfile() override = default;

  bool IsATypeOf(Type type) const override { return type == CenterSquare; }
  // The square's fields, then the centre.
  void Stream(QRVKBWStream& stream) const override;
  // Must read the square's fields before the centre, as Stream wrote them; taking the centre first
  // would consume values that belong to the base.
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;

  const QRVMathPoint& GetCenter() const { return _center; }
  // Replaces the centre alone: the faces, K-factors and length stay as they were.
  void SetCenter(const QRVMathPoint& center) { _center = center; }

 protected:
  void DumpType(QRVKBWOutput& output) const override;
  void DumpValues(QRVKBWOutput& output) const override;
  // Gives the same enumerator that IsATypeOf tests, narrowed to 16 bits, so its value has to fit
  // that range.
  std::int16_t GetProfileType() const override { return CenterSquare; }

  QRVMathPoint _center;
};

// A square relief centred where the bend axes of the corner cross, its sides along the axes.
#pragma once

#include "QRVSmCellsProfile.h"

class QRV_EXPORT QRVSmInterSquareProfile : public QRVSmCellsProfile {
 public:
  QRVSmInterSquareProfile() = default;
  QRVSmInterSquareProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                          const QRVListPtrQRVCell& faces3, double k1, double k2, double k3, double length);
  QRVSmInterSquareProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                          const QRVListPtrQRVCell& faces3, double length);
  ~QRVSmInterSquareProfile() override = default;

  bool IsATypeOf(Type type) const override { return type == InterSquare; }
  // The cells profile, then the side length.
  void Stream(QRVKBWStream& stream) const override;
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;

  double GetLength() const { return _length; }
  void SetLength(double length) { _length = length; }

 protected:
  void DumpType(QRVKBWOutput& output) const override;
  void DumpValues(QRVKBWOutput& output) const override;
  std::int16_t GetProfileType() const override { return InterSquare; }

  double _length = 0;
};

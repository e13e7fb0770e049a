// A circular relief centred where the bend axes of the corner cross.
#pragma once

#include "QRVSmCellsProfile.h"

// Adds a radius to the cells profile of its base and identifies itself as InterCircle, so that
// code holding the base type can recognise, dump and record it through the virtual methods.
class QRV_EXPORT QRVSmInterCircleProfile : public QRVSmCellsProfile {
 public:
  QRVSmInterCircleProfile() = default;
  QRVSmInterCircleProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                          const QRVListPtrQRVCell& faces3, double k1, double k2, double k3, double radius);
  QRVSmInterCircleProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                          const QRVListPtrQRVCell& faces3, double radius);
  ~QRVSmInterCircleProfile() override = default;

  // An exact match: asking for any type but InterCircle gives false.
  bool IsATypeOf(Type type) const override { return type == InterCircle; }
  // The cells profile, then the radius.
  void Stream(QRVKBWStream& stream) const override;
  // Must read in the order Stream writes, or the radius is misread.
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;

  double GetRadius() const { return _radius; }
  // Stored as given, without a range check.
  void SetRadius(double radius) { _radius = radius; }

 protected:
  void DumpType(QRVKBWOutput& output) const override;
  void DumpValues(QRVKBWOutput& output) const override;
  std::int16_t GetProfileType() const override { return InterCircle; }

  // Stays 0 after default construction until a radius is set or read.
  double _radius = 0;
};

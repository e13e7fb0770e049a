// A circular relief with a given centre.
#pragma once

#include "QRVSmInterCircleProfile.h"

// Adds a centre to the inherited circle record and carries it through streaming and dumping, while
// IsATypeOf and GetProfileType both report the kind as CenterCircle and must keep agreeing.
class QRV_EXPORT QRVSmCenterCircleProfile : public QRVSmInterCircleProfile {
 public:
  QRVSmCenterCircleProfile() = default;
  QRVSmCenterCircleProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                           const QRVListPtrQRVCell& faces3, double k1, double k2, double k3, double radius,
                           const QRVMathPoint& center);
  // Takes no K-factors, which count as 0 when not given.
  QRVSmCenterCircleProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                           const QRVListPtrQRVCell& faces3, double radius, const QRVMathPoint& center);
  ~QRVSmCenterCircleProfile() override = default;

  // Compares with this one kind and does not ask the base, so any other Type gives false, even
  // though the class derives from another circle profile.
  bool IsATypeOf(Type type) const override { return type == CenterCircle; }
  // The circle's fields, then the centre.
  void Stream(QRVKBWStream& stream) const override;
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;

  const QRVMathPoint& GetCenter() const { return _center; }
  void SetCenter(const QRVMathPoint& center) { _center = center; }

 protected:
  void DumpType(QRVKBWOutput& output) const override;
  void DumpValues(QRVKBWOutput& output) const override;
  std::int16_t GetProfileType() const override { return CenterCircle; }

  QRVMathPoint _center;
};

// A relief drawn by the user: a wire body at the corner.
#pragma once

#include "QRVBody.h"
#include "QRVSmCellsProfile.h"

class QRV_EXPORT QRVSmDefinedProfile : public QRVSmCellsProfile {
 public:
  QRVSmDefinedProfile() = default;
  QRVSmDefinedProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                      const QRVListPtrQRVCell& faces3, double k1, double k2, double k3, QRVBody* wireBody);
  QRVSmDefinedProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                      const QRVListPtrQRVCell& faces3, QRVBody* wireBody);
  ~QRVSmDefinedProfile() override;

  bool IsATypeOf(Type type) const override { return type == Defined; }
  // The cells profile, then the wire body's tag (0 for none). A tag that names no body fails the load.
  void Stream(QRVKBWStream& stream) const override;
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;

  QRVBody* GetWireBody() const { return _wireBody; }

 protected:
  void DumpType(QRVKBWOutput& output) const override;
  void DumpValues(QRVKBWOutput& output) const override;
  std::int16_t GetProfileType() const override { return Defined; }

 private:
  QRVBody* _wireBody = nullptr;
};

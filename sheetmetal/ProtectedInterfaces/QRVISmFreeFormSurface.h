// The free-form surface: a surface given the part's thickness, joined to the sheet before it or standing
// alone. It is a surface hopper under another name, so it answers every operation of the hopper with the
// hopper's meaning, and adds the read of its K factor.
#pragma once

#include "QRVISmHopper.h"

// What the free-form surface's surfacic type holds: joined to the previous sheet, or alone.
namespace FreeFormSurfaceValues {
inline constexpr int Joined = HopperValues::ConnectedSurface;
}  // namespace FreeFormSurfaceValues

// The name of the offset parameter a new free-form surface is made with.
namespace FreeFormSurfaceParms {
inline constexpr const char* Offset = "Hopper_Offset";
}  // namespace FreeFormSurfaceParms

class QRV_EXPORT QRVISmFreeFormSurface : public virtual QRVISmHopper {
  QRV_INTERFACE(QRVISmFreeFormSurface, QRVISmHopper)
 public:
  // The hopper's own operations: they read and write the same attribute.
  int GetSurfacicHopperType() override = 0;
  HRESULT SetSurfacicHopperType(int type) override = 0;
  // The K factor of the feature, as its K-factor manager gives it.
  virtual HRESULT GetKFactor(double& kFactor) = 0;
};
QRV_HANDLE(QRVISmFreeFormSurface);

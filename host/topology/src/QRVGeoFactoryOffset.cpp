// Offsets, moves and clones of geometry: new objects with the parametrisation of their source.
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <cmath>

#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"

namespace {
// +1 when the natural normal of a surface of revolution points away from its axis: in a right-handed
// frame.
double Outwards(const gp_Ax3& position) { return position.Direct() ? 1 : -1; }

// The offset by d along the natural normal, as a surface of the same kind and parametrisation, or null
// when the kind has none (or it would be degenerate).
Handle(Geom_Surface) SameKindOffset(const Handle(Geom_Surface) & surface, double d) {
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  if (const auto plane = Handle(Geom_Plane)::DownCast(surface)) {
    gp_Ax3 position = plane->Position();
    position.Translate(gp_Vec(position.XDirection().Crossed(position.YDirection())) * d);
    return new Geom_Plane(position);
  }
  if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface)) {
    const double radius = cylinder->Radius() + d * Outwards(cylinder->Position());
    if (radius <= resolution) return nullptr;
    return new Geom_CylindricalSurface(cylinder->Position(), radius);
  }
  // With a the angle from the base plane the point moves by d (sin a e - cos a K): the radius at v = 0
  // grows by d sin a and the origin moves by -d cos a along the axis.
  if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(surface)) {
    const double semiAngle = cone->SemiAngle();
    const double step = d * Outwards(cone->Position());
    const double radius = cone->RefRadius() + step * std::cos(semiAngle);
    if (radius < 0) return nullptr;
    gp_Ax3 position = cone->Position();
    position.Translate(gp_Vec(position.Direction()) * (-step * std::sin(semiAngle)));
    return new Geom_ConicalSurface(position, semiAngle, radius);
  }
  if (const auto torus = Handle(Geom_ToroidalSurface)::DownCast(surface)) {
    const double minor = torus->MinorRadius() + d * Outwards(torus->Position());
    if (minor <= resolution) return nullptr;
    return new Geom_ToroidalSurface(torus->Position(), torus->MajorRadius(), minor);
  }
  return nullptr;
}
}  // namespace

QRVSurface* QRVGeoFactory::CreateOffsetSurface(QRVSurface& surface, double offset) {
  if (offset == 0) return &surface;
  const auto& kernel = surface.Kernel().surface;
  Handle(Geom_Surface) image = SameKindOffset(kernel, offset);
  if (image.IsNull()) image = QRV_KERNEL(Handle(Geom_Surface)(new Geom_OffsetSurface(kernel, offset)));
  QRVSurface* result = QRVKernelBridge::Wrap(*this, image, surface.GetLimits());
  result->_reference = &surface;
  result->_offset = offset;
  return result;
}

QRVSurface* QRVGeoFactory::CreateTransformedSurface(QRVSurface& surface,
                                                    const QRVMathTransformation& transformation) {
  const gp_Trsf trsf = QRV_KERNEL(ToKernel(transformation));
  const Handle(Geom_Surface) image =
      Handle(Geom_Surface)::DownCast(surface.Kernel().surface->Transformed(trsf));
  return QRVKernelBridge::Wrap(*this, image, surface.GetLimits());
}

QRVCurve* QRVGeoFactory::CreateTransformedCurve(QRVCurve& curve,
                                                const QRVMathTransformation& transformation) {
  if (!curve.Kernel().curve) return nullptr;
  const gp_Trsf trsf = QRV_KERNEL(ToKernel(transformation));
  const Handle(Geom_Curve) image = Handle(Geom_Curve)::DownCast(curve.Kernel().curve->Transformed(trsf));
  return QRVKernelBridge::Wrap(*this, image, curve.GetLimits());
}

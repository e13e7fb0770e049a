// Kernel geometry into factory objects: the class follows the kernel type, so a line stays a line and
// a cone a cone.
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>

#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"

namespace {
// Assigning the handle shares the reference-counted kernel curve and does not copy its geometry.
// The new holder is then moved into the factory call, so it must be filled first.
template <class T>
T* MakeCurve(QRVGeoFactory& factory, const Handle(Geom_Curve) & curve, const QRVCrvLimits& limits) {
  auto kernel = std::make_unique<QRVKernelCurve>();
  kernel->curve = curve;
  return factory.Make<T>(std::move(kernel), limits);
}

template <class T>
T* MakeSurface(QRVGeoFactory& factory, const Handle(Geom_Surface) & surface, const QRVSurLimits& limits) {
  auto kernel = std::make_unique<QRVKernelSurface>();
  kernel->surface = surface;
  return factory.Make<T>(std::move(kernel), limits);
}
}  // namespace

namespace QRVKernelBridge {
// Tests the kernel's run-time type, not the shape: a spline that happens to be straight is still
// wrapped as a spline.
QRVCurve* Wrap(QRVGeoFactory& factory, const Handle(Geom_Curve) & curve, const QRVCrvLimits& limits) {
  if (curve->IsKind(STANDARD_TYPE(Geom_Line))) return MakeCurve<QRVLine>(factory, curve, limits);
  if (curve->IsKind(STANDARD_TYPE(Geom_Circle))) return MakeCurve<QRVCircle>(factory, curve, limits);
  if (curve->IsKind(STANDARD_TYPE(Geom_Ellipse))) return MakeCurve<QRVEllipse>(factory, curve, limits);
  // The fallback for whatever matched no test above, Bezier curves included.
  return MakeCurve<QRVSplineCurve>(factory, curve, limits);
}

QRVSurface* Wrap(QRVGeoFactory& factory, const Handle(Geom_Surface) & surface, const QRVSurLimits& limits) {
  if (surface->IsKind(STANDARD_TYPE(Geom_Plane))) return MakeSurface<QRVPlane>(factory, surface, limits);
  if (surface->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)))
    return MakeSurface<QRVCylinder>(factory, surface, limits);
  if (surface->IsKind(STANDARD_TYPE(Geom_ConicalSurface)))
    return MakeSurface<QRVCone>(factory, surface, limits);
  if (surface->IsKind(STANDARD_TYPE(Geom_ToroidalSurface)))
    return MakeSurface<QRVTorus>(factory, surface, limits);
  // An extrusion needs a second object, its profile curve, so it cannot go through MakeSurface.
  if (const auto extrusion = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(surface)) {
    // On a linear extrusion U runs along the basis curve and V along the sweep, so only the U
    // limits pass to the profile. With U from 0 to 2 and V from 0 to 5, the profile gets 0 to 2.
    QRVCurve* profile =
        CurveOf(factory, extrusion->BasisCurve(), limits.GetLow().GetParamU(), limits.GetHigh().GetParamU());
    auto kernel = std::make_unique<QRVKernelSurface>();
    kernel->surface = surface;
    // Make takes the profile by reference, which is why it is obtained before the surface is made.
    return factory.Make<QRVExtrusion>(std::move(kernel), limits, *profile);
  }
  if (surface->IsKind(STANDARD_TYPE(Geom_OffsetSurface)))
    return MakeSurface<QRVOffsetSurface>(factory, surface, limits);
  // As with curves, the last case takes the remaining types, so a new surface class needs its test
  // above this line.
  return MakeSurface<QRVSplineSurface>(factory, surface, limits);
}
}  // namespace QRVKernelBridge

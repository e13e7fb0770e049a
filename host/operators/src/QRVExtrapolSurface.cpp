#include "QRVExtrapolSurface.h"

#include "QRVOperatorKit.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <GeomLib.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_BoundedCurve.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <cmath>

namespace {
// A spline is extended with this continuity, which keeps its curvature across the old border.
constexpr int SplineContinuity = 2;

// Whether a direction of the surface goes on for ever as it is: a plane's, a surface of revolution's, and
// an extrusion's straight one, or along a profile that does.
bool Unbounded(const QRVSurface& surface, bool alongU) {
  if (dynamic_cast<const QRVPlane*>(&surface) || dynamic_cast<const QRVElementarySurface*>(&surface))
    return true;
  if (dynamic_cast<const QRVExtrusion*>(&surface)) {
    if (!alongU) return true;
    const Handle(Geom_Curve)& profile =
        Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(surface.Kernel().surface)->BasisCurve();
    return !Handle(Geom_BoundedCurve)::DownCast(profile) || profile->IsPeriodic();
  }
  return false;
}
}  // namespace

QRVExtrapolSurface::QRVExtrapolSurface(QRVGeoFactory*, QRVSurface* surface, const QRVSurParam& param,
                                       int side, const QRVMathVector2D& vector)
    : _surface(surface) {
  if (!surface) QRV_SHAPE_OP_FAIL(MissingOperand);
  if (side < LowU || side > HighV) QRV_SHAPE_OP_FAIL(UnknownSide);
  const bool alongU = side == LowU || side == HighU, after = side == HighU || side == HighV;
  const double amount = std::abs(alongU ? vector.GetX() : vector.GetY());
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  surface->GetLimits().GetExtremities(lowU, highU, lowV, highV);
  double& limit = alongU ? (after ? highU : lowU) : (after ? highV : lowV);
  if (Unbounded(*surface, alongU)) {
    limit += after ? amount : -amount;
    // A closed direction covers at most one turn.
    if (alongU && surface->IsUClosed() && highU - lowU > 2 * QRVPI)
      (after ? highU : lowU) = after ? lowU + 2 * QRVPI : highU - 2 * QRVPI;
    surface->SetLimits({lowU, highU, lowV, highV});
    return;
  }
  Handle(Geom_BoundedSurface) spline = Handle(Geom_BSplineSurface)::DownCast(surface->Kernel().surface);
  if (spline.IsNull()) spline = Handle(Geom_BezierSurface)::DownCast(surface->Kernel().surface);
  if (spline.IsNull()) QRV_SHAPE_OP_FAIL(SurfaceNotExtensible);
  QRV_KERNEL([&] {
    QRVMathVector du, dv;
    surface->EvalFirstDeriv(param, du, dv);
    const double length = amount * (alongU ? du : dv).Norm();
    Handle(Geom_BoundedSurface) extended = Handle(Geom_BoundedSurface)::DownCast(spline->Copy());
    GeomLib::ExtendSurfByLength(extended, length, SplineContinuity, alongU, after);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    extended->Bounds(u0, u1, v0, v1);
    limit = alongU ? (after ? u1 : u0) : (after ? v1 : v0);
    // The object stays the same and takes the new kernel surface, which its faces' twins pick up afresh.
    const_cast<QRVKernelSurface&>(surface->Kernel()).surface = extended;
    QRVKernelBridge::KnowSurface(*surface);
    surface->GetFactory()->RaiseEditEpoch();
    return 0;
  }());
  surface->SetLimits({lowU, highU, lowV, highV});
}

QRVExtrapolSurface* CreateExtrapolation(QRVGeoFactory* factory, QRVSurface* surface, const QRVSurParam& param,
                                        int side, const QRVMathVector2D& vector, short, int,
                                        QRVSoftwareConfiguration*, int) {
  return new QRVExtrapolSurface(factory, surface, param, side, vector);
}

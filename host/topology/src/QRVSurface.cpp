/*
 * Wraps a kernel surface with parameter limits and answers geometric questions by converting
 * between the host's types and the kernel's. Evaluation goes straight to the kernel surface; the
 * way back, from a point to its parameters, is a general projection in the base class, replaced by
 * closed forms for planes, cylinders, cones and tori. IsCoincident builds on both ways, while the
 * check for ruled surfaces samples EvalPoint alone. The typed accessors downcast the kernel
 * handle, so each class relies on having been built around the matching kernel type.
 */
#include "QRVSurface.h"

#include <ElSLib.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <array>
#include <cmath>

#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"

namespace {
// The turn of u nearest the limits.
double NearestTurn(double u, const QRVSurLimits& limits) {
  const double low = limits.GetLow().GetParamU(), high = limits.GetHigh().GetParamU();
  double best = u, bestGap = QRVMathInfinite;
  // With limits 6 to 7 and u = 0.5, the turn 0 misses by 5.5 and the turn 1 gives 6.783 with no
  // gap, which is returned. A u that fits on no turn comes back on the closest one, not clamped.
  for (int turn = -2; turn <= 2; ++turn) {
    const double candidate = u + turn * 2 * QRVPI;
    const double gap = std::max({0.0, low - candidate, candidate - high});
    // The margin lets the lower turn win a tie, so rounding does not decide between two equally
    // near ones.
    if (gap < bestGap - 1e-12) best = candidate, bestGap = gap;
  }
  return best;
}
}  // namespace

QRVSurface::QRVSurface(QRVGeoFactory& factory, std::unique_ptr<QRVKernelSurface> kernel,
                       const QRVSurLimits& limits)
    : QRVGeometry(factory), _kernel(std::move(kernel)), _limits(limits), _creationLimits(limits) {}

QRVSurface::~QRVSurface() = default;

// A surface with a reference also answers to the offset type; once DropDeadReferences has cleared
// a dead reference, that answer is no longer added here.
int QRVSurface::IsATypeOf(unsigned int code) const {
  return QRVGeometry::IsATypeOf(code) || (_reference && code == QRVTypeCode::OffsetSurface);
}

void QRVSurface::SetLimits(int setting) {
  // Any other setting leaves the limits as they are.
  if (setting == RestoreCreationLimits) _limits = _creationLimits;
}

QRVMathPoint QRVSurface::EvalPoint(const QRVSurParam& param) const {
  return FromKernel(_kernel->surface->Value(param.GetParamU(), param.GetParamV()));
}

void QRVSurface::EvalFirstDeriv(const QRVSurParam& param, QRVMathVector& du, QRVMathVector& dv) const {
  gp_Pnt point;
  gp_Vec u, v;
  _kernel->surface->D1(param.GetParamU(), param.GetParamV(), point, u, v);
  du = FromKernel(u), dv = FromKernel(v);
}

QRVMathDirection QRVSurface::EvalNormal(const QRVSurParam& param) const {
  QRVMathVector du, dv;
  EvalFirstDeriv(param, du, dv);
  // The order of the product fixes the side the normal points to; exchanging du and dv would
  // reverse it.
  return QRVMathDirection(du ^ dv);
}

QRVSurParam QRVSurface::GetParam(const QRVMathPoint& point) const {
  double lowU, highU, lowV, highV;
  _limits.GetExtremities(lowU, highU, lowV, highV);
  GeomAPI_ProjectPointOnSurf projection;
  // The search range reaches 1 beyond the limits on each side, so a point just past a border still
  // finds its foot, and the result may lie outside the limits by as much.
  QRV_KERNEL(projection.Init(ToKernel(point), _kernel->surface, lowU - 1, highU + 1, lowV - 1, highV + 1));
  // A point without a foot gets the low corner, not an error, so a caller that needs to know must
  // evaluate the result and compare, as IsCoincident does.
  if (!projection.NbPoints()) return _limits.GetLow();
  double u, v;
  projection.LowerDistanceParameters(u, v);
  return {u, v};
}

int QRVSurface::IsUClosed() const { return _kernel->surface->IsUClosed(); }

// Sample points of each surface within its limits must lie on the other, under the transformation.
int QRVSurface::IsCoincident(const QRVSurface& other, const QRVMathTransformation& transformation) const {
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  QRVMathTransformation inverse;
  if (FAILED(transformation.GetInverse(inverse))) return 0;
  const auto onto = [resolution](const QRVSurface& from, const QRVSurface& to,
                                 const QRVMathTransformation& t) {
    double lowU, highU, lowV, highV;
    from.GetLimits().GetExtremities(lowU, highU, lowV, highV);
    // Nine points per surface, kept off the borders: limits from 0 to 10 are sampled at 1, 5 and
    // 9.
    constexpr std::array<double, 3> kRatios = {0.1, 0.5, 0.9};
    for (double a : kRatios)
      for (double b : kRatios) {
        const QRVMathPoint image = t * from.EvalPoint({lowU + a * (highU - lowU), lowV + b * (highV - lowV)});
        if (image.DistanceTo(to.EvalPoint(to.GetParam(image))) > resolution) return false;
      }
    return true;
  };
  // Both directions are needed, since the samples of one surface may all lie on the other by
  // chance of its shape. The extents need not match: two patches side by side in one plane
  // coincide, because a plane's GetParam ignores the limits.
  return onto(*this, other, transformation) && onto(other, *this, inverse);
}

void QRVSurface::ForEachReference(const Visitor& visit) const {
  if (_reference) visit(_reference);
}

void QRVSurface::DropDeadReferences() {
  if (_reference && _reference->IsNull()) _reference = nullptr;
}

QRVMathPlane QRVPlane::GetMathPlane() const {
  // The origin and the X and Y directions are those along which the kernel measures u and v on a
  // plane.
  const gp_Ax3 position = Handle(Geom_Plane)::DownCast(Kernel().surface)->Position();
  return {FromKernel(position.Location()), FromKernel(position.XDirection()),
          FromKernel(position.YDirection())};
}

QRVSurParam QRVPlane::GetParam(const QRVMathPoint& point) const {
  double u, v;
  GetMathPlane().GetParams(point, u, v);
  return {u, v};
}

QRVMathAxis QRVElementarySurface::GetAxis() const {
  return FromKernel(Handle(Geom_ElementarySurface)::DownCast(Kernel().surface)->Position());
}

// The normal projection in closed form, on the turn of u nearest the limits.
QRVSurParam QRVElementarySurface::GetParam(const QRVMathPoint& point) const {
  const auto& surface = Kernel().surface;
  const gp_Pnt p = ToKernel(point);
  double u = 0, v = 0;
  if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface))
    ElSLib::Parameters(cylinder->Cylinder(), p, u, v);
  else if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(surface))
    ElSLib::Parameters(cone->Cone(), p, u, v);
  else if (const auto torus = Handle(Geom_ToroidalSurface)::DownCast(surface))
    ElSLib::Parameters(torus->Torus(), p, u, v);
  else
    return QRVSurface::GetParam(point);
  // The closed forms give u within one turn from 0, whereas the limits may sit on another turn.
  return {NearestTurn(u, GetLimits()), v};
}

QRVCurve* QRVElementarySurface::GetProfile() const {
  // The profile is taken at u = 0 even when the limits leave that angle out; only its extent in v
  // follows them.
  const double v0 = GetLimits().GetLow().GetParamV(), v1 = GetLimits().GetHigh().GetParamV();
  return QRVKernelBridge::CurveOf(*GetFactory(), Kernel().surface->UIso(0), v0, v1);
}

double QRVCylinder::GetRadius() const {
  return Handle(Geom_CylindricalSurface)::DownCast(Kernel().surface)->Radius();
}

double QRVCone::GetRadius() const {
  // This is the radius at v = 0, not at either end of the limits.
  return Handle(Geom_ConicalSurface)::DownCast(Kernel().surface)->RefRadius();
}

// The kernel measures the half apex angle; this surface measures from the base plane.
double QRVCone::GetAngle() const {
  // The kernel's angle is negative for a cone that narrows along its axis, hence the absolute
  // value: 30 degrees of either sign give 60.
  return QRVPIBY2 - std::abs(Handle(Geom_ConicalSurface)::DownCast(Kernel().surface)->SemiAngle());
}

QRVMathPoint QRVCone::GetApex() const {
  return FromKernel(Handle(Geom_ConicalSurface)::DownCast(Kernel().surface)->Apex());
}

double QRVTorus::GetMajorRadius() const {
  return Handle(Geom_ToroidalSurface)::DownCast(Kernel().surface)->MajorRadius();
}

double QRVTorus::GetMinorRadius() const {
  return Handle(Geom_ToroidalSurface)::DownCast(Kernel().surface)->MinorRadius();
}

QRVExtrusion::QRVExtrusion(QRVGeoFactory& factory, std::unique_ptr<QRVKernelSurface> kernel,
                           const QRVSurLimits& limits, QRVCurve& profile)
    : QRVSurface(factory, std::move(kernel), limits), _profile(&profile) {}

QRVMathDirection QRVExtrusion::GetDirection() const {
  return FromKernel(Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(Kernel().surface)->Direction());
}

void QRVExtrusion::ForEachReference(const Visitor& visit) const {
  // The base class reports the surface's own reference; leaving this call out would hide it from
  // the visitor.
  QRVSurface::ForEachReference(visit);
  visit(_profile);
}

namespace {

// The number of spans the kernel's surface has along a direction: its knot spans for a spline, one for
// anything else.
int SpansOf(const QRVSurface& surface, bool alongU) {
  const Handle(Geom_Surface)& kernel = surface.Kernel().surface;
  Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(kernel);
  if (spline.IsNull()) return 1;
  // Knots bound the spans, so 5 distinct knots make 4 spans.
  return std::max(1, (alongU ? spline->NbUKnots() : spline->NbVKnots()) - 1);
}

// Whether every iso-curve running along one direction (v when alongV) is straight within the bounds.
bool IsStraightAlong(const QRVSurface& surface, const QRVSurLimits& bounds, double resolution, bool alongV) {
  double u0, u1, v0, v1;
  bounds.GetExtremities(u0, u1, v0, v1);
  const double a0 = alongV ? u0 : v0, a1 = alongV ? u1 : v1;  // across the iso-curves
  const double b0 = alongV ? v0 : u0, b1 = alongV ? v1 : u1;  // along them
  // Iso-curves of no length count as straight, so an empty range along them makes the surface pass
  // as ruled.
  if (!(b1 > b0)) return true;
  const auto at = [&](double across, double along) {
    return alongV ? surface.EvalPoint({across, along}) : surface.EvalPoint({along, across});
  };
  // A few points per knot span in each direction, so that a spline bending inside one span is seen.
  const int across = std::min(200, 8 + 4 * SpansOf(surface, alongV));
  // A spline of 4 spans each way gets 24 steps across and 32 along; the caps bound the evaluations
  // for splines with many knots.
  const int along = std::min(400, 8 + 6 * SpansOf(surface, !alongV));
  for (int i = 0; i <= across; ++i) {
    const double a = a1 > a0 ? a0 + (a1 - a0) * i / across : a0;
    const QRVMathPoint start = at(a, b0), end = at(a, b1);
    const QRVMathVector chord = end - start;
    const double length = chord.Norm();
    for (int j = 1; j < along; ++j) {
      const QRVMathVector offset = at(a, b0 + (b1 - b0) * j / along) - start;
      // The cross product over the chord's length is the distance from the chord's line: a chord
      // (10, 0, 0) and an offset (5, 0.2, 0) give 2 / 10 = 0.2. A closed iso-curve has almost no
      // chord to divide by, so the distance from its start is taken, and a full circle fails as it
      // must.
      const double off = length > resolution ? (offset ^ chord).Norm() / length : offset.Norm();
      if (off > resolution) return false;
    }
    // Without a range across there is a single iso-curve, already tested.
    if (a1 <= a0) break;
  }
  return true;
}

}  // namespace

int QRVSurfaceToCanonic::IsRuledSurface(const QRVSurface* surface, const QRVSurLimits& bounds,
                                        double resolution) {
  if (!surface) return 0;
  if (surface->IsRuled()) return 1;
  if (!surface->Kernel().surface) return 0;
  // One straight direction is enough: a cylinder passes along v although its circles along u are
  // bent.
  return IsStraightAlong(*surface, bounds, resolution, true) ||
         IsStraightAlong(*surface, bounds, resolution, false);
}

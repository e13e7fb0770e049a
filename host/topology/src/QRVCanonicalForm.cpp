// A new canonical object gets the limits of its range: a curve keeps the parameters of its ends on the
// form, a cylinder or cone the span of the range's border, and a plane those of a new plane.
#include "QRVCanonicalForm.h"

#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <array>
#include <utility>

#include "QRVGeoFactory.h"
#include "QRVKernelAnalytic.h"
#include "QRVKernelBridge.h"

namespace {
// Samples along each side of a parameter range, for the span of its border on a new surface.
constexpr int kBorderSamples = 8;

double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }

// The handle that comes back is null when nothing is recognised, so callers test it before they
// use the form.
Handle(Geom_Curve) Recognised(const QRVCurve& curve, const QRVCrvLimits& range) {
  const Handle(Geom_Curve)& kernel = curve.Kernel().curve;
  if (kernel.IsNull()) return nullptr;  // p-curves have no 3D curve of their own
  return QRVRecogniseCurve(kernel, range.GetLow(), range.GetHigh(), Resolution());
}

// Both bounds of u come first, then both of v: limits from (0, 1) to (2, 3) give {0, 2, 1, 3}.
QRVKernelUVRange RangeOf(const QRVSurLimits& limits) {
  return {limits.GetLow().GetParamU(), limits.GetHigh().GetParamU(), limits.GetLow().GetParamV(),
          limits.GetHigh().GetParamV()};
}

Handle(Geom_Surface) Recognised(const QRVSurface& surface, const QRVSurLimits& range) {
  return QRVRecogniseSurface(surface.Kernel().surface, RangeOf(range), Resolution());
}

// The null test must come first, since IsKind is called through the handle. A null form is thus of
// no kind, which is how the two type functions below come to answer 0 for it.
template <class Kind>
bool Is(const auto& handle) {
  return !handle.IsNull() && handle->IsKind(STANDARD_TYPE(Kind));
}

// Nine steps from 0 to 8 with a point on each of the four sides make 36 points; the ends of the
// sides coincide, so each corner of the range comes twice.
std::vector<gp_Pnt> Border(const Handle(Geom_Surface) & surface, const QRVKernelUVRange& r) {
  std::vector<gp_Pnt> points;
  for (int i = 0; i <= kBorderSamples; ++i) {
    const double s = static_cast<double>(i) / kBorderSamples;
    const double u = r.u0 + (r.u1 - r.u0) * s, v = r.v0 + (r.v1 - r.v0) * s;
    for (const auto& [pu, pv] :
         {std::pair{u, r.v0}, std::pair{u, r.v1}, std::pair{r.u0, v}, std::pair{r.u1, v}})
      points.push_back(surface->Value(pu, pv));
  }
  return points;
}

unsigned int CurveType(const Handle(Geom_Curve) & form) {
  if (Is<Geom_Line>(form)) return QRVTypeCode::Line;
  if (Is<Geom_Circle>(form)) return QRVTypeCode::Circle;
  if (Is<Geom_Ellipse>(form)) return QRVTypeCode::Ellipse;
  return 0;
}

unsigned int SurfaceType(const Handle(Geom_Surface) & form) {
  if (Is<Geom_Plane>(form)) return QRVTypeCode::Plane;
  if (Is<Geom_CylindricalSurface>(form)) return QRVTypeCode::Cylinder;
  if (Is<Geom_ConicalSurface>(form)) return QRVTypeCode::Cone;
  return 0;
}
}  // namespace

QRVCurve* QRVCanonicalCurve(QRVCurve& curve, const QRVCrvLimits& range) {
  const Handle(Geom_Curve) form = Recognised(curve, range);
  if (form.IsNull()) return nullptr;
  // Handles compare by the object they point to, so this holds only when recognition gave back the
  // curve's own kernel object; an equal but separate form goes on to be wrapped.
  if (form == curve.Kernel().curve) return &curve;
  const Handle(Geom_Curve)& kernel = curve.Kernel().curve;
  // The form may run by another parameter than the old curve, so the range's ends are carried over
  // as points in space and located again on the form.
  const auto [first, last] = QRVRangeOn(form, kernel->Value(range.GetLow()), kernel->Value(range.GetHigh()));
  return QRVKernelBridge::Wrap(*curve.GetFactory(), form, {first, last});
}

QRVSurface* QRVCanonicalSurface(QRVSurface& surface, const QRVSurLimits& range) {
  const Handle(Geom_Surface) form = Recognised(surface, range);
  if (form.IsNull()) return nullptr;
  if (form == surface.Kernel().surface) return &surface;
  QRVGeoFactory& factory = *surface.GetFactory();
  // A plane takes its limits from the model size, not from the range: a size of 500 gives -500 to
  // 500 both ways.
  if (Is<Geom_Plane>(form)) {
    const double size = factory.GetTolerance().GetModelSize();
    return QRVKernelBridge::Wrap(factory, form, {-size, size, -size, size});
  }
  // The old u and v need not mean the same on the form, so its span is found from points of the
  // border in space.
  const QRVKernelUVRange span = QRVSpanOn(Border(surface.Kernel().surface, RangeOf(range)), form);
  return QRVKernelBridge::Wrap(factory, form, {span.u0, span.u1, span.v0, span.v1});
}

unsigned int QRVCanonicalCurveType(const QRVCurve& curve, const QRVCrvLimits& range) {
  return CurveType(Recognised(curve, range));
}

unsigned int QRVCanonicalSurfaceType(const QRVSurface& surface, const QRVSurLimits& range) {
  return SurfaceType(Recognised(surface, range));
}

/*
 * Builds images of curves and surfaces for carriers by mapping sample points and interpolating
 * them. The sampling is doubled until the spline, checked between its samples, stays within the
 * tolerance of the mapped original. The spline is made to take the source's parameters, and then
 * an analytic form is looked for. Where one is used instead, the image has its own parameters and
 * is flagged accordingly.
 */
#include "QRVMapSampling.h"

#include <ElCLib.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <cmath>
#include <vector>

#include "QRVKernelAnalytic.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVMapPlaneCurves.h"

namespace {
constexpr int kFirstIntervals = 16;
// Doubling from 16 gives at most seven attempts: 16, 32, 64 and so on up to 1024.
constexpr int kMostIntervals = 1024;
constexpr int kFirstGrid = 8;
// Here the attempts are 8, 16, 32 and 64, the last mapping 65 * 65 = 4225 points before the check
// at the cell centres adds 64 * 64 more.
constexpr int kLargestGrid = 64;
// Of each side of a face's parameter box, so that its edges lie well inside the sampled image.
constexpr double kMargin = 0.05;

// Interpolates the mapped curve at n + 1 parameters, or gives null when the kernel cannot.
Handle(Geom_BSplineCurve) Interpolated(const QRVCurve& curve, const QRVCrvLimits& range,
                                       const QRVMapCarrier& carrier, int intervals) {
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, intervals + 1);
  Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, intervals + 1);
  for (int i = 0; i <= intervals; ++i) {
    QRVCrvParam t;
    t.SetParam(static_cast<double>(i) / intervals, range);
    // The interpolation receives the very parameters at which the curve was evaluated, which is
    // what lets the spline share the source's range. Kernel arrays count from 1, hence i + 1.
    params->SetValue(i + 1, t);
    points->SetValue(i + 1, ToKernel(carrier.Map(curve.Eval(t))));
  }
  GeomAPI_Interpolate interpolation(points, params, false, 1e-12);
  interpolation.Perform();
  return interpolation.IsDone() ? interpolation.Curve() : nullptr;
}

// The largest gap between the spline and the mapped curve, half way between the samples.
double Gap(const Handle(Geom_BSplineCurve) & spline, const QRVCurve& curve, const QRVCrvLimits& range,
           const QRVMapCarrier& carrier, int intervals) {
  // The spline passes through its samples, so an error shows only between them. With 16 intervals
  // on the range 0 to 1 the first check is at 1/32.
  double gap = 0;
  for (int i = 0; i < intervals; ++i) {
    QRVCrvParam t;
    t.SetParam((i + 0.5) / intervals, range);
    gap = std::max(gap, spline->Value(t).Distance(ToKernel(carrier.Map(curve.Eval(t)))));
  }
  return gap;
}

std::vector<double> Samples(double low, double high, int intervals) {
  std::vector<double> values;
  // Each value is computed from the low end, so rounding does not build up: 0 to 10 in 8 intervals
  // gives 0, 1.25, 2.5 and so on to 10.
  for (int i = 0; i <= intervals; ++i) values.push_back(low + (high - low) * i / intervals);
  return values;
}

// The face's parameter box with a margin, within the surface's own bounds where it has them.
QRVSurLimits SampledBox(const QRVFace& face) {
  const QRVSurLimits limits = face.GetLimits();
  double u0, u1, v0, v1;
  limits.GetExtremities(u0, u1, v0, v1);
  // A box from 0 to 10 grows to -0.5 and 10.5 before it is clamped.
  const double du = kMargin * (u1 - u0), dv = kMargin * (v1 - v0);
  const Handle(Geom_Surface)& surface = face.GetSurface()->Kernel().surface;
  double bu0, bu1, bv0, bv1;
  surface->Bounds(bu0, bu1, bv0, bv1);
  // A turn of a periodic direction is as good as another.
  if (surface->IsUPeriodic()) bu0 = -Precision::Infinite(), bu1 = Precision::Infinite();
  if (surface->IsVPeriodic()) bv0 = -Precision::Infinite(), bv1 = Precision::Infinite();
  // Clamping keeps the margin from asking a bounded surface for points beyond its edge: with an
  // upper bound of 10.2, the 10.5 becomes 10.2.
  const auto within = [](double value, double low, double high) {
    return std::min(std::max(value, low), high);
  };
  return {within(u0 - du, bu0, bu1), within(u1 + du, bu0, bu1), within(v0 - dv, bv0, bv1),
          within(v1 + dv, bv0, bv1)};
}

// Knots spread linearly over the range, so that the spline takes the sampled parameters.
TColStd_Array1OfReal Spread(const TColStd_Array1OfReal& knots, double low, double high) {
  TColStd_Array1OfReal spread(knots.Lower(), knots.Upper());
  // Knots 0, 0.5 and 1 spread over 2 to 6 become 2, 4 and 6. One linear change for all of them
  // leaves the surface's shape as it was.
  const double first = knots(knots.Lower()), last = knots(knots.Upper());
  for (int i = knots.Lower(); i <= knots.Upper(); ++i)
    spread(i) = low + (high - low) * (knots(i) - first) / (last - first);
  return spread;
}

Handle(Geom_BSplineSurface) InterpolatedSurface(const QRVSurface& surface, const QRVSurLimits& box,
                                                const QRVMapCarrier& carrier, int grid, double& gap) {
  double u0, u1, v0, v1;
  box.GetExtremities(u0, u1, v0, v1);
  const std::vector<double> us = Samples(u0, u1, grid), vs = Samples(v0, v1, grid);
  TColgp_Array2OfPnt points(1, grid + 1, 1, grid + 1);
  for (int i = 0; i <= grid; ++i)
    for (int j = 0; j <= grid; ++j)
      points(i + 1, j + 1) = ToKernel(carrier.Map(surface.EvalPoint({us[i], vs[j]})));
  GeomAPI_PointsToBSplineSurface fit;
  // Isoparametric spacing matches the evenly spaced samples, so once the knots are spread, sample
  // i lies at us[i]. Spacing by chord length would break that match and make the gap below
  // meaningless.
  fit.Interpolate(points, Approx_IsoParametric);
  if (!fit.IsDone()) return nullptr;
  Handle(Geom_BSplineSurface) spline = fit.Surface();
  spline->SetUKnots(Spread(spline->UKnots(), u0, u1));
  spline->SetVKnots(Spread(spline->VKnots(), v0, v1));
  // Set only once a spline exists. After a null return the caller's gap says nothing, which is why
  // the loop in Surface tests the spline first.
  gap = 0;
  for (int i = 0; i < grid; ++i)
    for (int j = 0; j < grid; ++j) {
      // The centre of a grid cell is the place farthest from its four samples.
      const double u = (us[i] + us[i + 1]) / 2, v = (vs[j] + vs[j + 1]) / 2;
      gap = std::max(gap, spline->Value(u, v).Distance(ToKernel(carrier.Map(surface.EvalPoint({u, v})))));
    }
  return spline;
}
}  // namespace

namespace QRVMapSampling {
QRVMapCurveImage Curve(QRVGeoFactory& factory, const QRVCurve& curve, const QRVCrvLimits& range,
                       const QRVMapCarrier& carrier) {
  return QRV_KERNEL([&] {
    Handle(Geom_BSplineCurve) spline;
    // Ends at the first spline within the tolerance, otherwise with the result at 1024 intervals
    // whatever its gap; only a null one throws.
    for (int intervals = kFirstIntervals; intervals <= kMostIntervals; intervals *= 2) {
      spline = Interpolated(curve, range, carrier, intervals);
      if (spline && Gap(spline, curve, range, carrier, intervals) <= kTolerance) break;
    }
    if (!spline) throw Standard_Failure("the mapped samples of a curve cannot be interpolated");
    double first = 0, last = 0;
    const Handle(Geom_Curve) recognised =
        QRVRecognisedCurve(spline, range.GetLow(), range.GetHigh(), kTolerance, first, last);
    // An analytic curve is used only when the carrier accepts it. Otherwise the spline stays, with
    // the source's range and the flag that its parameters are kept.
    if (!recognised || !carrier.Holds(recognised))
      return QRVMapCurveImage{QRVKernelBridge::Wrap(factory, spline, range), range, true, nullptr};
    // The recognised curve runs from first to last in its own parameters, so the flag is false and
    // callers cannot reuse the source's parameters on it.
    return QRVMapCurveImage{
        QRVKernelBridge::Wrap(factory, recognised, {first, last}), {first, last}, false, nullptr};
  }());
}

QRVMapSurfaceImage Surface(QRVGeoFactory& factory, const QRVFace& face, const QRVMapCarrier& carrier) {
  return QRV_KERNEL([&] {
    const QRVSurLimits box = SampledBox(face);
    Handle(Geom_BSplineSurface) spline;
    for (int grid = kFirstGrid; grid <= kLargestGrid; grid *= 2) {
      double gap = 0;
      spline = InterpolatedSurface(*face.GetSurface(), box, carrier, grid, gap);
      if (spline && gap <= kTolerance) break;
    }
    if (!spline) throw Standard_Failure("the mapped samples of a surface cannot be interpolated");
    const Handle(Geom_Surface) recognised = QRVAnalyticSurface(spline, kTolerance);
    // Getting the same handle back means that no analytic surface was found.
    if (recognised != spline) {
      // The sampled box is in the source's parameters and does not apply to the analytic surface,
      // which is therefore bounded by the model size in both directions.
      const double size = QRVGetDefaultTolerance().GetModelSize();
      return QRVMapSurfaceImage{QRVKernelBridge::Wrap(factory, recognised, {-size, size, -size, size}),
                                false};
    }
    return QRVMapSurfaceImage{QRVKernelBridge::Wrap(factory, spline, box), true};
  }());
}
}  // namespace QRVMapSampling

/*
 * Intersects two bodies by the kind of their domains, and a single curve with a surface. The
 * operator picks the algorithm from the two dimensions, then completes the result, notes any
 * confused faces and commits the journal. That note lives in the factory's state, keyed by the
 * result body, and is what QRVHasConfusion reads later. The curve and surface function stands
 * apart from the operator and shares no state with it.
 */
#include "QRVHybIntersect.h"

#include <Adaptor3d_CurveOnSurface.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntCurveSurface_HInter.hxx>
#include <algorithm>
#include <vector>

#include "QRVGeoFactoryState.h"
#include "QRVIntersectAlgorithms.h"
#include "QRVTopBooleanOperator.h"

namespace {
// The highest dimension of the cells of a body's domains, -1 when it has none; a solid counts as a shell.
int DimensionOf(const QRVBody* body) {
  if (!body) return -1;
  int dimension = -1;
  // Domains without cells are passed over, so a body with nothing but an empty shell gives -1,
  // like a null one. A solid gives min(3, 2) = 2.
  for (QRVDomain* domain : body->GetDomains())
    if (domain->GetCellCount() > 0) dimension = std::max(dimension, std::min(domain->GetDimension(), 2));
  return dimension;
}
}  // namespace

QRVHybIntersect::QRVHybIntersect(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* first,
                                 QRVBody* second)
    : QRVTopOperator(factory, topData), _first(first), _second(second) {
  AddInputBody(first);
  AddInputBody(second);
}

int QRVHybIntersect::RunOperator() {
  // Cleared before the checks, so that an early return leaves no result from a former run. Bodies
  // of dimension below 1 are no error: the operator returns 0 with a null result.
  SetResult(nullptr);
  const int dimensionA = DimensionOf(_first), dimensionB = DimensionOf(_second);
  if (dimensionA < 1 || dimensionB < 1 || !GetFactory()) return 0;
  QRVGeoFactory& factory = *GetFactory();
  const QRVJournalWriter journal(GetJournal());
  QRVBody* result = nullptr;
  std::vector<QRVFace*> confused;
  QRV_KERNEL([&] {
    // Both dimensions are 1 or 2 here, so the four branches cover every pair. The mixed algorithm
    // takes the wire first: with dimensions 2 and 1 the last branch passes _second before _first.
    // Only the shell pair can fill the confused faces.
    if (dimensionA == 2 && dimensionB == 2)
      result = QRVIntersectShells(factory, *_first, *_second, journal, confused);
    else if (dimensionA == 1 && dimensionB == 1)
      result = QRVIntersectWires(factory, *_first, *_second, journal);
    else if (dimensionA == 1)
      result = QRVIntersectWireShell(factory, *_first, *_second, journal);
    else
      result = QRVIntersectWireShell(factory, *_second, *_first, journal);
    return 0;
  }());
  if (!result) return 0;
  result->Completed(GetFreezeMode() ? 1 : 0);
  // Without confused faces no entry is made, and QRVHasConfusion then answers false because it
  // finds none.
  if (!confused.empty()) QRVRecordConfusion(*result, confused);
  journal.Commit();
  SetResult(result);
  return 0;
}

QRVHybIntersect* QRVCreateTopIntersect(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* first,
                                       QRVBody* second) {
  return new QRVHybIntersect(factory, topData, first, second);
}

// The faces are noted on the intersection in its factory, and go when it is freed.
void QRVRecordConfusion(const QRVBody& intersection, const std::vector<QRVFace*>& faces) {
  // The index makes the entry when there is none; clearing it lets a new record replace the old
  // one instead of adding to it.
  std::vector<unsigned int>& tags = intersection.GetFactory()->State().confusions[&intersection];
  tags.clear();
  for (const QRVFace* face : faces) tags.push_back(face->GetPersistentTag());
}

bool QRVHasConfusion(const QRVBody& intersection, const QRVBody& shell) {
  const QRVGeoFactory* factory = intersection.GetFactory();
  if (!factory) return false;
  const auto& confusions = factory->State().confusions;
  const auto known = confusions.find(&intersection);
  if (known == confusions.end()) return false;
  return std::any_of(known->second.begin(), known->second.end(), [&](unsigned int tag) {
    // The faces are kept as tags and looked up at each question. A tag that gives no object, or
    // one that is not a face, counts as no confusion.
    const auto* face = dynamic_cast<const QRVFace*>(factory->FindObjectFromTag(tag, 1, QRVTypeCode::Face));
    return face && face->BelongsTo(&shell);
  });
}

short QRVTopBooleanOperator::IsInterBodyRelimitingAConfusionOn(QRVBody* intersection, QRVBody* shell) const {
  return intersection && shell && QRVHasConfusion(*intersection, *shell) ? 1 : 0;
}

// A p-curve meets the surface as the curve it traces on its own surface.
std::vector<QRVCurveSurfacePoint> QRVIntersectCurveSurface(const QRVCurve& curve, const QRVSurface& surface) {
  std::vector<QRVCurveSurfacePoint> points;
  const Handle(Geom_Curve)& kernelCurve = curve.Kernel().curve;
  const auto* pcurve = dynamic_cast<const QRVPCurve*>(&curve);
  // Used only when the curve has no 3D kernel curve of its own; it then needs both a 2D curve and
  // a surface to trace it on. With neither form the answer is empty.
  const bool onSurface =
      kernelCurve.IsNull() && pcurve && !pcurve->Kernel().curve2d.IsNull() && pcurve->GetSurface();
  if (kernelCurve.IsNull() && !onSurface) return points;
  const QRVCrvLimits limits = curve.GetLimits();
  const double resolution = QRVOperatorResolution();
  QRV_KERNEL([&] {
    std::vector<double> params;
    if (onSurface) {
      const Handle(Adaptor3d_CurveOnSurface) traced = new Adaptor3d_CurveOnSurface(
          new Geom2dAdaptor_Curve(pcurve->Kernel().curve2d, limits.GetLow(), limits.GetHigh()),
          new GeomAdaptor_Surface(pcurve->GetSurface()->Kernel().surface));
      IntCurveSurface_HInter inter;
      inter.Perform(traced, new GeomAdaptor_Surface(surface.Kernel().surface));
      // An overlap along a stretch leaves the lambda before the ends are added, so the points stay
      // empty, as they do when the kernel fails.
      if (!inter.IsDone() || inter.NbSegments() > 0) return 0;
      for (int i = 1; i <= inter.NbPoints(); ++i) params.push_back(inter.Point(i).W());
    } else {
      GeomAPI_IntCS inter(new Geom_TrimmedCurve(kernelCurve, limits.GetLow(), limits.GetHigh()),
                          surface.Kernel().surface);
      if (!inter.IsDone() || inter.NbSegments() > 0) return 0;
      for (int i = 1; i <= inter.NbPoints(); ++i) {
        double u = 0, v = 0, w = 0;
        inter.Parameters(i, u, v, w);
        // The trimmed curve keeps the parameters of the curve it trims, so w can go straight to
        // curve.Eval below. The kernel's u and v are dropped: the surface parameters are worked
        // out again from each point, alike for both kinds of curve.
        params.push_back(w);
      }
    }
    // Its ends count when they lie on the surface, which the kernel may leave out.
    for (const double end : {double(limits.GetLow()), double(limits.GetHigh())}) {
      const QRVMathPoint point = curve.Eval(end);
      if (point.DistanceTo(surface.EvalPoint(surface.GetParam(point))) <= resolution) params.push_back(end);
    }
    // Sorting brings equal meetings together, since each is compared only with the last one kept.
    // A start at 0 found by the kernel and again as an end gives 0, 0, 4, of which 0 and 4 remain.
    std::sort(params.begin(), params.end());
    for (const double param : params) {
      const QRVMathPoint point = curve.Eval(param);
      if (!points.empty() && points.back().point.DistanceTo(point) <= resolution) continue;
      points.push_back({point, param, surface.GetParam(point)});
    }
    return 0;
  }());
  // A curve that lies in the surface meets it nowhere in particular.
  const bool inside = points.size() >= 2 && [&] {
    // Samples the inside of the curve at 1/7 to 6/7 of its limits; one sample off the surface is
    // enough to keep the points. A chord with both ends on a sphere has two meetings, but its
    // sample at 1/7 is off the sphere, so they stay.
    constexpr int Samples = 7;
    for (int i = 1; i < Samples; ++i) {
      QRVCrvParam t;
      t.SetParam(double(i) / Samples, limits);
      const QRVMathPoint point = curve.Eval(t);
      if (point.DistanceTo(surface.EvalPoint(surface.GetParam(point))) > resolution) return false;
    }
    return true;
  }();
  // Must come before the trimming below: a curve in the surface with one end beyond the limits
  // could otherwise drop to a single point, miss the test for two and be reported as a meeting.
  if (inside) points.clear();
  // The surface ends at its limits: a point beyond them, such as the apex of a cone whose limits stop
  // short of it, is no meeting.
  const QRVSurLimits bounds = surface.GetLimits();
  std::erase_if(points, [&](const QRVCurveSurfacePoint& found) {
    double lowU, highU, lowV, highV;
    bounds.GetExtremities(lowU, highU, lowV, highV);
    // The parameters are clamped to the limits and the distance is judged in space. With V limited
    // to 0 to 10, a point at V = 12 is compared with the surface at V = 10 and goes if the two are
    // further apart than the resolution; one barely past the limit stays.
    const QRVSurParam within(std::clamp(found.onSurface.GetParamU(), lowU, highU),
                             std::clamp(found.onSurface.GetParamV(), lowV, highV));
    return surface.EvalPoint(within).DistanceTo(found.point) > resolution;
  });
  return points;
}

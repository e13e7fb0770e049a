#include "QRVSheetGeometry.h"

#include <BRepClass_FaceClassifier.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomFill.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Ax3.hxx>
#include <gp_Trsf2d.hxx>
#include <optional>

#include "QRVCellSurgery.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVSheetErrors.h"
#include "QRVVertex.h"

namespace {
double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }
// Directions closer than this in sine or cosine are taken as parallel or orthogonal.
constexpr double kAngularTolerance = 1e-9;
// Far curves approximated from their p-curves stay this close to them.
constexpr double kApproximation = 1e-9;

// The axis of a surface of revolution: its location and direction.
gp_Ax1 AxisOf(const Handle(Geom_Surface) & surface) {
  return Handle(Geom_ElementarySurface)::DownCast(surface)->Position().Axis();
}

bool IsOfRevolution(const Handle(Geom_Surface) & surface) {
  return surface->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)) ||
         surface->IsKind(STANDARD_TYPE(Geom_ConicalSurface)) ||
         surface->IsKind(STANDARD_TYPE(Geom_ToroidalSurface));
}

// A meridian of a torus: a circle of the tube, centred on the torus's central circle in a plane
// through the axis.
bool IsMeridian(const gp_Circ& circle, const Handle(Geom_Surface) & surface) {
  const auto torus = Handle(Geom_ToroidalSurface)::DownCast(surface);
  if (!torus) return false;
  const gp_Ax3 position = torus->Position();
  const gp_Vec fromCentre(position.Location(), circle.Location());
  const gp_Vec axial = gp_Vec(position.Direction()) * fromCentre.Dot(gp_Vec(position.Direction()));
  const gp_Vec radial = fromCentre - axial;
  return axial.Magnitude() <= Resolution() &&
         std::abs(radial.Magnitude() - torus->MajorRadius()) <= Resolution() &&
         circle.Axis().Direction().IsNormal(position.Direction(), kAngularTolerance) &&
         circle.Axis().Direction().IsNormal(gp_Dir(radial), kAngularTolerance);
}

// A circle about the axis of the surface: its axis is the surface's and its centre lies on it.
bool IsAboutAxis(const gp_Circ& circle, const gp_Ax1& axis) {
  return circle.Axis().Direction().IsParallel(axis.Direction(), kAngularTolerance) &&
         gp_Lin(axis).Distance(circle.Location()) <= Resolution();
}

// A line along a ruling: its direction lies in the plane of the axis through it.
bool IsRuling(const gp_Lin& line, const Handle(Geom_Surface) & surface) {
  const gp_Ax1 axis = AxisOf(surface);
  if (surface->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)))
    return line.Direction().IsParallel(axis.Direction(), kAngularTolerance);
  // On a cone a ruling passes through the apex, so it meets the axis.
  return gp_Lin(axis).Distance(line) <= Resolution() &&
         !line.Direction().IsNormal(axis.Direction(), kAngularTolerance);
}

Handle(Geom_Curve) Translated(const Handle(Geom_Curve) & curve, const gp_Vec& move) {
  return Handle(Geom_Curve)::DownCast(curve->Translated(move));
}
}  // namespace

QRVMathPoint QRVCarryPoint(const QRVFace& face, short sign, const QRVMathPoint& point, double distance) {
  const QRVMathVector normal = sign * face.GetOwnNormal(face.GetSurface()->GetParam(point));
  return point + distance * normal;
}

namespace {
// A line or circle carried exactly, as a curve with its source's parameter; nothing when the curve has no
// exact image there.
std::optional<QRVCurve*> CarriedAnalytically(const QRVCurve& curve, double t0, const QRVFace& face,
                                             short sign, double distance) {
  QRVGeoFactory& factory = *curve.GetFactory();
  const Handle(Geom_Curve)& source = curve.Kernel().curve;
  const Handle(Geom_Surface)& surface = face.GetSurface()->Kernel().surface;
  const QRVCrvLimits limits = curve.GetLimits();
  if (source.IsNull()) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction);

  const QRVMathPoint start = FromKernel(source->Value(t0));
  const QRVMathPoint image = QRVCarryPoint(face, sign, start, distance);
  const gp_Vec move = ToKernel(image - start);
  if (surface->IsKind(STANDARD_TYPE(Geom_Plane)))
    return QRVKernelBridge::Wrap(factory, Translated(source, move), limits);

  if (IsOfRevolution(surface)) {
    const bool ruled = !surface->IsKind(STANDARD_TYPE(Geom_ToroidalSurface));
    if (const auto line = Handle(Geom_Line)::DownCast(source);
        line && ruled && IsRuling(line->Lin(), surface))
      return QRVKernelBridge::Wrap(factory, Translated(source, move), limits);
    // A meridian of a torus keeps its centre and plane; its radius changes by the move.
    if (const auto circle = Handle(Geom_Circle)::DownCast(source);
        circle && IsMeridian(circle->Circ(), surface)) {
      const double radius = circle->Location().Distance(ToKernel(image));
      if (radius <= Resolution()) return nullptr;
      return QRVKernelBridge::Wrap(factory, new Geom_Circle(circle->Position(), radius), limits);
    }
    if (const auto circle = Handle(Geom_Circle)::DownCast(source);
        circle && IsAboutAxis(circle->Circ(), AxisOf(surface))) {
      // The centre moves with the axial part of the move, and the radius by its radial part.
      const gp_Ax1 axis = AxisOf(surface);
      const gp_Vec along = gp_Vec(axis.Direction()) * move.Dot(gp_Vec(axis.Direction()));
      gp_Ax2 position = circle->Position();
      position.Translate(along);
      const double radius = position.Location().Distance(ToKernel(image));
      if (radius <= Resolution()) return nullptr;
      return QRVKernelBridge::Wrap(factory, new Geom_Circle(position, radius), limits);
    }
  }
  return std::nullopt;
}

// The change of parameters from the near surface to the far one that follows P -> P + d N, found from
// three points about (u, v): rigid for the pairs whose images run with their sources. Nothing otherwise.
std::optional<gp_Trsf2d> CarriedParameters(const QRVFace& nearFace, short sign, double distance,
                                           const QRVSurface& far, const QRVSurParam& at) {
  const QRVSurface& near = *nearFace.GetSurface();
  const auto image = [&](double du, double dv) {
    const QRVSurParam uv(at.GetParamU() + du, at.GetParamV() + dv);
    const QRVMathPoint point = QRVCarryPoint(nearFace, sign, near.EvalPoint(uv), distance);
    const QRVSurParam imageUV = far.GetParam(point);
    if (far.EvalPoint(imageUV).DistanceTo(point) > Resolution())
      QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction);
    return gp_Pnt2d(imageUV.GetParamU(), imageUV.GetParamV());
  };
  constexpr double step = 0.01;
  const gp_Pnt2d origin = image(0, 0);
  gp_Vec2d alongU(origin, image(step, 0)), alongV(origin, image(0, step));
  // A periodic parameter may come back on another turn.
  const Handle(Geom_Surface)& kernel = far.Kernel().surface;
  if (kernel->IsUPeriodic())
    for (gp_Vec2d* along : {&alongU, &alongV}) along->SetX(std::remainder(along->X(), kernel->UPeriod()));
  alongU /= step, alongV /= step;
  // Rigid: unit columns at right angles.
  if (std::abs(alongU.Magnitude() - 1) > kAngularTolerance * 1e3 ||
      std::abs(alongV.Magnitude() - 1) > kAngularTolerance * 1e3 ||
      std::abs(alongU.Dot(alongV)) > kAngularTolerance * 1e3)
    return std::nullopt;
  gp_Trsf2d change;
  const gp_XY shift = origin.XY() - gp_XY(alongU.X() * at.GetParamU() + alongV.X() * at.GetParamV(),
                                          alongU.Y() * at.GetParamU() + alongV.Y() * at.GetParamV());
  change.SetValues(alongU.X(), alongV.X(), shift.X(), alongU.Y(), alongV.Y(), shift.Y());
  return change;
}

}  // namespace

QRVCurve* QRVCarryCurve(const QRVCurve& curve, double t0, const QRVFace& face, short sign, double distance) {
  if (const std::optional<QRVCurve*> carried = CarriedAnalytically(curve, t0, face, sign, distance))
    return *carried;
  QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction);
}

QRVEdgeCurve* QRVCarryEdge(const QRVEdge& edge, const QRVFace& nearFace, short sign, double distance,
                           const QRVFace& farFace) {
  return QRVCarryEdgeOnto(edge, nearFace, sign, distance, *farFace.GetSurface());
}

QRVEdgeCurve* QRVCarryEdgeOnto(const QRVEdge& edge, const QRVFace& nearFace, short sign, double distance,
                               QRVSurface& far) {
  QRVGeoFactory& factory = *edge.GetFactory();
  const QRVCrvLimits range = edge.GetParamRange();
  const QRVCurve& source = *edge.GetEdgeCurve()->GetCurve();
  if (const std::optional<QRVCurve*> carried =
          CarriedAnalytically(source, range.GetLow(), nearFace, sign, distance))
    return *carried ? factory.CreateEdgeCurve(**carried, (*carried)->GetLimits()) : nullptr;

  const QRVPCurve* near2d = edge.GetPCurve(nearFace);
  if (!near2d) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(&edge));
  const double t0 = range.GetLow(), t1 = range.GetHigh();
  const std::optional<gp_Trsf2d> change =
      CarriedParameters(nearFace, sign, distance, far, near2d->EvalParam((t0 + t1) / 2));
  if (!change) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(&edge));
  const Handle(Geom2d_Curve) image2d =
      Handle(Geom2d_Curve)::DownCast(near2d->Kernel().curve2d->Transformed(*change));
  const Handle(Geom_Curve) image =
      QRV_KERNEL(QRVKernelBridge::CurveOnSurface(image2d, far.Kernel().surface, t0, t1, kApproximation));
  if (image.IsNull()) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(&edge));
  QRVCurve* curve = QRVKernelBridge::Wrap(factory, image, {t0, t1});
  QRVEdgeCurve* edgeCurve = factory.CreateEdgeCurve(*curve, {t0, t1});
  auto kernel = std::make_unique<QRVKernelCurve>();
  kernel->curve2d = image2d;
  edgeCurve->AddPCurve(*factory.Make<QRVPCurve>(std::move(kernel), QRVCrvLimits(t0, t1), far));
  return edgeCurve;
}

QRVSurface* QRVOffsetOf(const QRVFace& face, short sign, double distance) {
  QRVSurface& surface = *face.GetSurface();
  if (distance == 0) return &surface;
  // The factory offsets along the natural normal.
  const double natural = distance * sign * face.GetSign();
  const Handle(Geom_Surface)& kernel = surface.Kernel().surface;
  if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(kernel)) {
    const double outwards = cylinder->Position().Direct() ? 1 : -1;
    const double radius = cylinder->Radius() + natural * outwards;
    if (std::abs(radius) <= Resolution()) return nullptr;
    if (radius < 0) QRV_SHEET_FAIL(QRVSheetKey::OffsetPastAxis, const_cast<QRVFace*>(&face));
  }
  // The tube of a torus closes onto its central circle as a cylinder does onto its axis: the outer skin of
  // a bend of radius 0 along an arc has no far face.
  if (const auto torus = Handle(Geom_ToroidalSurface)::DownCast(kernel)) {
    const double outwards = torus->Position().Direct() ? 1 : -1;
    const double radius = torus->MinorRadius() + natural * outwards;
    if (std::abs(radius) <= Resolution()) return nullptr;
    if (radius < 0) QRV_SHEET_FAIL(QRVSheetKey::OffsetPastAxis, const_cast<QRVFace*>(&face));
  }
  // A cone reaches past its axis where the face's own circles do, not where its reference circle does,
  // which may lie beyond the face, at the apex even. When the offset reference circle would pass the axis,
  // the offset is made from the same cone referred to the face's wider end, whose v is shifted by that
  // end's slant; the offset keeps its kind, and the change of parameters carries the shift.
  if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(kernel)) {
    const double outwards = cone->Position().Direct() ? 1 : -1;
    const double semiAngle = cone->SemiAngle(), step = natural * outwards * std::cos(semiAngle);
    double lowU, highU, lowV, highV;
    face.GetLimits().GetExtremities(lowU, highU, lowV, highV);
    const auto radiusAt = [&](double v) { return cone->RefRadius() + v * std::sin(semiAngle); };
    const double wide = radiusAt(lowV) > radiusAt(highV) ? lowV : highV;
    if (std::min(radiusAt(lowV), radiusAt(highV)) + step < -Resolution())
      QRV_SHEET_FAIL(QRVSheetKey::OffsetPastAxis, const_cast<QRVFace*>(&face));
    if (cone->RefRadius() + step < 0) {
      gp_Ax3 position = cone->Position();
      position.Translate(gp_Vec(position.Direction()) * (wide * std::cos(semiAngle)));
      const Handle(Geom_Surface) rebased = new Geom_ConicalSurface(position, semiAngle, radiusAt(wide));
      double u0, u1, v0, v1;
      surface.GetLimits().GetExtremities(u0, u1, v0, v1);
      QRVSurface* same =
          QRVKernelBridge::Wrap(*surface.GetFactory(), rebased, {u0, u1, v0 - wide, v1 - wide});
      return surface.GetFactory()->CreateOffsetSurface(*same, natural);
    }
  }
  return surface.GetFactory()->CreateOffsetSurface(surface, natural);
}

namespace {
// A plane through the near line, spanned by its direction and the way to its image.
Handle(Geom_Surface) PlaneThrough(const gp_Pnt& origin, const gp_Dir& along, const gp_Vec& across) {
  const gp_Vec normal = gp_Vec(along).Crossed(across);
  if (normal.Magnitude() <= kAngularTolerance) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction);
  return new Geom_Plane(gp_Ax3(origin, gp_Dir(normal), along));
}

// The surface between a circle and its image circle, or the point it shrank to: a cylinder when the
// radius stays, a plane when the centre stays, a cone otherwise. Each has the circle's frame, so that u
// is the circle's angle.
Handle(Geom_Surface) BetweenCircles(const gp_Circ& nearCircle, const gp_Pnt& farCentre, double farRadius,
                                    double& vLow, double& vHigh) {
  const gp_Ax2& frame = nearCircle.Position();
  const gp_Vec shift(nearCircle.Location(), farCentre);
  const double height = shift.Dot(gp_Vec(frame.Direction()));
  if ((shift - gp_Vec(frame.Direction()) * height).Magnitude() > Resolution())
    QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction);
  const double growth = farRadius - nearCircle.Radius();
  if (std::abs(height) <= Resolution()) return new Geom_Plane(gp_Ax3(frame));
  if (std::abs(growth) <= Resolution()) {
    vLow = std::min(0.0, height), vHigh = std::max(0.0, height);
    return new Geom_CylindricalSurface(gp_Ax3(frame), nearCircle.Radius());
  }
  // The slant runs from the near circle to the far one; a left-handed frame keeps u as the angle when
  // the cone opens against the circle's normal.
  gp_Ax3 position(frame);
  double semiAngle = std::atan2(growth, height);
  if (height < 0) {
    position.ZReverse();
    semiAngle = std::atan2(growth, -height);
  }
  const double slant = std::hypot(growth, height);
  vLow = 0, vHigh = slant;
  return new Geom_ConicalSurface(position, semiAngle, nearCircle.Radius());
}
}  // namespace

QRVSurface* QRVRuledSurface(const QRVEdge& nearEdge, const QRVEdge* farEdge, const QRVMathPoint& farPoint) {
  QRVGeoFactory& factory = *nearEdge.GetFactory();
  const QRVCurve& nearCurve = *nearEdge.GetEdgeCurve()->GetCurve();
  const Handle(Geom_Curve)& source = nearCurve.Kernel().curve;
  if (source.IsNull()) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(&nearEdge));
  const QRVCrvLimits range = nearEdge.GetParamRange();
  const double t0 = range.GetLow(), t1 = range.GetHigh();
  const Handle(Geom_Curve) target = farEdge ? farEdge->GetEdgeCurve()->GetCurve()->Kernel().curve : nullptr;
  const double large = QRVGetDefaultTolerance().GetModelSize();

  if (const auto line = Handle(Geom_Line)::DownCast(source)) {
    const gp_Pnt origin = line->Value(t0);
    const gp_Vec across(origin, ToKernel(farPoint));
    return QRVKernelBridge::Wrap(factory, PlaneThrough(origin, line->Position().Direction(), across),
                                 {-large, large, -large, large});
  }
  if (const auto circle = Handle(Geom_Circle)::DownCast(source)) {
    gp_Pnt farCentre = ToKernel(farPoint);
    double farRadius = 0;
    if (const auto image = Handle(Geom_Circle)::DownCast(target))
      farCentre = image->Location(), farRadius = image->Radius();
    double vLow = 0, vHigh = 0;
    const Handle(Geom_Surface) surface = BetweenCircles(circle->Circ(), farCentre, farRadius, vLow, vHigh);
    if (surface->IsKind(STANDARD_TYPE(Geom_Plane)))
      return QRVKernelBridge::Wrap(factory, surface, {-large, large, -large, large});
    // A far edge clipped at the far face's border may span other angles than the near edge.
    double u0 = t0, u1 = t1;
    if (farEdge) {
      const QRVCrvLimits far = farEdge->GetParamRange();
      u0 = std::min(u0, far.GetLow().GetParamValue()), u1 = std::max(u1, far.GetHigh().GetParamValue());
    }
    return QRVKernelBridge::Wrap(factory, surface, {u0, u1, vLow, vHigh});
  }
  // Any other curve is extruded when its image is a translated copy.
  const gp_Pnt start = source->Value(t0);
  const gp_Vec move(start, target.IsNull() ? ToKernel(farPoint) : target->Value(t0));
  if (target.IsNull()) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(&nearEdge));
  const double middle = (t0 + t1) / 2;
  bool translated = move.Magnitude() > Resolution();
  for (const double t : {t1, middle})
    translated = translated && target->Value(t).Distance(source->Value(t).Translated(move)) <= Resolution();
  if (translated) {
    QRVCurve& profile = const_cast<QRVCurve&>(nearCurve);
    QRVExtrusion* extrusion = factory.CreateExtrusion(profile, FromKernel(move), 0, move.Magnitude());
    // The edge of a periodic curve may run past the curve's first turn, and that of a closed one may end
    // at its seam: the surface spans the edge, so that the p-curves of the face's loop are all taken on
    // that same turn, or at that end of the seam.
    if (extrusion && (source->IsPeriodic() || source->IsClosed()))
      extrusion->SetLimits(QRVSurLimits(range.GetLow(), range.GetHigh(), 0, move.Magnitude()));
    return extrusion;
  }
  // Otherwise the rulings join the points of equal parameter, which the far curve shares with the near
  // one: along the normals of a bend, so that a hole through it is no prism.
  const Handle(Geom_Surface) ruled = QRV_KERNEL(
      GeomFill::Surface(new Geom_TrimmedCurve(source, t0, t1), new Geom_TrimmedCurve(target, t0, t1)));
  if (ruled.IsNull()) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, const_cast<QRVEdge*>(&nearEdge));
  double u0, u1, v0, v1;
  ruled->Bounds(u0, u1, v0, v1);
  return QRVKernelBridge::Wrap(factory, ruled, {u0, u1, v0, v1});
}

void QRVLayOnEndRuling(const QRVEdge& edge, const QRVVertex& nearVertex, QRVSurface& ruled) {
  const auto surface = Handle(Geom_BSplineSurface)::DownCast(ruled.Kernel().surface);
  if (surface.IsNull() || surface->VDegree() != 1 || edge.GetEdgeCurve()->FindPCurve(ruled)) return;
  if (Handle(Geom_Line)::DownCast(edge.GetEdgeCurve()->GetCurve()->Kernel().curve).IsNull()) return;
  const int nearSide = edge.GetVertex(QRVEdge::Start) == &nearVertex ? QRVEdge::Start : QRVEdge::End;
  const QRVVertex& farVertex = *edge.GetVertex(-nearSide);
  double u0, u1, v0, v1;
  surface->Bounds(u0, u1, v0, v1);
  const gp_Pnt near = ToKernel(nearVertex.GetMathPoint()), far = ToKernel(farVertex.GetMathPoint());
  const double u = surface->Value(u0, v0).Distance(near) <= surface->Value(u1, v0).Distance(near) ? u0 : u1;
  if (surface->Value(u, v0).Distance(near) > Resolution() ||
      surface->Value(u, v1).Distance(far) > Resolution())
    return;
  // Knots rise: the ruling runs from the end of lower parameter.
  const double tNear = edge.GetParam(nearSide), tFar = edge.GetParam(-nearSide);
  const bool rising = tNear < tFar;
  TColgp_Array1OfPnt2d poles(1, 2);
  poles(1) = gp_Pnt2d(u, rising ? v0 : v1);
  poles(2) = gp_Pnt2d(u, rising ? v1 : v0);
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = std::min(tNear, tFar);
  knots(2) = std::max(tNear, tFar);
  TColStd_Array1OfInteger multiplicities(1, 2);
  multiplicities.Init(2);
  auto kernel = std::make_unique<QRVKernelCurve>();
  kernel->curve2d = new Geom2d_BSplineCurve(poles, knots, multiplicities, 1);
  edge.GetEdgeCurve()->AddPCurve(
      *ruled.GetFactory()->Make<QRVPCurve>(std::move(kernel), QRVCrvLimits(knots(1), knots(2)), ruled));
}

std::optional<std::pair<double, QRVMathPoint>> QRVMeetingOnCurve(const QRVCurve& curve, double t, double span,
                                                                 const QRVEdge& edge) {
  const Handle(Geom_Curve)& first = curve.Kernel().curve;
  const Handle(Geom_Curve)& second = edge.GetEdgeCurve()->GetCurve()->Kernel().curve;
  if (first.IsNull() || second.IsNull()) return std::nullopt;
  double low = t - span, high = t + span;
  if (!first->IsPeriodic())
    low = std::max(low, first->FirstParameter()), high = std::min(high, first->LastParameter());
  const QRVCrvLimits range = edge.GetParamRange();
  return QRV_KERNEL([&]() -> std::optional<std::pair<double, QRVMathPoint>> {
    GeomAPI_ExtremaCurveCurve extrema(first, second, low, high, range.GetLow(), range.GetHigh());
    std::optional<std::pair<double, QRVMathPoint>> nearest;
    // Curves that run side by side have a distance and no points: within the resolution they meet all
    // along, and the point at t is the meeting nearest it when it lies within the edge's reach.
    if (extrema.Extrema().IsParallel()) {
      const QRVMathPoint at = FromKernel(first->Value(t));
      if (QRVEdgeHolds(edge, at)) nearest = {{t, at}};
      return nearest;
    }
    for (int i = 1; i <= extrema.NbExtrema(); ++i) {
      if (extrema.Distance(i) > Resolution()) continue;
      double on, other;
      extrema.Parameters(i, on, other);
      if (!nearest || std::abs(on - t) < std::abs(nearest->first - t))
        nearest = {{on, FromKernel(first->Value(on))}};
    }
    // Curves that cross at an end of their ranges may give no extremum there.
    if (!nearest)
      for (const double end : {range.GetLow(), range.GetHigh()}) {
        GeomAPI_ProjectPointOnCurve projection(second->Value(end), first, low, high);
        if (projection.NbPoints() && projection.LowerDistance() <= Resolution()) {
          const double on = projection.LowerDistanceParameter();
          if (!nearest || std::abs(on - t) < std::abs(nearest->first - t))
            nearest = {{on, FromKernel(first->Value(on))}};
        }
      }
    return nearest;
  }());
}

std::vector<std::pair<double, QRVMathPoint>> QRVCrossings(const QRVEdge& first, const QRVEdge& second) {
  const Handle(Geom_Curve)& a = first.GetEdgeCurve()->GetCurve()->Kernel().curve;
  const Handle(Geom_Curve)& b = second.GetEdgeCurve()->GetCurve()->Kernel().curve;
  std::vector<std::pair<double, QRVMathPoint>> crossings;
  if (a.IsNull() || b.IsNull()) return crossings;
  const QRVCrvLimits ra = first.GetParamRange(), rb = second.GetParamRange();
  const double slack = 1e-9 * std::max(1.0, ra.GetLength());
  QRV_KERNEL([&] {
    GeomAPI_ExtremaCurveCurve extrema(a, b, ra.GetLow(), ra.GetHigh(), rb.GetLow(), rb.GetHigh());
    // Curves that run side by side cross nowhere, however close they come: the kernel gives their
    // distance and no points.
    if (extrema.Extrema().IsParallel()) return 0;
    for (int i = 1; i <= extrema.NbExtrema(); ++i) {
      if (extrema.Distance(i) > Resolution()) continue;
      double on, other;
      extrema.Parameters(i, on, other);
      const QRVMathPoint point = FromKernel(a->Value(on));
      if (on <= ra.GetLow() + slack || on >= ra.GetHigh() - slack ||
          point.DistanceTo(first.GetPointAt(QRVEdge::Start)) <= Resolution() ||
          point.DistanceTo(first.GetPointAt(QRVEdge::End)) <= Resolution())
        continue;
      crossings.emplace_back(on, point);
    }
    return 0;
  }());
  return crossings;
}

QRVEdgeCurve* QRVIntersectionThrough(const QRVSurface& first, const QRVSurface& second, const QRVMathPoint& a,
                                     const QRVMathPoint& b, double& ta, double& tb) {
  QRVGeoFactory& factory = *first.GetFactory();
  Handle(Geom_Curve) through;
  QRV_KERNEL([&] {
    GeomAPI_IntSS intersection(first.Kernel().surface, second.Kernel().surface, 1e-7);
    if (!intersection.IsDone()) return 0;
    for (int i = 1; i <= intersection.NbLines() && through.IsNull(); ++i) {
      Handle(Geom_Curve) line = intersection.Line(i);
      while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(line)) line = trimmed->BasisCurve();
      GeomAPI_ProjectPointOnCurve onA(ToKernel(a), line), onB(ToKernel(b), line);
      if (!onA.NbPoints() || !onB.NbPoints() || onA.LowerDistance() > Resolution() ||
          onB.LowerDistance() > Resolution())
        continue;
      through = line;
      ta = onA.LowerDistanceParameter(), tb = onB.LowerDistanceParameter();
    }
    return 0;
  }());
  if (through.IsNull()) return nullptr;
  // On a closed curve the stretch is the shorter way round.
  if (through->IsPeriodic()) {
    const double period = through->Period();
    tb = ta + std::remainder(tb - ta, period);
  }
  QRVCurve* curve = QRVKernelBridge::Wrap(factory, through, {std::min(ta, tb), std::max(ta, tb)});
  return factory.CreateEdgeCurve(*curve, {std::min(ta, tb), std::max(ta, tb)});
}

bool QRVSameGeometry(const QRVSurface& a, const QRVSurface& b) {
  if (&a == &b) return true;
  if (!a.IsCoincident(b)) return false;
  const QRVSurParam middle = a.GetParam(a.EvalPoint({0, 0}));
  const QRVMathPoint point = a.EvalPoint(middle);
  return a.EvalNormal(middle) * b.EvalNormal(b.GetParam(point)) > 0;
}

bool QRVFaceHolds(const QRVFace& face, const QRVMathPoint& point) {
  const QRVSurface& surface = *face.GetSurface();
  const QRVSurParam uv = surface.GetParam(point);
  if (surface.EvalPoint(uv).DistanceTo(point) > Resolution()) return false;
  const TopoDS_Face twin = TopoDS::Face(QRVKernelBridge::TwinOf(face));
  BRepClass_FaceClassifier classifier(twin, gp_Pnt2d(uv.GetParamU(), uv.GetParamV()), Resolution());
  return classifier.State() != TopAbs_OUT;
}

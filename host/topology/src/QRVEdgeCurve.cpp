#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomProjLib.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Precision.hxx>
#include <ProjLib_Cylinder.hxx>
#include <ProjLib_Plane.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Vec2d.hxx>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVTolerance.h"

QRVEdgeCurve::QRVEdgeCurve(QRVGeoFactory& factory, QRVCurve& curve, double tolerance)
    : QRVGeometry(factory), _curve(&curve), _tolerance(tolerance) {}

QRVList<QRVCurve*> QRVEdgeCurve::GetComponents() const {
  QRVList<QRVCurve*> components{_curve};
  for (QRVPCurve* pcurve : _pcurves) components.Append(pcurve);
  return components;
}

namespace {
// The edge's own curve when it is a p-curve. Every search for a p-curve asks this first, so the type code
// answers it: a p-curve has no subclasses, and a cast across the libraries compares type names.
QRVPCurve* OwnPCurve(QRVCurve* curve) {
  return curve && curve->GetTypeCode() == QRVTypeCode::PCurve ? static_cast<QRVPCurve*>(curve) : nullptr;
}

// Whether the p-curve is defined over the whole range: a p-curve approximated over one edge's range ends
// there, and another edge on the same curve may run beyond it.
bool Covers(const QRVPCurve& pcurve, const QRVCrvLimits& range) {
  const Handle(Geom2d_Curve)& curve = pcurve.Kernel().curve2d;
  if (curve.IsNull() || curve->IsPeriodic()) return true;
  const double slack = Precision::PConfusion() * std::max(1.0, std::abs(range.GetHigh() - range.GetLow()));
  return curve->FirstParameter() <= range.GetLow() + slack &&
         curve->LastParameter() >= range.GetHigh() - slack;
}
}  // namespace

QRVPCurve* QRVEdgeCurve::FindPCurve(const QRVSurface& surface) const {
  if (const auto own = OwnPCurve(_curve); own && own->GetSurface() == &surface) return own;
  for (QRVPCurve* pcurve : _pcurves)
    if (pcurve->GetSurface() == &surface) return pcurve;
  return nullptr;
}

QRVPCurve* QRVEdgeCurve::FindPCurve(const QRVSurface& surface, const QRVCrvLimits& range) const {
  if (const auto own = OwnPCurve(_curve); own && own->GetSurface() == &surface) return own;
  QRVPCurve* best = nullptr;
  double bestOverlap = 0;
  for (QRVPCurve* pcurve : _pcurves) {
    if (pcurve->GetSurface() != &surface || !Covers(*pcurve, range)) continue;
    const QRVCrvLimits limits = pcurve->GetLimits();
    const double overlap = std::min<double>(limits.GetHigh(), range.GetHigh()) -
                           std::max<double>(limits.GetLow(), range.GetLow());
    if (overlap > bestOverlap) best = pcurve, bestOverlap = overlap;
  }
  return best;
}

namespace {
// The whole turns that bring a parameter into [low, high], or nearest to it; none when it lies there
// already, also on a range of one full turn, whose two ends are the same place.
double TurnsInto(double t, double low, double high, double period) {
  constexpr double slack = 1e-9;
  if (t >= low - slack && t <= high + slack) return 0;
  const double below = std::ceil((low - slack - t) / period), above = std::floor((high + slack - t) / period);
  if (below <= above) return (below > 0 ? below : above) * period;
  // The range is narrower than a turn and t falls between two of its copies.
  const double gapBelow = low - (t + above * period), gapAbove = t + below * period - high;
  return (gapBelow <= gapAbove ? above : below) * period;
}

// A surface closed in u but not periodic (the extrusion of a closed spline) meets itself along one seam,
// which lies at both ends of its u range. A curve that runs along the seam lies at either end, and the
// projection picks one: it goes to the end nearer the middle of the surface's limits, where the face's
// other p-curves lie.
double AcrossTheSeam(const Geom2d_Curve& curve, const Geom_Surface& surface, const QRVSurLimits& limits,
                     const QRVCrvLimits& range) {
  constexpr double slack = 1e-9;
  double u0, u1, v0, v1;
  surface.Bounds(u0, u1, v0, v1);
  const double start = curve.Value(range.GetLow()).X(), end = curve.Value(range.GetHigh()).X();
  const double target = (limits.GetLow().GetParamU() + limits.GetHigh().GetParamU()) / 2;
  const auto along = [&](double u) { return std::abs(start - u) <= slack && std::abs(end - u) <= slack; };
  if (along(u0) && std::abs(target - u1) < std::abs(target - u0)) return u1 - u0;
  if (along(u1) && std::abs(target - u0) < std::abs(target - u1)) return u0 - u1;
  return 0;
}

// On a closed surface, the projection may land on any turn. In u, take the turn whose middle lies nearest
// the middle of the surface's limits, since faces on that surface live there. In v, which a torus closes
// too, move the curve only when it falls outside the limits: a range of a full turn, as a whole torus
// has, would otherwise send a curve on one end of it to the other.
Handle(Geom2d_Curve)
    OnNearestTurn(Handle(Geom2d_Curve) curve, const QRVSurface& surface, const QRVCrvLimits& range) {
  const auto& kernel = surface.Kernel().surface;
  const gp_Pnt2d middle = curve->Value((range.GetLow() + range.GetHigh()) / 2);
  const QRVSurLimits limits = surface.GetLimits();
  gp_Vec2d shift(0, 0);
  if (kernel->IsUPeriodic()) {
    const double period = kernel->UPeriod();
    const double target = (limits.GetLow().GetParamU() + limits.GetHigh().GetParamU()) / 2;
    shift.SetX(period * std::round((target - middle.X()) / period));
  }
  if (kernel->IsVPeriodic())
    shift.SetY(
        TurnsInto(middle.Y(), limits.GetLow().GetParamV(), limits.GetHigh().GetParamV(), kernel->VPeriod()));
  if (!kernel->IsUPeriodic() && kernel->IsUClosed())
    shift.SetX(AcrossTheSeam(*curve, *kernel, limits, range));
  if (shift.X() != 0 || shift.Y() != 0) curve->Translate(shift);
  return curve;
}
}  // namespace

namespace {
// On the extrusion of a curve, a line along the extrusion through a point of the curve is the line of
// that point's parameter u, with v running as the line does: exact, where a projection onto the
// extrusion of a spline finds nothing, as across the thickness at the end of a flattened edge.
Handle(Geom2d_Curve)
    AlongItsExtrusion(const Geom_Line& line, const Geom_SurfaceOfLinearExtrusion& extrusion) {
  const gp_Dir direction = extrusion.Direction();
  const gp_Dir along = line.Position().Direction();
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  if (gp_Vec(along).Crossed(gp_Vec(direction)).Magnitude() > Precision::Angular()) return nullptr;
  const Handle(Geom_Curve)& basis = extrusion.BasisCurve();
  GeomAPI_ExtremaCurveCurve nearest(new Geom_Line(line.Position()), basis);
  if (nearest.NbExtrema() == 0 || nearest.LowerDistance() > resolution) return nullptr;
  double s = 0, u = 0;
  nearest.LowerDistanceParameters(s, u);
  const double v = gp_Vec(basis->Value(u), line.Value(0)).Dot(gp_Vec(direction));
  return new Geom2d_Line(gp_Pnt2d(u, v), gp_Dir2d(0, along.Dot(direction) > 0 ? 1 : -1));
}

// On the extrusion of a curve, the curve itself and each copy of it moved along the extrusion have the
// line of constant v with u the curve's own parameter: exact, and on one turn wherever the edge runs past
// the end of the curve's first period, where a projection would jump back to its start.
Handle(Geom2d_Curve) OnItsExtrusion(const Handle(Geom_Curve) & curve, const Handle(Geom_Surface) & surface,
                                    const QRVCrvLimits& range) {
  if (surface.IsNull() || curve.IsNull() ||
      !surface->IsInstance(STANDARD_TYPE(Geom_SurfaceOfLinearExtrusion)))
    return nullptr;
  const auto extrusion = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(surface);
  const Handle(Geom_Curve)& basis = extrusion->BasisCurve();
  const gp_Dir direction = extrusion->Direction();
  if (const auto line = Handle(Geom_Line)::DownCast(curve)) return AlongItsExtrusion(*line, *extrusion);
  const double low = range.GetLow(), high = range.GetHigh();
  double v = 0;
  for (int i = 0; i <= 4; ++i) {
    const double t = low + (high - low) * i / 4;
    const gp_Vec move(basis->Value(t), curve->Value(t));
    const double along = move.Dot(gp_Vec(direction));
    if ((move - along * gp_Vec(direction)).Magnitude() > QRVGetDefaultTolerance().GetResolution())
      return nullptr;
    if (i == 0)
      v = along;
    else if (std::abs(along - v) > QRVGetDefaultTolerance().GetResolution())
      return nullptr;
  }
  return new Geom2d_Line(gp_Pnt2d(0, v), gp_Dir2d(1, 0));
}

// A line or a circle projected on a plane or a cylinder, by the kernel's projector for that pair: the very
// curve that its general projection ends with, without the adaptors, the set-up of an approximation and
// the trimming that it makes on the way, most of the time of a part of many holes' p-curves.
template <class Projector>
Handle(Geom2d_Curve) ProjectedBy(Projector&& projector, const Handle(Geom_Curve) & curve) {
  const GeomAdaptor_Curve adaptor(curve);
  switch (adaptor.GetType()) {
    case GeomAbs_Line:
      projector.Project(adaptor.Line());
      break;
    case GeomAbs_Circle:
      projector.Project(adaptor.Circle());
      break;
    default:
      return nullptr;
  }
  if (!projector.IsDone()) return nullptr;
  if (projector.GetType() == GeomAbs_Line) return new Geom2d_Line(projector.Line());
  if (projector.GetType() == GeomAbs_Circle) return new Geom2d_Circle(projector.Circle());
  return nullptr;
}

Handle(Geom2d_Curve)
    OnAnElementarySurface(const Handle(Geom_Curve) & curve, const Handle(Geom_Surface) & surface) {
  if (curve.IsNull() || surface.IsNull()) return nullptr;
  if (const auto plane = Handle(Geom_Plane)::DownCast(surface))
    return ProjectedBy(ProjLib_Plane(plane->Pln()), curve);
  if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface))
    return ProjectedBy(ProjLib_Cylinder(cylinder->Cylinder()), curve);
  return nullptr;
}
}  // namespace

// The p-curve has the parameter of the 3D curve, as the kernel's projection gives for analytic pairs.
QRVPCurve* QRVEdgeCurve::GetPCurve(QRVSurface& surface, const QRVCrvLimits* edgeRange) {
  const QRVCrvLimits range = edgeRange ? *edgeRange : _curve->GetLimits();
  if (QRVPCurve* known = FindPCurve(surface, range)) return known;
  Handle(Geom2d_Curve) curve2d;
  try {
    curve2d = OnItsExtrusion(_curve->Kernel().curve, surface.Kernel().surface, range);
    if (curve2d.IsNull()) curve2d = OnAnElementarySurface(_curve->Kernel().curve, surface.Kernel().surface);
    if (curve2d.IsNull())
      curve2d = GeomProjLib::Curve2d(_curve->Kernel().curve, range.GetLow(), range.GetHigh(),
                                     surface.Kernel().surface);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
  if (curve2d.IsNull()) return nullptr;
  if (curve2d->IsInstance(STANDARD_TYPE(Geom2d_TrimmedCurve)))
    curve2d = static_cast<const Geom2d_TrimmedCurve&>(*curve2d).BasisCurve();
  auto kernel = std::make_unique<QRVKernelCurve>();
  kernel->curve2d = OnNearestTurn(curve2d, surface, range);
  QRVPCurve* pcurve = GetFactory()->Make<QRVPCurve>(std::move(kernel), range, surface);
  _pcurves.Append(pcurve);
  return pcurve;
}

void QRVEdgeCurve::AddPCurve(QRVPCurve& pcurve) {
  if (!_pcurves.Contains(&pcurve)) _pcurves.Append(&pcurve);
}

QRVCrvParam QRVEdgeCurve::ConvertParam(const QRVCrvParam& t, const QRVCurve&, const QRVCurve&) const {
  return t;
}

// A p-curve does not keep its surface alive; it goes when the surface dies.
void QRVEdgeCurve::ForEachReference(const Visitor& visit) const {
  visit(_curve);
  if (const auto own = OwnPCurve(_curve)) visit(own->GetSurface());
  for (QRVPCurve* pcurve : _pcurves) visit(pcurve);
}

void QRVEdgeCurve::DropDeadReferences() {
  std::erase_if(_pcurves.Std(), [](QRVPCurve* pcurve) { return pcurve->IsNull(); });
}

void QRVEdgeCurve::Empty() {
  QRVGeometry::Empty();
  _pcurves.RemoveAll();
}

QRVEdgeCurveIterator::QRVEdgeCurveIterator(const QRVEdgeCurve& edgeCurve, unsigned int typeCode)
    : _components(edgeCurve.GetComponents()), _type(typeCode) {}

QRVCurve* QRVEdgeCurveIterator::Next() {
  while (_position < _components.Size()) {
    QRVCurve* component = _components[++_position];
    if (component->IsATypeOf(_type)) return component;
  }
  return nullptr;
}

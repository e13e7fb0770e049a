/*
 * Evaluates, measures and inverts curves through the kernel geometry that each one holds: a 3D
 * curve, or the (u, v) curve that a p-curve carries onto its surface. The base methods read the 3D
 * curve, so the p-curve has its own versions for evaluating, finding a parameter and building the
 * math form, while GetMaxLimits and GetLength branch on a null 3D curve instead. Parameters to
 * evaluate at go to the kernel as they come, with no check against the limits.
 */
#include "QRVCurve.h"

#include <Adaptor3d_CurveOnSurface.hxx>
#include <ElCLib.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <cmath>

#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"

namespace {
// The parameter range a curve can take, finite.
QRVCrvLimits Bounded(double first, double last) {
  // An unbounded line reports huge kernel parameters, which the model size cuts down: with a size
  // of 1000 it gets [-1000, 1000], while a circle keeps its 0 to 2 pi.
  const double size = QRVGetDefaultTolerance().GetModelSize();
  return {std::max(first, -size), std::min(last, size)};
}

// The turn of a periodic parameter nearest the range.
double NearestTurn(double t, double period, double low, double high) {
  // A period of 0 stands for a curve that does not repeat.
  if (period <= 0) return t;
  // The result lies within half a period of the middle. For t = 0.1, period 6.283 and range [6,
  // 7], the middle is 6.5, 6.4 / 6.283 rounds to one turn, and t becomes 6.383.
  const double middle = (low + high) / 2;
  return t + period * std::round((middle - t) / period);
}
}  // namespace

QRVCurve::QRVCurve(QRVGeoFactory& factory, std::unique_ptr<QRVKernelCurve> kernel, const QRVCrvLimits& limits)
    : QRVGeometry(factory), _kernel(std::move(kernel)), _limits(limits) {}

// Defined here because the unique_ptr needs the complete QRVKernelCurve to delete it.
QRVCurve::~QRVCurve() = default;

// A p-curve has no 3D curve of its own: its range is its (u, v) curve's.
QRVCrvLimits QRVCurve::GetMaxLimits() const {
  if (_kernel->curve.IsNull() && !_kernel->curve2d.IsNull())
    return Bounded(_kernel->curve2d->FirstParameter(), _kernel->curve2d->LastParameter());
  const auto& curve = _kernel->curve;
  return Bounded(curve->FirstParameter(), curve->LastParameter());
}

QRVMathPoint QRVCurve::Eval(const QRVCrvParam& t) const { return FromKernel(_kernel->curve->Value(t)); }

// The derivative is not normalised: its length is the speed of the parametrisation, which on a
// circle is the radius.
QRVMathVector QRVCurve::EvalFirstDeriv(const QRVCrvParam& t) const {
  return FromKernel(_kernel->curve->DN(t, 1));
}

QRVMathVector QRVCurve::EvalSecondDeriv(const QRVCrvParam& t) const {
  return FromKernel(_kernel->curve->DN(t, 2));
}

QRVCrvParam QRVCurve::GetParam(const QRVMathPoint& point) const {
  const auto& curve = _kernel->curve;
  // A line is solved in closed form, so the parameter may lie beyond the limits, where the bounded
  // search below would find nothing.
  if (const auto line = Handle(Geom_Line)::DownCast(curve))
    return ElCLib::Parameter(line->Lin(), ToKernel(point));
  const QRVCrvLimits range = GetMaxLimits();
  GeomAPI_ProjectPointOnCurve projection(ToKernel(point), curve, range.GetLow(), range.GetHigh());
  // The projection finds perpendicular feet only, so a point beyond the end of an open curve may
  // have none; the low limit is the answer then.
  if (projection.NbPoints() == 0) return _limits.GetLow();
  // The search covers the curve's own first period, but the limits may lie on a later turn, so the
  // foot is moved to the turn that suits them.
  const double period = curve->IsPeriodic() ? curve->Period() : 0;
  return NearestTurn(projection.LowerDistanceParameter(), period, _limits.GetLow(), _limits.GetHigh());
}

// A p-curve has no 3D curve of its own: it is measured on its surface.
double QRVCurve::GetLength(const QRVCrvLimits& range) const {
  if (_kernel->curve.IsNull()) {
    // Only a p-curve knows the surface that its (u, v) curve lies on, and without both there is
    // nothing to measure.
    const auto* pcurve = dynamic_cast<const QRVPCurve*>(this);
    if (!pcurve || _kernel->curve2d.IsNull())
      QRVThrowKernelFailure(Standard_Failure("a curve without geometry"), __FILE__, __LINE__);
    // The adaptor joins the (u, v) curve and the surface, so the length is that of the curve in
    // space, not in the parameter plane.
    const Adaptor3d_CurveOnSurface onSurface(new Geom2dAdaptor_Curve(_kernel->curve2d),
                                             new GeomAdaptor_Surface(pcurve->GetSurface()->Kernel().surface));
    return QRV_KERNEL(GCPnts_AbscissaPoint::Length(onSurface, range.GetLow(), range.GetHigh()));
  }
  GeomAdaptor_Curve adaptor(_kernel->curve);
  return QRV_KERNEL(GCPnts_AbscissaPoint::Length(adaptor, range.GetLow(), range.GetHigh()));
}

int QRVCurve::IsClosed() const { return _kernel->curve->IsClosed(); }

std::unique_ptr<QRVMathCurve> QRVCurve::GetMathForm() const {
  const auto& curve = _kernel->curve;
  if (const auto line = Handle(Geom_Line)::DownCast(curve))
    return std::make_unique<QRVMathLine>(FromKernel(line->Lin().Location()),
                                         FromKernel(line->Lin().Direction()));
  if (const auto circle = Handle(Geom_Circle)::DownCast(curve))
    return std::make_unique<QRVMathCircle>(FromKernel(circle->Position()), circle->Radius());
  if (const auto ellipse = Handle(Geom_Ellipse)::DownCast(curve))
    return std::make_unique<QRVMathEllipse>(FromKernel(ellipse->Position()), ellipse->MajorRadius(),
                                            ellipse->MinorRadius());
  // The lambda copies the handle, which keeps the kernel curve alive even if this object goes
  // first.
  return std::make_unique<QRVMathFreeCurve>([curve](double t) { return FromKernel(curve->Value(t)); });
}

// The kernel curve must be a Geom_Line: the downcast gives a null handle for another type, and it
// is used unchecked. The conic, circle and ellipse getters have the same precondition for their
// types.
QRVMathPoint QRVLine::GetOrigin() const {
  return FromKernel(Handle(Geom_Line)::DownCast(Kernel().curve)->Lin().Location());
}

QRVMathDirection QRVLine::GetDirection() const {
  return FromKernel(Handle(Geom_Line)::DownCast(Kernel().curve)->Lin().Direction());
}

QRVMathLine QRVLine::GetMathLine() const { return {GetOrigin(), GetDirection()}; }

QRVMathAxis QRVConic::GetAxis() const {
  return FromKernel(Handle(Geom_Conic)::DownCast(Kernel().curve)->Position());
}

// The plane takes the conic's own directions, so on a circle or an ellipse parameter 0 lies along
// the plane's first direction.
QRVMathPlane QRVConic::GetPlane() const {
  const QRVMathAxis axis = GetAxis();
  return {axis.GetOrigin(), axis.GetFirstDirection(), axis.GetSecondDirection()};
}

double QRVCircle::GetRadius() const { return Handle(Geom_Circle)::DownCast(Kernel().curve)->Radius(); }

// The kernel keeps the major radius no smaller than the minor, so the first radius is never less
// than the second.
double QRVEllipse::GetFirstRadius() const {
  return Handle(Geom_Ellipse)::DownCast(Kernel().curve)->MajorRadius();
}

double QRVEllipse::GetSecondRadius() const {
  return Handle(Geom_Ellipse)::DownCast(Kernel().curve)->MinorRadius();
}

QRVPCurve::QRVPCurve(QRVGeoFactory& factory, std::unique_ptr<QRVKernelCurve> kernel,
                     const QRVCrvLimits& limits, QRVSurface& surface)
    : QRVCurve(factory, std::move(kernel), limits), _surface(&surface) {}

QRVSurParam QRVPCurve::EvalParam(const QRVCrvParam& t) const {
  const gp_Pnt2d uv = Kernel().curve2d->Value(t);
  return {uv.X(), uv.Y()};
}

QRVMathPoint QRVPCurve::Eval(const QRVCrvParam& t) const { return _surface->EvalPoint(EvalParam(t)); }

// The chain rule through the surface: S_u u' + S_v v'.
QRVMathVector QRVPCurve::EvalFirstDeriv(const QRVCrvParam& t) const {
  gp_Pnt2d uv;
  gp_Vec2d d;
  Kernel().curve2d->D1(t, uv, d);
  QRVMathVector du, dv;
  _surface->EvalFirstDeriv({uv.X(), uv.Y()}, du, dv);
  // On a cylinder of radius 2, u' = 1 and v' = 0 give S_u, a vector of length 2.
  return d.X() * du + d.Y() * dv;
}

// Gives the point and derivative in the parameter plane, (u, v) and (u', v'), from one kernel call
// and without evaluating the surface.
void QRVCrvEvalCommand::EvalUpToFirstDerivative(const QRVPCurve& curve, const QRVCrvParam& t,
                                                QRVSurParam& param, QRVMathVector2D& derivative) {
  gp_Pnt2d uv;
  gp_Vec2d d;
  curve.Kernel().curve2d->D1(t, uv, d);
  param.SetParams(uv.X(), uv.Y());
  derivative.SetCoord(d.X(), d.Y());
}

// S_uu u'^2 + 2 S_uv u' v' + S_vv v'^2 + S_u u'' + S_v v''.
QRVMathVector QRVPCurve::EvalSecondDeriv(const QRVCrvParam& t) const {
  gp_Pnt2d uv;
  gp_Vec2d d1, d2;
  Kernel().curve2d->D2(t, uv, d1, d2);
  gp_Pnt p;
  gp_Vec su, sv, suu, svv, suv;
  // The kernel hands back the mixed derivative last, after the two pure ones; swapping suv with
  // svv would still compile.
  _surface->Kernel().surface->D2(uv.X(), uv.Y(), p, su, sv, suu, svv, suv);
  // For a straight, evenly run (u, v) line u'' and v'' are zero, and only the surface's curvature
  // terms are left.
  const gp_Vec second = suu * (d1.X() * d1.X()) + suv * (2 * d1.X() * d1.Y()) + svv * (d1.Y() * d1.Y()) +
                        su * d2.X() + sv * d2.Y();
  return FromKernel(second);
}

// The point is first inverted on the surface, then the nearest point is sought on the (u, v)
// curve. Nearness there is measured in parameters, not in space, and over the whole 2D curve; with
// no foot, the low limit is returned.
QRVCrvParam QRVPCurve::GetParam(const QRVMathPoint& point) const {
  const QRVSurParam uv = _surface->GetParam(point);
  Geom2dAPI_ProjectPointOnCurve projection(gp_Pnt2d(uv.GetParamU(), uv.GetParamV()), Kernel().curve2d);
  return projection.NbPoints() ? projection.LowerDistanceParameter() : GetLimits().GetLow().GetParamValue();
}

std::unique_ptr<QRVMathCurve> QRVPCurve::GetMathForm() const {
  const auto curve = Kernel().curve2d;
  const auto surface = _surface->Kernel().surface;
  // Both handles are captured by value, so the function depends on neither this p-curve nor its
  // QRVSurface staying alive.
  return std::make_unique<QRVMathFreeCurve>([curve, surface](double t) {
    const gp_Pnt2d uv = curve->Value(t);
    return FromKernel(surface->Value(uv.X(), uv.Y()));
  });
}

void QRVPCurve::DropDeadReferences() {}

#include <Geom2d_TrimmedCurve.hxx>
#include <GeomProjLib.hxx>
#include <cmath>
#include <gp_Vec2d.hxx>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"

QRVEdgeCurve::QRVEdgeCurve(QRVGeoFactory& factory, QRVCurve& curve, double tolerance)
    : QRVGeometry(factory), _curve(&curve), _tolerance(tolerance) {}

QRVList<QRVCurve*> QRVEdgeCurve::GetComponents() const {
  QRVList<QRVCurve*> components{_curve};
  for (QRVPCurve* pcurve : _pcurves) components.Append(pcurve);
  return components;
}

QRVPCurve* QRVEdgeCurve::FindPCurve(const QRVSurface& surface) const {
  if (const auto own = dynamic_cast<QRVPCurve*>(_curve); own && own->GetSurface() == &surface) return own;
  for (QRVPCurve* pcurve : _pcurves)
    if (pcurve->GetSurface() == &surface) return pcurve;
  return nullptr;
}

namespace {
// On a surface closed in u, the projection may land on any turn; take the one whose middle lies in the
// surface's limits, since faces on that surface live there.
Handle(Geom2d_Curve)
    OnNearestTurn(Handle(Geom2d_Curve) curve, const QRVSurface& surface, const QRVCrvLimits& range) {
  const auto& kernel = surface.Kernel().surface;
  if (!kernel->IsUPeriodic()) return curve;
  const double period = kernel->UPeriod();
  const double middle = curve->Value((range.GetLow() + range.GetHigh()) / 2).X();
  const QRVSurLimits limits = surface.GetLimits();
  const double target = (limits.GetLow().GetParamU() + limits.GetHigh().GetParamU()) / 2;
  const double shift = period * std::round((target - middle) / period);
  if (shift != 0) curve->Translate(gp_Vec2d(shift, 0));
  return curve;
}
}  // namespace

// The p-curve has the parameter of the 3D curve, as the kernel's projection gives for analytic pairs.
QRVPCurve* QRVEdgeCurve::GetPCurve(QRVSurface& surface, const QRVCrvLimits* edgeRange) {
  if (QRVPCurve* known = FindPCurve(surface)) return known;
  const QRVCrvLimits range = edgeRange ? *edgeRange : _curve->GetLimits();
  Handle(Geom2d_Curve) curve2d;
  try {
    curve2d = GeomProjLib::Curve2d(_curve->Kernel().curve, range.GetLow(), range.GetHigh(),
                                   surface.Kernel().surface);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
  if (curve2d.IsNull()) return nullptr;
  if (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(curve2d)) curve2d = trimmed->BasisCurve();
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
  if (const auto own = dynamic_cast<QRVPCurve*>(_curve)) visit(own->GetSurface());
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

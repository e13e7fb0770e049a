/*
 * Gives points their position in two ways. Cartesian and macro points store coordinates and call
 * Touch after each change, while points on a surface or an edge curve store a parameter and
 * evaluate their carrier on every call, so they follow its present shape.
 */
#include "QRVPoint.h"

#include "QRVCurve.h"
#include "QRVSurface.h"

void QRVCartesianPoint::SetMathPoint(const QRVMathPoint& point) {
  _point = point;
  Touch();
}

QRVPointOnSurface::QRVPointOnSurface(QRVGeoFactory& factory, QRVSurface& surface, const QRVSurParam& param)
    : QRVPoint(factory), _surface(&surface), _param(param) {}

QRVMathPoint QRVPointOnSurface::GetMathPoint() const { return _surface->EvalPoint(_param); }

void QRVPointOnSurface::ForEachReference(const Visitor& visit) const { visit(_surface); }

// GetMathPoint dereferences the surface without a check, so it must stay alive as long as the
// point is evaluated.
void QRVPointOnSurface::DropDeadReferences() {}

QRVPointOnEdgeCurve::QRVPointOnEdgeCurve(QRVGeoFactory& factory, QRVEdgeCurve& curve,
                                         const QRVCrvParam& param)
    : QRVPoint(factory), _curve(&curve), _param(param) {}

QRVMathPoint QRVPointOnEdgeCurve::GetMathPoint() const { return _curve->Eval(_param); }

void QRVPointOnEdgeCurve::ForEachReference(const Visitor& visit) const { visit(_curve); }

void QRVPointOnEdgeCurve::DropDeadReferences() {}

void QRVMacroPoint::SetMathPoint(const QRVMathPoint& point) {
  _point = point;
  Touch();
}

void QRVMacroPoint::AddPoint(QRVPoint& point) {
  // Compared by address: adding the same object twice leaves one entry.
  if (!_points.Contains(&point)) _points.Append(&point);
}

// Added points are not followed by collections, so some of them may be dead now.
void QRVMacroPoint::DropDeadReferences() {
  std::erase_if(_points.Std(), [](QRVPoint* point) { return point->IsNull(); });
}

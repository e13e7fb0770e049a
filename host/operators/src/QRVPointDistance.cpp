// The distance from a point to a curve or a surface within its limits. The nearest point is a normal foot
// inside, or else lies on the border: an end of the curve, or a foot on one of the four iso-curves that
// bound the surface's parameter box.
#include "QRVDistanceMin.h"
#include "QRVOperatorKit.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <GeomAPI_ProjectPointOnCurve.hxx>

#include "QRVPoint.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

void QRVDistanceMin::Consider(double distance, const QRVMathPoint& point, double onCurve,
                              const QRVSurParam& onSurface) {
  // Only a strictly nearer candidate replaces the kept one, so on a tie the first one considered
  // stays: a normal foot wins over a border point at the same distance.
  if (distance >= _distance) return;
  _distance = distance;
  _point = point;
  _onCurve = onCurve;
  _onSurface = onSurface;
}

QRVDistanceMin::QRVDistanceMin(const QRVMathPoint& point, const QRVCurve& curve) {
  const QRVProjection feet(point, curve);
  for (const QRVProjection::Foot& foot : feet.GetSolutions())
    Consider(foot.distance, foot.point, foot.onCurve, {});
  const QRVCrvLimits limits = curve.GetLimits();
  // The nearest point of a bounded curve need not be a normal foot. For a segment from (0,0) to
  // (10,0) and the point (13,4), it is the end (10,0), at distance 5.
  for (const QRVCrvParam& end : {limits.GetLow(), limits.GetHigh()}) {
    const QRVMathPoint at = curve.Eval(end);
    Consider(point.DistanceTo(at), at, end, {});
  }
}

QRVDistanceMin::QRVDistanceMin(const QRVMathPoint& point, const QRVSurface& surface) {
  const QRVProjection feet(point, surface);
  for (const QRVProjection::Foot& foot : feet.GetSolutions())
    Consider(foot.distance, foot.point, 0, foot.onSurface);
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  surface.GetLimits().GetExtremities(lowU, highU, lowV, highV);
  const Handle(Geom_Surface)& kernel = surface.Kernel().surface;
  // Tries one side of the parameter box. With isoU, U stays at value and t runs along V; otherwise
  // the roles swap, and low and high bound t.
  const auto onBorder = [&](bool isoU, double value, double low, double high) {
    const Handle(Geom_Curve) iso = QRV_KERNEL(isoU ? kernel->UIso(value) : kernel->VIso(value));
    GeomAPI_ProjectPointOnCurve onIso(ToKernel(point), iso, low, high);
    // The two ends are listed before any foot, so a side without a normal foot still offers its
    // corners.
    std::vector<double> params{low, high};
    for (int i = 1; i <= onIso.NbPoints(); ++i) params.push_back(onIso.Parameter(i));
    for (const double t : params) {
      const QRVSurParam at = isoU ? QRVSurParam(value, t) : QRVSurParam(t, value);
      // The candidate is evaluated on the surface itself, so the stored point, distance and
      // parameters belong together.
      const QRVMathPoint onSurface = surface.EvalPoint(at);
      Consider(point.DistanceTo(onSurface), onSurface, 0, at);
    }
  };
  // Each corner comes up twice, once per side that meets there; the second time its distance is
  // equal and Consider drops it.
  QRV_KERNEL([&] {
    for (const double u : {lowU, highU}) onBorder(true, u, lowV, highV);
    for (const double v : {lowV, highV}) onBorder(false, v, lowU, highU);
    return 0;
  }());
}

namespace {
template <class Geometry>
QRVDistanceMin* DistanceFrom(QRVPoint* point, Geometry* geometry) {
  // A missing operand throws, so the callers below never get null back. The result is a plain new
  // object, which the caller has to delete.
  if (!point || !geometry) QRV_SHAPE_OP_FAIL(MissingOperand);
  return new QRVDistanceMin(point->GetMathPoint(), *geometry);
}
}  // namespace

QRVDistanceMin* QRVCreateDistanceMin(QRVGeoFactory*, QRVSoftwareConfiguration*, QRVPoint* point,
                                     QRVCurve* curve, int) {
  return DistanceFrom(point, curve);
}
QRVDistanceMin* QRVCreateDistanceMin(QRVGeoFactory*, QRVSoftwareConfiguration*, QRVPoint* point,
                                     QRVSurface* surface, int) {
  return DistanceFrom(point, surface);
}
QRVDistanceMin* QRVDynCreateDistanceMin(QRVGeoFactory*, QRVPoint* point, QRVCurve* curve) {
  return DistanceFrom(point, curve);
}
QRVDistanceMin* QRVDynCreateDistanceMin(QRVGeoFactory*, QRVPoint* point, QRVSurface* surface) {
  return DistanceFrom(point, surface);
}
QRVDistanceMin* CreateDistanceMin(QRVGeoFactory*, QRVPoint* point, QRVSurface* surface, int, int) {
  return DistanceFrom(point, surface);
}
QRVDistanceMin* CreateDistanceMin(QRVGeoFactory*, QRVPoint* point, QRVCurve* curve, int, int) {
  return DistanceFrom(point, curve);
}

namespace {
// The edge of the face within the resolution of the point, with the parameter of the point on its curve.
QRVEdge* EdgeHolding(const QRVFace& face, const QRVVertex& vertex, QRVCrvParam& param) {
  const QRVMathPoint point = vertex.GetMathPoint();
  // The first matching edge is returned, so at a corner shared by several edges the order of the
  // face's cells decides.
  for (QRVCell* cell : face.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (SUCCEEDED(vertex.GetParamOnEdge(*edge, param))) return edge;
    const QRVCurve& curve = *edge->GetEdgeCurve()->GetCurve();
    const QRVCrvLimits range = edge->GetParamRange();
    const double t = curve.GetParam(point);
    // The range is widened by a tolerance at both ends, so param may come out slightly outside the
    // edge's range. The distance test is still needed, since a parameter within range does not
    // show that the point is on the curve.
    if (t >= range.GetLow() - QRVGetDefaultTolerance().EpsgForLengthTest() &&
        t <= range.GetHigh() + QRVGetDefaultTolerance().EpsgForLengthTest() &&
        curve.Eval(t).DistanceTo(point) <= QRVOperatorResolution()) {
      param = t;
      return edge;
    }
  }
  return nullptr;
}
}  // namespace

HRESULT QRVNewTopoSearchPointOnFaces(QRVGeoFactory*, QRVSoftwareConfiguration*,
                                     const QRVListPtrQRVFace& faces, QRVVertex* vertex, QRVSurParam& param,
                                     int& index, QRVCrvParam& curveParam, QRVEdge*& edge, double* distance) {
  // Index 0 with S_OK means that no face holds the vertex; param, curveParam and distance are then
  // left as the caller passed them. Only a null vertex gives E_FAIL.
  index = 0;
  edge = nullptr;
  if (!vertex) return E_FAIL;
  const QRVMathPoint point = vertex->GetMathPoint();
  for (int position = 1; position <= faces.Size(); ++position) {
    QRVFace* face = faces[position];
    // A null face is skipped but keeps its place in the count: a hit on the second entry after a
    // null one gives index 2.
    if (!face) continue;
    const QRVSupportFace support(*face, 1);
    const bool own = face->GetAllCells(0).Contains(vertex);
    // A vertex of the face itself is accepted without measuring. For others the surface distance
    // is checked too, because Holds first brings the point onto the surface and would accept one
    // far above the face.
    if (!own && !(support.SurfaceDistance(point) <= QRVOperatorResolution() && support.Holds(point)))
      continue;
    index = position;
    param = face->GetSurface()->GetParam(point);
    // A null edge here means that the vertex was matched to no edge of the face, and curveParam is
    // then not to be used.
    edge = EdgeHolding(*face, *vertex, curveParam);
    if (distance) *distance = support.SurfaceDistance(point);
    return S_OK;
  }
  return S_OK;
}

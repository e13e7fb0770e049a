// Distances by the kernel's extrema, which are closed-form between analytic shapes.
#include "QRVDistanceMin.h"

#include <BRepExtrema_DistShapeShape.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <algorithm>

#include "QRVOperatorKit.h"

QRVDistanceMinTopo::QRVDistanceMinTopo(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* first,
                                       QRVBody* second)
    : QRVTopOperator(factory, topData), _bodies{first, second} {
  AddInputObject(first, Referred);
  AddInputObject(second, Referred);
}

int QRVDistanceMinTopo::RunOperator() {
  if (!_bodies[0] || !_bodies[1] || !GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  QRV_KERNEL([&] {
    BRepExtrema_DistShapeShape extrema(QRVKernelBridge::TwinOf(*_bodies[0]),
                                       QRVKernelBridge::TwinOf(*_bodies[1]));
    // Without a solution there is no index 1 to read below.
    if (!extrema.IsDone() || extrema.NbSolution() == 0) QRV_SHAPE_OP_FAIL(NoPoint);
    _distance = extrema.Value();
    // Several pairs of points can lie at the same least distance; the first one is taken, and the
    // kernel counts from 1.
    _points[0] = FromKernel(extrema.PointOnShape1(1));
    _points[1] = FromKernel(extrema.PointOnShape2(1));
    const TopoDS_Shape supports[] = {extrema.SupportOnShape1(1), extrema.SupportOnShape2(1)};
    // A support is the vertex, edge or face that carries the point. Its entry is null when the
    // twin found is not a cell.
    for (int i = 0; i < 2; ++i)
      _cells[i] = dynamic_cast<QRVCell*>(QRVKernelBridge::FindTwin(*GetFactory(), supports[i]));
    return 0;
  }());
  return 0;
}

QRVDistanceMinTopo* QRVCreateDistanceMinTopo(QRVGeoFactory* factory, const QRVTopData* topData,
                                             QRVBody* first, QRVBody* second, int) {
  return new QRVDistanceMinTopo(factory, topData, first, second);
}

// The feet are the perpendicular ones within the limits, and the curve's ends are not added. From
// (5, 1) to a segment on the x axis from 0 to 3 there is none, and the list stays empty.
QRVProjection::QRVProjection(const QRVMathPoint& point, const QRVCurve& curve) {
  const QRVCrvLimits limits = curve.GetLimits();
  QRV_KERNEL([&] {
    GeomAPI_ProjectPointOnCurve feet(ToKernel(point), curve.Kernel().curve, limits.GetLow(),
                                     limits.GetHigh());
    for (int i = 1; i <= feet.NbPoints(); ++i)
      _feet.push_back({feet.Distance(i), feet.Parameter(i), {}, FromKernel(feet.Point(i))});
    return 0;
  }());
  // The kernel also returns the farther feet: from (3, 0) to the unit circle they lie at 2 and 4,
  // and sorting puts 2 first. Equal distances keep the kernel's order.
  std::stable_sort(_feet.begin(), _feet.end(),
                   [](const Foot& a, const Foot& b) { return a.distance < b.distance; });
}

QRVProjection::QRVProjection(const QRVMathPoint& point, const QRVSurface& surface) {
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  surface.GetLimits().GetExtremities(lowU, highU, lowV, highV);
  QRV_KERNEL([&] {
    GeomAPI_ProjectPointOnSurf feet(ToKernel(point), surface.Kernel().surface, lowU, highU, lowV, highV);
    for (int i = 1; i <= feet.NbPoints(); ++i) {
      double u = 0, v = 0;
      feet.Parameters(i, u, v);
      // The single curve parameter stays 0 here, as a foot on a surface is placed by its pair u,
      // v.
      _feet.push_back({feet.Distance(i), 0, {u, v}, FromKernel(feet.Point(i))});
    }
    return 0;
  }());
  std::stable_sort(_feet.begin(), _feet.end(),
                   [](const Foot& a, const Foot& b) { return a.distance < b.distance; });
}

// The constructor does all the work, so the feet are already sorted on return.
QRVProjection* QRVCreateProjection(const QRVMathPoint& point, const QRVCurve& curve) {
  return new QRVProjection(point, curve);
}
QRVProjection* QRVCreateProjection(const QRVMathPoint& point, const QRVSurface& surface) {
  return new QRVProjection(point, surface);
}

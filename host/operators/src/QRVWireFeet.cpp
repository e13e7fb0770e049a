#include "QRVWireFeet.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <GeomAPI_ProjectPointOnCurve.hxx>

QRVVertex* QRVVertexOf(const QRVBody* body) {
  if (!body || body->GetCellCount(0) == 0) return nullptr;
  return static_cast<QRVVertex*>(body->GetAllCells(0)[1]);
}

std::optional<QRVWireFoot> QRVNearestFootOnWires(const QRVMathPoint& point, const QRVBody& wires,
                                                 double maximum) {
  std::optional<QRVWireFoot> nearest;
  for (const QRVWireEdge& edge : QRVWireEdgesOf(wires)) {
    double low = 0, high = 0;
    const Handle(Geom_Curve) curve = QRVCurveOf(*edge.edge, low, high);
    GeomAPI_ProjectPointOnCurve feet(ToKernel(point), curve, low, high);
    std::vector<double> params{low, high};
    for (int i = 1; i <= feet.NbPoints(); ++i) params.push_back(feet.Parameter(i));
    for (const double t : params) {
      gp_Pnt at;
      gp_Vec tangent;
      curve->D1(t, at, tangent);
      const QRVMathPoint foot = FromKernel(at);
      const double distance = foot.DistanceTo(point);
      // An end is a foot only when the point lies on the normal there.
      if (std::abs(gp_Vec(at, ToKernel(point)).Dot(tangent.Normalized())) > QRVOperatorResolution()) continue;
      if (maximum >= 0 && distance > maximum + QRVOperatorResolution()) continue;
      if (!nearest || distance < nearest->distance) nearest = QRVWireFoot{edge, t, foot, distance};
    }
  }
  return nearest;
}

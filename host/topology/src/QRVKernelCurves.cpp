// Curves computed from p-curves.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopoDS_Edge.hxx>
#include <cmath>

#include "QRVKernelBridge.h"

namespace QRVKernelBridge {
Handle(Geom_Curve) CurveOnSurface(const Handle(Geom2d_Curve) & pcurve, const Handle(Geom_Surface) & surface,
                                  double first, double last, double tolerance) {
  TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(pcurve, surface, first, last).Edge();
  BRepLib::BuildCurves3d(edge, tolerance);
  double from, to;
  Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, from, to);
  while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  // The edge takes a periodic p-curve's range within its first turn; the curve goes back to the range
  // that was asked for.
  if (const auto spline = Handle(Geom_BSplineCurve)::DownCast(curve); spline && std::abs(from - first) > 0) {
    TColStd_Array1OfReal knots = spline->Knots();
    for (int i = knots.Lower(); i <= knots.Upper(); ++i) knots(i) += first - from;
    spline->SetKnots(knots);
  }
  return curve;
}
}  // namespace QRVKernelBridge

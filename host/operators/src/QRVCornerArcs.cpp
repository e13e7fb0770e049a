#include "QRVCornerArcs.h"

#include <ElCLib.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dGcc_Circ2d2TanRad.hxx>
#include <Geom2dGcc_QualifiedCurve.hxx>
#include <Standard_Failure.hxx>
#include <cmath>

#include "QRVOperatorKit.h"

QRVFlatEdge QRVFlatEdgeOf(const QRVDevelopment& development, QRVEdge& edge) {
  QRVFlatEdge flat;
  flat.edge = &edge;
  const Handle(Geom_Curve) curve = QRVCurveOf(edge, flat.low, flat.high);
  flat.flat = development.FlatOf(curve, flat.low, flat.high);
  return flat;
}

namespace {
bool WithinRange(const QRVFlatEdge& edge, double param) {
  const double low = std::min(edge.flat.from, edge.flat.to), high = std::max(edge.flat.from, edge.flat.to);
  // The parameters of the flat are lengths along lines and arcs, so the resolution applies to them.
  return param >= low - QRVOperatorResolution() && param <= high + QRVOperatorResolution();
}
}  // namespace

namespace {
std::vector<QRVTangentCircle> TangentCirclesOf(const QRVFlatEdge& a, const QRVFlatEdge& b, double radius) {
  std::vector<QRVTangentCircle> circles;
  const Geom2dAdaptor_Curve curveA(a.flat.curve), curveB(b.flat.curve);
  const Geom2dGcc_QualifiedCurve qualifiedA(curveA, GccEnt_unqualified),
      qualifiedB(curveB, GccEnt_unqualified);
  Geom2dGcc_Circ2d2TanRad solver(qualifiedA, qualifiedB, radius, QRVOperatorResolution() * 1e-3);
  if (!solver.IsDone()) return circles;
  for (int i = 1; i <= solver.NbSolutions(); ++i) {
    QRVTangentCircle tangent;
    double onSolution;
    solver.Tangency1(i, onSolution, tangent.param[0], tangent.contact[0]);
    solver.Tangency2(i, onSolution, tangent.param[1], tangent.contact[1]);
    // Found again on the flat curves, whatever parametrisation the solver used.
    bool within = true;
    for (int k : {0, 1}) {
      const QRVFlatEdge& edge = k ? b : a;
      Geom2dAPI_ProjectPointOnCurve projection(tangent.contact[k], edge.flat.curve);
      if (projection.NbPoints() == 0) within = false;
      if (!within) break;
      tangent.param[k] = projection.LowerDistanceParameter();
      within = within && WithinRange(edge, tangent.param[k]);
    }
    if (!within) continue;
    const gp_Circ2d solution = solver.ThisSolution(i);
    tangent.circle = gp_Circ2d(gp_Ax2d(solution.Location(), gp_Dir2d(1, 0)), solution.Radius());
    circles.push_back(tangent);
  }
  return circles;
}
}  // namespace

std::vector<QRVTangentCircle> QRVTangentCircles(const QRVFlatEdge& a, const QRVFlatEdge& b, double radius) {
  try {
    return TangentCirclesOf(a, b, radius);
  } catch (const Standard_Failure&) {
    // The solver offsets the curves by the radius; an arc of a smaller radius has no offset curve on its
    // inner side, and such a pair has no tangent circle of that radius.
    return {};
  }
}

QRVFlatArc QRVShorterArc(const QRVTangentCircle& tangent) {
  const double first = ElCLib::Parameter(tangent.circle, tangent.contact[0]);
  const double second = ElCLib::Parameter(tangent.circle, tangent.contact[1]);
  // Counter-clockwise from the first contact to the second.
  const double sweep = std::fmod(second - first + 4 * M_PI, 2 * M_PI);
  if (sweep <= M_PI) return {first, first + sweep, true};
  return {second, second + 2 * M_PI - sweep, false};
}

QRVEdge* QRVEdgeStretch(QRVBody& body, const QRVEdge& edge, double a, QRVVertex& atA, double b,
                        QRVVertex& atB) {
  QRVEdge* stretch = body.CreateEdge();
  const short sign = edge.GetSign();
  stretch->SetEdgeCurve(*edge.GetEdgeCurve(), sign);
  QRVVertex& low = a < b ? atA : atB;
  QRVVertex& high = a < b ? atB : atA;
  // With the sign -1 on its curve an edge starts at its high parameter.
  stretch->SetVertex(QRVEdge::Start, sign > 0 ? low : high, sign > 0 ? std::min(a, b) : std::max(a, b));
  stretch->SetVertex(QRVEdge::End, sign > 0 ? high : low, sign > 0 ? std::max(a, b) : std::min(a, b));
  return stretch;
}

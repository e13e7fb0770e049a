/*
 * Assembles vertices, edges, loops, faces, shells and volumes in a given body, and walks chains of
 * signed edges to sample and measure them. Building goes upwards: edges between vertices, loops or
 * wires over the edges, faces over the loops, then a shell that becomes the boundary of a volume.
 * The functions keep no state of their own. In a chain, the sign of an edge decides which of its
 * ends is met first, and the sampling and the signed area depend on that.
 */
#include "QRVCellBuild.h"

#include <Geom_Surface.hxx>
#include <cmath>

#include "QRVKernelBridge.h"
#include "QRVOperatorSupport.h"

namespace QRVCellBuild {

QRVEdge* Edge(QRVBody& body, QRVCurve& curve, const QRVCrvLimits& range, QRVVertex& low, QRVVertex& high) {
  QRVEdgeCurve* edgeCurve = body.GetFactory()->CreateEdgeCurve(curve, range);
  return Edge(body, *edgeCurve, range, low, high);
}

QRVEdge* Edge(QRVBody& body, QRVEdgeCurve& curve, const QRVCrvLimits& range, QRVVertex& low,
              QRVVertex& high) {
  QRVEdge* edge = body.CreateEdge();
  edge->SetEdgeCurve(curve, 1);
  // The vertices must already lie on the curve at the two ends of the range, low first, as they
  // are attached here without a comparison.
  edge->SetVertex(QRVEdge::Start, low, range.GetLow());
  edge->SetVertex(QRVEdge::End, high, range.GetHigh());
  return edge;
}

QRVEdge* Segment(QRVBody& body, QRVVertex& start, QRVVertex& end) {
  const QRVMathPoint a = start.GetMathPoint(), b = end.GetMathPoint();
  QRVLine* line = body.GetFactory()->CreateLine(a, b);
  if (!line) return nullptr;
  // The range is the distance between the points because the line's parameter runs by length from
  // its start: vertices 5 apart give 0 to 5.
  return Edge(body, *line, {0, a.DistanceTo(b)}, start, end);
}

bool IsFullTurn(const QRVCurve& curve, const QRVCrvLimits& range) {
  // The length is tested first because a stretch shorter than the resolution also has coinciding
  // ends without going round anything.
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  return range.GetLength() > resolution &&
         curve.Eval(range.GetLow()).DistanceTo(curve.Eval(range.GetHigh())) <= resolution;
}

std::vector<QRVCrvLimits> EdgeRanges(const QRVCurve& curve, const QRVCrvLimits& range) {
  if (!IsFullTurn(curve, range)) return {range};
  // Cutting at the middle parameter gives each half two distinct ends: a circle over 0 to 2π
  // becomes 0 to π and π to 2π.
  const double middle = (range.GetLow() + range.GetHigh()) / 2;
  return {{range.GetLow(), middle}, {middle, range.GetHigh()}};
}

QRVLoop* Loop(QRVBody& body, const std::vector<QRVSignedEdge>& edges, int location) {
  QRVLoop* loop = Fill(*body.CreateLoop(), edges);
  loop->SetLocation(location);
  return loop;
}

QRVWire* Wire(QRVBody& body, const std::vector<QRVSignedEdge>& edges) {
  return Fill(*body.CreateWire(), edges);
}

QRVFace* Face(QRVBody& body, QRVSurface& surface, short sign, const std::vector<QRVLoop*>& loops) {
  QRVFace* face = body.CreateFace();
  face->SetSurface(surface, sign);
  for (QRVLoop* loop : loops) face->AddLoop(*loop);
  return face;
}

QRVShell* Shell(QRVBody& body, const std::vector<QRVFace*>& faces, const std::vector<short>& signs) {
  QRVShell* shell = body.CreateShell();
  // A list of signs shorter than the list of faces is filled up with 1: three faces with the
  // single sign -1 get -1, 1 and 1.
  for (std::size_t i = 0; i < faces.size(); ++i) shell->AddCell(*faces[i], i < signs.size() ? signs[i] : 1);
  return shell;
}

QRVVolume* Solid(QRVBody& body, QRVShell& shell) {
  QRVVolume* volume = body.CreateVolume();
  volume->AddShell(shell);
  QRVLump* lump = body.CreateLump();
  lump->AddCell(*volume);
  body.AddDomain(*lump);
  return volume;
}

QRVVertex* LoneVertex(QRVBody& body, const QRVMathPoint& point) {
  QRVVertex* vertex = body.CreateVertex(point);
  QRVDomain* domain = body.CreateDomain(0);
  domain->AddCell(*vertex);
  body.AddDomain(*domain);
  return vertex;
}

QRVVertex* PointVertex(QRVBody* body) {
  QRV_REQUIRE_BODY(body);
  const QRVList<QRVCell*> vertices = body->GetAllCells(0);
  if (vertices.IsEmpty()) QRV_OPERATOR_FAIL(NullInput);
  // Cell lists count from 1, so this is the first vertex, and an empty list has to be refused
  // before it is read.
  return static_cast<QRVVertex*>(vertices[1]);
}

std::vector<QRVSignedEdge> Reversed(const std::vector<QRVSignedEdge>& edges) {
  std::vector<QRVSignedEdge> reversed;
  reversed.reserve(edges.size());
  // Order and signs must turn together, or neighbours would no longer meet end to end: a+, b-, c+
  // becomes c-, b+, a-.
  for (auto it = edges.rbegin(); it != edges.rend(); ++it) reversed.push_back({it->edge, short(-it->sign)});
  return reversed;
}

QRVVertex* FirstVertex(const QRVSignedEdge& edge) {
  return edge.edge->GetVertex(edge.sign > 0 ? QRVEdge::Start : QRVEdge::End);
}

QRVVertex* LastVertex(const QRVSignedEdge& edge) {
  return edge.edge->GetVertex(edge.sign > 0 ? QRVEdge::End : QRVEdge::Start);
}

QRVMathDirection RunningTangent(const QRVSignedEdge& edge) {
  const QRVCrvLimits range = edge.edge->GetParamRange();
  const QRVMathVector tangent = edge.edge->GetTangent((range.GetLow() + range.GetHigh()) / 2);
  return edge.sign > 0 ? tangent : -tangent;
}

namespace {
// The parameters of the samples of an edge in running order.
std::vector<QRVCrvParam> RunningParams(const QRVSignedEdge& entry, int perEdge) {
  const QRVCrvLimits range = entry.edge->GetParamRange();
  // The running starts at the low parameter when the senses in the domain and on the curve agree.
  const bool fromLow = (entry.sign > 0) == (entry.edge->GetSign() > 0);
  std::vector<QRVCrvParam> params;
  for (int k = 0; k < perEdge; ++k) {
    QRVCrvParam t;
    // The last fraction stops short of the end, which the next edge supplies as its first sample.
    // Four samples lie at 0, 0.25, 0.5 and 0.75 of the range, or at 1, 0.75, 0.5 and 0.25 when the
    // running starts at the high end.
    t.SetParam(fromLow ? double(k) / perEdge : 1 - double(k) / perEdge, range);
    params.push_back(t);
  }
  return params;
}
}  // namespace

std::vector<QRVMathPoint> RunningSamples(const std::vector<QRVSignedEdge>& edges, int perEdge) {
  std::vector<QRVMathPoint> points;
  for (const QRVSignedEdge& entry : edges)
    for (const QRVCrvParam& t : RunningParams(entry, perEdge))
      points.push_back(entry.edge->GetEdgeCurve()->Eval(t));
  return points;
}

std::vector<QRVMathPoint2D> RunningParameters(const QRVSurface& surface,
                                              const std::vector<QRVSignedEdge>& edges, int perEdge) {
  // On a periodic surface each point is moved by whole periods to lie nearest the one before it, so that
  // a loop across the surface's seam stays one polygon, also where an edge without a p-curve is sampled
  // through the surface's own parameters. A jump far from a whole period (across a cone's apex) stays.
  const Handle(Geom_Surface)& kernel = surface.Kernel().surface;
  const double uPeriod = !kernel.IsNull() && kernel->IsUPeriodic() ? kernel->UPeriod() : 0;
  const double vPeriod = !kernel.IsNull() && kernel->IsVPeriodic() ? kernel->VPeriod() : 0;
  // Rounds the gap to whole periods and accepts them only when less than a quarter period is left
  // over. With a period of 6.28, a gap of 6.2 gives one turn and a gap of 3.1 gives none; a period
  // of 0 gives 0.
  const auto whole = [](double gap, double period) {
    const double turns = period > 0 ? period * std::round(gap / period) : 0;
    return std::abs(gap - turns) < period / 4 ? turns : 0.0;
  };
  std::vector<QRVMathPoint2D> polygon;
  for (const QRVSignedEdge& entry : edges) {
    const QRVEdgeCurve& curve = *entry.edge->GetEdgeCurve();
    const QRVPCurve* pcurve = curve.FindPCurve(surface);
    for (const QRVCrvParam& t : RunningParams(entry, perEdge)) {
      QRVMathPoint2D point =
          pcurve ? pcurve->EvalParam(t).GetPoint2D() : surface.GetParam(curve.Eval(t)).GetPoint2D();
      // The previous point has already been moved itself, so the shifts add up along the chain;
      // the first point stays where it was evaluated.
      if (!polygon.empty()) {
        const QRVMathPoint2D& previous = polygon.back();
        point = point + QRVMathVector2D(whole(previous.GetX() - point.GetX(), uPeriod),
                                        whole(previous.GetY() - point.GetY(), vPeriod));
      }
      polygon.push_back(point);
    }
  }
  return polygon;
}

double ParameterArea(const QRVSurface& surface, const std::vector<QRVSignedEdge>& edges) {
  const std::vector<QRVMathPoint2D> polygon = RunningParameters(surface, edges);
  double area = 0;
  // The cross products of neighbouring points add up to twice the area, and j starts at the last
  // point to close the polygon. The corners (0,0), (1,0), (1,1), (0,1) sum to 2 and give 1; an
  // empty chain never enters the loop and gives 0.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    area += (polygon[j] - QRVMathPoint2D()) ^ (polygon[i] - QRVMathPoint2D());
  return area / 2;
}

std::vector<QRVSignedEdge> EdgesOf(const QRVEdgeDomain& domain) {
  std::vector<QRVSignedEdge> edges;
  for (int position = 1; position <= domain.GetCellCount(); ++position) {
    short sign;
    QRVEdge* edge = domain.GetEdge(position, &sign);
    edges.push_back({edge, sign});
  }
  return edges;
}

}  // namespace QRVCellBuild

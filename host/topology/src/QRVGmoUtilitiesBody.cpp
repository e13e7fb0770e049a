/*
 * Classifies the path of a body's wires as straight, planar or neither, and finds a wire's tangent
 * at a vertex or near a point. Both jobs walk the wires gathered by WiresOf by 1-based edge
 * position, and use the sign returned with the edge to follow the wire's direction instead of the
 * curve's. Planarity is judged on sampled points, which are first fitted and then measured against
 * the tolerance. The vertex form of GetTangent falls back on the point form when no wire gives a
 * parameter for the vertex.
 */
#include "QRVGmoUtilitiesBody.h"

#include <GProp_PEquation.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <algorithm>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <limits>
#include <vector>

#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVKernelMath.h"
#include "QRVTolerance.h"
#include "QRVVertex.h"
#include "QRVZLPWrapperError.h"

namespace {
// Samples along each edge: enough to see an arc leave a plane between its ends.
constexpr int kEdgeSamples = 8;

// A null body gives an empty list, which the callers report as their own failure; domains that
// aren't wires are skipped.
std::vector<QRVWire*> WiresOf(const QRVBody* body) {
  std::vector<QRVWire*> wires;
  if (body)
    for (QRVDomain* domain : body->GetDomains())
      if (const auto wire = dynamic_cast<QRVWire*>(domain)) wires.push_back(wire);
  return wires;
}

// Points along the wires in the direction of travel.
std::vector<QRVMathPoint> Travel(const std::vector<QRVWire*>& wires) {
  std::vector<QRVMathPoint> points;
  for (const QRVWire* wire : wires)
    for (int position = 1; position <= wire->GetCellCount(); ++position) {
      short sign;
      const QRVEdge* edge = wire->GetEdge(position, &sign);
      const QRVCrvLimits range = edge->GetParamRange();
      // Both ends are included, so an edge gives nine points and a vertex shared by two edges
      // appears twice in a row.
      for (int i = 0; i <= kEdgeSamples; ++i) {
        QRVCrvParam t;
        // An edge run backwards is sampled from its high end: step 2 of 8 is ratio 0.25 going
        // forwards and 0.75 going backwards.
        t.SetParam(static_cast<double>(sign > 0 ? i : kEdgeSamples - i) / kEdgeSamples, range);
        points.push_back(edge->GetEdgeCurve()->Eval(t));
      }
    }
  return points;
}

template <class Form>
bool AllOn(const std::vector<QRVMathPoint>& points, const Form& form, double tolerance) {
  for (const QRVMathPoint& point : points)
    if (form.Distance(ToKernel(point)) > tolerance) return false;
  return true;
}

// The sum of the cross products of successive points, which a closed polygon turns counter-clockwise
// about.
QRVMathVector Turning(const std::vector<QRVMathPoint>& points) {
  // Measuring from the first point makes the closing side add nothing, so an open path is treated
  // as if closed. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 along +Z, twice its area.
  // Repeated points add zero.
  QRVMathVector sum;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    sum = sum + ((points[i] - points.front()) ^ (points[i + 1] - points.front()));
  return sum;
}

// The tangent of the edge at a parameter, in the direction of the wire.
QRVMathDirection TravelTangent(const QRVEdge& edge, short sign, const QRVCrvParam& t) {
  return sign * QRVMathVector(edge.GetTangent(t));
}
}  // namespace

// Writes the plane only when the result is Straight or Planar.
int QRVGmoUtilitiesBody::IsAPlanarWire(const QRVBody* body, QRVMathPlane& plane) {
  const std::vector<QRVMathPoint> points = Travel(WiresOf(body));
  if (points.size() < 2) return NotPlanar;
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  TColgp_Array1OfPnt array(1, static_cast<int>(points.size()));
  // The kernel array starts at 1, the vector at 0.
  for (std::size_t i = 0; i < points.size(); ++i) array(static_cast<int>(i) + 1) = ToKernel(points[i]);
  const GProp_PEquation equation(array, resolution);
  const QRVMathPoint& origin = points.front();
  if (equation.IsLinear() || equation.IsPoint()) {
    const QRVMathVector along = points.back() - origin;
    // The fit only proposes a line; the distance of every sample from it decides.
    if (AllOn(points, gp_Lin(ToKernel(origin), ToKernelDir(along)), resolution)) {
      // A plane normal to the line has a first direction across it.
      plane = QRVMathPlane(origin, along, QRVMathPlane(origin, along).GetFirstDirection());
      return Straight;
    }
  }
  if (!equation.IsPlanar()) return NotPlanar;
  QRVMathVector normal = FromKernel(equation.Plane().Axis().Direction());
  if (!AllOn(points, gp_Pln(ToKernel(origin), ToKernelDir(normal)), resolution)) return NotPlanar;
  // The fitted normal may point either way. Turning it to agree with the path makes the wire run
  // counter-clockwise about it; when the turning sums to zero, the fitted direction stays.
  if (Turning(points) * normal < 0) normal = -normal;
  plane = QRVMathPlane(origin, normal);
  return Planar;
}

HRESULT QRVGmoUtilitiesBody::GetTangent(const QRVBody* wire, const QRVBody* vertexBody,
                                        QRVMathDirection& tangent, QRVMathPoint& point) {
  // Only the first vertex of the body is used, and the list counts from 1. Asking for cells of
  // dimension 0 is what the static cast below relies on.
  const QRVList<QRVCell*> vertices = vertexBody ? vertexBody->GetAllCells(0) : QRVList<QRVCell*>();
  if (vertices.IsEmpty()) return QRV_WRAPPER_ERROR(NoVertex);
  const auto* vertex = static_cast<const QRVVertex*>(vertices[1]);
  for (const QRVWire* candidate : WiresOf(wire)) {
    // A negative position means the vertex isn't on this wire; 0 is the wire's start.
    const int r = candidate->GetVertexPosition(vertex);
    if (r < 0) continue;
    // Vertex r lies between edges r and r + 1.
    const int position = r < candidate->GetCellCount() ? r + 1 : r;
    // With three edges, position 0 takes edge 1, position 2 takes edge 3, and position 3, the end,
    // also takes edge 3. Between two edges the tangent is thus that of the edge leaving the
    // vertex.
    short sign;
    const QRVEdge* edge = candidate->GetEdge(position, &sign);
    QRVCrvParam t;
    if (FAILED(vertex->GetParamOnEdge(*edge, t))) continue;
    tangent = TravelTangent(*edge, sign, t);
    point = vertex->GetMathPoint();
    return S_OK;
  }
  // A point body made on the wire, not one of its vertices: the tangent at its foot, when it lies there.
  if (SUCCEEDED(GetTangent(wire, vertex->GetMathPoint(), tangent, point)) &&
      point.DistanceTo(vertex->GetMathPoint()) <= QRVGetDefaultTolerance().GetResolution()) {
    // Returns the vertex's own point, not the foot, which may differ from it within the
    // resolution.
    point = vertex->GetMathPoint();
    return S_OK;
  }
  return QRV_WRAPPER_ERROR(NotOnWire);
}

HRESULT QRVGmoUtilitiesBody::GetTangent(const QRVBody* wire, const QRVMathPoint& near,
                                        QRVMathDirection& tangent, QRVMathPoint& point) {
  // Keeps the nearest foot so far; the starting value also shows, at the end, that no edge was
  // found.
  double nearest = std::numeric_limits<double>::max();
  for (const QRVWire* candidate : WiresOf(wire))
    for (int position = 1; position <= candidate->GetCellCount(); ++position) {
      short sign;
      const QRVEdge* edge = candidate->GetEdge(position, &sign);
      const QRVCurve& curve = *edge->GetEdgeCurve()->GetCurve();
      const QRVCrvLimits range = edge->GetParamRange();
      // The curve may run on past the edge, so the parameter is held within the edge's range: with
      // a range of 0 to 1, a parameter of 1.4 becomes 1 and the foot is that end of the edge.
      const QRVCrvParam t = std::clamp<double>(curve.GetParam(near), range.GetLow(), range.GetHigh());
      const QRVMathPoint foot = curve.Eval(t);
      // On a tie the earlier edge stays, so at a corner the tangent comes from the first edge
      // reached.
      if (foot.DistanceTo(near) >= nearest) continue;
      nearest = foot.DistanceTo(near);
      point = foot;
      tangent = TravelTangent(*edge, sign, t);
    }
  return nearest < std::numeric_limits<double>::max() ? S_OK : QRV_WRAPPER_ERROR(NoWire);
}

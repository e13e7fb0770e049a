#include "QRVBoundaryMesh.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <cmath>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <utility>

#include "QRVRingTriangulation.h"

namespace {

// The angle that a side of a polyline may turn from the curve, as the mesher takes it for the picture.
constexpr double kAngularDeflection = 0.5;

// The corners of the face's loops: each corner's place in the face's parameters, lengths kept, and in
// space, and the rings of corners, one a loop.
struct Loops {
  std::vector<QRVRingPoint> flat;
  std::vector<gp_Pnt> space;
  std::vector<std::vector<int>> rings;
};

// The place of a point of a face's edge in the face's parameters, lengths kept: on a plane, the point in
// the plane's frame; on a cylinder, the edge's curve on the face, its angle scaled by the radius.
class Parameters {
 public:
  Parameters(const TopoDS_Face& face, const BRepAdaptor_Surface& surface) : _face(face) {
    if (surface.GetType() == GeomAbs_Plane) {
      _frame = surface.Plane().Position();
    } else {
      _onPlane = false;
      _radius = surface.Cylinder().Radius();
    }
  }

  // False when the edge has no curve on the face.
  bool Start(const TopoDS_Edge& edge) {
    if (_onPlane) return true;
    double first = 0, last = 0;
    _curve = BRep_Tool::CurveOnSurface(edge, _face, first, last);
    return !_curve.IsNull();
  }

  QRVRingPoint At(double parameter, const gp_Pnt& point) const {
    if (_onPlane) {
      const gp_Vec offset(_frame.Location(), point);
      return {offset.Dot(gp_Vec(_frame.XDirection())), offset.Dot(gp_Vec(_frame.YDirection()))};
    }
    const gp_Pnt2d at = _curve->Value(parameter);
    return {at.X() * _radius, at.Y()};
  }

 private:
  const TopoDS_Face& _face;
  bool _onPlane = true;
  gp_Ax3 _frame;
  double _radius = 1;
  Handle(Geom2d_Curve) _curve;
};

bool CollectLoops(const TopoDS_Face& face, const BRepAdaptor_Surface& surface, QRVEdgePolylines& polylines,
                  Loops& loops) {
  Parameters parameters(face, surface);
  for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
    std::vector<int> ring;
    for (BRepTools_WireExplorer edges(TopoDS::Wire(wires.Current()), face); edges.More(); edges.Next()) {
      const TopoDS_Edge& edge = edges.Current();
      if (BRep_Tool::Degenerated(edge) || !parameters.Start(edge)) return false;
      const QRVEdgePolylines::Polyline& polyline = polylines.Of(edge);
      const std::size_t count = polyline.points.size();
      const bool reversed = edge.Orientation() == TopAbs_REVERSED;
      // The last point of each edge is the first of the next.
      for (std::size_t k = 0; k + 1 < count; ++k) {
        const std::size_t i = reversed ? count - 1 - k : k;
        ring.push_back(int(loops.flat.size()));
        loops.flat.push_back(parameters.At(polyline.parameters[i], polyline.points[i]));
        loops.space.push_back(polyline.points[i]);
      }
    }
    if (ring.size() < 3) return false;
    loops.rings.push_back(std::move(ring));
  }
  return !loops.rings.empty();
}

double Area(const Loops& loops, const std::vector<int>& ring) {
  double area = 0;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
    area += loops.flat[ring[j]].x * loops.flat[ring[i]].y - loops.flat[ring[i]].x * loops.flat[ring[j]].y;
  return area / 2;
}

}  // namespace

const QRVEdgePolylines::Polyline& QRVEdgePolylines::Of(const TopoDS_Edge& edge) {
  const TopoDS_Shape forward = edge.Oriented(TopAbs_FORWARD);
  if (const auto found = _polylines.find(forward); found != _polylines.end()) return found->second;
  Polyline& polyline = _polylines[forward];
  const BRepAdaptor_Curve curve(TopoDS::Edge(forward));
  const GCPnts_TangentialDeflection points(curve, kAngularDeflection, _deflection);
  for (int i = 1; i <= points.NbPoints(); ++i) {
    polyline.parameters.push_back(points.Parameter(i));
    polyline.points.push_back(points.Value(i));
  }
  return polyline;
}

bool QRVBoundaryTriangles(const TopoDS_Face& face, QRVEdgePolylines& polylines,
                          std::vector<std::array<gp_Pnt, 3>>& triangles) {
  triangles.clear();
  const BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() != GeomAbs_Plane && surface.GetType() != GeomAbs_Cylinder) return false;
  Loops loops;
  if (!CollectLoops(face, surface, polylines, loops)) return false;
  // The outer loop bounds the most area.
  std::size_t outer = 0;
  for (std::size_t i = 1; i < loops.rings.size(); ++i)
    if (std::abs(Area(loops, loops.rings[i])) > std::abs(Area(loops, loops.rings[outer]))) outer = i;
  std::swap(loops.rings[0], loops.rings[outer]);
  std::vector<std::array<int, 3>> corners;
  if (!QRVTriangulateRings(loops.flat, loops.rings, corners)) return false;
  // Anticlockwise in the parameters is anticlockwise about the surface's own normal.
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  for (const auto& [a, b, c] : corners)
    triangles.push_back(reversed ? std::array{loops.space[a], loops.space[c], loops.space[b]}
                                 : std::array{loops.space[a], loops.space[b], loops.space[c]});
  return true;
}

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
#include <algorithm>
#include <cmath>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Torus.hxx>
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

// The angle that a chord of a circle of the radius may span so that it keeps within the deflection of it,
// and within the angular deflection.
double ChordAngle(double radius, double deflection) {
  if (radius <= deflection) return kAngularDeflection;
  return std::min(kAngularDeflection, 2 * std::acos(1 - deflection / radius));
}

// The values sorted, those closer than the resolution to the one before dropped, and a value put
// between two whose gap is wider than the step, evenly, as many as it takes.
std::vector<double> Spaced(std::vector<double> values, double step, double resolution) {
  std::sort(values.begin(), values.end());
  std::vector<double> spaced;
  for (const double value : values) {
    if (!spaced.empty() && value - spaced.back() <= resolution) continue;
    if (!spaced.empty() && value - spaced.back() > step) {
      const double from = spaced.back();
      const int pieces = int(std::ceil((value - from) / step));
      for (int k = 1; k < pieces; ++k) spaced.push_back(from + (value - from) * k / pieces);
    }
    spaced.push_back(value);
  }
  return spaced;
}

// A face of a torus bounded by one loop that runs round the rectangle of its parameters, as the skin of a
// bend along a curved edge is, meshed as a grid over that rectangle. The grid's columns pass through the
// corners of the loop's sides along u, its rows through those of its sides along v, so that it meets the
// faces beside it at their points, with more between them where a chord of the widest circle of a row
// (its radius R + r cos v greatest over the rows) or of the tube's circle would stray by more than half the
// deflection. False for a face with another boundary, which the grid would not fit.
bool TorusGrid(const TopoDS_Face& face, const BRepAdaptor_Surface& surface, QRVEdgePolylines& polylines,
               std::vector<std::array<gp_Pnt, 3>>& triangles) {
  std::vector<gp_Pnt2d> corners;
  int loops = 0;
  for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
    if (++loops > 1) return false;
    for (BRepTools_WireExplorer edges(TopoDS::Wire(wires.Current()), face); edges.More(); edges.Next()) {
      const TopoDS_Edge& edge = edges.Current();
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
      if (BRep_Tool::Degenerated(edge) || curve.IsNull()) return false;
      for (const double parameter : polylines.Of(edge).parameters) corners.push_back(curve->Value(parameter));
    }
  }
  if (corners.size() < 4) return false;
  double u0 = corners[0].X(), u1 = u0, v0 = corners[0].Y(), v1 = v0;
  for (const gp_Pnt2d& corner : corners) {
    u0 = std::min(u0, corner.X()), u1 = std::max(u1, corner.X());
    v0 = std::min(v0, corner.Y()), v1 = std::max(v1, corner.Y());
  }
  // The parameters are angles: a millionth of a degree tells a side.
  constexpr double kResolution = 1e-8;
  if (u1 - u0 <= kResolution || v1 - v0 <= kResolution) return false;
  std::vector<double> us, vs;
  for (const gp_Pnt2d& corner : corners) {
    const bool alongU = std::abs(corner.Y() - v0) <= kResolution || std::abs(corner.Y() - v1) <= kResolution;
    const bool alongV = std::abs(corner.X() - u0) <= kResolution || std::abs(corner.X() - u1) <= kResolution;
    if (!alongU && !alongV) return false;
    if (alongU) us.push_back(corner.X());
    if (alongV) vs.push_back(corner.Y());
  }
  const gp_Torus torus = surface.Torus();
  const double major = torus.MajorRadius(), minor = torus.MinorRadius();
  // cos v is greatest at the whole turn nearest the middle of the rows, if they reach it.
  const double nearest = 2 * M_PI * std::round((v0 + v1) / (4 * M_PI));
  const double widest = nearest >= v0 && nearest <= v1 ? 1 : std::max(std::cos(v0), std::cos(v1));
  // A cell's middle strays from the surface by the sags of its column's chord and its row's: each keeps
  // within half the deflection.
  const double sag = polylines.Deflection() / 2;
  us = Spaced(std::move(us), ChordAngle(major + minor * widest, sag), kResolution);
  vs = Spaced(std::move(vs), ChordAngle(minor, sag), kResolution);
  if (us.size() < 2 || vs.size() < 2) return false;
  std::vector<gp_Pnt> grid;
  grid.reserve(us.size() * vs.size());
  for (const double v : vs)
    for (const double u : us) grid.push_back(surface.Value(u, v));
  // Anticlockwise in the parameters is anticlockwise about the surface's own normal.
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  const auto add = [&](std::size_t a, std::size_t b, std::size_t c) {
    triangles.push_back(reversed ? std::array{grid[a], grid[c], grid[b]}
                                 : std::array{grid[a], grid[b], grid[c]});
  };
  const std::size_t row = us.size();
  for (std::size_t j = 0; j + 1 < vs.size(); ++j)
    for (std::size_t i = 0; i + 1 < row; ++i) {
      const std::size_t a = j * row + i, b = a + 1, c = a + row + 1, d = a + row;
      add(a, b, c);
      add(a, c, d);
    }
  return true;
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
  if (surface.GetType() == GeomAbs_Torus) {
    if (TorusGrid(face, surface, polylines, triangles)) return true;
    triangles.clear();
    return false;
  }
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

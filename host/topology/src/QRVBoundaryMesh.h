// The mesh of a face of a plane or a cylinder made from the polylines of its edges alone, the way the
// kernel's mesher makes the mesh of a face ruled by straight lines, at a small part of its cost: the
// region that the face's loops bound in its parameters, lengths kept (the angle scaled by the radius), is
// cut into triangles by the corners of the polylines. A face of a torus that its loop bounds by the
// rectangle of its parameters, as a bend's skin along a curved edge, is meshed as a grid through the
// corners of the polylines.
#pragma once

#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <array>
#include <gp_Pnt.hxx>
#include <unordered_map>
#include <vector>

// The polyline of each edge within the deflection, made once for all the faces that the edge bounds, so
// that the faces meet along the same points.
class QRVEdgePolylines {
 public:
  explicit QRVEdgePolylines(double deflection) : _deflection(deflection) {}

  struct Polyline {
    std::vector<double> parameters;
    std::vector<gp_Pnt> points;
  };
  // From the edge's first parameter to its last, whatever its orientation.
  const Polyline& Of(const TopoDS_Edge& edge);
  double Deflection() const { return _deflection; }

 private:
  struct Same {
    bool operator()(const TopoDS_Shape& a, const TopoDS_Shape& b) const { return a.IsSame(b); }
  };
  struct Hash {
    std::size_t operator()(const TopoDS_Shape& shape) const {
      return std::size_t(TopTools_ShapeMapHasher::HashCode(shape, 1 << 30));
    }
  };
  double _deflection;
  std::unordered_map<TopoDS_Shape, Polyline, Hash, Same> _polylines;
};

// The face's triangles, their corners turning anticlockwise seen from the side its orientation puts
// outside; false, with none, for a face of another surface, a torus face of another boundary, or a face
// whose loops bound no region that the corners alone can cut.
bool QRVBoundaryTriangles(const TopoDS_Face& face, QRVEdgePolylines& polylines,
                          std::vector<std::array<gp_Pnt, 3>>& triangles);

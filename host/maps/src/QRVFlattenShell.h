// The pieces of a shell's least-squares flattening: the kernel's mesh of the opened shell, with one node
// for the faces that meet along an edge that stays closed, and the smooth map of each face's parameters
// onto the plane, fitted to the flattened nodes and held to the flat curves of its edges.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVFlatten.h"
#include "QRVGeoParams.h"

class QRVKBWStream;
class QRVShell;

struct QRVShellMesh {
  QRVFlattenMesh mesh;
  struct Face {
    QRVFace* face = nullptr;
    // The nodes of the face, each with its (u, v) on the face's surface.
    std::vector<int> nodes;
    std::vector<QRVSurParam> params;
    // The face's triangles, as indices into the mesh's.
    std::vector<int> triangles;
  };
  std::vector<Face> faces;
  // The polygon of an edge on one of its faces, by rising parameter of the edge's curve.
  struct Use {
    QRVEdge* edge = nullptr;
    int face = 0;  // index in faces
    std::vector<int> nodes;
    std::vector<double> params;
  };
  std::vector<Use> uses;
};

// The mesh of the shell within the deflection, its triangles turning about the shell's normal on each
// face (its surface's normal times its sign on it and its sign in the shell). Nodes along an edge that two
// faces share are shared unless the edge is among the opened ones, and so are the nodes at its ends when the
// faces meet along it. Throws a host error when the kernel cannot mesh a face.
QRVShellMesh QRVMeshShell(const QRVShell& shell, const std::vector<QRVEdge*>& opened, double deflection);

// A smooth map from (u, v) to the plane over a box of (u, v): a bicubic spline of each coordinate.
class QRVSmoothPlaneMap {
 public:
  struct Sample {
    QRVSurParam param;
    std::array<double, 2> flat;
    double weight = 1;
  };
  // Fitted in the least-squares sense to the samples over the box, with spans in u and v and a light
  // bending penalty that keeps it smooth where no sample is.
  QRVSmoothPlaneMap(const QRVSurLimits& box, int spansU, int spansV, const std::vector<Sample>& samples);

  std::array<double, 2> Flat(double u, double v) const;
  // The derivatives of the flat point along u and v.
  void Derivatives(double u, double v, std::array<double, 2>& du, std::array<double, 2>& dv) const;
  // The (u, v) whose image is the flat point, by Newton's steps from the one given; false when they do
  // not settle.
  bool Param(const std::array<double, 2>& flat, double& u, double& v) const;
  // The greatest distance from a sample to its flat point, among those of at least that weight.
  double Deviation(const std::vector<Sample>& samples, double weight = 0) const;

  // The box, the spans and the control points, as a develop map's record keeps them. Read back, spans or
  // a count of control points that the record cannot bear, or values that are not finite, fail the load.
  void Write(QRVKBWStream& stream) const;
  static std::shared_ptr<const QRVSmoothPlaneMap> Read(QRVKBWStream& stream);

 private:
  QRVSmoothPlaneMap() = default;
  template <class F>
  void Basis(double u, double v, F&& use) const;
  QRVSurLimits _box;
  int _spansU, _spansV;
  // (spansU + 3) x (spansV + 3) control points, u running fastest.
  std::vector<std::array<double, 2>> _poles;
};

// The map of the face held to its edges: fitted to the samples, then with finer spans until the samples
// of at least the border weight lie within the tolerance of it, or the spans reach their limit.
std::shared_ptr<const QRVSmoothPlaneMap> QRVFitPlaneMap(const QRVSurLimits& box, double lengthU,
                                                        double lengthV,
                                                        const std::vector<QRVSmoothPlaneMap::Sample>& samples,
                                                        double borderWeight, double tolerance);

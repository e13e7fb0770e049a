// The bridge between cells and the kernel, for the host's own sources (topology and operators). Nothing
// here may reach a public header.
//
// Outwards, each cell has a twin: a kernel shape with the identity location, made from the twins of its
// boundary and from the cell's own geometry handles. With c the edge's sign on its curve, l its sign in
// the loop, s the face's sign on its surface and o its sign in the shell:
//   - an edge's twin runs by rising parameter and is FORWARD in the face's twin when c l s = 1;
//   - a face's twin is FORWARD in a shell when s o = -1.
// The kernel's normal is then -N, for solids and skins alike.
//
// Inwards, one importer serves every operator: a shape that is a twin is that cell, closed edges and
// faces are halved, and every other shape becomes a new cell.
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopoDS_Shape.hxx>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVSurface.h"

class BRepTools_History;
class BRepTopAdaptor_FClass2d;
class QRVFaceClassifier;

// The untrimmed kernel geometry behind a curve or surface; it never changes.
struct QRVKernelCurve {
  Handle(Geom_Curve) curve;      // 3D curves
  Handle(Geom2d_Curve) curve2d;  // p-curves
};
struct QRVKernelSurface {
  Handle(Geom_Surface) surface;
};

// Runs a kernel step and turns the kernel's exceptions into an error of the host.
[[noreturn]] void QRVThrowKernelFailure(const Standard_Failure& failure, const char* source, int line);
template <class Step>
auto QRVKernelCall(Step&& step, const char* source, int line) -> decltype(step()) {
  try {
    return step();
  } catch (const Standard_Failure& failure) {
    QRVThrowKernelFailure(failure, source, line);
  }
}
#define QRV_KERNEL(...) QRVKernelCall([&] { return __VA_ARGS__; }, __FILE__, __LINE__)

namespace QRVKernelBridge {
// The twin of a cell or domain, made on first need and kept until the next edit, or until a collection
// frees the cell.
TopoDS_Shape TwinOf(const QRVCell& cell);
TopoDS_Shape TwinOf(const QRVDomain& domain);
// A solid for a body of one volume, a shell or wire for one domain, else a compound of the domains.
TopoDS_Shape TwinOf(const QRVBody& body);
// The cell or domain whose twin the shape is (its TShape), or null.
QRVGeometry* FindTwin(const QRVGeoFactory& factory, const TopoDS_Shape& shape);
// The classifier of the face's twin in its parameter plane at that tolerance, made on first need and
// kept with the twin, so that the operators that ask where points of a face with many loops lie sample
// its loops once. A holder keeps it past the next edit, which drops it with the twin.
std::shared_ptr<const BRepTopAdaptor_FClass2d> ClassifierOf(const QRVFace& face, double tolerance);
// The face's classifier that looks at the edges near each point, made on first need and kept with the
// twin as the kernel's classifier is.
std::shared_ptr<const QRVFaceClassifier> FaceClassifierOf(const QRVFace& face);
// The tight box of the face's twin, made on first need and kept with the twin: a face of many edges is
// asked for it by each of many corners.
void AddBoxOf(const QRVFace& face, double& x0, double& y0, double& z0, double& x1, double& y1, double& z1,
              bool& empty);

// The face's own parameters, the point that names the face, found by `find` on first need and kept with
// the twin and the resolution it was found at: the search integrates over the face and walks its loops,
// and the builds that read which side of a bend a face lies ask it of the same faces again and again.
QRVSurParam OwnParamOf(const QRVFace& face, double resolution, const std::function<QRVSurParam()>& find);

// A new factory object of the class that fits the kernel geometry, with those limits.
QRVCurve* Wrap(QRVGeoFactory& factory, const Handle(Geom_Curve) & curve, const QRVCrvLimits& limits);
QRVSurface* Wrap(QRVGeoFactory& factory, const Handle(Geom_Surface) & surface, const QRVSurLimits& limits);
// Wraps kernel geometry into factory objects, sharing the object of a handle already known.
QRVCurve* CurveOf(QRVGeoFactory& factory, const Handle(Geom_Curve) & curve, double first, double last);
// The object of a known surface handle, or null.
QRVSurface* SurfaceOf(QRVGeoFactory& factory, const Handle(Geom_Surface) & surface);
// Records the object of a surface handle, so that kernel results on it find it again.
void KnowSurface(QRVSurface& surface);
// The 3D curve of a p-curve on a surface over [first, last], approximated within the tolerance with the
// p-curve's own parameter, also where the p-curve is periodic and the range lies past its first turn.
Handle(Geom_Curve) CurveOnSurface(const Handle(Geom2d_Curve) & pcurve, const Handle(Geom_Surface) & surface,
                                  double first, double last, double tolerance);
}  // namespace QRVKernelBridge

// Turns a kernel result into cells. Where a shape came from is told by the operator's history, so that
// pieces keep the signs and geometry objects of their source and new cells are ordered by it.
class QRVKernelImport {
 public:
  explicit QRVKernelImport(QRVGeoFactory& factory);
  ~QRVKernelImport();

  // The inputs of the kernel operation: kernel copies of their vertices, edges and faces (the same
  // geometry handles, places and bounding cells) are those cells again.
  void AddInputs(const std::vector<TopoDS_Shape>& inputs);
  // The inputs and the operation's history, to find also where each result shape came from.
  void SetHistory(const BRepTools_History& history, const std::vector<TopoDS_Shape>& inputs);
  // A body of the result: its solids as lumps, free shells as shells, free wires as wires.
  QRVBody* Run(const TopoDS_Shape& result);

  // The cell made for or found as a kernel shape of the result (null when none), and the cells a result
  // shape came from, for journals.
  QRVCell* CellOf(const TopoDS_Shape& shape) const;
  std::vector<QRVCell*> OriginsOf(const TopoDS_Shape& shape) const;
  // The cells a shape of the result became: two for a halved edge or face.
  std::vector<QRVCell*> CellsOf(const TopoDS_Shape& shape) const;
  // The kernel shapes that became new cells, in the order of the walk.
  const std::vector<TopoDS_Shape>& NewShapes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

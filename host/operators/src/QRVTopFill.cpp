// Faces inside closed wires on a surface. Each wire is seen as a polygon in the surface's (u, v), sampled
// along its edges: its signed area tells which way it runs, and a wire inside an odd number of others is a
// hole of the innermost of them. An outer loop runs counter-clockwise in (u, v), so that the face lies on its
// left about the surface's normal, and a hole clockwise; a wire that runs the other way joins its loop
// reversed.
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <BRepLib_FindSurface.hxx>
#include <BRepOffsetAPI_MakeFilling.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dAPI_Interpolate.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>

#include "QRVCellBuild.h"
#include "QRVFillSupport.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVTopFill.h"

namespace {

const double Resolution = QRVGetDefaultTolerance().GetResolution();

struct Contour {
  QRVWire* wire;
  std::vector<QRVMathPoint2D> polygon;
  double area;  // signed, counter-clockwise positive
  int depth = 0;
  int parent = -1;
};

bool Inside(const std::vector<QRVMathPoint2D>& polygon, const QRVMathPoint2D& p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const QRVMathPoint2D &a = polygon[i], &b = polygon[j];
    if ((a.GetY() > p.GetY()) != (b.GetY() > p.GetY()) &&
        p.GetX() < (b.GetX() - a.GetX()) * (p.GetY() - a.GetY()) / (b.GetY() - a.GetY()) + a.GetX())
      inside = !inside;
  }
  return inside;
}

// Each edge gets its p-curve on a surface other than a plane, over the parameter of its own curve, before
// anything asks for one: the curve through the feet of points along the edge, at their parameters.
const int ProjectionSamples = 24;

void GiveParameterCurves(QRVGeoFactory& factory, const QRVWire& wire, QRVSurface& surface) {
  if (surface.IsATypeOf(QRVTypeCode::Plane)) return;
  const Handle(Geom_Surface)& kernel = surface.Kernel().surface;
  for (QRVCell* cell : wire.GetCells()) {
    auto& edge = static_cast<QRVEdge&>(*cell);
    QRVEdgeCurve& curve = *edge.GetEdgeCurve();
    if (curve.FindPCurve(surface)) continue;
    const QRVCrvLimits range = edge.GetParamRange();
    Handle(TColgp_HArray1OfPnt2d) feet = new TColgp_HArray1OfPnt2d(1, ProjectionSamples + 1);
    Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, ProjectionSamples + 1);
    for (int k = 0; k <= ProjectionSamples; ++k) {
      QRVCrvParam t;
      t.SetParam(double(k) / ProjectionSamples, range);
      GeomAPI_ProjectPointOnSurf foot(ToKernel(curve.Eval(t)), kernel);
      if (foot.NbPoints() == 0) QRV_OPERATOR_FAIL(NoSupport);
      double u, v;
      foot.LowerDistanceParameters(u, v);
      feet->SetValue(k + 1, gp_Pnt2d(u, v));
      params->SetValue(k + 1, t);
    }
    Geom2dAPI_Interpolate fit(feet, params, false, QRVGetDefaultTolerance().EpsgForLengthTest());
    QRV_KERNEL(fit.Perform());
    if (!fit.IsDone()) QRV_OPERATOR_FAIL(NoSupport);
    auto pcurve =
        std::make_unique<QRVKernelCurve>(QRVKernelCurve{nullptr, Handle(Geom2d_Curve)(fit.Curve())});
    curve.AddPCurve(*factory.Make<QRVPCurve>(std::move(pcurve), range, surface));
  }
}

// A plane stands for the model's extent about its origin, and a face on it is built within those limits: a
// contour beyond them lies outside the model.
bool WithinPlane(const QRVSurface& surface, const QRVMathPoint2D& uv) {
  return !dynamic_cast<const QRVPlane*>(&surface) ||
         surface.GetLimits().IsContaining(QRVSurParam(uv.GetX(), uv.GetY()), Resolution);
}

// On a plane, whose parameters are lengths, a contour narrower than the resolution encloses no face: its
// area is then below the resolution times half its perimeter.
bool EnclosesAFace(const QRVSurface& surface, const Contour& contour) {
  if (!dynamic_cast<const QRVPlane*>(&surface)) return true;
  double perimeter = 0;
  for (std::size_t i = 0, j = contour.polygon.size() - 1; i < contour.polygon.size(); j = i++)
    perimeter += contour.polygon[i].DistanceTo(contour.polygon[j]);
  return std::abs(contour.area) >= Resolution * perimeter / 2;
}

std::vector<Contour> Contours(const QRVListPtrQRVBody& bodies, QRVSurface& surface) {
  std::vector<Contour> contours;
  for (QRVBody* body : bodies) {
    if (!body) continue;
    for (QRVDomain* domain : body->GetDomains()) {
      if (domain->GetDimension() != 1) continue;
      auto* wire = static_cast<QRVWire*>(domain);
      if (!wire->IsClosed()) QRV_OPERATOR_FAIL(OpenContour);
      GiveParameterCurves(*surface.GetFactory(), *wire, surface);
      const std::vector<QRVSignedEdge> edges = QRVCellBuild::EdgesOf(*wire);
      Contour contour{wire, QRVCellBuild::RunningParameters(surface, edges),
                      QRVCellBuild::ParameterArea(surface, edges)};
      const std::vector<QRVMathPoint> points = QRVCellBuild::RunningSamples(edges);
      for (std::size_t k = 0; k < points.size(); ++k) {
        const QRVMathPoint2D& uv = contour.polygon[k];
        if (!(surface.EvalPoint({uv.GetX(), uv.GetY()}).DistanceTo(points[k]) <= Resolution))
          QRV_OPERATOR_FAIL(NoSupport);
        if (!WithinPlane(surface, uv)) QRV_OPERATOR_FAIL(NoSupport);
      }
      if (!EnclosesAFace(surface, contour)) QRV_OPERATOR_FAIL(NullInput);
      contours.push_back(std::move(contour));
    }
  }
  if (contours.empty()) QRV_OPERATOR_FAIL(NullInput);
  // The depth is the number of contours around; the parent is the smallest of them.
  for (std::size_t i = 0; i < contours.size(); ++i)
    for (std::size_t j = 0; j < contours.size(); ++j)
      if (i != j && Inside(contours[j].polygon, contours[i].polygon.front())) {
        ++contours[i].depth;
        if (contours[i].parent < 0 ||
            std::abs(contours[j].area) < std::abs(contours[contours[i].parent].area))
          contours[i].parent = int(j);
      }
  return contours;
}

// The loop of a contour: outer loops counter-clockwise in (u, v), holes clockwise.
QRVLoop* LoopOf(QRVBody& body, const Contour& contour, bool outer) {
  std::vector<QRVSignedEdge> edges = QRVCellBuild::EdgesOf(*contour.wire);
  if ((contour.area > 0) != outer) edges = QRVCellBuild::Reversed(edges);
  return QRVCellBuild::Loop(body, edges, outer ? QRVLoop::Outer : QRVLoop::Inner);
}

}  // namespace

QRVSurface* QRVFindPlane(QRVGeoFactory& factory, const TopoDS_Shape& edges) {
  BRepLib_FindSurface finder(edges, Resolution, true, true);
  if (!finder.Found() || finder.ToleranceReached() > Resolution) return nullptr;
  const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(finder.Surface());
  if (!plane) return nullptr;
  const QRVMathAxis frame = FromKernel(plane->Position());
  return factory.CreatePlane(
      QRVMathPlane(frame.GetOrigin(), frame.GetFirstDirection(), frame.GetSecondDirection()));
}

QRVShellFromClosedWire::QRVShellFromClosedWire(QRVGeoFactory* factory, QRVTopData* topData,
                                               const QRVListPtrQRVBody& wires, QRVSurface* surface)
    : QRVTopOperator(factory, topData), _wires(wires), _surface(surface) {}

int QRVShellFromClosedWire::RunOperator() {
  if (!_surface) QRV_OPERATOR_FAIL(NoSupport);
  const std::vector<Contour> contours = Contours(_wires, *_surface);
  QRVBody* body = GetFactory()->CreateBody();
  const QRVJournalWriter journal(GetJournal());
  std::vector<QRVFace*> faces;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    if (contours[i].depth % 2) continue;
    std::vector<QRVLoop*> loops{LoopOf(*body, contours[i], true)};
    for (const Contour& hole : contours)
      if (hole.depth % 2 && hole.parent == int(i)) loops.push_back(LoopOf(*body, hole, false));
    QRVFace* face = QRVCellBuild::Face(*body, *_surface, 1, loops);
    journal.Created(QRVObjects(face->GetAllCells(1)), face);
    faces.push_back(face);
  }
  body->AddDomain(*QRVCellBuild::Shell(*body, faces));
  journal.Commit();
  SetResult(body);
  return 0;
}

QRVShellFromClosedWire* QRVCreateShellFromClosedWire(QRVGeoFactory* factory, QRVTopData* topData,
                                                     const QRVListPtrQRVBody& wires, QRVSurface* surface) {
  return new QRVShellFromClosedWire(factory, topData, wires, surface);
}

// --- fills that find their surface

QRVTopologicalAutomaticFill::QRVTopologicalAutomaticFill(QRVGeoFactory* factory, QRVTopData* topData,
                                                         const QRVListPtrQRVBody& boundaries,
                                                         const QRVListPtrQRVBody& supports, int)
    : QRVShellFromClosedWire(factory, topData, boundaries, nullptr), _supports(supports) {}

namespace {

bool Holds(const QRVSurface& surface, const QRVListPtrQRVBody& boundaries) {
  for (QRVBody* body : boundaries)
    for (QRVDomain* domain : body->GetDomains())
      if (domain->GetDimension() == 1)
        for (const QRVMathPoint& point :
             QRVCellBuild::RunningSamples(QRVCellBuild::EdgesOf(static_cast<QRVWire&>(*domain))))
          if (surface.EvalPoint(surface.GetParam(point)).DistanceTo(point) > Resolution) return false;
  return true;
}

// The kernel's filling through the boundary edges: only its surface is kept, on which the boundary's own
// edges then bound the face.
QRVSurface* Patch(QRVGeoFactory& factory, const QRVListPtrQRVBody& boundaries) {
  BRepOffsetAPI_MakeFilling filling;
  for (QRVBody* body : boundaries)
    for (QRVCell* edge : body->GetAllCells(1))
      filling.Add(TopoDS::Edge(QRVKernelBridge::TwinOf(*edge)), GeomAbs_C0);
  filling.Build();
  if (!filling.IsDone()) return nullptr;
  TopExp_Explorer faces(filling.Shape(), TopAbs_FACE);
  if (!faces.More()) return nullptr;
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(faces.Current()));
  double u0, u1, v0, v1;
  surface->Bounds(u0, u1, v0, v1);
  return QRVKernelBridge::Wrap(factory, surface, {u0, u1, v0, v1});
}

}  // namespace

int QRVTopologicalAutomaticFill::RunOperator() {
  if (_wires.IsEmpty() || !_wires[1]) QRV_OPERATOR_FAIL(NullInput);
  _surface = nullptr;
  for (QRVBody* support : _supports)
    for (QRVCell* face : support ? support->GetAllCells(2) : QRVList<QRVCell*>())
      if (!_surface && Holds(*static_cast<QRVFace*>(face)->GetSurface(), _wires))
        _surface = static_cast<QRVFace*>(face)->GetSurface();
  if (!_surface) _surface = QRV_KERNEL(QRVFindPlane(*GetFactory(), QRVKernelBridge::TwinOf(*_wires[1])));
  if (!_surface) _surface = QRV_KERNEL(Patch(*GetFactory(), _wires));
  if (!_surface) QRV_OPERATOR_FAIL(NoSupport);
  return QRVShellFromClosedWire::RunOperator();
}

QRVTopologicalAutomaticFill* QRVCreateTopologicalAutomaticFill(QRVGeoFactory* factory, QRVTopData* topData,
                                                               const QRVListPtrQRVBody& boundaries,
                                                               const QRVListPtrQRVBody& supports, int type) {
  return new QRVTopologicalAutomaticFill(factory, topData, boundaries, supports, type);
}

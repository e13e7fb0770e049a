// A cut that stops short goes on from its open end along its tangent, straight on in the parameter plane
// of each face that it crosses, until it meets the border of the shell or another cut. On a plane that is
// a straight line, on a cylinder or a cone a line of the developed surface; across an edge it turns into
// the next face as it would if the two were unfolded flat.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Line.hxx>
#include <IntTools_CommonPrt.hxx>
#include <IntTools_EdgeEdge.hxx>
#include <TopoDS.hxx>
#include <algorithm>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVImprintState.h"
#include "QRVKernelMath.h"
#include "QRVShellGraph.h"
#include "QRVSplitSupport.h"
#include "QRVVertex.h"

namespace {
// A cut goes on through at most this many faces.
constexpr int kMaxFacesCrossed = 64;
// The step off a vertex that tells the face ahead, and the smallest advance along a ray, in resolutions.
constexpr double kStepInResolutions = 20;

// A stretch of the line that runs from a point along a direction in a face's parameter plane, measured
// in true length at its start.
struct Ray {
  Handle(Geom2d_Line) line;
  Handle(Geom_Surface) surface;
  double speed;  // true length per unit of the parameter plane

  TopoDS_Edge Edge(double length) const {
    TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(line, surface, 0, length / speed);
    BRepLib::BuildCurve3d(edge);
    return edge;
  }
  QRVMathPoint At(double length) const {
    const gp_Pnt2d uv = line->Value(length / speed);
    return FromKernel(surface->Value(uv.X(), uv.Y()));
  }
  QRVMathVector TangentAt(double length) const {
    gp_Pnt2d uv;
    gp_Vec2d d;
    line->D1(length / speed, uv, d);
    gp_Pnt point;
    gp_Vec du, dv;
    surface->D1(uv.X(), uv.Y(), point, du, dv);
    return FromKernel(d.X() * du + d.Y() * dv);
  }
};

Ray RayOn(const QRVFace& face, const QRVMathPoint& from, const QRVMathVector& direction) {
  QRVSurface& surface = *face.GetSurface();
  const QRVSurParam at = surface.GetParam(from);
  QRVMathVector du, dv;
  surface.EvalFirstDeriv(at, du, dv);
  // The direction in the parameter plane whose image is the tangent.
  const double a = du * du, b = du * dv, c = dv * dv, p = direction * du, q = direction * dv;
  const double determinant = a * c - b * b;
  gp_Vec2d along((c * p - b * q) / determinant, (a * q - b * p) / determinant);
  along.Normalize();
  return {new Geom2d_Line(gp_Pnt2d(at.GetParamU(), at.GetParamV()), gp_Dir2d(along)),
          surface.Kernel().surface, (along.X() * du + along.Y() * dv).Norm()};
}

// The direction that goes on across an edge into a face as in the developed surface: its part along the
// edge is kept, and its part across the edge turns into the face, which lies on the left of the edge
// run in the sense of its loop.
QRVMathVector AcrossInto(const QRVMathVector& direction, const QRVEdge& edge, const QRVMathPoint& at,
                         const QRVShellGraph::Side& into) {
  const QRVMathVector along = edge.GetTangent(edge.GetEdgeCurve()->GetCurve()->GetParam(at));
  const double lengthAlong = direction * along;
  const double across = (direction - lengthAlong * along).Norm();
  const QRVFace& face = *into.face;
  const QRVMathVector inward = face.GetOwnNormal(face.GetSurface()->GetParam(at)) ^ (into.loopSign * along);
  return lengthAlong * along + across * QRVMathDirection(inward);
}

class Extension {
 public:
  Extension(const QRVImprint::State& state, const QRVShellGraph& graph)
      : _state(state),
        _graph(graph),
        _tolerance(state.factory.GetTolerance().GetResolution()),
        _step(kStepInResolutions * _tolerance) {}

  void From(QRVVertex& end) {
    const QRVCutEdge& cut = CutAt(end);
    const bool atEnd = cut.edge->GetVertex(QRVEdge::End) == &end;
    const QRVCrvLimits range = cut.edge->GetParamRange();
    const double param = (cut.edge->GetSign() > 0) == atEnd ? range.GetHigh() : range.GetLow();
    QRVMathVector direction = cut.edge->GetTangent(param);
    if (!atEnd) direction = -direction;
    const short sense = atEnd ? cut.sense : static_cast<short>(-cut.sense);

    QRVMathPoint point = end.GetMathPoint();
    auto [face, across] = FaceAhead(cut, end, point, direction);
    direction = across;
    const QRVEdge* from = cut.edge;
    for (int crossed = 0; crossed < kMaxFacesCrossed; ++crossed) {
      const Ray ray = RayOn(*face, point, direction);
      const auto [length, hit] = FirstHit(ray, *face, *from);
      if (!hit) QRV_SPLIT_FAIL(CutStopsShort);
      _pieces.push_back({ray.Edge(length), cut.cutter, sense});
      const std::vector<QRVShellGraph::Side>& beside = _graph.FacesBeside(*hit);
      if (beside.size() != 2 || _state.cutIndex.contains(hit)) return;
      const QRVShellGraph::Side& next = beside[0].face == face ? beside[1] : beside[0];
      point = ray.At(length);
      direction = AcrossInto(ray.TangentAt(length), *hit, point, next);
      face = next.face;
      from = hit;
    }
    QRV_SPLIT_FAIL(CutStopsShort);
  }

  std::vector<QRVCutPiece> Pieces() { return std::move(_pieces); }

 private:
  const QRVCutEdge& CutAt(const QRVVertex& end) const {
    for (const QRVCutEdge& cut : _state.cuts)
      if (cut.edge->GetVertex(QRVEdge::Start) == &end || cut.edge->GetVertex(QRVEdge::End) == &end)
        return cut;
    QRV_SPLIT_FAIL(CutStopsShort);
  }

  // The face in which the cut goes on, and its direction there: the face it ends inside, or else the face
  // around its end, beyond an edge that is not a cut, that lies just ahead of it.
  std::pair<QRVFace*, QRVMathVector> FaceAhead(const QRVCutEdge& cut, const QRVVertex& end,
                                               const QRVMathPoint& point,
                                               const QRVMathVector& direction) const {
    if (const auto inside = _state.danglingIn.find(cut.edge); inside != _state.danglingIn.end())
      return {inside->second, direction};
    const std::vector<QRVShellGraph::Side>& ofCut = _graph.FacesBeside(*cut.edge);
    for (const QRVEdge* edge : _graph.EdgesAt(end)) {
      if (_state.cutIndex.contains(edge)) continue;
      for (const QRVShellGraph::Side& side : _graph.FacesBeside(*edge)) {
        if (std::any_of(ofCut.begin(), ofCut.end(),
                        [&](const auto& other) { return other.face == side.face; }))
          continue;
        const QRVMathVector across = AcrossInto(direction, *edge, point, side);
        if (IsAhead(*side.face, point + (_step / across.Norm()) * across)) return {side.face, across};
      }
    }
    QRV_SPLIT_FAIL(CutStopsShort);
  }

  bool IsAhead(const QRVFace& face, const QRVMathPoint& ahead) const {
    const QRVSurParam at = face.GetSurface()->GetParam(ahead);
    if (face.GetSurface()->EvalPoint(at).DistanceTo(ahead) > _step) return false;
    BRepClass_FaceClassifier classifier(TopoDS::Face(QRVKernelBridge::TwinOf(face)),
                                        gp_Pnt2d(at.GetParamU(), at.GetParamV()), _tolerance);
    return classifier.State() == TopAbs_IN;
  }

  // The first edge of the face, or cut inside it, that the ray meets beyond its start.
  std::pair<double, const QRVEdge*> FirstHit(const Ray& ray, const QRVFace& face, const QRVEdge& from) const {
    const double reach = 2 * face.QRVCell::GetBoundingBox().GetDiagonal() + _step;
    const TopoDS_Edge probe = ray.Edge(reach);
    std::pair<double, const QRVEdge*> first{reach, nullptr};
    auto meet = [&](const QRVEdge& edge) {
      if (&edge == &from) return;
      IntTools_EdgeEdge meeting(probe, TopoDS::Edge(QRVKernelBridge::TwinOf(edge)));
      meeting.Perform();
      if (!meeting.IsDone()) return;
      for (const IntTools_CommonPrt& part : meeting.CommonParts()) {
        const double t = part.Type() == TopAbs_VERTEX ? part.VertexParameter1() : part.Range1().First();
        const double length = t * ray.speed;
        if (length > _step && length < first.first) first = {length, &edge};
      }
    };
    for (const QRVCell* cell : face.GetAllCells(1)) meet(static_cast<const QRVEdge&>(*cell));
    for (const auto& [edge, inside] : _state.danglingIn)
      if (inside == &face) meet(*edge);
    return first;
  }

  const QRVImprint::State& _state;
  const QRVShellGraph& _graph;
  const double _tolerance;
  const double _step;
  std::vector<QRVCutPiece> _pieces;
};
}  // namespace

std::vector<QRVCutPiece> QRVExtendOpenCuts(const QRVImprint::State& state, const QRVShellGraph& graph,
                                           const std::vector<QRVVertex*>& openEnds) {
  Extension extension(state, graph);
  for (QRVVertex* end : openEnds) extension.From(*end);
  return extension.Pieces();
}

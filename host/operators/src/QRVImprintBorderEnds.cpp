// A free end of a cut that lies within the resolution of the shells' border, but not on it, is on the
// border: the cut is trimmed or carried on to where its curve meets the border edge before the kernel
// sees it. Left as it is, the kernel's fuzzy merge keeps the end where it was drawn, off the border edge
// that it splits: a cut that overhangs the border by less than the resolution then crosses that edge
// away from their common vertex, and one that stops that little short of it would be taken for an open
// end, whose extension leaves a second vertex beside it and a sliver face.
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BoundedCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVImprintState.h"
#include "QRVKernelBridge.h"

namespace {
// How far along the cut, in resolutions, its end may move onto the border: the resolution over the sine
// of the angle between the cut and the border, for angles down to about six degrees.
constexpr double kReachInResolutions = 10;
constexpr int kNewtonSteps = 32;

struct Curve {
  Handle(Geom_Curve) curve;
  double first, last;
};

Curve CurveOf(const TopoDS_Edge& edge) {
  Curve result;
  result.curve = BRep_Tool::Curve(edge, result.first, result.last);
  while (!result.curve.IsNull())
    if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(result.curve))
      result.curve = trimmed->BasisCurve();
    else
      break;
  return result;
}

struct BorderEdge {
  Curve curve;
  Bnd_Box box;  // within the resolution of the edge
};

// The edges of the shells that bound one face only.
std::vector<BorderEdge> BorderEdges(const QRVImprint::State& state, double resolution) {
  std::unordered_map<const QRVEdge*, int> uses;
  std::vector<const QRVEdge*> order;
  for (const QRVImprint::State::InputFace& input : state.inputFaces)
    for (const QRVLoop* loop : input.face->GetLoops())
      for (int position = 1; position <= loop->GetCellCount(); ++position)
        if (const QRVEdge* edge = loop->GetEdge(position); ++uses[edge] == 1) order.push_back(edge);
  std::vector<BorderEdge> border;
  for (const QRVEdge* edge : order) {
    if (uses[edge] != 1) continue;
    const TopoDS_Edge twin = TopoDS::Edge(QRVKernelBridge::TwinOf(*edge));
    BorderEdge entry{CurveOf(twin), {}};
    if (entry.curve.curve.IsNull()) continue;
    BRepBndLib::Add(twin, entry.box, false);
    entry.box.Enlarge(resolution);
    border.push_back(std::move(entry));
  }
  return border;
}

// The parameters (u on the cut, v on the border) where the two curves come closest, by Gauss-Newton from
// the given ones; false when it does not settle or the curves pass further apart than the kernel's
// precision.
bool Meeting(const Curve& cut, const Curve& border, double& u, double& v) {
  for (int step = 0; step < kNewtonSteps; ++step) {
    gp_Pnt p, q;
    gp_Vec dp, dq;
    cut.curve->D1(u, p, dp);
    border.curve->D1(v, q, dq);
    const gp_Vec gap(p, q);
    // Least squares of p + dp du = q + dq dv.
    const double a = dp * dp, b = -(dp * dq), c = dq * dq, e = gap * dp, f = -(gap * dq);
    const double determinant = a * c - b * b;
    if (determinant <= 1e-12 * a * c) return false;
    const double du = (c * e - b * f) / determinant, dv = (a * f - b * e) / determinant;
    u += du;
    v += dv;
    if (std::abs(du) * std::sqrt(a) <= 1e-12 && std::abs(dv) * std::sqrt(c) <= 1e-12)
      return cut.curve->Value(u).Distance(border.curve->Value(v)) <= Precision::Confusion();
  }
  return false;
}

class BorderEnds {
 public:
  explicit BorderEnds(QRVImprint::State& state)
      : _state(state),
        _resolution(state.factory.GetTolerance().GetResolution()),
        _border(BorderEdges(state, _resolution)) {}

  void Run() {
    if (_border.empty()) return;
    for (const QRVCutPiece& piece : _state.pieces) {
      const Curve cut = CurveOf(piece.edge);
      if (cut.curve.IsNull()) continue;
      _ends.push_back(cut.curve->Value(cut.first));
      _ends.push_back(cut.curve->Value(cut.last));
    }
    for (std::size_t i = 0; i < _state.pieces.size(); ++i)
      for (const bool atFirst : {true, false}) Snap(i, atFirst);
  }

 private:
  // Whether another end of the cuts lies at the point: such an end is no free end of a cut.
  bool IsShared(const gp_Pnt& point) const {
    return std::count_if(_ends.begin(), _ends.end(),
                         [&](const gp_Pnt& end) { return end.Distance(point) <= _resolution; }) > 1;
  }

  void Snap(std::size_t piece, bool atFirst) {
    const TopoDS_Edge& edge = _state.pieces[piece].edge;
    const Curve cut = CurveOf(edge);
    if (cut.curve.IsNull()) return;
    const double at = atFirst ? cut.first : cut.last;
    const gp_Pnt end = cut.curve->Value(at);
    if (cut.curve->Value(atFirst ? cut.last : cut.first).Distance(end) <= _resolution) return;

    // The border edge nearest the end, if it lies within the resolution but not within the kernel's
    // precision.
    const BorderEdge* nearest = nullptr;
    double distance = _resolution, onBorder = 0;
    for (const BorderEdge& candidate : _border) {
      if (candidate.box.IsOut(end)) continue;
      const Curve& curve = candidate.curve;
      GeomAPI_ProjectPointOnCurve foot(end, curve.curve, curve.first, curve.last);
      if (foot.NbPoints() == 0 || foot.LowerDistance() > distance) continue;
      nearest = &candidate;
      distance = foot.LowerDistance();
      onBorder = foot.LowerDistanceParameter();
    }
    if (!nearest || distance <= Precision::Confusion() || IsShared(end)) return;
    const Curve& border = nearest->curve;

    double u = at, v = onBorder;
    if (!Meeting(cut, border, u, v)) return;
    const double slack = Precision::PConfusion() * std::max(1.0, border.last - border.first);
    if (v < border.first - slack || v > border.last + slack) return;
    if (cut.curve->Value(u).Distance(end) > kReachInResolutions * _resolution) return;
    // The end moves, never past the other end of the cut.
    double first = atFirst ? u : cut.first, last = atFirst ? cut.last : u;
    if (last - first <= Precision::PConfusion()) return;
    if (const auto bounded = Handle(Geom_BoundedCurve)::DownCast(cut.curve))
      if (first < bounded->FirstParameter() || last > bounded->LastParameter()) return;
    BRepBuilderAPI_MakeEdge made(cut.curve, first, last);
    if (!made.IsDone()) return;
    TopoDS_Edge snapped = made.Edge();
    snapped.Orientation(edge.Orientation());
    _state.pieces[piece].edge = snapped;
  }

  QRVImprint::State& _state;
  const double _resolution;
  const std::vector<BorderEdge> _border;
  std::vector<gp_Pnt> _ends;
};
}  // namespace

void QRVSnapCutEndsToBorder(QRVImprint::State& state) { BorderEnds(state).Run(); }

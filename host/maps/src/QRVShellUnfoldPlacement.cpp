// The layout of a shell: each face developed alone, then placed breadth first from the start face by the
// rigid motion of the flat plane that brings its side of a shared edge onto the side already placed. An
// edge whose two sides still differ once every face has its place is opened; a face that no edge can
// bring into place cuts the flat shell in two, which the exact unfolder refuses.
#include <Precision.hxx>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKernelMath.h"
#include "QRVMapBends.h"
#include "QRVMapTopTools.h"
#include "QRVRaiseSystemError.h"
#include "QRVShellUnfoldSteps.h"
#include "QRVSurface.h"
#include "QRVTopOpInError.h"
#include "QRVVertex.h"

namespace {
constexpr const char* kNonConnex = "TopOpInTearingLeadsToNonConnexResult_ERR_7660";
// Points along an edge at which its two sides are compared.
constexpr int kEdgeSamples = 16;

// The edges of a face, from every loop, each once.
std::vector<QRVEdge*> EdgesOf(const QRVFace& face) {
  std::vector<QRVEdge*> edges;
  for (const QRVLoop* loop : face.GetLoops())
    for (int position = 1; position <= loop->GetCellCount(); ++position)
      if (QRVEdge* edge = loop->GetEdge(position); std::ranges::find(edges, edge) == edges.end())
        edges.push_back(edge);
  return edges;
}

// The (u, v) of points of the edge from its start to its end vertex, on the face's surface: along its
// p-curve on the face, which has the edge's parameter.
std::vector<gp_Pnt2d> ParamsAlong(const QRVEdge& edge, const QRVShellUnfoldFace& face) {
  QRVCrvLimits range;
  short sense = 1;
  const QRVPCurve* pcurve = edge.GetPCurve(*face.face, &range, &sense);
  std::vector<gp_Pnt2d> params;
  for (int i = 0; i <= kEdgeSamples; ++i) {
    const double ratio = static_cast<double>(sense > 0 ? i : kEdgeSamples - i) / kEdgeSamples;
    QRVCrvParam t;
    t.SetParam(ratio, range);
    if (pcurve) {
      const QRVSurParam param = pcurve->EvalParam(t);
      params.emplace_back(param.GetParamU(), param.GetParamV());
    } else {
      const QRVSurface& surface = *face.face->GetSurface();
      t.SetParam(static_cast<double>(i) / kEdgeSamples, edge.GetParamRange());
      if (edge.GetSign() < 0) t.SetParam(1 - static_cast<double>(i) / kEdgeSamples, edge.GetParamRange());
      const QRVSurParam param = surface.GetParam(edge.GetEdgeCurve()->Eval(t));
      const double u =
          surface.IsUClosed()
              ? QRVNearestTurn(param.GetParamU(),
                               (face.bounds.GetLow().GetParamU() + face.bounds.GetHigh().GetParamU()) / 2)
              : param.GetParamU();
      params.emplace_back(u, param.GetParamV());
    }
  }
  return params;
}

std::vector<gp_Pnt2d> FlatAlong(const QRVEdge& edge, const QRVShellUnfoldFace& face) {
  std::vector<gp_Pnt2d> flat;
  for (const gp_Pnt2d& param : ParamsAlong(edge, face))
    flat.push_back(face.development->Flat(param.X(), param.Y()));
  return flat;
}

double Gap(const std::vector<gp_Pnt2d>& a, const std::vector<gp_Pnt2d>& b) {
  double gap = 0;
  for (size_t i = 0; i < a.size(); ++i) gap = std::max(gap, a[i].Distance(b[i]));
  return gap;
}

// The rotation and translation that bring the points b nearest the points a, in the least-squares sense.
gp_Trsf2d RigidFit(const std::vector<gp_Pnt2d>& a, const std::vector<gp_Pnt2d>& b) {
  gp_XY ca(0, 0), cb(0, 0);
  for (size_t i = 0; i < a.size(); ++i) ca += a[i].XY(), cb += b[i].XY();
  ca /= static_cast<double>(a.size());
  cb /= static_cast<double>(b.size());
  double dot = 0, cross = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const gp_XY p = b[i].XY() - cb, q = a[i].XY() - ca;
    dot += p * q;
    cross += p ^ q;
  }
  gp_Trsf2d rotation, translation;
  rotation.SetRotation(gp_Pnt2d(cb), std::atan2(cross, dot));
  translation.SetTranslation(gp_Vec2d(cb, gp_Pnt2d(ca)));
  return translation * rotation;
}

[[noreturn]] void RefuseToSplit(const std::vector<QRVEdge*>& cuts, QRVGeoFactory& factory,
                                QRVSoftwareConfiguration* configuration) {
  QRVZLPTopDiagnosisHelp help("TopOpInTearingLeadsToNonConnexResult");
  const QRVMapTopTools tools(&factory, configuration);
  for (QRVEdge* edge : cuts) help.AddDiagnosis(tools.CreateBody({edge}, {1}), kNonConnex);
  if (help.IsEmpty()) help.AddDiagnosis(nullptr, kNonConnex);
  help.CreateError()->Throw(__FILE__, __LINE__);
  std::abort();  // Throw never returns
}

class Walk {
 public:
  Walk(QRVShellUnfoldLayout& layout, const std::vector<QRVEdge*>& tears) : _layout(layout), _tears(tears) {
    for (QRVShellUnfoldFace& face : layout.faces)
      for (QRVEdge* edge : EdgesOf(*face.face)) _sides[edge].push_back(&face);
  }

  void From(QRVShellUnfoldFace& start) {
    start.placed = true;
    std::deque<QRVShellUnfoldFace*> pending{&start};
    while (!pending.empty()) {
      QRVShellUnfoldFace& face = *pending.front();
      pending.pop_front();
      for (QRVEdge* edge : EdgesOf(*face.face)) {
        if (IsTear(edge)) continue;
        for (QRVShellUnfoldFace* other : _sides[edge])
          if (other != &face && !other->placed && other->development && PlaceAlong(*edge, face, *other))
            pending.push_back(other);
      }
    }
  }

  // Opens the tears and the edges whose sides differ; answers the edges between a placed face and one
  // without a place.
  std::vector<QRVEdge*> Open() {
    std::vector<QRVEdge*> cuts;
    for (const auto& [edge, sides] : _sides) {
      if (sides.size() < 2) continue;
      const bool placed = std::ranges::all_of(sides, &QRVShellUnfoldFace::placed);
      if (std::ranges::any_of(sides, &QRVShellUnfoldFace::placed) && !placed) cuts.push_back(edge);
      if (IsTear(edge)) continue;
      if (placed && Gap(FlatAlong(*edge, *sides[0]), FlatAlong(*edge, *sides[1])) > _layout.resolution) {
        _layout.opened.push_back(edge);
        _layout.candidates.push_back(edge);
      }
    }
    // The map of sides has no order of its own: follow that of the faces and their loops.
    const auto order = [&](std::vector<QRVEdge*>& edges) {
      std::vector<QRVEdge*> sorted;
      for (const QRVShellUnfoldFace& face : _layout.faces)
        for (QRVEdge* edge : EdgesOf(*face.face))
          if (std::ranges::find(edges, edge) != edges.end() &&
              std::ranges::find(sorted, edge) == sorted.end())
            sorted.push_back(edge);
      edges = std::move(sorted);
    };
    order(_layout.candidates);
    order(cuts);
    _layout.opened.clear();
    for (QRVEdge* tear : _tears)
      if (_sides.contains(tear) && !_layout.IsOpened(tear)) _layout.opened.push_back(tear);
    _layout.opened.insert(_layout.opened.end(), _layout.candidates.begin(), _layout.candidates.end());
    return cuts;
  }

 private:
  bool IsTear(const QRVEdge* edge) const { return std::ranges::find(_tears, edge) != _tears.end(); }

  bool PlaceAlong(const QRVEdge& edge, const QRVShellUnfoldFace& placed, QRVShellUnfoldFace& other) {
    const std::vector<gp_Pnt2d> target = FlatAlong(edge, placed), source = FlatAlong(edge, other);
    const gp_Trsf2d motion = RigidFit(target, source);
    std::vector<gp_Pnt2d> moved;
    for (const gp_Pnt2d& point : source) moved.push_back(point.Transformed(motion));
    if (Gap(target, moved) > _layout.resolution) return false;
    other.development = other.development->Moved(motion);
    other.placed = true;
    return true;
  }

  QRVShellUnfoldLayout& _layout;
  const std::vector<QRVEdge*>& _tears;
  std::unordered_map<QRVEdge*, std::vector<QRVShellUnfoldFace*>> _sides;
};
}  // namespace

QRVShellUnfoldStart QRVCompleteStart(const QRVShell& shell, const QRVShellUnfoldStart& given) {
  const QRVList<QRVCell*> faces = shell.GetCells();
  const auto onShell = [&](const QRVFace* face) {
    return face && std::ranges::find(faces, static_cast<const QRVCell*>(face)) != faces.end();
  };
  const auto bounds = [](const QRVFace& face, const QRVCell* cell) {
    const QRVList<QRVCell*> cells = face.GetAllCells(cell->GetDimension());
    return std::ranges::find(cells, cell) != cells.end();
  };
  QRVShellUnfoldStart start = given;
  if (!start.face) {
    for (QRVCell* cell : faces) {
      auto* face = static_cast<QRVFace*>(cell);
      if ((!start.edge || bounds(*face, start.edge)) && (!start.vertex || bounds(*face, start.vertex))) {
        start.face = face;
        break;
      }
    }
  }
  if (!onShell(start.face)) return {};
  if (!start.edge)
    for (QRVEdge* edge : EdgesOf(*start.face))
      if (!start.vertex || edge->GetVertex(QRVEdge::Start) == start.vertex ||
          edge->GetVertex(QRVEdge::End) == start.vertex) {
        start.edge = edge;
        break;
      }
  if (!start.edge || !bounds(*start.face, start.edge)) return {};
  if (!start.vertex) start.vertex = start.edge->GetVertex(QRVEdge::Start);
  if (start.edge->GetVertex(QRVEdge::Start) != start.vertex &&
      start.edge->GetVertex(QRVEdge::End) != start.vertex)
    return {};
  return start;
}

QRVShellUnfoldLayout QRVLayOutShell(QRVShell& shell, QRVFace& start, const std::vector<QRVEdge*>& tears,
                                    double resolution, bool refuse, QRVGeoFactory& factory,
                                    QRVSoftwareConfiguration* configuration) {
  QRVShellUnfoldLayout layout;
  layout.shell = &shell;
  layout.resolution = resolution;
  for (QRVCell* cell : shell.GetCells()) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVShellUnfoldFace& developed = layout.faces.emplace_back();
    developed.face = face;
    developed.bounds = face->GetLimits();
    developed.development = QRVDevelopmentOf(*face, developed.developable);
  }
  if (refuse)
    for (const QRVShellUnfoldFace& face : layout.faces)
      if (!face.development)
        QRVRaiseSystemError("QRVSystemError_ERR_5021",
                            {QRVUnicodeString(std::to_string(face.face->GetPersistentTag()).c_str())},
                            QRV_HERE);
  Walk walk(layout, tears);
  if (QRVShellUnfoldFace* first = layout.Find(&start); first && first->development) walk.From(*first);
  const std::vector<QRVEdge*> cuts = walk.Open();
  const bool split = std::ranges::any_of(
      layout.faces, [](const QRVShellUnfoldFace& face) { return face.development && !face.placed; });
  if (refuse && split) RefuseToSplit(cuts, factory, configuration);
  return layout;
}

void QRVRefuseUnplaced(const QRVShellUnfoldLayout& layout, QRVGeoFactory& factory,
                       QRVSoftwareConfiguration* configuration) {
  const auto placed = [&](const QRVFace* face) {
    const QRVShellUnfoldFace* found = layout.Find(face);
    return found && found->placed && found->development;
  };
  if (std::ranges::all_of(layout.faces, [&](const QRVShellUnfoldFace& face) { return placed(face.face); }))
    return;
  std::unordered_map<QRVEdge*, std::vector<const QRVFace*>> sides;
  std::vector<QRVEdge*> order;
  for (const QRVShellUnfoldFace& face : layout.faces)
    for (QRVEdge* edge : EdgesOf(*face.face)) {
      if (!sides.contains(edge)) order.push_back(edge);
      sides[edge].push_back(face.face);
    }
  std::vector<QRVEdge*> cuts;
  for (QRVEdge* edge : order)
    if (std::ranges::any_of(sides[edge], placed) && !std::ranges::all_of(sides[edge], placed))
      cuts.push_back(edge);
  RefuseToSplit(cuts, factory, configuration);
}

// The start's frame in space is (vertex; tangent into the edge, own normal of the face); in the flat it
// goes to the origin with the tangent along x.
HRESULT QRVPlaceLayout(QRVShellUnfoldLayout& layout, const QRVShellUnfoldStart& start,
                       const QRVMathPlane* target) {
  const QRVShellUnfoldFace* face = layout.Find(start.face);
  if (!face || !face->placed || !start.edge || !start.vertex) return E_FAIL;
  const int side = start.edge->GetVertex(QRVEdge::Start) == start.vertex ? QRVEdge::Start : QRVEdge::End;
  QRVCrvLimits range;
  short sense = 1;
  const QRVPCurve* pcurve = start.edge->GetPCurve(*start.face, &range, &sense);
  if (!pcurve) return E_FAIL;
  // The p-curve's end at the vertex, and a step from it into the edge.
  const bool atLow = (side == QRVEdge::Start) == (sense > 0);
  const double t0 = atLow ? range.GetLow() : range.GetHigh();
  const double step = (atLow ? 1 : -1) * std::max(range.GetLength(), 1e-9) * 1e-6;
  const QRVSurParam p0 = pcurve->EvalParam(t0), p1 = pcurve->EvalParam(t0 + step);
  const gp_Pnt2d flat0 = face->development->Flat(p0.GetParamU(), p0.GetParamV());
  const gp_Pnt2d flat1 = face->development->Flat(p1.GetParamU(), p1.GetParamV());
  if (flat0.Distance(flat1) <= Precision::Confusion() * 1e-6) return E_FAIL;
  gp_Trsf2d rotation, translation;
  translation.SetTranslation(gp_Vec2d(flat0, gp::Origin2d()));
  rotation.SetRotation(gp::Origin2d(), -std::atan2(flat1.Y() - flat0.Y(), flat1.X() - flat0.X()));
  layout.Move(rotation * translation);

  const QRVSurface& surface = *start.face->GetSurface();
  const QRVMathPoint point = start.vertex->GetMathPoint();
  const QRVMathPoint next = surface.EvalPoint(p1);
  const gp_Dir normal = ToKernelDir(QRVMathVector(start.face->GetOwnNormal(p0)));
  gp_Vec tangent(ToKernel(point), ToKernel(next));
  tangent -= tangent.Dot(gp_Vec(normal)) * gp_Vec(normal);
  if (tangent.Magnitude() <= Precision::Confusion() * 1e-6) return E_FAIL;
  gp_Ax3 frame(ToKernel(point), normal, gp_Dir(tangent));

  if (target) {
    const gp_Dir wanted = ToKernelDir(QRVMathVector(target->GetNormal()));
    const double angle = normal.Angle(wanted);
    if (angle > layout.resolution * 1e-3) {
      // About the line through the vertex square to both normals; about the tangent when they are opposed.
      const gp_Vec axis = gp_Vec(normal).Crossed(gp_Vec(wanted));
      const gp_Dir about = axis.Magnitude() > 1e-9 ? gp_Dir(axis) : frame.XDirection();
      gp_Trsf turn;
      turn.SetRotation(gp_Ax1(frame.Location(), about), angle);
      frame.Transform(turn);
    }
    const double height = target->GetSignedDistance(FromKernel(frame.Location()));
    if (std::abs(height) > 0) frame.Translate(-height * gp_Vec(wanted));
  }
  layout.frame = frame;
  return S_OK;
}

// The layout of a shell: each face developed alone, then placed breadth first from the start face by the
// rigid motion of the flat plane that brings its side of a shared edge onto the side already placed. An
// edge whose two sides still differ once every face has its place is opened; a face that no edge can
// bring into place cuts the flat shell in two, which the exact unfolder refuses.
#include <Geom2d_Curve.hxx>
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
#include "QRVKernelBridge.h"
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
// Tangents shorter than this give no direction.
constexpr double kDegenerate = 1e-12;
// Normals closer than this angle are the same; their product then gives no axis to turn about.
constexpr double kSameNormal = 1e-12;

// The shortest motion that lays the frame's plane on the target: a turn about the line through the
// frame's origin square to both normals (about its first direction when they are opposed), then a move
// along the target's normal.
void LayOn(gp_Ax3& frame, const QRVMathPlane& target) {
  const gp_Dir wanted = ToKernelDir(QRVMathVector(target.GetNormal()));
  const double angle = frame.Direction().Angle(wanted);
  if (angle > kSameNormal) {
    const gp_Vec axis = gp_Vec(frame.Direction()).Crossed(gp_Vec(wanted));
    const gp_Dir about = axis.Magnitude() > kSameNormal ? gp_Dir(axis) : frame.XDirection();
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(frame.Location(), about), angle);
    frame.Transform(turn);
  }
  frame.Translate(-target.GetSignedDistance(FromKernel(frame.Location())) * gp_Vec(wanted));
}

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
// p-curve on the face, which has the edge's parameter, or else at the feet of its points, on the turn of
// the face's bounds.
std::vector<gp_Pnt2d> ParamsAlong(const QRVEdge& edge, const QRVShellUnfoldFace& face) {
  QRVCrvLimits range;
  short sense = 1;
  const QRVPCurve* pcurve = edge.GetPCurve(*face.face, &range, &sense);
  const QRVSurface& surface = *face.face->GetSurface();
  const double middleU = (face.bounds.GetLow().GetParamU() + face.bounds.GetHigh().GetParamU()) / 2;
  std::vector<gp_Pnt2d> params;
  for (int i = 0; i <= kEdgeSamples; ++i) {
    QRVCrvParam t;
    t.SetParam(static_cast<double>(sense > 0 ? i : kEdgeSamples - i) / kEdgeSamples, edge.GetParamRange());
    QRVSurParam param;
    if (pcurve) {
      param = pcurve->EvalParam(t);
    } else {
      param = surface.GetParam(edge.GetEdgeCurve()->Eval(t));
      if (surface.IsUClosed()) param = {QRVNearestTurn(param.GetParamU(), middleU), param.GetParamV()};
    }
    params.emplace_back(param.GetParamU(), param.GetParamV());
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

  // Opens the tears, then the edges whose sides differ, which are the candidates; answers the edges between
  // a placed face and one without a place.
  std::vector<QRVEdge*> Open() {
    std::vector<QRVEdge*> cuts;
    for (const auto& [edge, sides] : _sides) {
      if (sides.size() < 2) continue;
      const bool placed = std::ranges::all_of(sides, &QRVShellUnfoldFace::placed);
      if (std::ranges::any_of(sides, &QRVShellUnfoldFace::placed) && !placed) cuts.push_back(edge);
      if (IsTear(edge)) continue;
      if (placed && Gap(FlatAlong(*edge, *sides[0]), FlatAlong(*edge, *sides[1])) > _layout.resolution)
        _layout.candidates.push_back(edge);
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
  for (int position = 1; position <= shell.GetCellCount(); ++position) {
    short orientation = 1;
    auto* face = static_cast<QRVFace*>(shell.GetCell(position, &orientation));
    QRVShellUnfoldFace& developed = layout.faces.emplace_back();
    developed.face = face;
    developed.orientation = orientation;
    developed.bounds = face->GetLimits();
    developed.development = QRVDevelopmentOf(*face, orientation, developed.developable);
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

// The start's frame in space is (vertex; tangent into the edge, the face's normal in its shell); in the flat
// it goes to the origin with the tangent along x. The tangent is the p-curve's, carried through the surface's
// derivatives in space and through the development's in the flat, so that both are exact.
HRESULT QRVPlaceLayout(QRVShellUnfoldLayout& layout, const QRVShellUnfoldStart& start,
                       const QRVMathPlane* target) {
  const QRVShellUnfoldFace* face = layout.Find(start.face);
  if (!face || !face->placed || !start.edge || !start.vertex) return E_FAIL;
  const int side = start.edge->GetVertex(QRVEdge::Start) == start.vertex ? QRVEdge::Start : QRVEdge::End;
  QRVCrvLimits range;
  short sense = 1;
  const QRVPCurve* pcurve = start.edge->GetPCurve(*start.face, &range, &sense);
  if (!pcurve || pcurve->Kernel().curve2d.IsNull()) return E_FAIL;
  const bool atLow = (side == QRVEdge::Start) == (sense > 0);
  const double into = atLow ? 1 : -1;
  gp_Pnt2d uv;
  gp_Vec2d duv;
  pcurve->Kernel().curve2d->D1(atLow ? range.GetLow() : range.GetHigh(), uv, duv);
  duv *= into;

  gp_Vec2d fu, fv;
  face->development->Derivatives(uv.X(), uv.Y(), fu, fv);
  const gp_Pnt2d flatOrigin = face->development->Flat(uv.X(), uv.Y());
  const gp_Vec2d flatTangent = duv.X() * fu + duv.Y() * fv;
  if (flatTangent.Magnitude() <= kDegenerate) return E_FAIL;
  gp_Trsf2d rotation, translation;
  translation.SetTranslation(gp_Vec2d(flatOrigin, gp::Origin2d()));
  rotation.SetRotation(gp::Origin2d(), -std::atan2(flatTangent.Y(), flatTangent.X()));
  layout.Move(rotation * translation);

  const QRVSurParam at(uv.X(), uv.Y());
  QRVMathVector su, sv;
  start.face->GetSurface()->EvalFirstDeriv(at, su, sv);
  const gp_Dir normal = ToKernelDir(face->orientation * QRVMathVector(start.face->GetOwnNormal(at)));
  gp_Vec tangent = ToKernel(duv.X() * su + duv.Y() * sv);
  tangent -= tangent.Dot(gp_Vec(normal)) * gp_Vec(normal);
  if (tangent.Magnitude() <= kDegenerate) return E_FAIL;
  gp_Ax3 frame(ToKernel(start.vertex->GetMathPoint()), normal, gp_Dir(tangent));
  if (target) LayOn(frame, *target);
  layout.frame = frame;
  return S_OK;
}

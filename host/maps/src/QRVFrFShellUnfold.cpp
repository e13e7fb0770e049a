// The free-form shell unfolder. It keeps the exact layout when every face unrolls and one rigid motion of
// the flat plane meets all its anchors, since any anchor selects it, even for a plain cylinder. Otherwise it
// flattens the opened shell by least squares: the kernel's mesh, laid out conformally, then brought near
// rigid triangle by triangle with the anchors' nodes pinned on their targets; one flat curve per edge (the
// anchors keep their own); and per face a smooth map of its parameters onto the plane, held to those
// curves, so that the develop maps of two neighbours meet along their edge.
//
// Anchors lie in the frame of the target plane, whose normal is the flat side: the normal of the shell on
// the face along the first anchor, carried by the anchor's map, or the plane's normal when that is not along
// it or the map is foreign.
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Surface.hxx>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVFaceDevelopmentStream.h"
#include "QRVFlattenShell.h"
#include "QRVKBWStream.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVMapChains.h"
#include "QRVMapTopTools.h"
#include "QRVRaiseSystemError.h"
#include "QRVShellUnfoldState.h"
#include "QRVSurface.h"
#include "QRVTopOpInError.h"

namespace {
constexpr const char* kCatalogue = "TopOpInFreeFormFlattening";
constexpr const char* kFlipped = "TopOpInFreeFormFlattening_ERR_7661";
constexpr const char* kNoPlane = "TopOpInFreeFormFlattening_ERR_7662";
constexpr const char* kNoLayout = "TopOpInFreeFormFlattening_ERR_7663";
// Points per anchor edge at which the exact layout is compared with the anchors' targets.
constexpr int kAnchorSamples = 16;
// Border samples of a face's map per segment of its edges' polygons, and their weight against a node.
constexpr int kBorderSamples = 4;
constexpr double kBorderWeight = 1000;
// Nodes of an edge's polygon per span of its flat curve.
constexpr int kNodesPerSpan = 4;

// A face's development by its smooth map, then a motion of the flat plane. Going back starts from the
// (u, v) given, and where Newton's steps do not settle from there, from the nearest point of a grid of
// the map's box.
class SmoothDevelopment final : public QRVFaceDevelopment {
 public:
  // The periods are those of the surface, 0 along a direction that does not close.
  SmoothDevelopment(std::shared_ptr<const QRVSmoothPlaneMap> map, const QRVSurLimits& box, double periodU,
                    double periodV)
      : _map(std::move(map)), _box(box), _periodU(periodU), _periodV(periodV) {
    double u0, u1, v0, v1;
    _box.GetExtremities(u0, u1, v0, v1);
    for (int i = 0; i <= kGrid; ++i)
      for (int j = 0; j <= kGrid; ++j) {
        const double u = u0 + (u1 - u0) * i / kGrid, v = v0 + (v1 - v0) * j / kGrid;
        _grid.push_back({QRVSurParam(u, v), _map->Flat(u, v)});
      }
  }

  gp_Pnt2d Flat(double u, double v) const override {
    OnTurn(u, v);
    const std::array<double, 2> flat = _map->Flat(u, v);
    return gp_Pnt2d(flat[0], flat[1]).Transformed(_motion);
  }
  gp_Pnt2d Param(const gp_Pnt2d& flat, const gp_Pnt2d& near) const override {
    const gp_Pnt2d own = flat.Transformed(_motion.Inverted());
    const std::array<double, 2> target{own.X(), own.Y()};
    double u = near.X(), v = near.Y();
    if (std::isfinite(u) && std::isfinite(v)) {
      OnTurn(u, v);
      if (_map->Param(target, u, v)) return {u, v};
    }
    const auto nearest = std::ranges::min_element(_grid, {}, [&](const auto& node) {
      return std::hypot(node.second[0] - target[0], node.second[1] - target[1]);
    });
    u = nearest->first.GetParamU(), v = nearest->first.GetParamV();
    _map->Param(target, u, v);
    return {u, v};
  }
  std::shared_ptr<const QRVFaceDevelopment> Moved(const gp_Trsf2d& motion) const override {
    auto moved = std::make_shared<SmoothDevelopment>(*this);
    moved->_motion = motion * _motion;
    return moved;
  }
  // Written whole: the map, the box of its grid, the periods and the motion.
  std::int16_t StreamKind() const override { return QRVFaceDevelopmentSmooth; }
  void StreamValues(QRVKBWStream& stream) const override {
    _map->Write(stream);
    double box[4];
    _box.GetExtremities(box[0], box[1], box[2], box[3]);
    for (const double value : {box[0], box[1], box[2], box[3], _periodU, _periodV}) stream.WriteDouble(value);
    QRVWriteFlatMotion(stream, _motion);
  }
  void SetMotion(const gp_Trsf2d& motion) { _motion = motion; }
  // The least-squares affine change over a grid of the bounds: a face that shrinks to a pole has no
  // affine change exact at its corners.
  QRVMathTransformation2D Affine(const QRVSurLimits& bounds) const override {
    double u0, u1, v0, v1;
    bounds.GetExtremities(u0, u1, v0, v1);
    const double cu = (u0 + u1) / 2, cv = (v0 + v1) / 2;
    double m[3][3] = {}, rx[3] = {}, ry[3] = {};
    for (int i = 0; i <= kGrid; ++i)
      for (int j = 0; j <= kGrid; ++j) {
        const double u = u0 + (u1 - u0) * i / kGrid, v = v0 + (v1 - v0) * j / kGrid;
        const double row[3] = {u - cu, v - cv, 1};
        const gp_Pnt2d at = Flat(u, v);
        for (int a = 0; a < 3; ++a) {
          rx[a] += row[a] * at.X(), ry[a] += row[a] * at.Y();
          for (int b = 0; b < 3; ++b) m[a][b] += row[a] * row[b];
        }
      }
    // The grid is centred, so the three unknowns of each coordinate part: the slopes along u and v and
    // the value at the centre.
    const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    const auto solve = [&](const double r[3], double& a, double& b, double& c) {
      a = (r[0] * m[1][1] - r[1] * m[0][1]) / det;
      b = (m[0][0] * r[1] - m[1][0] * r[0]) / det;
      c = r[2] / m[2][2];
    };
    double a, b, tx, c, d, ty;
    solve(rx, a, b, tx);
    solve(ry, c, d, ty);
    return {a, b, c, d, {tx - a * cu - b * cv, ty - c * cu - d * cv}};
  }

 private:
  // A closed surface is taken on the turn of the box: its parameters, found by projection, may come a
  // turn away.
  void OnTurn(double& u, double& v) const {
    double u0, u1, v0, v1;
    _box.GetExtremities(u0, u1, v0, v1);
    if (_periodU > 0) u -= _periodU * std::round((u - (u0 + u1) / 2) / _periodU);
    if (_periodV > 0) v -= _periodV * std::round((v - (v0 + v1) / 2) / _periodV);
  }

  static constexpr int kGrid = 16;
  std::shared_ptr<const QRVSmoothPlaneMap> _map;
  QRVSurLimits _box;
  double _periodU = 0, _periodV = 0;
  std::vector<std::pair<QRVSurParam, std::array<double, 2>>> _grid;
  gp_Trsf2d _motion;
};

// The own normal of a face: its surface's, times its sign on it.
QRVMathVector OwnNormal(const QRVFace& face, const QRVSurParam& param) {
  short sign = 1;
  const QRVSurface* surface = face.GetSurface(&sign);
  return (sign < 0 ? -1.0 : 1.0) * QRVMathVector(surface->EvalNormal(param));
}

// The first face of the shell that the edge bounds.
QRVFace* FaceAlong(const QRVShell& shell, const QRVEdge& edge) {
  for (QRVCell* cell : shell.GetCells())
    if (auto* face = dynamic_cast<QRVFace*>(cell))
      for (const QRVLoop* loop : face->GetLoops())
        if (loop->Contains(&edge)) return face;
  return nullptr;
}

// The first face of the shell on a plane that the edge bounds.
QRVFace* PlanarFaceAlong(const QRVShell& shell, const QRVEdge& edge) {
  for (QRVCell* cell : shell.GetCells())
    if (auto* face = dynamic_cast<QRVFace*>(cell); face && dynamic_cast<const QRVPlane*>(face->GetSurface()))
      for (const QRVLoop* loop : face->GetLoops())
        if (loop->Contains(&edge)) return face;
  return nullptr;
}

// The face's sign in the shell: its own normal times this is the shell's normal.
short OrientationIn(const QRVShell& shell, const QRVFace& face) {
  for (int position = 1; position <= shell.GetCellCount(); ++position) {
    short orientation = 1;
    if (shell.GetCell(position, &orientation) == &face) return orientation;
  }
  return 1;
}

QRVSurParam ParamOn(const QRVEdge& edge, const QRVFace& face, double t) {
  if (const QRVPCurve* pcurve = edge.GetPCurve(face)) return pcurve->EvalParam(QRVCrvParam(t));
  return face.GetSurface()->GetParam(edge.GetEdgeCurve()->Eval(QRVCrvParam(t)));
}

// The fraction of the edge's length from its start in the given sense (1 from its start vertex) to the
// parameter.
double FractionAt(const QRVEdge& edge, short sign, double t) {
  const QRVCrvLimits range = edge.GetParamRange();
  const double low = range.GetLow(), high = range.GetHigh();
  GeomAdaptor_Curve adaptor(edge.GetEdgeCurve()->GetCurve()->Kernel().curve, low, high);
  const double length = GCPnts_AbscissaPoint::Length(adaptor, low, high);
  if (length <= 0) return 0;
  const double before = GCPnts_AbscissaPoint::Length(adaptor, low, std::clamp(t, low, high));
  const bool forward = (sign < 0 ? -1 : 1) * edge.GetSign() > 0;
  return forward ? before / length : 1 - before / length;
}

// An anchor: an edge of the shell and where each of its points must land, by the parameter of its curve,
// in space before the frame is known.
struct Anchor {
  QRVEdge* edge = nullptr;
  std::function<QRVMathPoint(double)> target;
  QRVIMapTransformation* map = nullptr;
};

// The target frame: the plane's axes, the second reversed when the flat side is against its normal.
gp_Ax3 FrameOf(const QRVMathPlane& plane, bool reversed) {
  const QRVMathVector normal = plane.GetNormal();
  const gp_Dir z = ToKernelDir(reversed ? -1.0 * normal : normal);
  return gp_Ax3(ToKernel(plane.GetOrigin()), z, ToKernelDir(plane.GetFirstDirection()));
}

gp_Pnt2d InFrame(const gp_Ax3& frame, const QRVMathPoint& point) {
  const gp_Vec d(frame.Location(), ToKernel(point));
  return {d.Dot(gp_Vec(frame.XDirection())), d.Dot(gp_Vec(frame.YDirection()))};
}

// The rigid motion of the plane that brings the first points nearest the second, and the greatest distance
// left.
gp_Trsf2d RigidFit(const std::vector<gp_Pnt2d>& from, const std::vector<gp_Pnt2d>& to, double& gap) {
  gp_XY a(0, 0), b(0, 0);
  for (std::size_t i = 0; i < from.size(); ++i) a += from[i].XY(), b += to[i].XY();
  a /= static_cast<double>(from.size()), b /= static_cast<double>(from.size());
  double dot = 0, cross = 0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const gp_XY p = from[i].XY() - a, q = to[i].XY() - b;
    dot += p.X() * q.X() + p.Y() * q.Y();
    cross += p.X() * q.Y() - p.Y() * q.X();
  }
  gp_Trsf2d rotation, translation;
  rotation.SetRotation(gp_Pnt2d(0, 0), std::atan2(cross, dot));
  gp_XY turned = a;
  rotation.Transforms(turned);
  translation.SetTranslation(gp_Vec2d(b - turned));
  const gp_Trsf2d motion = translation * rotation;
  gap = 0;
  for (std::size_t i = 0; i < from.size(); ++i)
    gap = std::max(gap, from[i].Transformed(motion).Distance(to[i]));
  return motion;
}

class QRVFrFShellUnfold final : public QRVTopShellUnfold {
 public:
  QRVFrFShellUnfold(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body, QRVShell* shell)
      : QRVTopShellUnfold(factory, topData, body, shell, nullptr, 0, true) {}

 protected:
  HRESULT FlattenNonDevelopable(QRVShellUnfoldLayout& layout) override;

 private:
  std::vector<Anchor> Anchors(const QRVShell& shell) const;
  // The frame of the target plane on the flat side; false when the anchors give no plane.
  bool TargetFrame(const QRVShell& shell, const std::vector<Anchor>& anchors, gp_Ax3& frame) const;
  void Flatten(QRVShellUnfoldLayout& layout, const std::vector<Anchor>& anchors, const gp_Ax3* frame) const;
};

std::vector<Anchor> QRVFrFShellUnfold::Anchors(const QRVShell& shell) const {
  std::vector<Anchor> anchors;
  for (QRVCell* cell : GetEdgesToFix())
    if (auto* edge = dynamic_cast<QRVEdge*>(cell); edge && shell.GetAllCells(1).Contains(edge))
      anchors.push_back(
          {edge, [edge](double t) { return edge->GetEdgeCurve()->Eval(QRVCrvParam(t)); }, nullptr});
  const QRVListPtrQRVGeometry& objects = GetWireObjects();
  for (int i = 1; i <= objects.Size(); ++i) {
    const auto* chain = dynamic_cast<const QRVMapChainBody*>(objects[i]);
    if (!chain) continue;
    for (const QRVMapChainPair& pair : chain->GetPairs()) {
      if (!shell.GetAllCells(1).Contains(pair.edge)) continue;
      anchors.push_back({pair.edge,
                         [pair](double t) {
                           return QRVEdgePointAtFraction(*pair.image, pair.imageSign,
                                                         FractionAt(*pair.edge, pair.sign, t));
                         },
                         pair.map.Get()});
    }
  }
  return anchors;
}

bool QRVFrFShellUnfold::TargetFrame(const QRVShell& shell, const std::vector<Anchor>& anchors,
                                    gp_Ax3& frame) const {
  const Anchor& first = anchors.front();
  QRVFace* face = FaceAlong(shell, *first.edge);
  // Without a target plane, a fixed edge lies on the plane of a planar face along it, whichever comes first.
  if (!GetTargetPlane() && !first.map)
    if (QRVFace* planar = PlanarFaceAlong(shell, *first.edge)) face = planar;
  if (!face) return false;
  const QRVCrvLimits range = first.edge->GetParamRange();
  const double middle = (range.GetLow() + range.GetHigh()) / 2;
  // The shell's normal, which the layout takes to the flat side.
  QRVMathVector normal = static_cast<double>(OrientationIn(shell, *face)) *
                         OwnNormal(*face, ParamOn(*first.edge, *face, middle));
  bool foreign = false;
  if (first.map) {
    foreign = first.map->IsKindOf(QRVMapForeignType);
    QRVMapTopTools tools(GetFactory(), GetSoftwareConfiguration());
    tools.SetWorkingBody(GetInputBody());
    QRVMathTransformation motion;
    if (!foreign &&
        SUCCEEDED(tools.GetInducedMathTransformation(first.map, first.edge, face, FoldToUnfold, motion)))
      normal = motion * normal;
  }
  std::optional<QRVMathPlane> plane;
  if (const QRVMathPlane* target = GetTargetPlane()) plane = *target;
  // Without a target plane, fixed edges lie on the plane of their face.
  if (!plane && !first.map)
    if (const auto* surface = dynamic_cast<const QRVPlane*>(face->GetSurface()))
      plane = surface->GetMathPlane();
  if (!plane) return false;
  const QRVMathVector planeNormal = plane->GetNormal();
  const double along = normal.Norm() > 0 ? (normal * planeNormal) / normal.Norm() : 0;
  const bool reversed = !foreign && std::abs(along) >= 1 - 1e-6 && along < 0;
  frame = FrameOf(*plane, reversed);
  return true;
}

HRESULT QRVFrFShellUnfold::FlattenNonDevelopable(QRVShellUnfoldLayout& layout) {
  const std::vector<Anchor> anchors = Anchors(*layout.shell);
  // The exact layout counts only when every face unrolls and has its place: across a curved crease the
  // faces unroll but cannot be joined, and the shell is flattened instead.
  const bool unrolled =
      layout.IsDevelopable() && std::ranges::all_of(layout.faces, &QRVShellUnfoldFace::placed);
  if (anchors.empty()) {
    if (!unrolled) Flatten(layout, anchors, nullptr);
    return S_OK;
  }
  gp_Ax3 frame;
  if (!TargetFrame(*layout.shell, anchors, frame)) {
    QRVZLPTopDiagnosisHelp help(kCatalogue);
    const QRVMapTopTools tools(GetFactory(), GetSoftwareConfiguration());
    help.AddDiagnosis(tools.CreateBody({anchors.front().edge}, {1}), kNoPlane);
    help.CreateError()->Throw(__FILE__, __LINE__);
  }
  // The exact layout is kept when one rigid motion of the plane meets every anchor.
  if (unrolled) {
    std::vector<gp_Pnt2d> flats, targets;
    for (const Anchor& anchor : anchors) {
      QRVFace* face = FaceAlong(*layout.shell, *anchor.edge);
      const QRVShellUnfoldFace* laid = face ? layout.Find(face) : nullptr;
      if (!laid || !laid->placed || !laid->development) continue;
      const QRVCrvLimits range = anchor.edge->GetParamRange();
      for (int i = 0; i <= kAnchorSamples; ++i) {
        const double t = range.GetLow() + (range.GetHigh() - range.GetLow()) * i / kAnchorSamples;
        const QRVSurParam uv = ParamOn(*anchor.edge, *face, t);
        flats.push_back(laid->development->Flat(uv.GetParamU(), uv.GetParamV()));
        targets.push_back(InFrame(frame, anchor.target(t)));
      }
    }
    double gap = 0;
    if (!flats.empty()) {
      const gp_Trsf2d motion = RigidFit(flats, targets, gap);
      if (gap <= layout.resolution) {
        layout.Move(motion);
        layout.frame = frame;
        layout.inPlace = true;
        return S_OK;
      }
    }
  }
  Flatten(layout, anchors, &frame);
  return S_OK;
}

void QRVFrFShellUnfold::Flatten(QRVShellUnfoldLayout& layout, const std::vector<Anchor>& anchors,
                                const gp_Ax3* frame) const {
  QRVShell& shell = *layout.shell;
  QRVMathBox box;
  shell.GetBoundingBox(box);
  const double size = std::max(box.GetLow().DistanceTo(box.GetHigh()), 1.0);
  const QRVShellMesh mesh = QRVMeshShell(shell, layout.opened, std::max(2e-4 * size, 2 * layout.resolution));

  // The anchors' nodes are pinned on their targets.
  std::map<const QRVEdge*, const Anchor*> anchorOf;
  for (const Anchor& anchor : anchors) anchorOf.emplace(anchor.edge, &anchor);
  std::vector<QRVFlattenPin> pins;
  for (const QRVShellMesh::Use& use : mesh.uses)
    if (const auto found = anchorOf.find(use.edge); found != anchorOf.end() && frame)
      for (std::size_t k = 0; k < use.nodes.size(); ++k) {
        const gp_Pnt2d at = InFrame(*frame, found->second->target(use.params[k]));
        pins.push_back({use.nodes[k], {at.X(), at.Y()}});
      }
  QRVFlattenResult flat;
  try {
    flat = QRVFlatten(mesh.mesh, pins);
  } catch (const std::exception&) {
    // A mesh in pieces (faces that meet only at points once opened) or without area has no layout.
    QRVZLPTopDiagnosisHelp help(kCatalogue);
    help.AddDiagnosis(nullptr, kNoLayout);
    help.CreateError()->Throw(__FILE__, __LINE__);
  }
  if (!flat.flipped.empty()) {
    // The faces that hold a triangle turned over.
    QRVZLPTopDiagnosisHelp help(kCatalogue);
    const QRVMapTopTools tools(GetFactory(), GetSoftwareConfiguration());
    for (const QRVShellMesh::Face& face : mesh.faces)
      if (std::ranges::any_of(face.triangles,
                              [&](int t) { return std::ranges::binary_search(flat.flipped, t); }))
        help.AddDiagnosis(tools.CreateBody({face.face}, {1}), kFlipped);
    if (help.IsEmpty()) help.AddDiagnosis(nullptr, kFlipped);
    help.CreateError()->Throw(__FILE__, __LINE__);
  }

  // One flat curve per edge, and per use of an opened edge; an anchor keeps its own target.
  std::map<std::pair<const QRVEdge*, int>, std::function<gp_Pnt2d(double)>> curves;
  for (const QRVShellMesh::Use& use : mesh.uses) {
    const int side = layout.IsOpened(use.edge) ? use.face : -1;
    const auto key = std::make_pair(static_cast<const QRVEdge*>(use.edge), side);
    if (curves.count(key)) continue;
    if (const auto found = anchorOf.find(use.edge); found != anchorOf.end() && frame) {
      const Anchor* anchor = found->second;
      const gp_Ax3 at = *frame;
      curves[key] = [anchor, at](double t) { return InFrame(at, anchor->target(t)); };
      continue;
    }
    const int count = static_cast<int>(use.nodes.size());
    if (count < 2) continue;
    // A smooth curve through the nodes by least squares, a span for every few of them, held at its ends:
    // the nodes of a mesh that changes its fineness across the edge are a little uneven along it, which
    // an interpolation would follow and the faces' maps could not.
    std::vector<QRVSmoothPlaneMap::Sample> along;
    for (int k = 0; k < count; ++k)
      along.push_back(
          {QRVSurParam(use.params[k], 0), flat.flat[use.nodes[k]], k == 0 || k == count - 1 ? 1e4 : 1.0});
    const double t0 = use.params.front(), t1 = use.params.back();
    const auto fitted = std::make_shared<QRVSmoothPlaneMap>(
        QRVSurLimits(t0, t1, -1, 1), std::max(1, (count - 1) / kNodesPerSpan), 1, along);
    curves[key] = [fitted](double t) {
      const std::array<double, 2> at = fitted->Flat(t, 0);
      return gp_Pnt2d(at[0], at[1]);
    };
  }

  // Each face's map, fitted to its nodes and held to its edges' curves.
  for (const QRVShellMesh::Face& meshFace : mesh.faces) {
    QRVShellUnfoldFace* laid = layout.Find(meshFace.face);
    if (!laid) continue;
    // On a closed surface every parameter is taken on the turn of the face's bounds.
    const QRVSurface& surface = *meshFace.face->GetSurface();
    const Handle(Geom_Surface)& kernel = surface.Kernel().surface;
    const double periodU = kernel->IsUPeriodic() ? kernel->UPeriod() : 0;
    const double periodV = kernel->IsVPeriodic() ? kernel->VPeriod() : 0;
    double u0, u1, v0, v1;
    laid->bounds.GetExtremities(u0, u1, v0, v1);
    const double middleU = (u0 + u1) / 2, middleV = (v0 + v1) / 2;
    const auto onTurn = [&](const QRVSurParam& uv) {
      double u = uv.GetParamU(), v = uv.GetParamV();
      if (periodU > 0) u -= periodU * std::round((u - middleU) / periodU);
      if (periodV > 0) v -= periodV * std::round((v - middleV) / periodV);
      return QRVSurParam(u, v);
    };
    std::vector<QRVSmoothPlaneMap::Sample> samples;
    for (std::size_t k = 0; k < meshFace.nodes.size(); ++k)
      samples.push_back({onTurn(meshFace.params[k]), flat.flat[meshFace.nodes[k]], 1});
    const int index = static_cast<int>(&meshFace - mesh.faces.data());
    for (const QRVShellMesh::Use& use : mesh.uses) {
      if (use.face != index) continue;
      const int side = layout.IsOpened(use.edge) ? use.face : -1;
      const auto curve = curves.find({use.edge, side});
      if (curve == curves.end()) continue;
      const auto border = [&](double t) {
        const gp_Pnt2d at = curve->second(t);
        samples.push_back({onTurn(ParamOn(*use.edge, *meshFace.face, t)), {at.X(), at.Y()}, kBorderWeight});
      };
      for (std::size_t k = 0; k + 1 < use.params.size(); ++k)
        for (int s = 0; s < kBorderSamples; ++s)
          border(use.params[k] + (use.params[k + 1] - use.params[k]) * s / kBorderSamples);
      border(use.params.back());
    }
    for (const QRVSmoothPlaneMap::Sample& sample : samples) {
      u0 = std::min(u0, sample.param.GetParamU()), u1 = std::max(u1, sample.param.GetParamU());
      v0 = std::min(v0, sample.param.GetParamV()), v1 = std::max(v1, sample.param.GetParamV());
    }
    const double du = (u1 - u0) * 0.01 + 1e-9, dv = (v1 - v0) * 0.01 + 1e-9;
    const QRVSurLimits over(u0 - du, u1 + du, v0 - dv, v1 + dv);
    // The lengths in space across the box, which set the spans.
    QRVMathVector alongU, alongV;
    surface.EvalFirstDeriv(QRVSurParam((u0 + u1) / 2, (v0 + v1) / 2), alongU, alongV);
    const auto map = QRVFitPlaneMap(over, alongU.Norm() * (u1 - u0), alongV.Norm() * (v1 - v0), samples,
                                    kBorderWeight, layout.resolution / 4);
    laid->development = std::make_shared<SmoothDevelopment>(map, over, periodU, periodV);
    laid->developable = false;
    laid->placed = true;
  }
  if (frame) {
    layout.frame = *frame;
    layout.inPlace = true;
  }
}
}  // namespace

QRVTopShellUnfold* QRVCreateTopFrFShellUnfold(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                              QRVShell* shell) {
  return new QRVFrFShellUnfold(factory, topData, body, shell);
}

std::shared_ptr<const QRVFaceDevelopment> QRVReadSmoothDevelopment(QRVKBWStream& stream, const QRVSurface&) {
  std::shared_ptr<const QRVSmoothPlaneMap> map = QRVSmoothPlaneMap::Read(stream);
  double values[6];
  for (double& value : values) stream.ReadDouble(value);
  if (!std::all_of(values, values + 6, [](double value) { return std::isfinite(value); }) ||
      !(values[1] > values[0]) || !(values[3] > values[2]) || values[4] < 0 || values[5] < 0)
    stream.Refuse("a smooth development over an empty box or of a negative period");
  const gp_Trsf2d motion = QRVReadFlatMotion(stream);
  auto development = std::make_shared<SmoothDevelopment>(
      std::move(map), QRVSurLimits(values[0], values[1], values[2], values[3]), values[4], values[5]);
  development->SetMotion(motion);
  return development;
}

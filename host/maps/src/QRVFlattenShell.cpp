// The mesh is made by the kernel on a copy of the shell's twin, so that the twin stays bare; each face's
// triangulation brings its nodes with their (u, v), and the polygons of its edges tell which of them lie
// on each edge, at which parameter. The nodes of an edge that stays closed are the same on both faces, so
// that the flattening keeps the faces together there.
//
// A face's smooth map is a bicubic spline of each flat coordinate over the box of its parameters, fitted
// by least squares: its mesh nodes, and the flat curves of its edges sampled densely and weighed heavily,
// so that the maps of two faces meet along their common edge.
#include "QRVFlattenShell.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "QRVDomain.h"
#include "QRVKBWStream.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVSurface.h"

namespace {
// Union of nodes that are one.
struct Joins {
  // A node that is its own parent stands for its whole group; all others lead to one through their
  // parents.
  std::vector<int> parent;
  // Numbers run from 0 without gaps, and QRVMeshShell adds one point with each call, so a join
  // node is also an index into its points.
  int Add() {
    parent.push_back(static_cast<int>(parent.size()));
    return parent.back();
  }
  // Each step hangs the node on its grandparent, so later searches are shorter. In the chain 0, 1,
  // 2, 3 a search from 0 sets parent[0] to 2, moves to 2, finds 3 above it and ends there.
  int Root(int node) {
    while (parent[node] != node) node = parent[node] = parent[parent[node]];
    return node;
  }
  // The root of b's group stays the root, so its point is the one that stands for both. Joining
  // two nodes that are already one changes nothing.
  void Join(int a, int b) { parent[Root(a)] = Root(b); }
};

// An edge that the loops pass more than once is listed once, so that a face gets one use per edge.
std::vector<QRVEdge*> EdgesOf(const QRVFace& face) {
  std::vector<QRVEdge*> edges;
  for (const QRVLoop* loop : face.GetLoops())
    for (int position = 1; position <= loop->GetCellCount(); ++position)
      if (QRVEdge* edge = loop->GetEdge(position); edge && std::ranges::find(edges, edge) == edges.end())
        edges.push_back(edge);
  return edges;
}

[[noreturn]] void CannotMesh() {
  QRVThrowKernelFailure(Standard_Failure("the kernel could not mesh a face of the shell"), __FILE__,
                        __LINE__);
}
}  // namespace

// Works in two numberings. Until the joins are complete, triangles and uses hold join nodes, one
// per triangulation node of each face; only then does renumber turn them into nodes of the mesh. A
// join made after the first renumbering would leave the two at odds.
QRVShellMesh QRVMeshShell(const QRVShell& shell, const std::vector<QRVEdge*>& opened, double deflection) {
  QRVShellMesh result;
  Joins joins;
  std::vector<gp_Pnt> points;
  // Per face, the join node of each of its triangulation's nodes.
  std::vector<std::vector<int>> local;
  QRV_KERNEL(([&] {
    const TopoDS_Shape twin = QRVKernelBridge::TwinOf(shell);
    // The copy has faces and edges of its own but shares their curves and surfaces, since its
    // second argument is false. The triangulation is stored on the faces, so it lands on the copy.
    BRepBuilderAPI_Copy copier(twin, false);
    const TopoDS_Shape copy = copier.Shape();
    BRepMesh_IncrementalMesh mesher;
    mesher.SetShape(copy);
    mesher.ChangeParameters().Deflection = deflection;
    // In radians, about 2.9 degrees between neighbouring segments, so that a full circle gets
    // about 126 of them however coarse the deflection is.
    mesher.ChangeParameters().Angle = 0.05;
    mesher.ChangeParameters().DeflectionInterior = deflection;
    mesher.ChangeParameters().AngleInterior = 0.05;
    mesher.ChangeParameters().InternalVerticesMode = true;
    mesher.ChangeParameters().ControlSurfaceDeflection = true;
    mesher.Perform();
    for (int position = 1; position <= shell.GetCellCount(); ++position) {
      short orientation = 1;
      auto* face = dynamic_cast<QRVFace*>(shell.GetCell(position, &orientation));
      if (!face) continue;
      // The triangulation lies on the copy, so the twin's face has to be traced to its image there
      // first.
      const TopoDS_Face kernelFace = TopoDS::Face(copier.ModifiedShape(QRVKernelBridge::TwinOf(*face)));
      TopLoc_Location location;
      const Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(kernelFace, location);
      if (triangulation.IsNull() || !triangulation->HasUVNodes() || triangulation->NbTriangles() == 0)
        CannotMesh();
      // The triangulation is kept in the face's own frame; without this placement the nodes of two
      // faces along a common edge could lie apart.
      const gp_Trsf placement = location.Transformation();
      QRVShellMesh::Face meshFace;
      meshFace.face = face;
      // Grows in step with result.faces, so local[f] belongs to faces[f]. The reference holds only
      // until the next face is added.
      std::vector<int>& ids = local.emplace_back();
      for (int i = 1; i <= triangulation->NbNodes(); ++i) {
        // The kernel counts nodes from 1, so ids[i - 1] is the join node of its node i, and params
        // follows the same order.
        ids.push_back(joins.Add());
        points.push_back(triangulation->Node(i).Transformed(placement));
        const gp_Pnt2d uv = triangulation->UVNode(i);
        meshFace.params.emplace_back(uv.X(), uv.Y());
      }
      // Nodes of the face at one point, as where a stretch of (u, v) shrinks to a pole, are one.
      // Sorted along x, only neighbours within the tolerance along x need comparing.
      const double tight = 1e-9 * std::max(1.0, deflection);
      std::vector<int> byX(ids.begin(), ids.end());
      std::ranges::sort(byX, {}, [&](int id) { return points[id].X(); });
      // The test lowers b before its first use, so the walk goes back from a - 1 and ends at the
      // first node too far off along x. With a deflection of 5 the tolerance is 5e-9, with 0.1 it
      // is 1e-9. Joins chain, so a whole row of nodes at a pole becomes one.
      for (std::size_t a = 1; a < byX.size(); ++a)
        for (std::size_t b = a; b-- > 0 && points[byX[a]].X() - points[byX[b]].X() <= tight;)
          if (points[byX[a]].SquareDistance(points[byX[b]]) <= tight * tight) joins.Join(byX[a], byX[b]);
      result.faces.push_back(std::move(meshFace));
      const int index = static_cast<int>(result.faces.size()) - 1;
      // The triangles turn about the shell's normal on the face (its own normal times its sign in the
      // shell), which the kernel's face may reverse.
      short sign = 1;
      const QRVSurface* surface = face->GetSurface(&sign);
      // A face whose surface sign is -1 and which the shell holds with orientation -1 comes out as
      // 1: the two reversals cancel.
      sign = static_cast<short>(sign * orientation);
      // A vote over the triangles of the face: 9 for and 1 against give 8. One poor normal, as
      // near a pole, then can't turn a triangle against its neighbours.
      int agree = 0;
      std::vector<std::array<int, 3>> triangles;
      for (int t = 1; t <= triangulation->NbTriangles(); ++t) {
        int a = 0, b = 0, c = 0;
        triangulation->Triangle(t).Get(a, b, c);
        triangles.push_back({a - 1, b - 1, c - 1});
        const gp_Pnt &pa = points[ids[a - 1]], &pb = points[ids[b - 1]], &pc = points[ids[c - 1]];
        const gp_Vec normal = gp_Vec(pa, pb).Crossed(gp_Vec(pa, pc));
        const QRVSurParam &ua = result.faces[index].params[a - 1], &ub = result.faces[index].params[b - 1],
                          &uc = result.faces[index].params[c - 1];
        // The normal is taken at the mean of the corners' parameters, inside the triangle in (u,
        // v), and not at a corner, which may be a pole.
        const QRVSurParam middle((ua.GetParamU() + ub.GetParamU() + uc.GetParamU()) / 3,
                                 (ua.GetParamV() + ub.GetParamV() + uc.GetParamV()) / 3);
        agree += normal.Dot(ToKernel(QRVMathVector(surface->EvalNormal(middle)))) * sign > 0 ? 1 : -1;
      }
      for (auto& triangle : triangles) {
        // Swapping two corners reverses the turn. The whole face is turned or none of it, and a
        // tie keeps the kernel's order.
        if (agree < 0) std::swap(triangle[1], triangle[2]);
        // Positions in the list as it is now; kept translates them once the empty triangles are
        // gone.
        result.faces[index].triangles.push_back(static_cast<int>(result.mesh.triangles.size()));
        result.mesh.triangles.push_back({ids[triangle[0]], ids[triangle[1]], ids[triangle[2]]});
      }
      for (QRVEdge* edge : EdgesOf(*face)) {
        const TopoDS_Edge kernelEdge = TopoDS::Edge(copier.ModifiedShape(QRVKernelBridge::TwinOf(*edge)));
        const Handle(Poly_PolygonOnTriangulation) polygon =
            BRep_Tool::PolygonOnTriangulation(kernelEdge, triangulation, location);
        if (polygon.IsNull() || !polygon->HasParameters()) CannotMesh();
        QRVShellMesh::Use use{edge, index, {}, {}};
        std::vector<std::pair<double, int>> along;
        for (int i = 1; i <= polygon->NbNodes(); ++i)
          along.emplace_back(polygon->Parameter(i), ids[polygon->Node(i) - 1]);
        // Rising parameter puts the nodes of an edge in the same order on each of its faces,
        // whichever way the polygon was stored.
        std::ranges::sort(along);
        for (const auto& [param, node] : along) use.params.push_back(param), use.nodes.push_back(node);
        result.uses.push_back(std::move(use));
      }
    }
    return 0;
  }()));
  // An edge that stays closed joins its two polygons node by node, by parameter.
  for (std::size_t i = 0; i < result.uses.size(); ++i)
    for (std::size_t j = i + 1; j < result.uses.size(); ++j) {
      const QRVShellMesh::Use &a = result.uses[i], &b = result.uses[j];
      // An opened edge is not joined here, so each face keeps its own nodes along it and the flat
      // can part there.
      if (a.edge != b.edge || std::ranges::find(opened, a.edge) != opened.end()) continue;
      for (std::size_t k = 0; k < a.nodes.size(); ++k) {
        // Matching by the nearest parameter and not by position allows for small differences: with
        // 0, 0.48 and 1 on b, the node of a at 0.5 joins the one at 0.48. A tie goes to the lower
        // parameter.
        std::size_t nearest = 0;
        for (std::size_t m = 1; m < b.params.size(); ++m)
          if (std::abs(b.params[m] - a.params[k]) < std::abs(b.params[nearest] - a.params[k])) nearest = m;
        joins.Join(a.nodes[k], b.nodes[nearest]);
      }
    }
  // Consecutive numbers for the joined nodes.
  std::vector<int> number(joins.parent.size(), -1);
  // A group gets its number when it is first met and keeps it, so triangles, uses and faces agree
  // whatever the order of the calls. The root's point becomes the place of the node.
  const auto renumber = [&](int node) {
    const int root = joins.Root(node);
    if (number[root] < 0) {
      number[root] = static_cast<int>(result.mesh.nodes.size());
      const gp_Pnt& p = points[root];
      result.mesh.nodes.push_back({p.X(), p.Y(), p.Z()});
    }
    return number[root];
  };
  // Triangles that joined nodes shrink to nothing go; the faces' lists follow.
  std::vector<int> kept(result.mesh.triangles.size(), -1);
  std::vector<std::array<int, 3>> triangles;
  for (std::size_t t = 0; t < result.mesh.triangles.size(); ++t) {
    std::array<int, 3> triangle = result.mesh.triangles[t];
    for (int& node : triangle) node = renumber(node);
    // A triangle at a pole may come out as 7, 7, 9 and goes here.
    if (triangle[0] == triangle[1] || triangle[1] == triangle[2] || triangle[0] == triangle[2]) continue;
    // Measured at the roots' points, which are the places the mesh nodes were given, and not at
    // the triangle's points before joining.
    const gp_Pnt &a = points[joins.Root(result.mesh.triangles[t][0])],
                 &b = points[joins.Root(result.mesh.triangles[t][1])],
                 &c = points[joins.Root(result.mesh.triangles[t][2])];
    // Three different nodes may still lie on one line. The limit has the same form as the one in
    // Local in QRVFlatten.cpp, where such a triangle throws, but is a hundred times wider, so what
    // stays here passes there.
    if (gp_Vec(a, b).Crossed(gp_Vec(a, c)).Magnitude() <=
        1e-12 * std::max(1.0, a.SquareDistance(b) + a.SquareDistance(c)))
      continue;
    // From the old position of a triangle to its new one; -1 marks those that went.
    kept[t] = static_cast<int>(triangles.size());
    triangles.push_back(triangle);
  }
  result.mesh.triangles = std::move(triangles);
  for (QRVShellMesh::Face& face : result.faces) {
    std::vector<int> still;
    for (const int t : face.triangles)
      if (kept[t] >= 0) still.push_back(kept[t]);
    face.triangles = std::move(still);
  }
  for (QRVShellMesh::Use& use : result.uses)
    for (int& node : use.nodes) node = renumber(node);
  // Keeps the order of params, so nodes[i] of a face lies at its params[i]; several entries may
  // name the same node.
  for (std::size_t f = 0; f < result.faces.size(); ++f)
    for (const int node : local[f]) result.faces[f].nodes.push_back(renumber(node));
  return result;
}

// --- the smooth map

namespace {
// The uniform cubic B-spline basis at t in its span, with its derivative.
void Cubic(double t, double basis[4], double derivative[4]) {
  // The four values sum to 1: at t = 0 they are 1/6, 4/6, 1/6 and 0, at t = 1 they are 0, 1/6, 4/6
  // and 1/6, which is what the next span starts with. The derivatives are per span, not per unit
  // of the parameter.
  const double s = 1 - t, t2 = t * t, t3 = t2 * t;
  basis[0] = s * s * s / 6;
  basis[1] = (3 * t3 - 6 * t2 + 4) / 6;
  basis[2] = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6;
  basis[3] = t3 / 6;
  derivative[0] = -s * s / 2;
  derivative[1] = (3 * t2 - 4 * t) / 2;
  derivative[2] = (-3 * t2 + 2 * t + 1) / 2;
  derivative[3] = t2 / 2;
}

// The span of a parameter and its place in it; beyond the box the end spans go on.
void Span(double x, double low, double high, int spans, int& index, double& t) {
  // For a box from 0 to 10 in 5 spans, 7 gives span 3 and t = 0.5. The end 10 gives span 4 and t =
  // 1, and 12 gives span 4 and t = 2, where the last cubic is carried on. The box must have a
  // width, or the step is zero.
  const double step = (high - low) / spans;
  const double s = (x - low) / step;
  index = std::clamp(static_cast<int>(std::floor(s)), 0, spans - 1);
  t = s - index;
}
}  // namespace

template <class F>
void QRVSmoothPlaneMap::Basis(double u, double v, F&& use) const {
  // Hands the 16 poles that bear on (u, v) to the callback, one at a time, with the value of each
  // and its derivatives along u and v. Fitting, Flat and Derivatives all go through here, so they
  // share one numbering of the poles.
  double u0, u1, v0, v1;
  _box.GetExtremities(u0, u1, v0, v1);
  int i = 0, j = 0;
  double tu = 0, tv = 0;
  Span(u, u0, u1, _spansU, i, tu);
  Span(v, v0, v1, _spansV, j, tv);
  double bu[4], du[4], bv[4], dv[4];
  Cubic(tu, bu, du);
  Cubic(tv, bv, dv);
  // The chain rule from spans to the parameter: 5 spans over a width of 10 give a factor of 0.5.
  const double su = _spansU / (u1 - u0), sv = _spansV / (v1 - v0);
  // Poles run along u first, in rows of _spansU + 3. With 6 spans, i = 2, a = 1, j = 1 and b = 0
  // the pole is 1 * 9 + 3 = 12. As i is at most _spansU - 1 and a at most 3, the column stays
  // within its row.
  for (int b = 0; b < 4; ++b)
    for (int a = 0; a < 4; ++a)
      use((j + b) * (_spansU + 3) + (i + a), bu[a] * bv[b], du[a] * su * bv[b], bu[a] * dv[b] * sv);
}

// Builds the normal equations of the weighted least squares. The matrix depends only on the
// parameters and weights, so both flat coordinates share it and differ in their right-hand sides.
QRVSmoothPlaneMap::QRVSmoothPlaneMap(const QRVSurLimits& box, int spansU, int spansV,
                                     const std::vector<Sample>& samples)
    : _box(box), _spansU(std::max(1, spansU)), _spansV(std::max(1, spansV)) {
  // Cubic pieces over n spans need n + 3 poles.
  const int columns = _spansU + 3, rows = _spansV + 3, count = columns * rows;
  std::vector<Eigen::Triplet<double>> entries;
  Eigen::VectorXd bx = Eigen::VectorXd::Zero(count), by = Eigen::VectorXd::Zero(count);
  double weights = 0;
  for (const Sample& sample : samples) {
    std::vector<std::pair<int, double>> row;
    Basis(sample.param.GetParamU(), sample.param.GetParamV(),
          [&](int pole, double value, double, double) { row.emplace_back(pole, value); });
    const double w = sample.weight;
    weights += w;
    for (const auto& [p, a] : row) {
      bx[p] += w * a * sample.flat[0];
      by[p] += w * a * sample.flat[1];
      // Entries for the same pair of poles pile up here, from many samples and from the penalty;
      // setFromTriplets adds them together.
      for (const auto& [q, b] : row) entries.emplace_back(p, q, w * a * b);
    }
  }
  // The bending penalty: second differences of the poles along u, along v and across, weighed lightly
  // against the samples, so that only the poles no sample holds follow it.
  const double penalty = 1e-6 * std::max(1.0, weights / count);
  // Must number the poles as Basis does, or the penalty would tie together poles that are not
  // neighbours.
  const auto pole = [&](int i, int j) { return j * columns + i; };
  // Adds the square of one difference to the sum being minimised. Its target is zero, so the
  // right-hand side stays as it is.
  const auto add = [&](const std::vector<std::pair<int, double>>& difference) {
    for (const auto& [p, a] : difference)
      for (const auto& [q, b] : difference) entries.emplace_back(p, q, penalty * a * b);
  };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      // Poles in even steps cost nothing: 3, 5, 7 gives 3 - 10 + 7 = 0. Where no sample reaches,
      // the map therefore goes on evenly instead of dropping to zero.
      if (i + 2 < columns) add({{pole(i, j), 1}, {pole(i + 1, j), -2}, {pole(i + 2, j), 1}});
      if (j + 2 < rows) add({{pole(i, j), 1}, {pole(i, j + 1), -2}, {pole(i, j + 2), 1}});
      if (i + 1 < columns && j + 1 < rows)
        add({{pole(i, j), 1}, {pole(i + 1, j), -1}, {pole(i, j + 1), -1}, {pole(i + 1, j + 1), 1}});
    }
  // And a trace of the mean, so that a map without samples is still one.
  for (int p = 0; p < count; ++p) entries.emplace_back(p, p, 1e-12 * std::max(1.0, weights / count));
  Eigen::SparseMatrix<double> normal(count, count);
  normal.setFromTriplets(entries.begin(), entries.end());
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(normal);
  // Set before the check, so that after a failed factorisation there is still a full set of poles,
  // which sends every point to the origin.
  _poles.assign(count, {0, 0});
  if (solver.info() != Eigen::Success) return;
  const Eigen::VectorXd x = solver.solve(bx), y = solver.solve(by);
  for (int p = 0; p < count; ++p) _poles[p] = {x[p], y[p]};
}

std::array<double, 2> QRVSmoothPlaneMap::Flat(double u, double v) const {
  std::array<double, 2> flat{0, 0};
  Basis(u, v, [&](int pole, double value, double, double) {
    flat[0] += value * _poles[pole][0];
    flat[1] += value * _poles[pole][1];
  });
  return flat;
}

void QRVSmoothPlaneMap::Derivatives(double u, double v, std::array<double, 2>& du,
                                    std::array<double, 2>& dv) const {
  // Basis only adds to these, so what the caller left in them has to go first.
  du = {0, 0}, dv = {0, 0};
  Basis(u, v, [&](int pole, double, double alongU, double alongV) {
    du[0] += alongU * _poles[pole][0], du[1] += alongU * _poles[pole][1];
    dv[0] += alongV * _poles[pole][0], dv[1] += alongV * _poles[pole][1];
  });
}

// Newton's method on Flat. On entry u and v are the start, and on return they hold the last point
// reached, even when the result is false. They are not kept within the box.
bool QRVSmoothPlaneMap::Param(const std::array<double, 2>& flat, double& u, double& v) const {
  double u0, u1, v0, v1;
  _box.GetExtremities(u0, u1, v0, v1);
  const double maxStepU = (u1 - u0) / 4, maxStepV = (v1 - v0) / 4;
  for (int step = 0; step < 60; ++step) {
    const std::array<double, 2> at = Flat(u, v);
    const double rx = flat[0] - at[0], ry = flat[1] - at[1];
    // Relative for flat points farther than 1 from the origin: at a distance of 500 the limit is
    // 5e-8.
    if (std::hypot(rx, ry) <= 1e-10 * std::max(1.0, std::hypot(flat[0], flat[1]))) return true;
    std::array<double, 2> du, dv;
    Derivatives(u, v, du, dv);
    const double det = du[0] * dv[1] - du[1] * dv[0];
    // The two derivatives are parallel or vanish, so no step can be solved for.
    if (std::abs(det) <= 1e-300) return false;
    double stepU = (rx * dv[1] - ry * dv[0]) / det, stepV = (du[0] * ry - du[1] * rx) / det;
    // Long steps are shortened, keeping their direction, so that a start far off does not run away.
    const double scale = std::max({1.0, std::abs(stepU) / maxStepU, std::abs(stepV) / maxStepV});
    // In a box 8 wide along u the longest step is 2; a step of 6 gives a scale of 3, and the step
    // along v is divided by 3 as well.
    u += stepU / scale, v += stepV / scale;
  }
  // After the last step a looser limit decides, so a search that came close but did not settle to
  // 1e-10 still counts.
  const std::array<double, 2> at = Flat(u, v);
  return std::hypot(flat[0] - at[0], flat[1] - at[1]) <= 1e-7 * std::max(1.0, std::hypot(flat[0], flat[1]));
}

// Samples lighter than the given weight are passed over, so QRVFitPlaneMap can judge a fit by its
// heavy samples alone. If none is heavy enough the result is 0.
double QRVSmoothPlaneMap::Deviation(const std::vector<Sample>& samples, double weight) const {
  double deviation = 0;
  for (const Sample& sample : samples) {
    if (sample.weight < weight) continue;
    const std::array<double, 2> at = Flat(sample.param.GetParamU(), sample.param.GetParamV());
    deviation = std::max(deviation, std::hypot(at[0] - sample.flat[0], at[1] - sample.flat[1]));
  }
  return deviation;
}

std::shared_ptr<const QRVSmoothPlaneMap> QRVFitPlaneMap(const QRVSurLimits& box, double lengthU,
                                                        double lengthV,
                                                        const std::vector<QRVSmoothPlaneMap::Sample>& samples,
                                                        double borderWeight, double tolerance) {
  constexpr int kMostSpans = 64;
  // The floor keeps the divisions below defined when both lengths are zero; each direction then
  // starts with 2 spans.
  const double longest = std::max({lengthU, lengthV, 1e-9});
  // Spans start in proportion to the lengths: 30 by 10 gives 6 and 2.
  int spansU = std::clamp(static_cast<int>(std::lround(6 * lengthU / longest)), 2, kMostSpans);
  int spansV = std::clamp(static_cast<int>(std::lround(6 * lengthV / longest)), 2, kMostSpans);
  std::shared_ptr<const QRVSmoothPlaneMap> map;
  for (;;) {
    map = std::make_shared<QRVSmoothPlaneMap>(box, spansU, spansV, samples);
    // At the most spans in both directions the map is returned even if it misses the tolerance, so
    // a caller that needs the tolerance must ask Deviation itself.
    if (map->Deviation(samples, borderWeight) <= tolerance || (spansU >= kMostSpans && spansV >= kMostSpans))
      return map;
    // From 6 the spans go 12, 24, 48, 64. A direction that has reached the most waits there while
    // the other goes on.
    spansU = std::min(kMostSpans, 2 * spansU);
    spansV = std::min(kMostSpans, 2 * spansV);
  }
}

// Read takes the values back in exactly this order, so the two must change together.
void QRVSmoothPlaneMap::Write(QRVKBWStream& stream) const {
  double box[4];
  _box.GetExtremities(box[0], box[1], box[2], box[3]);
  for (const double value : box) stream.WriteDouble(value);
  stream.WriteULong(static_cast<std::uint32_t>(_spansU));
  stream.WriteULong(static_cast<std::uint32_t>(_spansV));
  stream.WriteULong(static_cast<std::uint32_t>(_poles.size()));
  for (const auto& pole : _poles)
    for (const double value : pole) stream.WriteDouble(value);
}

std::shared_ptr<const QRVSmoothPlaneMap> QRVSmoothPlaneMap::Read(QRVKBWStream& stream) {
  double box[4];
  for (double& value : box) stream.ReadDouble(value);
  std::uint32_t spansU = 0, spansV = 0, count = 0;
  stream.ReadULong(spansU);
  stream.ReadULong(spansV);
  stream.ReadCount(count, 2 * sizeof(double));
  // Basis finds poles by the spans alone, so the count must match them: 6 and 2 spans need 9 * 5 =
  // 45. The product is taken in 64 bits, so that it cannot wrap round to a matching count.
  if (spansU < 1 || spansV < 1 || spansU > count || spansV > count ||
      std::uint64_t{spansU + 3} * (spansV + 3) != count)
    stream.Refuse("a smooth map whose spans its control points do not fit");
  // Span divides by the width of the box, so each side must have one.
  if (!std::all_of(box, box + 4, [](double value) { return std::isfinite(value); }) || !(box[1] > box[0]) ||
      !(box[3] > box[2]))
    stream.Refuse("a smooth map over an empty or unbounded box");
  std::shared_ptr<QRVSmoothPlaneMap> map(new QRVSmoothPlaneMap);
  map->_box = QRVSurLimits(box[0], box[1], box[2], box[3]);
  map->_spansU = static_cast<int>(spansU), map->_spansV = static_cast<int>(spansV);
  map->_poles.resize(count);
  for (auto& pole : map->_poles)
    for (double& value : pole) {
      stream.ReadDouble(value);
      // One such pole would spoil the map over all the spans it bears on, up to four each way.
      if (!std::isfinite(value)) stream.Refuse("a smooth map of a control point that is not finite");
    }
  return map;
}

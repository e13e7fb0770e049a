#include "QRVFaceClassifier.h"

#include <BRepClass_FaceClassifier.hxx>
#include <BRepClass_FaceExplorer.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Plane.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "QRVFace.h"
#include "QRVKernelBridge.h"

namespace {
// Pieces of a curved edge: one for each step of this angle round a circle, else a fixed count.
constexpr double kArcStep = M_PI / 36;
constexpr int kCurvedPieces = 24;
constexpr int kMaxCells = 1 << 20;

QRVFaceClassifier::State FromKernel(TopAbs_State state) {
  switch (state) {
    case TopAbs_IN:
      return QRVFaceClassifier::State::In;
    case TopAbs_OUT:
      return QRVFaceClassifier::State::Out;
    case TopAbs_ON:
      return QRVFaceClassifier::State::On;
    default:
      return QRVFaceClassifier::State::Unknown;
  }
}

// A stretch of an edge's p-curve between two parameters, with its chord in the loop's closed chain: from
// its first point to the first point of the next piece, which for the last piece of an edge is the start
// of the next edge.
struct Piece {
  Handle(Geom2d_Curve) curve;  // null for a straight piece, whose chord is its curve
  double t0, t1;
  gp_Pnt2d from, to;  // the curve's own ends
  gp_Pnt2d chordFrom, chordTo;
  double box[4];  // umin, vmin, umax, vmax: holds the curve and the chord
};

double SegmentDistance(const gp_Pnt2d& p, const gp_Pnt2d& a, const gp_Pnt2d& b) {
  const gp_XY ab = b.XY() - a.XY(), ap = p.XY() - a.XY();
  const double length2 = ab.SquareModulus();
  const double t = length2 > 0 ? std::clamp(ap.Dot(ab) / length2, 0.0, 1.0) : 0.0;
  return (a.XY() + t * ab - p.XY()).Modulus();
}
}  // namespace

struct QRVFaceClassifier::Impl {
  TopoDS_Face twin;
  bool filed = false;
  std::vector<Piece> pieces;
  bool curved = false;
  double pad = 0;
  // The grid: cells of size (du, dv) from (u0, v0), each listing the pieces whose box meets it.
  double u0 = 0, v0 = 0, du = 1, dv = 1;
  int nu = 0, nv = 0;
  std::vector<int> first;  // per cell, into members; one more than cells
  std::vector<int> members;
  mutable std::optional<BRepClass_FaceExplorer> explorer;
  mutable std::atomic<long> kernelAnswers{0};

  int Column(double u) const { return std::clamp(static_cast<int>(std::floor((u - u0) / du)), 0, nu - 1); }
  int Row(double v) const { return std::clamp(static_cast<int>(std::floor((v - v0) / dv)), 0, nv - 1); }
  int Cell(int column, int row) const { return row * nu + column; }

  bool File();
  State Kernel(double u, double v, double tolerance, bool counted = true) const;
  State Local(double u, double v, double tolerance) const;
};

// The loops as closed chains of pieces, in the order the wire explorer joins their edges.
bool QRVFaceClassifier::Impl::File() {
  // On a plane the parameters measure lengths, as the tolerances of the twin's edges and vertices do.
  if (Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(twin)).IsNull()) return false;
  double gap = 0;
  for (TopExp_Explorer edge(twin, TopAbs_EDGE); edge.More(); edge.Next())
    gap = std::max(gap, BRep_Tool::Tolerance(TopoDS::Edge(edge.Current())));
  for (TopExp_Explorer vertex(twin, TopAbs_VERTEX); vertex.More(); vertex.Next())
    gap = std::max(gap, BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Current())));
  for (TopExp_Explorer wires(twin, TopAbs_WIRE); wires.More(); wires.Next()) {
    const TopoDS_Wire& wire = TopoDS::Wire(wires.Current());
    int edges = 0, joined = 0;
    for (TopExp_Explorer edge(wire, TopAbs_EDGE); edge.More(); edge.Next()) ++edges;
    const std::size_t loopStart = pieces.size();
    for (BRepTools_WireExplorer walk(wire, twin); walk.More(); walk.Next()) {
      ++joined;
      double first = 0, last = 0;
      Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(walk.Current(), twin, first, last);
      if (curve.IsNull()) return false;
      Handle(Geom2d_Curve) basis = curve;
      while (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(basis)) basis = trimmed->BasisCurve();
      int count = 1;
      if (Handle(Geom2d_Line)::DownCast(basis).IsNull()) {
        count = Handle(Geom2d_Circle)::DownCast(basis).IsNull()
                    ? kCurvedPieces
                    : std::max(1, static_cast<int>(std::ceil(std::abs(last - first) / kArcStep)));
        curved = true;
      }
      const bool reversed = walk.Orientation() == TopAbs_REVERSED;
      const double start = reversed ? last : first, end = reversed ? first : last;
      if (pieces.size() > loopStart) gap = std::max(gap, pieces.back().chordTo.Distance(curve->Value(start)));
      for (int k = 0; k < count; ++k) {
        Piece& piece = pieces.emplace_back();
        piece.t0 = start + (end - start) * k / count;
        piece.t1 = k + 1 == count ? end : start + (end - start) * (k + 1) / count;
        piece.from = curve->Value(piece.t0);
        piece.to = curve->Value(piece.t1);
        if (Handle(Geom2d_Line)::DownCast(basis).IsNull()) piece.curve = curve;
        if (pieces.size() > loopStart + 1) pieces[pieces.size() - 2].chordTo = piece.from;
        piece.chordFrom = piece.from;
      }
      pieces.back().chordTo = pieces.back().to;
    }
    if (joined != edges) return false;
    if (pieces.size() == loopStart) continue;
    // The chain closes on the loop's first point.
    gap = std::max(gap, pieces.back().to.Distance(pieces[loopStart].from));
    pieces.back().chordTo = pieces[loopStart].from;
  }
  if (pieces.empty()) return false;

  Bnd_Box2d all;
  for (Piece& piece : pieces) {
    Bnd_Box2d box;
    if (piece.curve.IsNull()) {
      box.Add(piece.from);
      box.Add(piece.to);
    } else {
      try {
        BndLib_Add2dCurve::AddOptimal(piece.curve, std::min(piece.t0, piece.t1), std::max(piece.t0, piece.t1),
                                      0, box);
      } catch (const Standard_Failure&) {
        return false;
      }
    }
    box.Add(piece.chordFrom);
    box.Add(piece.chordTo);
    box.Get(piece.box[0], piece.box[1], piece.box[2], piece.box[3]);
    all.Add(box);
  }
  double u1, v1;
  all.Get(u0, v0, u1, v1);
  const double span = std::max({u1 - u0, v1 - v0, 1e-9});
  pad = 2 * gap + 1e-12 * (span + std::abs(u0) + std::abs(v0) + std::abs(u1) + std::abs(v1));
  const double width = std::max(u1 - u0, span * 1e-6), height = std::max(v1 - v0, span * 1e-6);
  const double count = std::min<double>(pieces.size(), kMaxCells);
  nu = std::clamp(static_cast<int>(std::ceil(std::sqrt(count * width / height))), 1, 4096);
  nv = std::clamp(static_cast<int>(std::ceil(count / nu)), 1, 4096);
  du = width / nu;
  dv = height / nv;

  std::vector<int> sizes(static_cast<std::size_t>(nu) * nv + 1, 0);
  const auto cover = [&](const Piece& piece, auto&& visit) {
    for (int row = Row(piece.box[1]); row <= Row(piece.box[3]); ++row)
      for (int column = Column(piece.box[0]); column <= Column(piece.box[2]); ++column)
        visit(Cell(column, row));
  };
  for (const Piece& piece : pieces) cover(piece, [&](int cell) { ++sizes[cell + 1]; });
  first.assign(sizes.size(), 0);
  for (std::size_t cell = 1; cell < sizes.size(); ++cell) first[cell] = first[cell - 1] + sizes[cell];
  members.assign(first.back(), 0);
  std::vector<int> filled(first.begin(), first.end() - 1);
  for (std::size_t index = 0; index < pieces.size(); ++index)
    cover(pieces[index], [&](int cell) { members[filled[cell]++] = static_cast<int>(index); });
  return true;
}

QRVFaceClassifier::State QRVFaceClassifier::Impl::Kernel(double u, double v, double tolerance,
                                                         bool counted) const {
  if (counted) ++kernelAnswers;
  if (!explorer) {
    explorer.emplace(twin);
    // The tolerance of gaps between edges; each edge's box is asked first, so that the edges far from the
    // point's ray are not intersected with it.
    explorer->SetUseBndBox(Standard_True);
    explorer->SetMaxTolerance(0.1);
  }
  return FromKernel(BRepClass_FaceClassifier(*explorer, gp_Pnt2d(u, v), tolerance).State());
}

QRVFaceClassifier::State QRVFaceClassifier::Impl::Local(double u, double v, double tolerance) const {
  const double reach = 2 * tolerance + pad;
  const gp_Pnt2d point(u, v);
  if (u < u0 - reach || u > u0 + nu * du + reach || v < v0 - reach || v > v0 + nv * dv + reach)
    return State::Out;

  // The pieces near the point.
  double nearest = RealLast();
  bool inCurvedBox = false;
  for (int row = Row(v - reach); row <= Row(v + reach); ++row)
    for (int column = Column(u - reach); column <= Column(u + reach); ++column) {
      const int cell = Cell(column, row);
      for (int at = first[cell]; at < first[cell + 1]; ++at) {
        const Piece& piece = pieces[members[at]];
        if (u < piece.box[0] - reach || u > piece.box[2] + reach || v < piece.box[1] - reach ||
            v > piece.box[3] + reach)
          continue;
        if (piece.curve.IsNull()) {
          nearest = std::min(nearest, SegmentDistance(point, piece.from, piece.to));
          continue;
        }
        if (u >= piece.box[0] && u <= piece.box[2] && v >= piece.box[1] && v <= piece.box[3])
          inCurvedBox = true;
        double distance = std::min(point.Distance(piece.from), point.Distance(piece.to));
        Geom2dAPI_ProjectPointOnCurve feet(point, piece.curve, std::min(piece.t0, piece.t1),
                                           std::max(piece.t0, piece.t1));
        if (feet.NbPoints() > 0) distance = std::min(distance, feet.LowerDistance());
        nearest = std::min(nearest, distance);
      }
    }
  // Near the tolerance itself the kernel's measure of it decides.
  if (nearest <= tolerance / 2) return State::On;
  if (nearest <= 2 * tolerance + pad || inCurvedBox) return Kernel(u, v, tolerance);

  // The chords that a ray from the point meets, on the side where it leaves the grid soonest. A crossing
  // is counted in the cell that holds it, so that a chord filed in several cells counts once.
  const int column = Column(u), row = Row(v);
  const int toHigh[2] = {nu - column, nv - row}, toLow[2] = {column + 1, row + 1};
  int axis = 0;
  bool up = true;
  int fewest = toHigh[0];
  for (const auto& [a, rising, cells] :
       {std::tuple{0, false, toLow[0]}, std::tuple{1, true, toHigh[1]}, std::tuple{1, false, toLow[1]}})
    if (cells < fewest) fewest = cells, axis = a, up = rising;
  // Along u the ray keeps v; along v it keeps u.
  const double along = axis == 0 ? u : v, across = axis == 0 ? v : u;
  int crossings = 0;
  for (int step = 0; step < fewest; ++step) {
    const int at = (axis == 0 ? column : row) + (up ? step : -step);
    const int cell = axis == 0 ? Cell(at, row) : Cell(column, at);
    for (int member = first[cell]; member < first[cell + 1]; ++member) {
      const Piece& piece = pieces[members[member]];
      const double a0 = axis == 0 ? piece.chordFrom.X() : piece.chordFrom.Y();
      const double a1 = axis == 0 ? piece.chordTo.X() : piece.chordTo.Y();
      const double c0 = axis == 0 ? piece.chordFrom.Y() : piece.chordFrom.X();
      const double c1 = axis == 0 ? piece.chordTo.Y() : piece.chordTo.X();
      if ((c0 > across) == (c1 > across)) continue;
      const double meet = a0 + (across - c0) * (a1 - a0) / (c1 - c0);
      if (up ? meet <= along : meet >= along) continue;
      if ((axis == 0 ? Column(meet) : Row(meet)) != at) continue;
      ++crossings;
    }
  }
  return crossings % 2 ? State::In : State::Out;
}

QRVFaceClassifier::QRVFaceClassifier(const QRVFace& face) : _impl(std::make_unique<Impl>()) {
  _impl->twin = TopoDS::Face(QRVKernelBridge::TwinOf(face));
  try {
    _impl->filed = _impl->File();
  } catch (const Standard_Failure&) {
    _impl->filed = false;
  }
  if (!_impl->filed) {
    _impl->pieces.clear();
    _impl->members.clear();
    _impl->first.clear();
  }
}

QRVFaceClassifier::~QRVFaceClassifier() = default;

std::shared_ptr<const QRVFaceClassifier> QRVFaceClassifier::Of(const QRVFace& face) {
  return QRVKernelBridge::FaceClassifierOf(face);
}

QRVFaceClassifier::State QRVFaceClassifier::Classify(double u, double v, double tolerance) const {
  if (!_impl->filed || !(tolerance >= 0) || !std::isfinite(u) || !std::isfinite(v))
    return _impl->Kernel(u, v, tolerance);
  return _impl->Local(u, v, tolerance);
}

QRVFaceClassifier::State QRVFaceClassifier::KernelClassify(double u, double v, double tolerance) const {
  return _impl->Kernel(u, v, tolerance, false);
}

long QRVFaceClassifier::KernelAnswers() const { return _impl->kernelAnswers; }
bool QRVFaceClassifier::IsFiled() const { return _impl->filed; }

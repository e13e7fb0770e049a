// The importer: one way in from the kernel for every operator. A shape that is a twin is that cell; a
// kernel copy of an input edge with the same curve, range and vertices is that edge; closed edges and
// faces are halved; everything else becomes a new cell, whose signs follow the rules of the twins
// read backwards. Pieces keep the signs, curve objects and edge curves of the cell they came from.
#include <BRepBndLib.hxx>
#include <BRepClass3d.hxx>
#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeUpgrade_ShapeDivideClosed.hxx>
#include <ShapeUpgrade_ShapeDivideClosedEdges.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKernelAnalytic.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

namespace {
using TShapeKey = const TopoDS_TShape*;
TShapeKey Key(const TopoDS_Shape& shape) { return shape.TShape().get(); }
short SignOf(TopAbs_Orientation orientation) { return orientation == TopAbs_REVERSED ? -1 : 1; }
constexpr int kNoRank = std::numeric_limits<int>::max();

// A shape is a twin only where it has not been moved.
template <class T>
T* Twin(const QRVGeoFactory& factory, const TopoDS_Shape& shape) {
  if (!shape.Location().IsIdentity()) return nullptr;
  return dynamic_cast<T*>(QRVKernelBridge::FindTwin(factory, shape));
}

Handle(Geom_Surface) Untrimmed(Handle(Geom_Surface) surface) {
  while (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
    surface = trimmed->BasisSurface();
  return surface;
}

QRVSurLimits AboutOrigin() {
  const double size = QRVGetDefaultTolerance().GetModelSize();
  return {-size, size, -size, size};
}

QRVSurLimits UVBounds(const TopoDS_Face& face) {
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  return {u0, u1, v0, v1};
}

QRVSurLimits LimitsOf(const QRVKernelUVRange& range) { return {range.u0, range.u1, range.v0, range.v1}; }

// Points along the edges of a face. The extreme angles of an arc lie at its ends, so a few suffice.
std::vector<gp_Pnt> EdgePoints(const TopoDS_Face& face) {
  constexpr int kEdgeSamples = 8;
  std::vector<gp_Pnt> points;
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    double first, last;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(it.Current()), first, last);
    if (curve.IsNull()) continue;
    for (int i = 0; i <= kEdgeSamples; ++i)
      points.push_back(curve->Value(first + (last - first) * i / kEdgeSamples));
  }
  return points;
}

// Where a face lies, for ordering new faces alike from run to run.
std::array<double, 3> Position(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  if (box.IsVoid()) return {0, 0, 0};
  const gp_Pnt centre = box.CornerMin().XYZ() + 0.5 * (box.CornerMax().XYZ() - box.CornerMin().XYZ());
  return {centre.X(), centre.Y(), centre.Z()};
}

using EdgeSequence = std::vector<std::pair<QRVEdge*, short>>;

EdgeSequence SequenceOf(const QRVLoop& loop) {
  EdgeSequence sequence;
  for (int position = 1; position <= loop.GetCellCount(); ++position) {
    short sign;
    QRVEdge* edge = loop.GetEdge(position, &sign);
    sequence.emplace_back(edge, sign);
  }
  return sequence;
}

// The same edges and signs, from whichever edge the kernel started.
bool SameCycle(const EdgeSequence& a, const EdgeSequence& b) {
  if (a.size() != b.size() || a.empty()) return false;
  const auto start = std::find(b.begin(), b.end(), a.front());
  if (start == b.end()) return false;
  EdgeSequence rotated(start, b.end());
  rotated.insert(rotated.end(), b.begin(), start);
  return rotated == a;
}
}  // namespace

struct QRVKernelImport::Impl {
  explicit Impl(QRVGeoFactory& f) : factory(f) {}

  QRVGeoFactory& factory;
  QRVBody* body = nullptr;
  // From a shape of the kernel's result to the input cells it came from.
  std::unordered_map<TShapeKey, std::vector<QRVCell*>> origins;
  // The rank of each input cell in the enumeration of the inputs.
  std::unordered_map<const QRVCell*, int> ranks;
  // Input edges by curve and vertices, to know a kernel copy of one.
  std::map<std::tuple<const QRVCurve*, const QRVVertex*, const QRVVertex*>, QRVEdge*> inputEdges;
  // Input vertices by the cell of a grid of the resolution that holds them, and input faces by surface.
  std::map<std::array<long long, 3>, QRVVertex*> inputVertices;
  std::unordered_map<const QRVSurface*, std::vector<QRVFace*>> inputFaces;
  std::vector<QRVShell*> inputShells;
  std::vector<QRVVolume*> inputVolumes;
  // From a halved piece to the whole shape of the kernel's result.
  std::unordered_map<TShapeKey, TopoDS_Shape> wholeOf;
  std::unordered_map<TShapeKey, std::vector<QRVCell*>> cellsOfWhole;
  std::unordered_map<TShapeKey, QRVCell*> cellOf;
  std::unordered_map<const QRVCurve*, QRVEdgeCurve*> edgeCurves;
  // The analytic curve found for each whole edge of the result.
  std::unordered_map<TShapeKey, Handle(Geom_Curve)> analyticCurves;
  // The edges of the new faces on each surface object: a face that would share one gets a clone.
  std::unordered_map<const QRVSurface*, std::unordered_set<const QRVEdge*>> edgesOnSurface;
  std::vector<TopoDS_Shape> newShapes;
  // The result with its closed faces and edges halved; held so that the shapes the maps name live on.
  TopoDS_Shape halved;

  std::vector<QRVCell*> Origins(const TopoDS_Shape& shape) const {
    const auto whole = wholeOf.find(Key(shape));
    const auto found = origins.find(whole == wholeOf.end() ? Key(shape) : Key(whole->second));
    return found == origins.end() ? std::vector<QRVCell*>() : found->second;
  }

  int Rank(QRVCell* cell, const TopoDS_Shape& shape) const {
    if (const auto own = ranks.find(cell); own != ranks.end()) return own->second;
    int rank = kNoRank;
    for (QRVCell* origin : Origins(shape))
      if (const auto found = ranks.find(origin); found != ranks.end()) rank = std::min(rank, found->second);
    return rank;
  }

  void Record(const TopoDS_Shape& shape, QRVCell* cell, bool created) {
    cellOf[Key(shape)] = cell;
    const auto whole = wholeOf.find(Key(shape));
    cellsOfWhole[whole == wholeOf.end() ? Key(shape) : Key(whole->second)].push_back(cell);
    if (created) newShapes.push_back(shape);
  }

  QRVVertex* Vertex(const TopoDS_Vertex& shape) {
    if (const auto known = cellOf.find(Key(shape)); known != cellOf.end())
      return static_cast<QRVVertex*>(known->second);
    QRVVertex* vertex = Twin<QRVVertex>(factory, shape);
    if (!vertex) vertex = InputVertexAt(FromKernel(BRep_Tool::Pnt(shape)));
    const bool created = !vertex;
    if (created) vertex = body->CreateVertex(FromKernel(BRep_Tool::Pnt(shape)));
    Record(shape, vertex, created);
    return vertex;
  }

  // The edge with its sign on its curve; null for a degenerate edge.
  QRVEdge* Edge(const TopoDS_Edge& shape) {
    if (BRep_Tool::Degenerated(shape)) return nullptr;
    if (const auto known = cellOf.find(Key(shape)); known != cellOf.end())
      return static_cast<QRVEdge*>(known->second);
    if (QRVEdge* twin = Twin<QRVEdge>(factory, shape)) {
      Record(shape, twin, false);
      return twin;
    }
    const TopoDS_Edge forward = TopoDS::Edge(shape.Oriented(TopAbs_FORWARD));
    double first, last;
    const Handle(Geom_Curve) kernelCurve = AnalyticCurveOf(forward, first, last);
    QRVCurve* curve = QRVKernelBridge::CurveOf(factory, kernelCurve, first, last);
    QRVVertex* low = Vertex(TopExp::FirstVertex(forward));
    QRVVertex* high = Vertex(TopExp::LastVertex(forward));
    if (QRVEdge* copy = InputCopy(curve, low, high, first, last)) {
      Record(shape, copy, false);
      return copy;
    }
    QRVEdge* edge = body->CreateEdge();
    const auto [edgeCurve, sign] = EdgeCurveFor(shape, *curve);
    edge->SetEdgeCurve(*edgeCurve, sign);
    edge->SetVertex(sign > 0 ? QRVEdge::Start : QRVEdge::End, *low, first);
    edge->SetVertex(sign > 0 ? QRVEdge::End : QRVEdge::Start, *high, last);
    Record(shape, edge, true);
    return edge;
  }

  // The edge's curve and range. A curve that is really a line, circle or ellipse is replaced by it,
  // with the range of the vertices on it. The halves of a closed edge are recognised as the whole, so
  // that they share one curve.
  Handle(Geom_Curve) AnalyticCurveOf(const TopoDS_Edge& forward, double& first, double& last) {
    const Handle(Geom_Curve) curve = CurveOf(forward, first, last);
    const auto whole = wholeOf.find(Key(forward));
    const TopoDS_Shape source = whole == wholeOf.end() ? TopoDS_Shape(forward) : whole->second;
    auto [known, added] = analyticCurves.try_emplace(Key(source));
    if (added) {
      double low, high;
      const Handle(Geom_Curve) sourceCurve = CurveOf(TopoDS::Edge(source), low, high);
      known->second = QRVRecogniseCurve(sourceCurve, low, high, factory.GetTolerance().GetResolution());
    }
    const Handle(Geom_Curve)& analytic = known->second;
    if (analytic.IsNull() || analytic == curve) return curve;
    std::tie(first, last) = QRVRangeOn(analytic, curve->Value(first), curve->Value(last));
    return analytic;
  }

  static Handle(Geom_Curve) CurveOf(const TopoDS_Edge& edge, double& first, double& last) {
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull())
      QRVThrowKernelFailure(Standard_Failure("an edge without a 3D curve"), __FILE__, __LINE__);
    return curve;
  }

  // A kernel copy of an input vertex: one at its place.
  static std::array<long long, 3> GridCell(const QRVMathPoint& point, double size) {
    return {std::llround(point.GetX() / size), std::llround(point.GetY() / size),
            std::llround(point.GetZ() / size)};
  }
  QRVVertex* InputVertexAt(const QRVMathPoint& point) const {
    const double resolution = factory.GetTolerance().GetResolution();
    const auto [x, y, z] = GridCell(point, resolution);
    for (long long i = x - 1; i <= x + 1; ++i)
      for (long long j = y - 1; j <= y + 1; ++j)
        for (long long k = z - 1; k <= z + 1; ++k)
          if (const auto found = inputVertices.find({i, j, k}); found != inputVertices.end())
            if (found->second->GetMathPoint().DistanceTo(point) <= resolution) return found->second;
    return nullptr;
  }

  // A kernel copy of an input face: on the same surface object with the same loops.
  QRVFace* InputFaceCopy(const QRVSurface* surface, short s,
                         const std::vector<std::pair<TopoDS_Wire, EdgeSequence>>& wires) const {
    const auto candidates = inputFaces.find(surface);
    if (candidates == inputFaces.end()) return nullptr;
    for (QRVFace* face : candidates->second) {
      if (face->GetSign() != s || face->GetLoopCount() != static_cast<int>(wires.size())) continue;
      bool same = true;
      for (std::size_t i = 0; i < wires.size() && same; ++i)
        same = SameCycle(SequenceOf(*face->GetLoop(static_cast<int>(i) + 1)), wires[i].second);
      if (same) return face;
    }
    return nullptr;
  }

  QRVEdge* InputCopy(const QRVCurve* curve, const QRVVertex* low, const QRVVertex* high, double first,
                     double last) {
    const double tolerance = factory.GetTolerance().EpsgForLengthTest() * 1000;
    for (const auto& [from, to] : {std::pair{low, high}, std::pair{high, low}}) {
      const auto found = inputEdges.find({curve, from, to});
      if (found == inputEdges.end()) continue;
      const QRVCrvLimits range = found->second->GetParamRange();
      if (std::abs(range.GetLow() - first) <= tolerance && std::abs(range.GetHigh() - last) <= tolerance)
        return found->second;
    }
    return nullptr;
  }

  // A piece of an input edge on the same curve keeps its edge curve and direction.
  std::pair<QRVEdgeCurve*, short> EdgeCurveFor(const TopoDS_Shape& shape, QRVCurve& curve) {
    for (QRVCell* origin : Origins(shape))
      if (const auto edge = dynamic_cast<QRVEdge*>(origin))
        if (edge->GetEdgeCurve() && edge->GetEdgeCurve()->GetCurve() == &curve)
          return {edge->GetEdgeCurve(), edge->GetSign()};
    // Pieces of one new curve, as the halves of a circle, share its edge curve and p-curves.
    QRVEdgeCurve*& shared = edgeCurves[&curve];
    if (!shared) shared = factory.CreateEdgeCurve(curve, curve.GetLimits());
    return {shared, 1};
  }

  // The face and its sign in the shell, from the face as it is oriented there: its twin is FORWARD
  // in a shell when s o = -1.
  std::pair<QRVFace*, short> Face(const TopoDS_Face& shape) {
    const short so = shape.Orientation() == TopAbs_FORWARD ? -1 : 1;
    QRVFace* face = nullptr;
    if (const auto known = cellOf.find(Key(shape)); known != cellOf.end())
      face = static_cast<QRVFace*>(known->second);
    else if ((face = Twin<QRVFace>(factory, shape)))
      Record(shape, face, false);
    else
      face = NewFace(shape, so);
    return {face, static_cast<short>(so * face->GetSign())};
  }

  QRVFace* NewFace(const TopoDS_Face& shape, short so) {
    const TopoDS_Face forward = TopoDS::Face(shape.Oriented(TopAbs_FORWARD));
    const Handle(Geom_Surface) found = Untrimmed(BRep_Tool::Surface(forward));
    const QRVSurLimits bounds = UVBounds(forward);
    const Handle(Geom_Surface) kernelSurface =
        QRVAnalyticSurface(found,
                           {bounds.GetLow().GetParamU(), bounds.GetHigh().GetParamU(),
                            bounds.GetLow().GetParamV(), bounds.GetHigh().GetParamV()},
                           factory.GetTolerance().GetResolution());
    // Sign 1 in the shell it is made for, unless it is a piece of a face on the same surface.
    QRVSurface* surface = QRVKernelBridge::SurfaceOf(factory, kernelSurface);
    short s = so;
    for (QRVCell* origin : Origins(shape))
      if (const auto source = dynamic_cast<QRVFace*>(origin);
          source && surface && source->GetSurface() == surface)
        s = source->GetSign();
    std::vector<std::pair<TopoDS_Wire, EdgeSequence>> wires;
    const TopoDS_Wire outer = BRepTools::OuterWire(forward);
    wires.emplace_back(outer, EdgeSequence());
    for (TopExp_Explorer it(forward, TopAbs_WIRE); it.More(); it.Next())
      if (!it.Current().IsSame(outer)) wires.emplace_back(TopoDS::Wire(it.Current()), EdgeSequence());
    if (!surface) {
      // A plane found in another surface keeps the limits of a new plane; a cylinder or cone takes the
      // exact span of the face.
      const QRVSurLimits limits = kernelSurface == found ? bounds
                                  : kernelSurface->IsKind(STANDARD_TYPE(Geom_Plane))
                                      ? AboutOrigin()
                                      : LimitsOf(QRVSpanOn(EdgePoints(forward), kernelSurface));
      surface = QRVKernelBridge::Wrap(factory, kernelSurface, limits);
      QRVKernelBridge::KnowSurface(*surface);
    }
    for (auto& [wire, sequence] : wires) sequence = Run(wire, forward, s);
    if (QRVFace* copy = InputFaceCopy(surface, s, wires)) {
      Record(shape, copy, false);
      return copy;
    }
    surface = OwnSurface(*surface, wires, forward);
    QRVFace* face = body->CreateFace();
    face->SetSurface(*surface, s);
    for (const auto& [wire, sequence] : wires) face->AddLoop(LoopOf(wire, sequence, shape));
    Record(shape, face, true);
    return face;
  }

  // The edges of a wire in running order, with their signs in the loop: FORWARD when c l s = 1.
  EdgeSequence Run(const TopoDS_Wire& wire, const TopoDS_Face& face, short s) {
    EdgeSequence sequence;
    for (BRepTools_WireExplorer it(wire, face); it.More(); it.Next())
      if (QRVEdge* edge = Edge(it.Current()))
        sequence.emplace_back(edge, static_cast<short>(SignOf(it.Orientation()) * edge->GetSign() * s));
    return Chained(sequence);
  }

  // The edges in the order in which each starts where the one before ends. The kernel's walk can leave a
  // wire out of that order at a degenerate edge, as at the apex of a cone, which is left out here; a
  // sequence that does not chain is kept as it came.
  static EdgeSequence Chained(const EdgeSequence& sequence) {
    const auto start = [](const std::pair<QRVEdge*, short>& e) {
      return e.first->GetVertex(e.second > 0 ? QRVEdge::Start : QRVEdge::End);
    };
    const auto end = [](const std::pair<QRVEdge*, short>& e) {
      return e.first->GetVertex(e.second > 0 ? QRVEdge::End : QRVEdge::Start);
    };
    if (sequence.size() < 3) return sequence;
    EdgeSequence chained{sequence.front()};
    std::vector<bool> used(sequence.size(), false);
    used[0] = true;
    while (chained.size() < sequence.size()) {
      std::size_t next = 0;
      for (std::size_t i = 1; i < sequence.size() && !next; ++i)
        if (!used[i] && start(sequence[i]) == end(chained.back())) next = i;
      if (!next) return sequence;
      used[next] = true;
      chained.push_back(sequence[next]);
    }
    return chained;
  }

  // Two faces on one surface object never share an edge, which would need two p-curves there.
  QRVSurface* OwnSurface(QRVSurface& surface, const std::vector<std::pair<TopoDS_Wire, EdgeSequence>>& wires,
                         const TopoDS_Face& face) {
    auto& used = edgesOnSurface[&surface];
    bool shared = false;
    for (const auto& [wire, sequence] : wires)
      for (const auto& [edge, sign] : sequence) shared = shared || used.contains(edge);
    QRVSurface* own = &surface;
    if (shared) {
      const Handle(Geom_Surface) copy = Handle(Geom_Surface)::DownCast(surface.Kernel().surface->Copy());
      own = QRVKernelBridge::Wrap(factory, copy, UVBounds(face));
      QRVKernelBridge::KnowSurface(*own);
    }
    for (const auto& [wire, sequence] : wires)
      for (const auto& [edge, sign] : sequence) edgesOnSurface[own].insert(edge);
    return own;
  }

  // A loop whose edges and signs are unchanged is the same loop.
  QRVLoop& LoopOf(const TopoDS_Wire& wire, const EdgeSequence& sequence, const TopoDS_Shape& face) {
    if (auto* twin = Twin<QRVLoop>(factory, wire); twin && SequenceOf(*twin) == sequence) return *twin;
    for (QRVCell* origin : Origins(face))
      if (const auto source = dynamic_cast<QRVFace*>(origin))
        for (QRVLoop* loop : source->GetLoops())
          if (SameCycle(SequenceOf(*loop), sequence)) return *loop;
    QRVLoop* loop = body->CreateLoop();
    for (const auto& [edge, sign] : sequence) loop->AddCell(*edge, sign);
    return *loop;
  }

  // New faces go in the order of the input cells they came from, then by position.
  QRVShell& Shell(const TopoDS_Shape& shape) {
    if (auto* twin = Twin<QRVShell>(factory, shape); twin && shape.Orientation() == TopAbs_FORWARD)
      return *twin;
    struct Placed {
      QRVFace* face;
      short sign;
      int rank;
      std::array<double, 3> position;
    };
    std::vector<Placed> faces;
    for (TopoDS_Iterator it(shape); it.More(); it.Next()) {
      if (it.Value().ShapeType() != TopAbs_FACE) continue;
      const TopoDS_Face& kernelFace = TopoDS::Face(it.Value());  // oriented as in the shell and its solid
      const auto [face, sign] = Face(kernelFace);
      faces.push_back({face, sign, Rank(face, kernelFace), Position(kernelFace)});
    }
    std::stable_sort(faces.begin(), faces.end(), [](const Placed& a, const Placed& b) {
      return std::tie(a.rank, a.position) < std::tie(b.rank, b.position);
    });
    for (QRVShell* input : inputShells) {
      bool same = input->GetCellCount() == static_cast<int>(faces.size());
      for (std::size_t i = 0; i < faces.size() && same; ++i) {
        short sign;
        same = input->GetCell(static_cast<int>(i) + 1, &sign) == faces[i].face && sign == faces[i].sign;
      }
      if (same) return *input;
    }
    QRVShell* shell = body->CreateShell();
    for (const Placed& placed : faces) shell->AddCell(*placed.face, placed.sign);
    return *shell;
  }

  QRVVolume& Volume(const TopoDS_Solid& solid) {
    if (auto* twin = Twin<QRVVolume>(factory, solid)) return *twin;
    const TopoDS_Shell outer = BRepClass3d::OuterShell(solid);
    QRVList<QRVShell*> shells{&Shell(outer)};
    for (TopoDS_Iterator it(solid); it.More(); it.Next())
      if (it.Value().ShapeType() == TopAbs_SHELL && !it.Value().IsSame(outer))
        shells.Append(&Shell(it.Value()));
    // A volume bounded by the same shells is the same volume.
    for (QRVVolume* input : inputVolumes)
      if (input->GetShells() == shells) {
        Record(solid, input, false);
        return *input;
      }
    QRVVolume* volume = body->CreateVolume();
    for (QRVShell* shell : shells) volume->AddShell(*shell);
    Record(solid, volume, true);
    return *volume;
  }

  QRVWire& Wire(const TopoDS_Shape& shape) {
    if (auto* twin = Twin<QRVWire>(factory, shape)) return *twin;
    QRVWire* wire = body->CreateWire();
    for (BRepTools_WireExplorer it(TopoDS::Wire(shape)); it.More(); it.Next())
      if (QRVEdge* edge = Edge(it.Current()))
        wire->AddCell(*edge, static_cast<short>(SignOf(it.Orientation()) * edge->GetSign()));
    return *wire;
  }

  // Halves closed faces, then closed edges, remembering the whole each piece comes from.
  TopoDS_Shape Halve(const TopoDS_Shape& result) {
    ShapeUpgrade_ShapeDivideClosed faces(result);
    faces.SetNbSplitPoints(1);
    faces.Perform();
    const TopoDS_Shape halvedFaces = faces.Result();
    ShapeUpgrade_ShapeDivideClosedEdges edges(halvedFaces);
    edges.SetNbSplitPoints(1);
    edges.Perform();
    const TopoDS_Shape halved = edges.Result();
    for (const TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE})
      for (TopExp_Explorer it(result, type); it.More(); it.Next())
        for (const TopoDS_Shape& piece : Pieces(it.Current(), type, *faces.GetContext(), *edges.GetContext()))
          if (!piece.IsSame(it.Current())) wholeOf.emplace(Key(piece), it.Current());
    return halved;
  }

  static std::vector<TopoDS_Shape> Pieces(const TopoDS_Shape& whole, TopAbs_ShapeEnum type,
                                          ShapeBuild_ReShape& first, ShapeBuild_ReShape& second) {
    std::vector<TopoDS_Shape> pieces;
    for (TopExp_Explorer it(first.Value(whole), type); it.More(); it.Next())
      for (TopExp_Explorer piece(second.Value(it.Current()), type); piece.More(); piece.Next())
        pieces.push_back(piece.Current());
    return pieces;
  }
};

QRVKernelImport::QRVKernelImport(QRVGeoFactory& factory) : _impl(std::make_unique<Impl>(factory)) {}

QRVKernelImport::~QRVKernelImport() = default;

void QRVKernelImport::AddInputs(const std::vector<TopoDS_Shape>& inputs) {
  Impl& impl = *_impl;
  const double resolution = impl.factory.GetTolerance().GetResolution();
  for (const TopoDS_Shape& input : inputs) {
    TopTools_IndexedMapOfShape shapes;
    TopExp::MapShapes(input, shapes);
    for (int i = 1; i <= shapes.Extent(); ++i) {
      QRVGeometry* twin = QRVKernelBridge::FindTwin(impl.factory, shapes(i));
      if (const auto shell = dynamic_cast<QRVShell*>(twin)) impl.inputShells.push_back(shell);
      auto* cell = dynamic_cast<QRVCell*>(twin);
      if (!cell || !impl.ranks.emplace(cell, static_cast<int>(impl.ranks.size())).second) continue;
      if (const auto volume = dynamic_cast<QRVVolume*>(cell)) impl.inputVolumes.push_back(volume);
      if (const auto vertex = dynamic_cast<QRVVertex*>(cell))
        impl.inputVertices.emplace(Impl::GridCell(vertex->GetMathPoint(), resolution), vertex);
      if (const auto edge = dynamic_cast<QRVEdge*>(cell); edge && edge->GetEdgeCurve())
        impl.inputEdges[{edge->GetEdgeCurve()->GetCurve(), edge->GetVertex(QRVEdge::Start),
                         edge->GetVertex(QRVEdge::End)}] = edge;
      if (const auto face = dynamic_cast<QRVFace*>(cell)) impl.inputFaces[face->GetSurface()].push_back(face);
    }
  }
}

void QRVKernelImport::SetHistory(const BRepTools_History& history, const std::vector<TopoDS_Shape>& inputs) {
  AddInputs(inputs);
  for (const TopoDS_Shape& input : inputs) {
    TopTools_IndexedMapOfShape shapes;
    TopExp::MapShapes(input, shapes);
    for (int i = 1; i <= shapes.Extent(); ++i) {
      auto* cell = dynamic_cast<QRVCell*>(QRVKernelBridge::FindTwin(_impl->factory, shapes(i)));
      if (!cell) continue;
      for (const auto* images : {&history.Modified(shapes(i)), &history.Generated(shapes(i))})
        for (const TopoDS_Shape& image : *images) _impl->origins[Key(image)].push_back(cell);
    }
  }
}

QRVBody* QRVKernelImport::Run(const TopoDS_Shape& result) {
  Impl& impl = *_impl;
  return QRV_KERNEL([&] {
    impl.body = impl.factory.CreateBody();
    const TopoDS_Shape& halved = impl.halved = impl.Halve(result);
    for (TopExp_Explorer it(halved, TopAbs_SOLID); it.More(); it.Next()) {
      QRVLump* lump = impl.body->CreateLump();
      lump->AddCell(impl.Volume(TopoDS::Solid(it.Current())), 1);
      impl.body->AddDomain(*lump);
    }
    for (TopExp_Explorer it(halved, TopAbs_SHELL, TopAbs_SOLID); it.More(); it.Next())
      impl.body->AddDomain(impl.Shell(it.Current()));
    for (TopExp_Explorer it(halved, TopAbs_WIRE, TopAbs_FACE); it.More(); it.Next())
      impl.body->AddDomain(impl.Wire(it.Current()));
    return impl.body;
  }());
}

QRVCell* QRVKernelImport::CellOf(const TopoDS_Shape& shape) const {
  const auto found = _impl->cellOf.find(Key(shape));
  if (found != _impl->cellOf.end()) return found->second;
  const std::vector<QRVCell*> cells = CellsOf(shape);
  return cells.empty() ? nullptr : cells.front();
}

std::vector<QRVCell*> QRVKernelImport::OriginsOf(const TopoDS_Shape& shape) const {
  return _impl->Origins(shape);
}

std::vector<QRVCell*> QRVKernelImport::CellsOf(const TopoDS_Shape& shape) const {
  const auto found = _impl->cellsOfWhole.find(Key(shape));
  return found == _impl->cellsOfWhole.end() ? std::vector<QRVCell*>() : found->second;
}

const std::vector<TopoDS_Shape>& QRVKernelImport::NewShapes() const { return _impl->newShapes; }

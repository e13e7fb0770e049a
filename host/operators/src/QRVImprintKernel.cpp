// One pass of the imprint through the kernel. The faces near the cuts go to the splitter as twins, with
// the cut pieces and points as tools, and every shape of its result is mapped back: a twin, or a kernel
// copy of an input cell with the same position or the same ends and middle, is that cell; an image of an
// input edge is a piece of it on its edge curve; an image of a tool is a new cut edge.
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <tuple>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVImprintState.h"
#include "QRVKernelMath.h"
#include "QRVPoint.h"
#include "QRVSplitSupport.h"
#include "QRVVertex.h"

namespace {
using ShapeKey = const TopoDS_TShape*;
ShapeKey KeyOf(const TopoDS_Shape& shape) { return shape.TShape().get(); }
short SignOf(TopAbs_Orientation orientation) { return orientation == TopAbs_REVERSED ? -1 : 1; }

using Sequence = std::vector<std::pair<QRVEdge*, short>>;

// Where a new face or edge comes in the order of its source: the loop and position of the input edge
// that it holds first, and how far along that edge; cut edges come after all input edges.
using Rank = std::tuple<int, int, double>;
constexpr int kCutRank = std::numeric_limits<int>::max();

std::array<double, 3> PositionOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box, false);
  if (box.IsVoid()) return {0, 0, 0};
  const gp_XYZ centre = 0.5 * (box.CornerMin().XYZ() + box.CornerMax().XYZ());
  return {centre.X(), centre.Y(), centre.Z()};
}

template <class Curve>
Handle(Curve) Untrimmed(Handle(Curve) curve);
template <>
Handle(Geom_Curve) Untrimmed(Handle(Geom_Curve) curve) {
  while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  return curve;
}
template <>
Handle(Geom2d_Curve) Untrimmed(Handle(Geom2d_Curve) curve) {
  while (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  return curve;
}

class KernelPass {
 public:
  KernelPass(QRVImprint::State& state, const std::vector<QRVFace*>& faces)
      : _state(state), _faces(faces), _tolerance(state.factory.GetTolerance().GetResolution()) {}

  void Run() {
    Split();
    IndexInputs();
    IndexTools();
    MapVertices();
    MapEdges();
    MapFaces();
    RecordCutVertices();
  }

 private:
  void Split() {
    BRep_Builder builder;
    TopoDS_Compound objects;
    builder.MakeCompound(objects);
    for (QRVFace* face : _faces) {
      builder.Add(objects, QRVKernelBridge::TwinOf(*face));
      _state.sent.insert(face);
    }
    TopTools_ListOfShape arguments, tools;
    arguments.Append(objects);
    for (const QRVCutPiece& piece : _state.pieces) tools.Append(piece.edge);
    for (const QRVCutPoint& point : _state.points) tools.Append(point.vertex);

    BRepAlgoAPI_Splitter splitter;
    splitter.SetArguments(arguments);
    splitter.SetTools(tools);
    // The twins stay as they are, and whatever comes within the resolution meets.
    splitter.SetNonDestructive(true);
    splitter.SetFuzzyValue(_tolerance);
    splitter.SetRunParallel(false);
    QRV_KERNEL(splitter.Build());
    if (splitter.HasErrors()) QRV_SPLIT_FAIL(KernelSplit);
    _result = splitter.Shape();
    _history = splitter.History();
    _state.kernelFaces += static_cast<int>(_faces.size());
  }

  void IndexInputs() {
    for (QRVFace* face : _faces) {
      TopTools_IndexedMapOfShape shapes;
      TopExp::MapShapes(QRVKernelBridge::TwinOf(*face), shapes);
      for (int i = 1; i <= shapes.Extent(); ++i) {
        const TopoDS_Shape& shape = shapes(i);
        auto* cell = dynamic_cast<QRVCell*>(QRVKernelBridge::FindTwin(_state.factory, shape));
        if (!cell || !_input.emplace(KeyOf(shape), cell).second) continue;
        for (const TopoDS_Shape& image : _history->Modified(shape)) _origins[KeyOf(image)].push_back(cell);
      }
    }
  }

  void IndexTools() {
    for (int i = 0; i < static_cast<int>(_state.pieces.size()); ++i) {
      const TopoDS_Shape& tool = _state.pieces[i].edge;
      _tools[KeyOf(tool)].push_back(i);
      for (const TopoDS_Shape& image : _history->Modified(tool)) _tools[KeyOf(image)].push_back(i);
    }
    for (int i = 0; i < static_cast<int>(_state.points.size()); ++i) {
      const TopoDS_Shape& tool = _state.points[i].vertex;
      _pointOf.emplace(KeyOf(tool), i);
      for (const TopoDS_Shape& image : _history->Modified(tool)) _pointOf.emplace(KeyOf(image), i);
    }
  }

  template <class Cell>
  Cell* InputOf(const TopoDS_Shape& shape) const {
    if (const auto twin = _input.find(KeyOf(shape)); twin != _input.end())
      return dynamic_cast<Cell*>(twin->second);
    if (const auto origins = _origins.find(KeyOf(shape)); origins != _origins.end())
      for (QRVCell* origin : origins->second)
        if (auto* cell = dynamic_cast<Cell*>(origin)) return cell;
    return nullptr;
  }

  // A kernel copy of an input vertex, merged with a tool's or moved by less than the resolution, is
  // still that vertex.
  void MapVertices() {
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(_result, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i) {
      const TopoDS_Vertex& shape = TopoDS::Vertex(vertices(i));
      const QRVMathPoint point = FromKernel(BRep_Tool::Pnt(shape));
      QRVVertex* vertex = InputOf<QRVVertex>(shape);
      if (vertex && vertex->GetMathPoint().DistanceTo(point) > _tolerance) vertex = nullptr;
      if (!vertex) {
        vertex = _state.Made(_state.result.CreateVertex(point));
        const auto tool = _pointOf.find(KeyOf(shape));
        _newVertices.push_back({vertex, tool == _pointOf.end() ? -1 : tool->second});
      }
      _vertexOf[KeyOf(shape)] = vertex;
    }
  }

  void MapEdges() {
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(_result, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i)
      if (const TopoDS_Edge& edge = TopoDS::Edge(edges(i)); !BRep_Tool::Degenerated(edge)) MapEdge(edge);
    OrderReplacements();
    OrderCuts();
  }

  void MapEdge(const TopoDS_Edge& shape) {
    const TopoDS_Edge forward = TopoDS::Edge(shape.Oriented(TopAbs_FORWARD));
    QRVVertex* low = VertexOf(TopExp::FirstVertex(forward));
    QRVVertex* high = VertexOf(TopExp::LastVertex(forward));
    QRVEdge* input = InputOf<QRVEdge>(shape);
    const auto tools = _tools.find(KeyOf(shape));
    const bool onCut = tools != _tools.end();
    if (input && !onCut && IsCopyOf(*input, forward, low, high)) {
      _edgeOf[KeyOf(shape)] = input;
      return;
    }
    if (!input && !onCut) QRV_SPLIT_FAIL(UnknownKernelEdge);
    QRVEdge* edge = input ? PieceOf(*input, forward, low, high) : NewEdge(forward, low, high);
    _edgeOf[KeyOf(shape)] = edge;
    if (input) _state.replacements[input].push_back(edge);
    if (onCut) {
      const int tool = tools->second.front();
      _state.AddCut({edge, _state.pieces[tool].origin, input, SenseOf(*edge, _state.pieces[tool])});
      _cutTools[edge] = tool;
    } else {
      _state.successors[input].push_back(edge);
    }
  }

  bool IsCopyOf(const QRVEdge& input, const TopoDS_Edge& forward, const QRVVertex* low,
                const QRVVertex* high) const {
    const QRVVertex* start = input.GetVertex(QRVEdge::Start);
    const QRVVertex* end = input.GetVertex(QRVEdge::End);
    if (!((start == low && end == high) || (start == high && end == low))) return false;
    double first, last;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(forward, first, last);
    // Two half circles share their vertices: the middle tells them apart.
    return FromKernel(curve->Value(0.5 * (first + last))).DistanceTo(input.GetOwnPoint()) <= _tolerance;
  }

  // The parameter of a vertex on an input edge's curve: the kernel's own where it kept that curve.
  static double ParamOn(const QRVEdge& input, const TopoDS_Edge& forward, const QRVVertex& vertex,
                        bool atFirst) {
    double first, last;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(forward, first, last);
    const QRVCurve& own = *input.GetEdgeCurve()->GetCurve();
    if (Untrimmed(curve) == Untrimmed(own.Kernel().curve)) return atFirst ? first : last;
    return own.GetParam(vertex.GetMathPoint());
  }

  // A piece runs as its edge did, on the same edge curve and with the same sign on it.
  QRVEdge* PieceOf(QRVEdge& input, const TopoDS_Edge& forward, QRVVertex* low, QRVVertex* high) {
    double a = ParamOn(input, forward, *low, true), b = ParamOn(input, forward, *high, false);
    if (a > b) std::swap(a, b), std::swap(low, high);
    QRVEdge* piece = _state.Made(_state.result.CreateEdge());
    piece->SetEdgeCurve(*input.GetEdgeCurve(), input.GetSign());
    const bool rising = input.GetSign() > 0;
    piece->SetVertex(rising ? QRVEdge::Start : QRVEdge::End, *low, a);
    piece->SetVertex(rising ? QRVEdge::End : QRVEdge::Start, *high, b);
    QRVImprint::State::CopyCarriers(input, *piece);
    _state.sources[piece] = &input;
    return piece;
  }

  QRVEdge* NewEdge(const TopoDS_Edge& forward, QRVVertex* low, QRVVertex* high) {
    double first, last;
    const Handle(Geom_Curve) kernel = Untrimmed(BRep_Tool::Curve(forward, first, last));
    QRVCurve* curve = QRVKernelBridge::CurveOf(_state.factory, kernel, first, last);
    QRVEdgeCurve* edgeCurve = _state.Made(_state.factory.CreateEdgeCurve(*curve, {first, last}));
    QRVEdge* edge = _state.Made(_state.result.CreateEdge());
    edge->SetEdgeCurve(*edgeCurve, 1);
    edge->SetVertex(QRVEdge::Start, *low, first);
    edge->SetVertex(QRVEdge::End, *high, last);
    _newCurves.insert(edgeCurve);
    return edge;
  }

  // 1 when the edge runs from start to end along the cut's T.
  static short SenseOf(const QRVEdge& edge, const QRVCutPiece& piece) {
    const QRVMathVector along = edge.GetTangent(QRVSplit::MiddleOf(edge.GetParamRange()));
    double first, last;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(piece.edge, first, last);
    GeomAPI_ProjectPointOnCurve foot(ToKernel(edge.GetOwnPoint()), curve, first, last);
    const double at = foot.NbPoints() > 0 ? foot.LowerDistanceParameter() : 0.5 * (first + last);
    gp_Pnt point;
    gp_Vec tangent;
    curve->D1(at, point, tangent);
    return static_cast<short>((FromKernel(tangent) * along >= 0 ? 1 : -1) * piece.sense);
  }

  // The new edges of an input edge by rising parameter along its curve.
  void OrderReplacements() {
    auto byParameter = [](const QRVEdge* a, const QRVEdge* b) {
      return a->GetParamRange().GetLow() < b->GetParamRange().GetLow();
    };
    for (auto& [input, edges] : _state.replacements) std::sort(edges.begin(), edges.end(), byParameter);
    for (auto& [input, edges] : _state.successors)
      std::sort(edges.begin(), edges.end(), [&](const QRVCell* a, const QRVCell* b) {
        return byParameter(static_cast<const QRVEdge*>(a), static_cast<const QRVEdge*>(b));
      });
  }

  // Cuts in the order of their pieces, then along each piece, whatever order the kernel gave.
  void OrderCuts() {
    std::vector<QRVCutEdge> cuts = std::move(_state.cuts);
    std::vector<std::tuple<int, double, int>> order;
    for (int i = 0; i < static_cast<int>(cuts.size()); ++i) {
      const QRVCutPiece& piece = _state.pieces[_cutTools.at(cuts[i].edge)];
      double first, last;
      const Handle(Geom_Curve) curve = BRep_Tool::Curve(piece.edge, first, last);
      GeomAPI_ProjectPointOnCurve foot(ToKernel(cuts[i].edge->GetOwnPoint()), curve, first, last);
      order.emplace_back(_cutTools.at(cuts[i].edge), foot.NbPoints() ? foot.LowerDistanceParameter() : 0, i);
    }
    std::sort(order.begin(), order.end());
    _state.cuts.clear();
    _state.cutIndex.clear();
    for (const auto& [tool, along, index] : order) _state.AddCut(cuts[index]);
  }

  struct Loops {
    std::vector<Sequence> sequences;  // the outer loop first
    std::vector<QRVEdge*> dangling;
  };

  void MapFaces() {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(_result, TopAbs_FACE, faces);
    struct Placed {
      QRVFace* face;
      Rank rank;
      std::array<double, 3> position;
    };
    std::vector<QRVFace*> sources;
    std::unordered_map<const QRVFace*, std::vector<Placed>> pieces;
    for (int i = 1; i <= faces.Extent(); ++i) {
      const TopoDS_Face& shape = TopoDS::Face(faces(i));
      QRVFace* source = InputOf<QRVFace>(shape);
      if (!source) QRV_SPLIT_FAIL(UnknownKernelEdge);
      const Loops loops = LoopsOf(shape, *source);
      if (IsUnchanged(*source, loops)) {
        for (const QRVEdge* edge : loops.dangling) _state.danglingIn[edge] = source;
        continue;
      }
      const auto [piece, rank] = NewFace(*source, loops);
      for (const QRVEdge* edge : loops.dangling) _state.danglingIn[edge] = piece;
      if (!pieces.contains(source)) sources.push_back(source);
      pieces[source].push_back({piece, rank, PositionOf(shape)});
    }
    for (const QRVFace* source : sources) {
      std::vector<Placed>& placed = pieces[source];
      std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.rank, a.position) < std::tie(b.rank, b.position);
      });
      std::vector<QRVCell*>& successors = _state.successors[source];
      for (const Placed& piece : placed) successors.push_back(piece.face);
    }
  }

  Loops LoopsOf(const TopoDS_Face& shape, QRVFace& source) {
    const TopoDS_Face forward = TopoDS::Face(shape.Oriented(TopAbs_FORWARD));
    const TopoDS_Wire outer = BRepTools::OuterWire(forward);
    Loops loops;
    for (TopExp_Explorer wires(forward, TopAbs_WIRE); wires.More(); wires.Next()) {
      const TopoDS_Wire& wire = TopoDS::Wire(wires.Current());
      // A cut that ends inside the face lies in it as an internal edge, outside every loop.
      for (TopoDS_Iterator it(wire); it.More(); it.Next())
        if (it.Value().Orientation() == TopAbs_INTERNAL || it.Value().Orientation() == TopAbs_EXTERNAL)
          if (!BRep_Tool::Degenerated(TopoDS::Edge(it.Value()))) loops.dangling.push_back(CellOf(it.Value()));
      Sequence sequence;
      for (BRepTools_WireExplorer it(wire, forward); it.More(); it.Next()) {
        const TopoDS_Edge& edge = it.Current();
        if (edge.Orientation() == TopAbs_INTERNAL || edge.Orientation() == TopAbs_EXTERNAL) continue;
        // The twin's edge at a cone's apex or a pole stands for no cell: the loop passes a point there.
        if (BRep_Tool::Degenerated(edge)) continue;
        QRVEdge* cell = CellOf(edge);
        // FORWARD in the face when c l s = 1, for an edge that runs with the cell's curve.
        const auto sign = static_cast<short>(SignOf(it.Orientation()) * DirectionOf(edge, *cell) *
                                             cell->GetSign() * source.GetSign());
        sequence.emplace_back(cell, sign);
        NoteCrossed(*cell, source, edge, forward);
      }
      if (sequence.empty()) continue;
      if (wire.IsSame(outer))
        loops.sequences.insert(loops.sequences.begin(), std::move(sequence));
      else
        loops.sequences.push_back(std::move(sequence));
    }
    return loops;
  }

  // The cell of a kernel edge of the result; an edge that was never mapped is an image the pass cannot
  // account for, and the split fails on it.
  QRVEdge* CellOf(const TopoDS_Shape& edge) const {
    const auto found = _edgeOf.find(KeyOf(edge));
    if (found == _edgeOf.end()) QRV_SPLIT_FAIL(UnknownKernelEdge);
    return found->second;
  }
  QRVVertex* VertexOf(const TopoDS_Vertex& vertex) const {
    const auto found = _vertexOf.find(KeyOf(vertex));
    if (found == _vertexOf.end()) QRV_SPLIT_FAIL(UnknownKernelEdge);
    return found->second;
  }

  // 1 when the kernel edge runs the way of the cell's curve.
  short DirectionOf(const TopoDS_Edge& edge, const QRVEdge& cell) const {
    const QRVVertex* first = VertexOf(TopExp::FirstVertex(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD))));
    return first == cell.GetVertex(cell.GetSign() > 0 ? QRVEdge::Start : QRVEdge::End) ? 1 : -1;
  }

  // A cut edge inside a face crosses that face, unless the face is the cutter's own, and its p-curve there
  // is the kernel's.
  void NoteCrossed(QRVEdge& edge, QRVFace& face, const TopoDS_Edge& shape, const TopoDS_Face& forward) {
    const auto cut = _state.cutIndex.find(&edge);
    if (cut == _state.cutIndex.end()) return;
    QRVCutEdge& entry = _state.cuts[cut->second];
    if (!entry.crossed && entry.cutter != &face) entry.crossed = &face;
    QRVEdgeCurve& curve = *edge.GetEdgeCurve();
    QRVSurface& surface = *face.GetSurface();
    if (!_newCurves.contains(&curve) || curve.FindPCurve(surface)) return;
    double first, last;
    const Handle(Geom2d_Curve) kernel =
        BRep_Tool::CurveOnSurface(TopoDS::Edge(shape.Oriented(TopAbs_FORWARD)), forward, first, last);
    if (kernel.IsNull()) return;
    auto kernelCurve = std::make_unique<QRVKernelCurve>();
    kernelCurve->curve2d = Untrimmed(kernel);
    curve.AddPCurve(*_state.Made(
        _state.factory.Make<QRVPCurve>(std::move(kernelCurve), QRVCrvLimits(first, last), surface)));
  }

  // A face whose loops hold the same edges with the same signs is unchanged: its loops follow from them.
  static bool IsUnchanged(const QRVFace& source, const Loops& loops) {
    if (static_cast<int>(loops.sequences.size()) != source.GetLoopCount()) return false;
    std::set<std::pair<const QRVEdge*, short>> own;
    for (const QRVLoop* loop : source.GetLoops())
      for (int position = 1; position <= loop->GetCellCount(); ++position) {
        short sign;
        const QRVEdge* edge = loop->GetEdge(position, &sign);
        own.emplace(edge, sign);
      }
    size_t count = 0;
    for (const Sequence& sequence : loops.sequences)
      for (const auto& [edge, sign] : sequence)
        if (++count, !own.contains({edge, sign})) return false;
    return count == own.size();
  }

  // Each loop starts at the edge that comes first in its source's loops.
  std::pair<QRVFace*, Rank> NewFace(QRVFace& source, const Loops& loops) {
    const auto rankOf = RanksOf(source);
    auto rank = [&](const QRVEdge* edge) -> Rank {
      const QRVEdge* input = edge;
      if (QRVCell* from = Source(*edge)) input = static_cast<const QRVEdge*>(from);
      const auto found = rankOf.find(input);
      if (found == rankOf.end())
        return {kCutRank, _state.cutIndex.contains(edge) ? _state.cutIndex.at(edge) : 0, 0};
      const auto [loop, position, direction] = found->second;
      const QRVCrvLimits range = edge->GetParamRange();
      return {loop, position,
              direction > 0 ? range.GetLow().GetParamValue() : -range.GetHigh().GetParamValue()};
    };

    QRVFace* face = _state.Made(_state.result.CreateFace());
    face->SetSurface(*source.GetSurface(), source.GetSign());
    Rank first{kCutRank, kCutRank, 0};
    for (const Sequence& sequence : loops.sequences) {
      const auto start =
          std::min_element(sequence.begin(), sequence.end(),
                           [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
      first = std::min(first, rank(start->first));
      QRVLoop* loop = _state.Made(_state.result.CreateLoop());
      loop->SetLocation(face->GetLoopCount() == 0 ? QRVLoop::Outer : QRVLoop::Inner);
      for (auto it = start; it != sequence.end(); ++it) loop->AddCell(*it->first, it->second);
      for (auto it = sequence.begin(); it != start; ++it) loop->AddCell(*it->first, it->second);
      face->AddLoop(*loop);
    }
    QRVImprint::State::CopyCarriers(source, *face);
    _state.sources[face] = &source;
    return {face, first};
  }

  QRVCell* Source(const QRVCell& cell) const {
    const auto found = _state.sources.find(&cell);
    return found == _state.sources.end() ? nullptr : found->second;
  }

  // The loop, position and running direction of each input edge of the face.
  static std::unordered_map<const QRVEdge*, std::tuple<int, int, short>> RanksOf(const QRVFace& face) {
    std::unordered_map<const QRVEdge*, std::tuple<int, int, short>> ranks;
    int loopIndex = 0;
    for (const QRVLoop* loop : face.GetLoops()) {
      for (int position = 1; position <= loop->GetCellCount(); ++position) {
        short sign;
        const QRVEdge* edge = loop->GetEdge(position, &sign);
        ranks.emplace(edge, std::make_tuple(loopIndex, position, static_cast<short>(sign * edge->GetSign())));
      }
      ++loopIndex;
    }
    return ranks;
  }

  // A new vertex is cut by the tool point there, or else by the first cut through it; it splits the
  // input edge whose pieces meet there, or else lies inside the face that its cut crosses.
  void RecordCutVertices() {
    std::unordered_map<const QRVVertex*, QRVCutVertex> found;
    for (const auto& [vertex, point] : _newVertices)
      found[vertex] = {vertex, point >= 0 ? _state.points[point].origin : nullptr, nullptr};
    auto note = [&](const QRVEdge& edge, QRVCell* cutter, QRVCell* split) {
      for (const int end : {QRVEdge::Start, QRVEdge::End}) {
        const auto entry = found.find(edge.GetVertex(end));
        if (entry == found.end()) continue;
        if (!entry->second.cutter) entry->second.cutter = cutter;
        if (!entry->second.split) entry->second.split = split;
      }
    };
    for (const auto& [input, edges] : _state.replacements)
      for (const QRVEdge* edge : edges) note(*edge, nullptr, const_cast<QRVEdge*>(input));
    for (const QRVCutEdge& cut : _state.cuts) note(*cut.edge, cut.cutter, cut.crossed);
    for (const auto& [vertex, point] : _newVertices) _state.cutVertices.push_back(found.at(vertex));
    std::sort(_state.cutVertices.begin(), _state.cutVertices.end(),
              [](const QRVCutVertex& a, const QRVCutVertex& b) {
                const QRVMathPoint p = a.vertex->GetMathPoint(), q = b.vertex->GetMathPoint();
                return std::make_tuple(p.GetX(), p.GetY(), p.GetZ()) <
                       std::make_tuple(q.GetX(), q.GetY(), q.GetZ());
              });
  }

  QRVImprint::State& _state;
  const std::vector<QRVFace*>& _faces;
  const double _tolerance;
  TopoDS_Shape _result;
  Handle(BRepTools_History) _history;
  std::unordered_map<ShapeKey, QRVCell*> _input;
  std::unordered_map<ShapeKey, std::vector<QRVCell*>> _origins;
  std::unordered_map<ShapeKey, std::vector<int>> _tools;
  std::unordered_map<ShapeKey, int> _pointOf;
  std::unordered_map<ShapeKey, QRVVertex*> _vertexOf;
  std::unordered_map<ShapeKey, QRVEdge*> _edgeOf;
  std::unordered_map<const QRVEdge*, int> _cutTools;
  std::unordered_set<const QRVEdgeCurve*> _newCurves;
  std::vector<std::pair<QRVVertex*, int>> _newVertices;
};
}  // namespace

void QRVSplitInKernel(QRVImprint::State& state, const std::vector<QRVFace*>& faces) {
  KernelPass(state, faces).Run();
}

#include "QRVOperatorKit.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Extrema_ExtPS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <optional>

#include "QRVCellBuild.h"
#include "QRVFaceClassifier.h"
#include "QRVPoint.h"
#include "QRVVolume.h"

double QRVOperatorResolution() { return QRVGetDefaultTolerance().GetResolution(); }

namespace {
// The distance from the point to the stretch of the edge's curve between its vertices.
double DistanceToEdge(const QRVMathPoint& point, const QRVEdge& edge) {
  double low = 0, high = 0;
  const Handle(Geom_Curve) curve = QRVCurveOf(edge, low, high);
  double nearest = std::min(point.DistanceTo(FromKernel(curve->Value(low))),
                            point.DistanceTo(FromKernel(curve->Value(high))));
  GeomAPI_ProjectPointOnCurve feet(ToKernel(point), curve, low, high);
  if (feet.NbPoints() > 0) nearest = std::min(nearest, feet.LowerDistance());
  return nearest;
}

template <class Cell>
void AppendOnce(std::vector<QRVCell*>& cells, Cell* cell) {
  if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}
}  // namespace

// --- journal

QRVListPtrQRVGeometry QRVObjectsOf(const std::vector<QRVCell*>& cells) {
  QRVListPtrQRVGeometry objects(static_cast<int>(cells.size()));
  for (QRVCell* cell : cells) objects.Append(cell);
  return objects;
}

void QRVReportReplaced(const QRVJournalWriter& journal, QRVCell* old,
                       const std::vector<QRVCell*>& successors) {
  if (successors.empty())
    journal.Deleted(old);
  else
    journal.Subdivided(old, QRVObjectsOf(successors));
}

// --- support faces

QRVSupportFace::QRVSupportFace(QRVFace& face, short signInShell)
    : _face(&face), _sign(signInShell), _twin(TopoDS::Face(QRVKernelBridge::TwinOf(face))) {
  face.GetBoundingBox(_box);
}

std::vector<QRVSupportFace> QRVSupportFace::FacesOf(const QRVBody& body) {
  std::vector<QRVSupportFace> faces;
  const auto addShell = [&](const QRVDomain& shell) {
    for (int position = 1; position <= shell.GetCellCount(); ++position) {
      short sign = 1;
      if (auto* face = dynamic_cast<QRVFace*>(shell.GetCell(position, &sign)))
        faces.emplace_back(*face, sign == -1 ? -1 : 1);
    }
  };
  for (QRVDomain* domain : body.GetDomains()) {
    if (domain->GetDimension() == 2) addShell(*domain);
    if (domain->GetDimension() != 3) continue;
    for (QRVCell* cell : domain->GetCells())
      if (auto* volume = dynamic_cast<QRVVolume*>(cell))
        for (QRVShell* shell : volume->GetShells()) addShell(*shell);
  }
  return faces;
}

QRVMathDirection QRVSupportFace::Normal(const QRVMathPoint& point) const {
  const QRVSurParam param = _face->GetSurface()->GetParam(point);
  return _sign * _face->GetOwnNormal(param);
}

// The kernel's classification of points on one face, step by step as its classifier of a point in space
// takes them: the point's nearest foot on the surface within the bounds of the face's parameters, then
// the foot classified among the face's wires. The bounds are found here once, and the foot is classified
// by the face's own classifier, kept with its twin, which looks only at the edges near the foot and along
// its ray: the kernel's walks every edge of the face, and on a face of many edges costs more than the
// rest.
class QRVSupportFace::Classifier {
 public:
  explicit Classifier(const QRVFace& face)
      : _twin(TopoDS::Face(QRVKernelBridge::TwinOf(face))),
        _surface(_twin, Standard_False),
        _faceClassifier(QRVKernelBridge::FaceClassifierOf(face)) {
    BRepTools::UVBounds(_twin, _u1, _u2, _v1, _v2);
  }

  TopAbs_State State(const gp_Pnt& point, double tolerance) {
    Extrema_ExtPS extrema;
    extrema.Initialize(_surface, _u1, _u2, _v1, _v2, tolerance, tolerance);
    extrema.Perform(point);
    if (!extrema.IsDone() || extrema.NbExt() == 0) return TopAbs_UNKNOWN;
    int nearest = 0;
    double least = RealLast();
    for (int i = 1; i <= extrema.NbExt(); ++i)
      if (extrema.SquareDistance(i) < least) least = extrema.SquareDistance(i), nearest = i;
    double u = 0, v = 0;
    extrema.Point(nearest).Parameter(u, v);
    switch (_faceClassifier->Classify(u, v, tolerance)) {
      case QRVFaceClassifier::State::In:
        return TopAbs_IN;
      case QRVFaceClassifier::State::Out:
        return TopAbs_OUT;
      case QRVFaceClassifier::State::On:
        return TopAbs_ON;
      default:
        return TopAbs_UNKNOWN;
    }
  }

 private:
  TopoDS_Face _twin;
  BRepAdaptor_Surface _surface;
  std::shared_ptr<const QRVFaceClassifier> _faceClassifier;
  double _u1 = 0, _u2 = 0, _v1 = 0, _v2 = 0;
};

namespace {

// What a support face keeps of its cells of one dimension, read once on the first call.
template <class Cell, class Item, class Make>
const std::vector<Item>& ReadOnce(std::shared_ptr<const std::vector<Item>>& kept, QRVFace& face,
                                  int dimension, Make make) {
  if (!kept) {
    auto items = std::make_shared<std::vector<Item>>();
    for (QRVCell* cell : face.GetAllCells(dimension)) items->push_back(make(static_cast<Cell*>(cell)));
    kept = std::move(items);
  }
  return *kept;
}

}  // namespace

const std::vector<QRVSupportFace::Border>& QRVSupportFace::Borders() const {
  return ReadOnce<QRVEdge>(_borders, *_face, 1,
                           [](QRVEdge* edge) { return Border{edge, edge->GetBoundingBox()}; });
}

const std::vector<QRVSupportFace::Corner>& QRVSupportFace::Corners() const {
  return ReadOnce<QRVVertex>(_corners, *_face, 0,
                             [](QRVVertex* vertex) { return Corner{vertex, vertex->GetMathPoint()}; });
}

int QRVSupportFace::State(const QRVMathPoint& point, double tolerance) const {
  if (!_classifier) _classifier = std::make_shared<Classifier>(*_face);
  return _classifier->State(ToKernel(point), tolerance);
}

// The kernel's classifier, given the resolution, may still find a point on the border that lies farther from
// it: 0.00125 beyond a hole's rolled circle on a bend's cylinder, near where the circle crosses the bend's
// limit line. A point it finds on the border is on it when it lies within the resolution of an edge, and
// otherwise where the classifier puts it without that tolerance.
bool QRVSupportFace::Holds(const QRVMathPoint& point) const {
  const double resolution = QRVOperatorResolution();
  if (!_box.IsContaining(point, resolution)) return false;
  const int state = State(point, resolution);
  if (state != TopAbs_ON) return state == TopAbs_IN;
  for (const Border& border : Borders())
    if (border.Reaches(point, resolution) && DistanceToEdge(point, *border.edge) <= resolution) return true;
  return State(point, Precision::Confusion()) == TopAbs_IN;
}

double QRVSupportFace::SurfaceDistance(const QRVMathPoint& point) const {
  const QRVSurface& surface = *_face->GetSurface();
  return point.DistanceTo(surface.EvalPoint(surface.GetParam(point)));
}

std::vector<QRVCell*> QRVLowestCarriers(const QRVMathPoint& point, const std::vector<QRVSupportFace>& faces) {
  const double resolution = QRVOperatorResolution();
  std::vector<QRVCell*> vertices, edges, holders;
  for (const QRVSupportFace& face : faces) {
    if (!face.Box().IsContaining(point, resolution)) continue;
    for (const QRVSupportFace::Corner& corner : face.Corners())
      if (corner.point.DistanceTo(point) <= resolution) AppendOnce(vertices, corner.vertex);
    if (!vertices.empty()) continue;
    for (const QRVSupportFace::Border& border : face.Borders())
      if (border.Reaches(point, resolution) && DistanceToEdge(point, *border.edge) <= resolution)
        AppendOnce(edges, border.edge);
    if (face.SurfaceDistance(point) <= resolution && face.Holds(point)) AppendOnce(holders, &face.Face());
  }
  if (!vertices.empty()) return vertices;
  return edges.empty() ? holders : edges;
}

std::vector<QRVCell*> QRVStretchCarriers(const Handle(Geom_Curve) & curve, double low, double high,
                                         const std::vector<QRVSupportFace>& faces) {
  const double resolution = QRVOperatorResolution();
  const QRVMathPoint samples[] = {FromKernel(curve->Value(low)), FromKernel(curve->Value((low + high) / 2)),
                                  FromKernel(curve->Value(low + (high - low) / 4)),
                                  FromKernel(curve->Value(high))};
  // A stretch whose middle lies within the resolution of a border between faces is held by each of
  // them at its middle, yet lies in those that hold all of it: a piece a little longer than the
  // resolution that ends on a bend line lies in the face on its side, not in the bend.
  std::vector<QRVCell*> edges, holders, wholly;
  for (const QRVSupportFace& face : faces) {
    if (!face.Box().IsContaining(samples[1], resolution)) continue;
    for (const QRVSupportFace::Border& border : face.Borders())
      if (std::all_of(std::begin(samples), std::end(samples), [&](const QRVMathPoint& point) {
            return border.Reaches(point, resolution) && DistanceToEdge(point, *border.edge) <= resolution;
          }))
        AppendOnce(edges, border.edge);
    if (face.SurfaceDistance(samples[1]) <= resolution && face.Holds(samples[1])) {
      AppendOnce(holders, &face.Face());
      if (std::all_of(std::begin(samples), std::end(samples), [&](const QRVMathPoint& point) {
            return face.SurfaceDistance(point) <= resolution && face.Holds(point);
          }))
        AppendOnce(wholly, &face.Face());
    }
  }
  if (!edges.empty()) return edges;
  return wholly.empty() ? holders : wholly;
}

std::vector<QRVFace*> QRVFacesHolding(const QRVMathPoint& point, const std::vector<QRVSupportFace>& faces) {
  std::vector<QRVFace*> holders;
  for (const QRVSupportFace& face : faces)
    if (face.SurfaceDistance(point) <= QRVOperatorResolution() && face.Holds(point))
      holders.push_back(&face.Face());
  return holders;
}

QRVMathVector QRVPiece::MiddleTangent() const {
  gp_Pnt point;
  gp_Vec tangent;
  curve->D1((low + high) / 2, point, tangent);
  QRVMathVector unit = FromKernel(tangent);
  unit.Normalize();
  return unit;
}

bool QRVWithinResolutionOfStart(const Handle(Geom_Curve) & curve, double low, double high) {
  constexpr int Samples = 8;
  const gp_Pnt start = curve->Value(low);
  for (int i = 1; i <= Samples; ++i)
    if (start.Distance(curve->Value(low + (high - low) * i / Samples)) > QRVOperatorResolution())
      return false;
  return true;
}

bool QRVPiece::NearOnePoint() const { return QRVWithinResolutionOfStart(curve, low, high); }

// --- result builder

QRVResultBuilder::QRVResultBuilder(QRVGeoFactory& factory) : _factory(factory), _body(factory.CreateBody()) {}

QRVVertex* QRVResultBuilder::Vertex(const QRVMathPoint& point) {
  for (QRVVertex* vertex : _vertices)
    if (vertex->GetMathPoint().DistanceTo(point) <= QRVOperatorResolution()) return vertex;
  _vertices.push_back(_body->CreateVertex(point));
  return _vertices.back();
}

QRVCurve* QRVResultBuilder::CurveObject(const Handle(Geom_Curve) & curve, double low, double high) {
  auto& object = _curves[curve.get()];
  if (!object) object = QRVKernelBridge::CurveOf(_factory, curve, low, high);
  return object;
}

QRVEdge* QRVResultBuilder::Edge(const QRVPiece& piece) {
  return QRVCellBuild::Edge(*_body, *CurveObject(piece.curve, piece.low, piece.high), {piece.low, piece.high},
                            *Vertex(piece.LowPoint()), *Vertex(piece.HighPoint()));
}

void QRVResultBuilder::Link(QRVCell& cell, const std::vector<QRVCell*>& carriers) {
  const QRVList<QRVCell*> known = cell.GetAllCarriers();
  for (QRVCell* carrier : carriers)
    if (carrier && carrier != &cell && !known.Contains(carrier)) cell.AddCarrier(*carrier);
}

namespace {
// A piece within a run: its index and whether the run crosses it by rising parameter.
struct RunStep {
  int piece;
  bool forward;
};

double Length(const QRVPiece& piece) { return piece.LowPoint().DistanceTo(piece.HighPoint()) + 1e-12; }
}  // namespace

std::vector<QRVResultBuilder::Chain> QRVResultBuilder::AddWires(const std::vector<QRVPiece>& pieces) {
  // Curves shared by several pieces get one object over all their stretches.
  std::map<const Standard_Transient*, std::pair<double, double>> spans;
  for (const QRVPiece& piece : pieces) {
    auto [span, fresh] = spans.try_emplace(piece.curve.get(), piece.low, piece.high);
    span->second = {std::min(span->second.first, piece.low), std::max(span->second.second, piece.high)};
  }
  for (const QRVPiece& piece : pieces) {
    const auto& span = spans[piece.curve.get()];
    CurveObject(piece.curve, span.first, span.second);
  }

  std::vector<QRVEdge*> edges;
  std::map<QRVVertex*, std::vector<int>> around;
  for (const QRVPiece& piece : pieces) {
    edges.push_back(Edge(piece));
    QRVVertex *start = nullptr, *end = nullptr;
    edges.back()->GetVertices(start, end);
    around[start].push_back(static_cast<int>(edges.size()) - 1);
    if (end != start) around[end].push_back(static_cast<int>(edges.size()) - 1);
  }
  // The far vertex of a step, and the step that continues a run through a vertex, if the run goes on.
  const auto far = [&](const RunStep& step) { return edges[step.piece]->GetVertex(step.forward ? -1 : 1); };
  std::vector<bool> used(pieces.size(), false);
  const auto next = [&](QRVVertex* vertex, int from) -> std::optional<RunStep> {
    const auto& touching = around[vertex];
    if (touching.size() != 2) return std::nullopt;
    const int other = touching[0] == from ? touching[1] : touching[0];
    if (used[other]) return std::nullopt;
    return RunStep{other, edges[other]->GetVertex(1) == vertex};
  };

  std::vector<Chain> chains;
  for (int first = 0; first < static_cast<int>(pieces.size()); ++first) {
    if (used[first]) continue;
    used[first] = true;
    std::vector<RunStep> run{{first, true}};
    for (auto step = next(far(run.back()), first); step; step = next(far(*step), step->piece)) {
      used[step->piece] = true;
      run.push_back(*step);
    }
    // Backwards from the first piece's start, unless the run closed.
    std::vector<RunStep> before;
    for (auto step = next(edges[first]->GetVertex(1), first); step; step = next(far(*step), step->piece)) {
      used[step->piece] = true;
      before.push_back(*step);
    }
    for (RunStep& step : before) step.forward = !step.forward;
    run.insert(run.begin(), before.rbegin(), before.rend());

    double vote = 0;
    for (const RunStep& step : run)
      vote += pieces[step.piece].sense * pieces[step.piece].weight * (step.forward ? 1 : -1) *
              Length(pieces[step.piece]);
    if (vote < 0) {
      std::reverse(run.begin(), run.end());
      for (RunStep& step : run) step.forward = !step.forward;
    }
    Chain chain{_body->CreateWire(), {}, {}};
    for (const RunStep& step : run) {
      chain.wire->AddCell(*edges[step.piece], step.forward ? 1 : -1);
      chain.pieces.push_back(step.piece);
      chain.edges.push_back(edges[step.piece]);
    }
    _body->AddDomain(*chain.wire);
    chains.push_back(std::move(chain));
  }
  return chains;
}

QRVDomain* QRVResultBuilder::AddLoneVertex(QRVVertex& vertex) {
  QRVDomain* domain = _body->CreateDomain(0);
  domain->AddCell(vertex);
  _body->AddDomain(*domain);
  return domain;
}

QRVBody* QRVResultBuilder::Finish(int freezeMode) {
  if (_body->GetDomainCount() == 0) {
    _factory.Remove(_body);
    return nullptr;
  }
  _body->Completed(freezeMode ? 1 : 0);
  return _body;
}

// --- reading bodies

Handle(Geom_Curve) QRVCurveOf(const QRVEdge& edge, double& low, double& high) {
  const QRVCrvLimits range = edge.GetParamRange();
  low = range.GetLow();
  high = range.GetHigh();
  const QRVEdgeCurve* edgeCurve = edge.GetEdgeCurve();
  if (edgeCurve && edgeCurve->GetCurve() && !edgeCurve->GetCurve()->Kernel().curve.IsNull())
    return edgeCurve->GetCurve()->Kernel().curve;
  // An edge known only on a surface: the kernel's curve of its twin.
  Standard_Real first = 0, last = 0;
  Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(QRVKernelBridge::TwinOf(edge)), first, last);
  low = first;
  high = last;
  return curve;
}

std::vector<QRVWireEdge> QRVWireEdgesOf(const QRVBody& body) {
  std::vector<QRVWireEdge> edges;
  for (QRVDomain* domain : body.GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain))
      for (int position = 1; position <= wire->GetCellCount(); ++position) {
        short sign = 1;
        QRVEdge* edge = wire->GetEdge(position, &sign);
        edges.push_back({edge, sign, wire});
      }
  return edges;
}

std::vector<QRVVertex*> QRVLoneVerticesOf(const QRVBody& body) {
  std::vector<QRVVertex*> vertices;
  for (QRVDomain* domain : body.GetDomains())
    if (domain->GetDimension() == 0)
      for (QRVCell* cell : domain->GetCells()) vertices.push_back(static_cast<QRVVertex*>(cell));
  return vertices;
}

#include "QRVSkinExtension.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <cmath>
#include <map>
#include <set>

#include "QRVCellBuild.h"
#include "QRVCurveOffset.h"
#include "QRVFreeBorders.h"
#include "QRVWireExtension.h"

namespace {
const double Resolution = QRVGetDefaultTolerance().GetResolution();
// Border edges go on smoothly, and a side continues an edge, within this angle.
const double Smooth = std::cos(QRVEdge::SharpnessTolerance);
// A ray that looks for a limit runs this many times across the skin and the limit together.
constexpr double RayReach = 10;
// An extension that would make a face or an edge overlap itself past a full turn of a closed surface.
constexpr const char* OverlapsItself = "QRVSystemError_ERR_3315";

[[noreturn]] void FailOverlapping() { QRVOperatorFail(OverlapsItself, __FILE__, __LINE__); }

// The length of a curve between two parameters, in either order.
double ArcLength(const Handle(Geom_Curve) & curve, double from, double to) {
  GeomAdaptor_Curve adaptor(curve);
  return GCPnts_AbscissaPoint::Length(adaptor, std::min(from, to), std::max(from, to));
}

// A stretch of a periodic curve goes round at most once: more would lay the edge over itself.
void RefuseFullTurn(const Handle(Geom_Curve) & curve, double from, double to) {
  if (curve->IsPeriodic() && std::abs(to - from) * (1 + 1e-12) >= curve->Period() - Resolution)
    FailOverlapping();
}

// An edge of a loop with its sign there.
struct LoopEdge {
  QRVEdge* edge;
  short sign;
  QRVVertex* First() const { return QRVCellBuild::FirstVertex({edge, sign}); }
  QRVVertex* Last() const { return QRVCellBuild::LastVertex({edge, sign}); }
  // The unit tangent at a vertex of the edge, in the loop's running direction.
  gp_Vec Running(const QRVVertex& vertex) const {
    QRVCrvParam param;
    vertex.GetParamOnEdge(*edge, param);
    return sign * ToKernel(edge->GetTangent(param));
  }
};

std::vector<LoopEdge> EdgesOf(const QRVLoop& loop) {
  std::vector<LoopEdge> edges;
  for (int position = 1; position <= loop.GetCellCount(); ++position) {
    short sign = 1;
    QRVEdge* edge = loop.GetEdge(position, &sign);
    edges.push_back({edge, sign});
  }
  return edges;
}

// --- propagation

// The border edges tangent to a pushed one, through vertices where the free border goes on smoothly, are
// pushed alike.
void Propagate(const QRVBody& skin, std::vector<QRVSkinPush>& pushes) {
  const std::vector<QRVBorderEdge> border = QRVFreeBorderEdges(skin);
  const auto running = [](const QRVBorderEdge& edge, const QRVVertex& vertex) {
    return LoopEdge{edge.edge, edge.sign}.Running(vertex);
  };
  for (std::size_t i = 0; i < pushes.size(); ++i) {
    const auto pushed = std::find_if(border.begin(), border.end(),
                                     [&](const QRVBorderEdge& edge) { return edge.edge == pushes[i].edge; });
    for (const QRVBorderEdge& other : border) {
      if (other.edge == pushed->edge ||
          std::any_of(pushes.begin(), pushes.end(),
                      [&](const QRVSkinPush& push) { return push.edge == other.edge; }))
        continue;
      const LoopEdge a{pushed->edge, pushed->sign}, b{other.edge, other.sign};
      for (QRVVertex* vertex : {a.Last(), a.First()})
        if ((vertex == b.First() || vertex == b.Last()) &&
            running(*pushed, *vertex).Dot(running(other, *vertex)) >= Smooth) {
          pushes.push_back({other.edge, pushes[i].length, pushes[i].limit});
          break;
        }
    }
  }
}

// --- runs

// Pushed edges of one loop that follow each other.
struct Run {
  QRVFace* face;
  short inShell;
  QRVLoop* loop;
  std::vector<int> positions;  // in the loop, from 0, in running order
  bool closed = false;         // the whole loop
  std::vector<QRVSkinPush> pushes;
  std::vector<QRVRunningImage> images;
  std::vector<gp_Pnt> points;  // the images of the run's vertices, in running order
  QRVSpaceSpan sides[2];       // from the old vertex to its image, at the run's start and end
};

std::vector<Run> RunsOf(const QRVBody& skin, const std::vector<QRVSkinPush>& pushes) {
  std::vector<Run> runs;
  for (QRVDomain* domain : skin.GetDomains()) {
    if (domain->GetDimension() != 2) continue;
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short inShell = 1;
      auto* face = static_cast<QRVFace*>(domain->GetCell(position, &inShell));
      for (QRVLoop* loop : face->GetLoops()) {
        const std::vector<LoopEdge> edges = EdgesOf(*loop);
        const int count = static_cast<int>(edges.size());
        const auto pushOf = [&](int k) {
          return std::find_if(pushes.begin(), pushes.end(), [&](const QRVSkinPush& push) {
            return push.edge == edges[(k + count) % count].edge;
          });
        };
        // The walk starts after an edge that is not pushed, so that no run is cut in two; when every edge is
        // pushed, the loop is one closed run.
        int first = 0;
        while (first < count && pushOf(first - 1) != pushes.end()) ++first;
        const bool closed = first == count;
        if (closed) first = 0;
        for (int k = first; k < first + count; ++k) {
          if (pushOf(k) == pushes.end()) continue;
          if (runs.empty() || runs.back().loop != loop || pushOf(k - 1) == pushes.end() ||
              (closed && k == first))
            runs.push_back({face, inShell, loop, {}, closed, {}, {}, {}, {}});
          runs.back().positions.push_back(k % count);
          runs.back().pushes.push_back(*pushOf(k));
        }
      }
    }
  }
  return runs;
}

// --- geometry of a run

// Out of the face at the vertex, square to the edge there: the running tangent crossed with the own normal.
gp_Vec Outwards(const Run& run, const LoopEdge& edge, const QRVVertex& vertex) {
  const QRVMathPoint point = vertex.GetMathPoint();
  const QRVSurface& surface = *run.face->GetSurface();
  const gp_Vec own = ToKernel(run.face->GetOwnNormal(surface.GetParam(point)));
  return edge.Running(vertex).Crossed(own).Normalized();
}

QRVSupportFace Support(const Run& run) { return QRVSupportFace(*run.face, run.inShell); }

// The vertices of the run in running order, from the start of its first edge to the end of its last.
std::vector<QRVVertex*> VerticesOf(const Run& run, const std::vector<LoopEdge>& edges) {
  std::vector<QRVVertex*> vertices{edges[run.positions.front()].First()};
  for (const int position : run.positions) vertices.push_back(edges[position].Last());
  return vertices;
}

// Each edge moved by its length, and the images trimmed or run on to meet.
void MoveByLengths(Run& run, const std::vector<LoopEdge>& edges) {
  const Handle(Geom_Surface)& surface = run.face->GetSurface()->Kernel().surface;
  for (std::size_t i = 0; i < run.positions.size(); ++i) {
    const LoopEdge& edge = edges[run.positions[i]];
    QRVCurveOffset request;
    request.curve = QRVCurveOf(*edge.edge, request.low, request.high);
    request.surface = surface;
    request.referenceU = run.face->GetOwnParam().GetParamU();
    request.normalSign = run.face->GetSign();
    // Left of the rising direction about the own normal is into the face when the loop runs that way.
    const short rising = static_cast<short>(edge.edge->GetSign() * edge.sign);
    const double length = run.pushes[i].length;
    request.distance = [=](double) { return -rising * length; };
    const auto image = QRVOffsetAcross(request);
    if (!image) QRV_SHAPE_OP_FAIL(EdgeVanishes);
    run.images.push_back(QRVRunning(*image, rising > 0));
  }
  const std::size_t count = run.images.size();
  run.points.assign(count + 1, {});
  for (std::size_t i = 0; i <= count; ++i) {
    if (i == 0 || i == count) {
      if (run.closed) continue;
      run.points[i] = i == 0 ? run.images.front().curve->Value(run.images.front().start)
                             : run.images.back().curve->Value(run.images.back().end);
    } else {
      run.points[i] = QRVJunction(run.images[i - 1], run.images[i]);
    }
  }
  if (run.closed) run.points.front() = run.points.back() = QRVJunction(run.images.back(), run.images.front());
  for (std::size_t i = 0; i < count; ++i) {
    const QRVRunningImage own = run.images[i];
    run.images[i].start = QRVParamNear(own, run.points[i], own.start);
    run.images[i].end = QRVParamNear(own, run.points[i + 1], own.end);
  }
  if (run.closed) return;
  const std::vector<QRVVertex*> vertices = VerticesOf(run, edges);
  const QRVSupportFace support = Support(run);
  for (const int end : {0, 1}) {
    const LoopEdge& edge = edges[end ? run.positions.back() : run.positions.front()];
    QRVVertex& vertex = *(end ? vertices.back() : vertices.front());
    run.sides[end] =
        QRVStraightOnSurface(support, ToKernel(vertex.GetMathPoint()), Outwards(run, edge, vertex),
                             run.pushes[end ? count - 1 : 0].length);
  }
}

// The stretch of the curve where the face's surface meets the limit, from one point of it to another.
QRVRunningImage OnLimit(const Run& run, const QRVBody& limit, const gp_Pnt& from, const gp_Pnt& to) {
  const std::vector<QRVSupportFace> faces = QRVSupportFace::FacesOf(limit);
  const QRVSupportFace* face = QRVFaceHolding(FromKernel(from), faces);
  if (!face) QRV_SHAPE_OP_FAIL(LimitNeverMet);
  GeomAPI_IntSS meeting(run.face->GetSurface()->Kernel().surface, face->Face().GetSurface()->Kernel().surface,
                        Resolution / 10);
  for (int i = 1; meeting.IsDone() && i <= meeting.NbLines(); ++i) {
    const Handle(Geom_Curve) curve = QRVUntrimmed(meeting.Line(i));
    GeomAPI_ProjectPointOnCurve onFrom(from, curve), onTo(to, curve);
    if (!onFrom.NbPoints() || !onTo.NbPoints() || onFrom.LowerDistance() > Resolution ||
        onTo.LowerDistance() > Resolution)
      continue;
    const double start = onFrom.LowerDistanceParameter();
    double end = onTo.LowerDistanceParameter();
    // On a closed curve, the shorter way round.
    if (curve->IsPeriodic() && std::abs(end - start) > curve->Period() / 2)
      end += end > start ? -curve->Period() : curve->Period();
    return {curve, start, end};
  }
  QRV_SHAPE_OP_FAIL(LimitNeverMet);
}

// Each vertex of the run goes out square to the run until it meets the limit, and the images lie where the
// face's surface meets the limit between those points.
void MoveUpToLimit(Run& run, const std::vector<LoopEdge>& edges, const QRVBody& limit, double reach) {
  const QRVSupportFace support = Support(run);
  const std::vector<QRVVertex*> vertices = VerticesOf(run, edges);
  std::vector<QRVSpaceSpan> rays;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const LoopEdge& edge = edges[run.positions[std::min(i, run.positions.size() - 1)]];
    const QRVSpaceSpan ray = QRVStraightOnSurface(support, ToKernel(vertices[i]->GetMathPoint()),
                                                  Outwards(run, edge, *vertices[i]), reach);
    const auto meeting = QRVFirstMeeting(ray, limit);
    if (!meeting) QRV_SHAPE_OP_FAIL(LimitNeverMet);
    rays.push_back({ray.curve, ray.from, *meeting});
    run.points.push_back(ray.curve->Value(*meeting));
  }
  for (std::size_t i = 0; i + 1 < run.points.size(); ++i)
    run.images.push_back(OnLimit(run, limit, run.points[i], run.points[i + 1]));
  run.sides[0] = rays.front();
  run.sides[1] = rays.back();
}

// --- cells

// An edge on the curve from one vertex to the other, between those parameters.
QRVEdge* EdgeBetween(QRVBody& body, QRVCurve& curve, double start, double end, QRVVertex& from,
                     QRVVertex& to) {
  QRVEdgeCurve* edgeCurve =
      body.GetFactory()->CreateEdgeCurve(curve, {std::min(start, end), std::max(start, end)});
  QRVEdge* edge = body.CreateEdge();
  edge->SetEdgeCurve(*edgeCurve, start < end ? 1 : -1);
  edge->SetVertex(QRVEdge::Start, from, start);
  edge->SetVertex(QRVEdge::End, to, end);
  return edge;
}

// What a side is in the result: a new edge from the old vertex to its image, or the lengthened border edge.
struct Side {
  QRVEdge* edge = nullptr;        // the new side, running from the old vertex out
  QRVEdge* lengthened = nullptr;  // or the border edge that takes it
};

class Builder {
 public:
  Builder(QRVGeoFactory& factory, const QRVBody& skin, std::vector<Run>& runs, bool onlyAdded,
          const QRVJournalWriter& journal)
      : _factory(factory),
        _skin(skin),
        _body(factory.CreateBody()),
        _runs(runs),
        _onlyAdded(onlyAdded),
        _journal(journal) {}

  QRVBody* Build() {
    for (const Run& run : _runs) WidenSurface(run);
    ChooseLengthenings();
    for (Run& run : _runs) MakeRunCells(run);
    MakeLengthenedEdges();
    if (_onlyAdded) return AddedPieces();
    return WholeSkin();
  }

 private:
  struct Lengthening {
    QRVFace* face;
    QRVVertex* vertex;
    gp_Pnt point;
    double param;
  };
  // On a surface closed in u, the p-curves of a face's edges lie on the turn nearest the middle of the
  // surface's limits. The limits are widened over the face as extended, followed continuously out from the
  // face along the sides and the moved edges, so that the new edges land on the face's own turn; a face
  // that would then span a full turn or more would lie over itself and is refused.
  static void WidenSurface(const Run& run) {
    QRVSurface& surface = *run.face->GetSurface();
    const Handle(Geom_Surface)& kernel = surface.Kernel().surface;
    if (!kernel->IsUPeriodic()) return;
    const double period = kernel->UPeriod();
    const QRVSurLimits face = run.face->GetLimits();
    double low = face.GetLow().GetParamU(), high = face.GetHigh().GetParamU();
    double near = run.face->GetOwnParam().GetParamU();
    const auto follow = [&](const Handle(Geom_Curve) & curve, double from, double to) {
      constexpr int Steps = 64;
      for (int i = 0; i <= Steps; ++i) {
        const double u =
            surface.GetParam(FromKernel(curve->Value(from + (to - from) * i / Steps))).GetParamU();
        near = u + period * std::round((near - u) / period);
        low = std::min(low, near), high = std::max(high, near);
      }
    };
    if (!run.closed) {
      follow(run.sides[0].curve, run.sides[0].from, run.sides[0].to);
    } else if (!run.points.empty()) {
      near = surface.GetParam(FromKernel(run.points.front())).GetParamU();
      near += period * std::round((run.face->GetOwnParam().GetParamU() - near) / period);
    }
    for (const QRVRunningImage& image : run.images) follow(image.curve, image.start, image.end);
    if (high - low >= period - Resolution) FailOverlapping();
    const QRVSurLimits limits = surface.GetLimits();
    surface.SetLimits({std::min(low, limits.GetLow().GetParamU()),
                       std::max(high, limits.GetHigh().GetParamU()), limits.GetLow().GetParamV(),
                       limits.GetHigh().GetParamV()});
  }

  // A run end wants its neighbour lengthened when the side goes straight on along the neighbour's curve.
  void ChooseLengthenings() {
    std::map<QRVEdge*, std::vector<Lengthening>> wanted;
    for (std::size_t r = 0; r < _runs.size(); ++r) {
      Run& run = _runs[r];
      if (run.closed) continue;
      const std::vector<LoopEdge> edges = EdgesOf(*run.loop);
      const int count = static_cast<int>(edges.size());
      const std::vector<QRVVertex*> vertices = VerticesOf(run, edges);
      for (const int end : {0, 1}) {
        const LoopEdge& neighbour =
            edges[end ? (run.positions.back() + 1) % count : (run.positions.front() + count - 1) % count];
        QRVVertex& vertex = *(end ? vertices.back() : vertices.front());
        const gp_Vec out = TangentOf(run.sides[end], run.sides[end].from);
        // Before the run the neighbour runs into the vertex, after it out of it.
        if ((end ? -1 : 1) * neighbour.Running(vertex).Dot(out) < Smooth) continue;
        double low = 0, high = 0;
        const Handle(Geom_Curve) curve = QRVCurveOf(*neighbour.edge, low, high);
        const gp_Pnt point = end ? run.points.back() : run.points.front();
        GeomAPI_ProjectPointOnCurve onCurve(point, curve);
        if (!onCurve.NbPoints() || onCurve.LowerDistance() > Resolution) continue;
        const double param =
            Onwards(*neighbour.edge, vertex, curve, low, high, onCurve.LowerDistanceParameter(),
                    ArcLength(run.sides[end].curve, run.sides[end].from, run.sides[end].to));
        wanted[neighbour.edge].push_back({run.face, &vertex, point, param});
      }
    }
    for (const auto& [edge, requests] : wanted) {
      const int faces = edge->GetCellsAboveCount(&_skin);
      for (const Lengthening& request : requests) {
        const int alike =
            static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const Lengthening& other) {
              return other.vertex == request.vertex && other.point.Distance(request.point) <= Resolution;
            }));
        if (alike == faces) _lengthen[edge][request.vertex] = request;
      }
    }
  }

  // The parameter of the lengthened end on the neighbour's curve, beyond the old vertex. On a closed curve
  // the projection gives it on one turn only: it is taken on from the old vertex's parameter, outwards from
  // the edge's range, so that the lengthened range stays continuous and increasing. An edge lengthened to a
  // full turn or more would lie over itself and is refused.
  static double Onwards(const QRVEdge& edge, const QRVVertex& vertex, const Handle(Geom_Curve) & curve,
                        double low, double high, double projected, double travel) {
    if (!curve->IsPeriodic()) return projected;
    const double period = curve->Period();
    const double full = ArcLength(curve, low, low + period);
    if (ArcLength(curve, low, high) + travel >= full - Resolution) FailOverlapping();
    const int side = edge.GetVertex(QRVEdge::Start) == &vertex ? QRVEdge::Start : QRVEdge::End;
    const double old = edge.GetParam(side).GetParamValue();
    const double outwards = std::abs(old - high) < std::abs(old - low) ? 1 : -1;
    double gone = std::fmod(outwards * (projected - old), period);
    if (gone < 0) gone += period;
    return old + outwards * gone;
  }

  static gp_Vec TangentOf(const QRVSpaceSpan& span, double t) {
    gp_Pnt point;
    gp_Vec tangent;
    span.curve->D1(t, point, tangent);
    return span.to >= span.from ? tangent.Normalized() : -tangent.Normalized();
  }

  QRVCurve& CurveObject(const Handle(Geom_Curve) & curve, double low, double high) {
    return *QRVKernelBridge::CurveOf(_factory, curve, low, high);
  }

  // The image of a run's end vertex, one per old vertex and point.
  QRVVertex* EndImage(QRVVertex* vertex, const gp_Pnt& point) {
    for (QRVVertex* image : _endImages[vertex])
      if (ToKernel(image->GetMathPoint()).Distance(point) <= Resolution) return image;
    return _endImages[vertex].emplace_back(_body->CreateVertex(FromKernel(point)));
  }

  void MakeRunCells(Run& run) {
    const std::vector<LoopEdge> edges = EdgesOf(*run.loop);
    const std::vector<QRVVertex*> old = VerticesOf(run, edges);
    std::vector<QRVVertex*> images;
    for (std::size_t i = 0; i < run.points.size(); ++i) {
      const bool end = i == 0 || i + 1 == run.points.size();
      if (run.closed && i + 1 == run.points.size())
        images.push_back(images.front());
      else
        images.push_back(end ? EndImage(old[i], run.points[i])
                             : _body->CreateVertex(FromKernel(run.points[i])));
    }
    for (std::size_t i = 0; i < run.images.size(); ++i) {
      const LoopEdge& source = edges[run.positions[i]];
      const QRVRunningImage& image = run.images[i];
      QRVCurve& curve = CurveObject(image.curve, image.Low(), image.High());
      // It runs as its source does: with the loop, or against it.
      QRVEdge* edge = source.sign > 0
                          ? EdgeBetween(*_body, curve, image.start, image.end, *images[i], *images[i + 1])
                          : EdgeBetween(*_body, curve, image.end, image.start, *images[i + 1], *images[i]);
      _moved[source.edge] = edge;
      if (_onlyAdded)
        _journal.Created(QRVObjectsOf({source.edge}), edge);
      else
        _journal.Modified(source.edge, edge);
    }
    if (run.closed) return;
    for (const int end : {0, 1}) {
      QRVVertex* vertex = end ? old.back() : old.front();
      const QRVSpaceSpan& span = run.sides[end];
      Side& side = _sides[{&run, end}];
      // A piece has a side of its own even where the whole skin lengthens the neighbour.
      if (LengthenedAt(vertex, edges, run, end) && !_onlyAdded) continue;
      RefuseFullTurn(span.curve, span.from, span.to);
      QRVCurve& curve = CurveObject(span.curve, std::min(span.from, span.to), std::max(span.from, span.to));
      side.edge =
          EdgeBetween(*_body, curve, span.from, span.to, *vertex, *(end ? images.back() : images.front()));
      _journal.Created(QRVObjectsOf({vertex}), side.edge);
    }
  }

  bool LengthenedAt(QRVVertex* vertex, const std::vector<LoopEdge>& edges, const Run& run, int end) const {
    const int count = static_cast<int>(edges.size());
    QRVEdge* neighbour =
        edges[end ? (run.positions.back() + 1) % count : (run.positions.front() + count - 1) % count].edge;
    const auto found = _lengthen.find(neighbour);
    return found != _lengthen.end() && found->second.count(vertex);
  }

  // A lengthened edge keeps its edge curve and direction; the moved ends take their new vertices.
  void MakeLengthenedEdges() {
    if (_onlyAdded) return;
    for (const auto& [edge, ends] : _lengthen) {
      QRVEdge* image = _body->CreateEdge();
      image->SetEdgeCurve(*edge->GetEdgeCurve(), edge->GetSign());
      QRVCurve& curve = *edge->GetEdgeCurve()->GetCurve();
      QRVCrvLimits limits = curve.GetLimits();
      for (const int side : {QRVEdge::Start, QRVEdge::End}) {
        QRVVertex* vertex = edge->GetVertex(side);
        const auto moved = ends.find(vertex);
        if (moved == ends.end()) {
          image->SetVertex(side, *vertex, edge->GetParam(side));
          continue;
        }
        image->SetVertex(side, *EndImage(vertex, moved->second.point), moved->second.param);
        limits = {std::min<double>(limits.GetLow(), moved->second.param),
                  std::max<double>(limits.GetHigh(), moved->second.param)};
      }
      curve.SetLimits(limits);
      _lengthened[edge] = image;
      if (!_onlyAdded) _journal.Modified(edge, image);
    }
  }

  // The loop with each run replaced by its side, its moved edges and its other side, and each lengthened
  // edge by its longer form.
  QRVLoop* Rebuilt(QRVLoop& loop) {
    const std::vector<LoopEdge> edges = EdgesOf(loop);
    std::vector<QRVSignedEdge> rebuilt;
    for (int k = 0; k < static_cast<int>(edges.size()); ++k) {
      const LoopEdge& edge = edges[k];
      const Run* run = nullptr;
      for (const Run& candidate : _runs)
        if (candidate.loop == &loop && std::count(candidate.positions.begin(), candidate.positions.end(), k))
          run = &candidate;
      if (run && !run->closed && k == run->positions.front())
        if (QRVEdge* side = _sides[{run, 0}].edge) rebuilt.push_back({side, 1});
      if (const auto moved = _moved.find(edge.edge); moved != _moved.end())
        rebuilt.push_back({moved->second, edge.sign});
      else if (const auto longer = _lengthened.find(edge.edge); longer != _lengthened.end())
        rebuilt.push_back({longer->second, edge.sign});
      else
        rebuilt.push_back({edge.edge, edge.sign});
      if (run && !run->closed && k == run->positions.back())
        if (QRVEdge* side = _sides[{run, 1}].edge) rebuilt.push_back({side, -1});
    }
    return QRVCellBuild::Loop(*_body, rebuilt, loop.GetLocation());
  }

  QRVBody* WholeSkin() {
    std::set<const QRVFace*> extended;
    for (const Run& run : _runs) extended.insert(run.face);
    for (const auto& [edge, ends] : _lengthen)
      for (const QRVCellAbove& above : edge->GetCellsAbove(&_skin))
        extended.insert(static_cast<QRVFace*>(above.cell));
    for (QRVDomain* domain : _skin.GetDomains()) {
      if (domain->GetDimension() != 2) continue;
      const QRVList<QRVCell*> own = domain->GetCells();
      if (std::none_of(own.begin(), own.end(),
                       [&](QRVCell* face) { return extended.count(static_cast<QRVFace*>(face)); })) {
        _body->AddDomain(*domain);
        continue;
      }
      std::vector<QRVFace*> faces;
      std::vector<short> signs;
      for (int position = 1; position <= domain->GetCellCount(); ++position) {
        short sign = 1;
        auto* face = static_cast<QRVFace*>(domain->GetCell(position, &sign));
        signs.push_back(sign);
        if (!extended.count(face)) {
          faces.push_back(face);
          continue;
        }
        std::vector<QRVLoop*> loops;
        for (QRVLoop* loop : face->GetLoops()) loops.push_back(Rebuilt(*loop));
        faces.push_back(QRVCellBuild::Face(*_body, *face->GetSurface(), face->GetSign(), loops));
        _journal.Modified(face, faces.back());
      }
      _body->AddDomain(*QRVCellBuild::Shell(*_body, faces, signs));
    }
    return _body;
  }

  // Each run's piece lies between the old edges, run backwards, and the moved ones; a closed run's piece is
  // a ring with the old loop as its hole.
  QRVBody* AddedPieces() {
    std::vector<QRVFace*> faces;
    std::vector<short> signs;
    for (const Run& run : _runs) {
      const std::vector<LoopEdge> edges = EdgesOf(*run.loop);
      std::vector<QRVSignedEdge> old, moved;
      for (const int position : run.positions) {
        old.push_back({edges[position].edge, edges[position].sign});
        moved.push_back({_moved.at(edges[position].edge), edges[position].sign});
      }
      std::vector<QRVLoop*> loops;
      if (run.closed) {
        loops = {QRVCellBuild::Loop(*_body, moved),
                 QRVCellBuild::Loop(*_body, QRVCellBuild::Reversed(old), QRVLoop::Inner)};
      } else {
        std::vector<QRVSignedEdge> border = QRVCellBuild::Reversed(old);
        border.push_back({_sides.at({&run, 0}).edge, 1});
        border.insert(border.end(), moved.begin(), moved.end());
        border.push_back({_sides.at({&run, 1}).edge, -1});
        loops = {QRVCellBuild::Loop(*_body, border)};
      }
      faces.push_back(QRVCellBuild::Face(*_body, *run.face->GetSurface(), run.face->GetSign(), loops));
      signs.push_back(run.inShell);
      _journal.Created(QRVObjectsOf({run.face}), faces.back());
    }
    if (faces.empty()) {
      _factory.Remove(_body);
      return nullptr;
    }
    _body->AddDomain(*QRVCellBuild::Shell(*_body, faces, signs));
    return _body;
  }

  QRVGeoFactory& _factory;
  const QRVBody& _skin;
  QRVBody* _body;
  std::vector<Run>& _runs;
  bool _onlyAdded;
  const QRVJournalWriter& _journal;
  std::map<QRVEdge*, std::map<QRVVertex*, Lengthening>> _lengthen;
  std::map<const QRVVertex*, std::vector<QRVVertex*>> _endImages;
  std::map<const QRVEdge*, QRVEdge*> _moved, _lengthened;
  std::map<std::pair<const Run*, int>, Side> _sides;
};
}  // namespace

QRVBody* QRVExtendSkin(QRVGeoFactory& factory, const QRVBody& skin, std::vector<QRVSkinPush> pushes,
                       bool propagate, bool onlyAdded, const QRVJournalWriter& journal) {
  for (const QRVSkinPush& push : pushes) {
    if (!push.edge || !push.edge->IsBorder(&skin)) QRV_SHAPE_OP_FAIL(NotAFreeEdge);
    if (!push.limit && push.length < 0) QRV_SHAPE_OP_FAIL(NegativeLength);
    if (push.limit && push.limit->GetDomainCount() == 0) QRV_SHAPE_OP_FAIL(MissingOperand);
  }
  std::erase_if(pushes, [](const QRVSkinPush& push) { return !push.limit && push.length <= Resolution; });
  if (propagate) Propagate(skin, pushes);
  std::vector<Run> runs = RunsOf(skin, pushes);
  return QRV_KERNEL([&]() -> QRVBody* {
    for (Run& run : runs) {
      const std::vector<LoopEdge> edges = EdgesOf(*run.loop);
      if (const QRVBody* limit = run.pushes.front().limit) {
        const double reach =
            RayReach * (skin.GetBoundingBox().GetDiagonal() + limit->GetBoundingBox().GetDiagonal() +
                        skin.GetBoundingBox().DistanceTo(limit->GetBoundingBox()));
        MoveUpToLimit(run, edges, *limit, reach);
      } else {
        MoveByLengths(run, edges);
      }
    }
    return Builder(factory, skin, runs, onlyAdded, journal).Build();
  }());
}

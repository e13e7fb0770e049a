// The revolution goes to the kernel (BRepPrimAPI_MakeRevol with its copy flag), on a kernel profile built
// from the input's curves: closed onto the axis, and with its ends moved to their limits first. Where each
// face and circle came from is told by the kernel's Generated, from the profile edges and vertices.
#include "QRVTopRevol.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GC_MakeSegment.hxx>
#include <Geom_Line.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <map>
#include <optional>

#include "QRVCellBuild.h"
#include "QRVOperatorKit.h"

namespace {

// Rays parallel to the axis around the bore, to find where all of it has cleared a limit.
constexpr int RayCount = 16;

struct Frame {
  QRVMathPoint origin;
  QRVMathDirection K;
  double Height(const QRVMathPoint& p) const { return (p - origin) * K; }
  QRVMathPoint Foot(const QRVMathPoint& p) const { return origin + Height(p) * K; }
  double Radius(const QRVMathPoint& p) const { return p.DistanceTo(Foot(p)); }
};

// The distances along the ray at which it meets the shape, beyond the resolution.
std::vector<double> Hits(const TopoDS_Shape& shape, const gp_Lin& ray) {
  IntCurvesFace_ShapeIntersector intersector;
  intersector.Load(shape, QRVOperatorResolution());
  intersector.Perform(ray, QRVOperatorResolution(), QRVGetDefaultTolerance().GetModelSize());
  std::vector<double> hits;
  for (int i = 1; intersector.IsDone() && i <= intersector.NbPnt(); ++i)
    hits.push_back(intersector.WParameter(i));
  return hits;
}

// The limit's faces as kernel shapes: its cells, its geometry, or the body that stops it.
std::vector<TopoDS_Shape> LimitShapes(const QRVListPtrQRVCell& cells, const QRVGeometry* geometry,
                                      const QRVBody* body) {
  std::vector<TopoDS_Shape> shapes;
  for (QRVCell* cell : cells)
    if (cell) shapes.push_back(QRVKernelBridge::TwinOf(*cell));
  if (shapes.empty() && geometry) {
    if (geometry->IsATypeOf(QRVTypeCode::Body))
      for (QRVCell* face : static_cast<const QRVBody*>(geometry)->GetAllCells(2))
        shapes.push_back(QRVKernelBridge::TwinOf(*face));
    else if (geometry->IsATypeOf(QRVTypeCode::Cell))
      shapes.push_back(QRVKernelBridge::TwinOf(*static_cast<const QRVCell*>(geometry)));
    else if (geometry->IsATypeOf(QRVTypeCode::Surface))
      shapes.push_back(BRepBuilderAPI_MakeFace(static_cast<const QRVSurface*>(geometry)->Kernel().surface,
                                               QRVOperatorResolution())
                           .Face());
  }
  if (shapes.empty() && body)
    for (QRVCell* face : body->GetAllCells(2)) shapes.push_back(QRVKernelBridge::TwinOf(*face));
  return shapes;
}

// The profile in running order, its vertices and whether it is closed.
struct Profile {
  std::vector<QRVSignedEdge> edges;
  std::vector<QRVVertex*> vertices;  // one more than the edges when open
  std::vector<QRVMathPoint> points;  // where they go
  bool closed = false;
};

Profile ProfileOf(const QRVBody& body) {
  Profile profile;
  QRVDomain* domain = body.GetDomain(1);
  if (domain->GetDimension() == 1) {
    profile.edges = QRVCellBuild::EdgesOf(*static_cast<QRVWire*>(domain));
    profile.closed = static_cast<QRVWire*>(domain)->IsClosed();
  } else if (domain->GetDimension() == 2) {
    auto* face = static_cast<QRVFace*>(domain->GetCell(1));
    profile.edges = QRVCellBuild::EdgesOf(*face->GetLoop(1));
    profile.closed = true;
  } else {
    QRV_OPERATOR_FAIL(UnsupportedProfile);
  }
  if (profile.edges.empty()) QRV_OPERATOR_FAIL(UnsupportedProfile);
  for (const QRVSignedEdge& edge : profile.edges) profile.vertices.push_back(QRVCellBuild::FirstVertex(edge));
  if (!profile.closed) profile.vertices.push_back(QRVCellBuild::LastVertex(profile.edges.back()));
  for (QRVVertex* vertex : profile.vertices) profile.points.push_back(vertex->GetMathPoint());
  return profile;
}

}  // namespace

QRVTopRevol::QRVTopRevol(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* profile,
                         const QRVMathAxis& axis, double startAngle, double endAngle)
    : QRVTopExtrude(factory, topData), _profile(profile), _axis(axis), _angles{startAngle, endAngle} {}

void QRVTopRevol::SetLimit(int index, int type, int backwards, double offset, const QRVListPtrQRVCell& cells,
                           QRVBody* body, int propagation, bool unused) {
  QRVTopExtrude::SetLimit(index, type, backwards, offset, nullptr, body, propagation, unused);
  _limitCells[index == EndLimit] = cells;
}

int QRVTopRevol::RunOperator() {
  QRV_REQUIRE_BODY(_profile);
  const double sweep = (_angles[1] - _angles[0]) * QRVDegreeToRadian;
  if (std::abs(sweep) <= QRVGetDefaultTolerance().GetResolution(QRVTolerance::Angle))
    QRV_OPERATOR_FAIL(DegenerateLength);
  const Frame frame{_axis.GetOrigin(), _axis.GetThirdDirection()};
  Profile profile = ProfileOf(*_profile);

  // Each end: the bottom (index 0) along +K, the entry (index 1) along -K.
  for (int index : {StartLimit, EndLimit}) {
    const Limit& limit = GetLimit(index);
    // An offset of 0 from the profile leaves that end as drawn.
    if (!limit.set || (limit.type == AtOffset && limit.offset == 0)) continue;
    const double towards = index == StartLimit ? 1 : -1;
    // The bore: the edge along the axis nearest this end; the vertices beyond its near end move with it.
    double boreEnd = -QRVMathInfinite, boreRadius = 0;
    for (const QRVSignedEdge& edge : profile.edges) {
      const QRVMathPoint a = QRVCellBuild::FirstVertex(edge)->GetMathPoint(),
                         b = QRVCellBuild::LastVertex(edge)->GetMathPoint();
      const bool along = edge.edge->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Line) &&
                         std::abs(frame.Radius(a) - frame.Radius(b)) <= QRVOperatorResolution() &&
                         frame.Radius(a) > QRVOperatorResolution();
      const double near = std::max(towards * frame.Height(a), towards * frame.Height(b));
      if (along && near > boreEnd) boreEnd = near, boreRadius = frame.Radius(a);
    }
    double extreme = -QRVMathInfinite;
    for (const QRVMathPoint& p : profile.points) {
      extreme = std::max(extreme, towards * frame.Height(p));
      boreRadius = boreEnd > -QRVMathInfinite ? boreRadius : std::max(boreRadius, frame.Radius(p));
    }
    if (boreEnd == -QRVMathInfinite) boreEnd = extreme;

    // At an offset from the profile: that end lies at the offset from the profile's other end, along
    // the axis towards this one, the bore stretched or shortened to it.
    if (limit.type == AtOffset) {
      double otherEnd = QRVMathInfinite;
      for (const QRVMathPoint& p : profile.points) otherEnd = std::min(otherEnd, towards * frame.Height(p));
      const double shift = otherEnd + limit.offset - boreEnd;
      for (QRVMathPoint& p : profile.points)
        if (towards * frame.Height(p) >= boreEnd - QRVOperatorResolution())
          p = p + (towards * shift) * frame.K;
      continue;
    }
    const std::vector<TopoDS_Shape> shapes =
        LimitShapes(_limitCells[index], limit.type == UpToGeometry ? limit.geometry : nullptr,
                    limit.type == UpToGeometry ? nullptr : (limit.body ? limit.body : _relimitation));
    if (shapes.empty()) QRV_OPERATOR_FAIL(NullInput);
    const gp_Dir direction = ToKernelDir(towards * frame.K);
    // The face that stops this end: the one the axis meets first, or last for type 3.
    std::vector<const TopoDS_Shape*> stops;
    if (limit.type == UpToGeometry) {
      for (const TopoDS_Shape& shape : shapes) stops.push_back(&shape);
    } else {
      std::optional<std::pair<double, const TopoDS_Shape*>> chosen;
      for (const TopoDS_Shape& shape : shapes)
        for (double w : QRV_KERNEL(Hits(shape, gp_Lin(ToKernel(frame.origin), direction))))
          if (!chosen || (limit.type == UpToLast ? w > chosen->first : w < chosen->first))
            chosen = {{w, &shape}};
      if (chosen) stops.push_back(chosen->second);
    }
    // As drawn when nothing stops it.
    double reach = -QRVMathInfinite;
    const QRVMathDirection I = _axis.GetFirstDirection(), J = _axis.GetSecondDirection();
    for (int ray = 0; ray <= RayCount; ++ray) {
      const double angle = 2 * QRVPI * ray / RayCount;
      const QRVMathPoint start =
          frame.origin + (ray == RayCount ? 0 : boreRadius) * (std::cos(angle) * I + std::sin(angle) * J);
      for (const TopoDS_Shape* stop : stops) {
        const std::vector<double> hits = QRV_KERNEL(Hits(*stop, gp_Lin(ToKernel(start), direction)));
        if (!hits.empty()) reach = std::max(reach, *std::min_element(hits.begin(), hits.end()));
      }
    }
    if (reach == -QRVMathInfinite) continue;
    const double shift = reach + limit.offset - boreEnd;
    for (QRVMathPoint& p : profile.points)
      if (towards * frame.Height(p) >= boreEnd - QRVOperatorResolution()) p = p + (towards * shift) * frame.K;
  }

  QRVBody* result = QRV_KERNEL([&]() -> QRVBody* {
    // The kernel profile, its edges between shared vertices, remembered with their sources.
    std::vector<TopoDS_Vertex> vertices;
    for (const QRVMathPoint& p : profile.points) vertices.push_back(BRepBuilderAPI_MakeVertex(ToKernel(p)));
    std::vector<std::pair<TopoDS_Shape, QRVCell*>> sources;
    BRepBuilderAPI_MakeWire wire;
    const auto segment = [&](const TopoDS_Vertex& a, const TopoDS_Vertex& b) -> std::optional<TopoDS_Edge> {
      if (BRep_Tool::Pnt(a).Distance(BRep_Tool::Pnt(b)) <= QRVOperatorResolution()) return std::nullopt;
      return BRepBuilderAPI_MakeEdge(a, b).Edge();
    };
    const std::size_t count = profile.edges.size();
    for (std::size_t i = 0; i < count; ++i) {
      const TopoDS_Vertex& a = vertices[i];
      const TopoDS_Vertex& b = vertices[(i + 1) % vertices.size()];
      const QRVSignedEdge& edge = profile.edges[i];
      // An end moved by less than the resolution still leaves the drawn curve: the kernel's edge takes
      // its vertices on its curve, so a line is drawn again between them.
      const bool moved = profile.points[i].DistanceTo(QRVCellBuild::FirstVertex(edge)->GetMathPoint()) +
                             profile.points[(i + 1) % vertices.size()].DistanceTo(
                                 QRVCellBuild::LastVertex(edge)->GetMathPoint()) >
                         Precision::Confusion();
      TopoDS_Edge made;
      if (edge.edge->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Line) || !moved) {
        if (!moved) {
          double low, high;
          Handle(Geom_Curve) curve = QRVCurveOf(*edge.edge, low, high);
          made = BRepBuilderAPI_MakeEdge(curve, edge.sign * edge.edge->GetSign() > 0 ? a : b,
                                         edge.sign * edge.edge->GetSign() > 0 ? b : a, low, high)
                     .Edge();
        } else if (auto line = segment(a, b)) {
          made = *line;
        }
      } else {
        QRV_OPERATOR_FAIL(UnsupportedProfile);
      }
      if (made.IsNull()) continue;
      wire.Add(made);
      // The wire may hold a copy of the edge, with its vertices merged.
      sources.emplace_back(wire.Edge(), edge.edge);
    }
    if (!profile.closed) {
      // Closed onto the axis: square to it from each end, and along it between the feet.
      const TopoDS_Vertex& last = vertices.back();
      const TopoDS_Vertex& first = vertices.front();
      const TopoDS_Vertex lastFoot = BRepBuilderAPI_MakeVertex(ToKernel(frame.Foot(profile.points.back())));
      const TopoDS_Vertex firstFoot = BRepBuilderAPI_MakeVertex(ToKernel(frame.Foot(profile.points.front())));
      const bool lastOnAxis = frame.Radius(profile.points.back()) <= QRVOperatorResolution();
      const bool firstOnAxis = frame.Radius(profile.points.front()) <= QRVOperatorResolution();
      const TopoDS_Vertex& lastEnd = lastOnAxis ? last : lastFoot;
      const TopoDS_Vertex& firstEnd = firstOnAxis ? first : firstFoot;
      if (auto down = lastOnAxis ? std::nullopt : segment(last, lastFoot)) {
        wire.Add(*down);
        sources.emplace_back(wire.Edge(), profile.vertices.back());
      }
      if (auto along = segment(lastEnd, firstEnd)) wire.Add(*along);
      if (auto up = firstOnAxis ? std::nullopt : segment(firstFoot, first)) {
        wire.Add(*up);
        sources.emplace_back(wire.Edge(), profile.vertices.front());
      }
    }
    if (!wire.IsDone()) QRV_OPERATOR_FAIL(OpenContour);
    TopoDS_Shape face = BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
    if (std::abs(_angles[0]) > 0) {
      gp_Trsf turn;
      turn.SetRotation(gp_Ax1(ToKernel(frame.origin), ToKernelDir(frame.K)), _angles[0] * QRVDegreeToRadian);
      face = BRepBuilderAPI_Transform(face, turn, true).Shape();
    }
    BRepPrimAPI_MakeRevol revol(face, gp_Ax1(ToKernel(frame.origin), ToKernelDir(frame.K)), sweep, true);
    revol.Build();
    if (!revol.IsDone()) QRV_OPERATOR_FAIL(UnsupportedProfile);

    QRVKernelImport import(*GetFactory());
    QRVBody* body = import.Run(revol.Shape());
    const QRVJournalWriter journal(GetJournal());
    // A cell of the turn comes from what lies, in the profile's plane, at its height and distance from the
    // axis: a face from its profile edge, a circle from its profile vertex. The kernel's halving of full
    // turns leaves no history to follow.
    QRVMathVector outwards;
    for (const QRVMathPoint& p : profile.points)
      if (frame.Radius(p) > QRVOperatorResolution()) outwards = p - frame.Foot(p);
    const QRVMathDirection D(outwards);
    const auto inProfilePlane = [&](const QRVMathPoint& p) {
      return BRepBuilderAPI_MakeVertex(ToKernel(frame.Foot(p) + frame.Radius(p) * D)).Vertex();
    };
    std::map<QRVCell*, QRVCell*> origin;
    for (QRVCell* cell : body->GetAllCells(2)) {
      const TopoDS_Vertex point = inProfilePlane(cell->GetOwnPoint());
      for (const auto& [shape, source] : sources)
        if (BRepExtrema_DistShapeShape(point, shape).Value() <= QRVOperatorResolution()) {
          origin[cell] = source;
          break;
        }
    }
    for (QRVCell* cell : body->GetAllCells(1)) {
      const QRVMathPoint p = frame.Foot(cell->GetOwnPoint()) + frame.Radius(cell->GetOwnPoint()) * D;
      for (std::size_t i = 0; i < profile.points.size(); ++i)
        if (profile.points[i].DistanceTo(p) <= QRVOperatorResolution()) origin[cell] = profile.vertices[i];
    }
    for (int dimension : {2, 1})
      for (QRVCell* cell : body->GetAllCells(dimension)) {
        QRVCell* source = origin.count(cell) ? origin[cell] : nullptr;
        // An edge between two halves of one turn comes from what that turn came from.
        for (const QRVCellAbove& face : cell->GetCellsAbove(body))
          if (!source && origin.count(face.cell)) source = origin[face.cell];
        journal.Created(source ? QRVListPtrQRVGeometry{source} : QRVObjects(_profile->GetAllCells(1)), cell);
      }
    journal.Commit();
    return body;
  }());

  _extents[0] = QRVMathInfinite;
  _extents[1] = -QRVMathInfinite;
  for (const QRVMathPoint& p : profile.points) {
    _extents[0] = std::min(_extents[0], frame.Height(p));
    _extents[1] = std::max(_extents[1], frame.Height(p));
  }
  SetResult(result);
  return 0;
}

QRVTopRevol* QRVCreateTopRevol(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* profile,
                               const QRVMathAxis& axis, double startAngle, double endAngle) {
  return new QRVTopRevol(factory, topData, profile, axis, startAngle, endAngle);
}

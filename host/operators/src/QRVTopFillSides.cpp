// Faces over sides: the four-sided fill and the ruled blend. The sides' own curves carry the new edges; the
// surface is a plane when the sides are coplanar, else the kernel's patch (Coons over four sides, ruled
// between two). The face's sign on its surface is the sign of its loop's area in (u, v), so that it lies
// on the loop's left.
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle()
// macro would rewrite.
#include <BRep_Builder.hxx>
#include <GeomConvert.hxx>
#include <GeomFill.hxx>
#include <GeomFill_BSplineCurves.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopoDS_Compound.hxx>
#include <cmath>

#include "QRVCellBuild.h"
#include "QRVFillSupport.h"
#include "QRVKernelBridge.h"
#include "QRVTopFill.h"

namespace {

const double Resolution = QRVGetDefaultTolerance().GetResolution();

// A side: one edge, running from its first vertex to its last.
struct Side {
  QRVEdge* edge;
  short sign;
  QRVMathPoint First() const { return edge->GetPointAt(sign > 0 ? QRVEdge::Start : QRVEdge::End); }
  QRVMathPoint Last() const { return edge->GetPointAt(sign > 0 ? QRVEdge::End : QRVEdge::Start); }
  QRVCurve& Curve() const { return *edge->GetEdgeCurve()->GetCurve(); }
};

// The side's curve over its edge's range, as the kernel runs it.
Handle(Geom_Curve) Running(const Side& side) {
  const QRVCrvLimits range = side.edge->GetParamRange();
  Handle(Geom_Curve) curve =
      new Geom_TrimmedCurve(side.Curve().Kernel().curve, range.GetLow(), range.GetHigh());
  if ((side.sign > 0) != (side.edge->GetSign() > 0)) curve->Reverse();
  return curve;
}

// A new surface object on the kernel's surface, limited to its bounds within the model size.
QRVSurface* Wrapped(QRVGeoFactory& factory, const Handle(Geom_Surface) & surface) {
  const double size = QRVGetDefaultTolerance().GetModelSize();
  double u0, u1, v0, v1;
  surface->Bounds(u0, u1, v0, v1);
  return QRVKernelBridge::Wrap(
      factory, surface, {std::max(u0, -size), std::min(u1, size), std::max(v0, -size), std::min(v1, size)});
}

QRVSurface* PlaneThrough(QRVGeoFactory& factory, const std::vector<Side>& sides) {
  TopoDS_Compound compound;
  BRep_Builder builder;
  builder.MakeCompound(compound);
  for (const Side& side : sides) builder.Add(compound, QRVKernelBridge::TwinOf(*side.edge));
  return QRVFindPlane(factory, compound);
}

// A new edge on the side's curve and range between the two vertices, in the side's running order; its sign
// in the loop is the side's sense relative to the curve.
QRVSignedEdge EdgeAlong(QRVBody& body, const Side& side, QRVVertex& first, QRVVertex& last) {
  const bool forward = (side.sign > 0) == (side.edge->GetSign() > 0);
  QRVEdge* edge = QRVCellBuild::Edge(body, side.Curve(), side.edge->GetParamRange(), forward ? first : last,
                                     forward ? last : first);
  return {edge, short(forward ? 1 : -1)};
}

QRVFace* FaceOn(QRVBody& body, QRVSurface& surface, const std::vector<QRVSignedEdge>& loop) {
  const double area = QRVCellBuild::ParameterArea(surface, loop);
  if (std::abs(area) <= QRVGetDefaultTolerance().EpsgForLengthTest()) QRV_OPERATOR_FAIL(DegenerateSurface);
  return QRVCellBuild::Face(body, surface, area > 0 ? 1 : -1, {QRVCellBuild::Loop(body, loop)});
}

Side OnlyEdge(QRVBody* body) {
  QRV_REQUIRE_BODY(body);
  const auto edges = body->GetAllCells(1);
  if (edges.Size() != 1) QRV_OPERATOR_FAIL(BadSideCount);
  return {static_cast<QRVEdge*>(edges[1]), 1};
}

}  // namespace

// --- four sides

QRVTopologicalFill::QRVTopologicalFill(QRVGeoFactory* factory, QRVTopData* topData,
                                       const QRVListPtrQRVBody& sides)
    : QRVTopOperator(factory, topData), _sides(sides) {}

// Each side after the first runs on from where the one before ends, reversed when need be, and the last one
// ends where the first starts.
int QRVTopologicalFill::RunOperator() {
  if (_sides.Size() != 4) QRV_OPERATOR_FAIL(BadSideCount);
  std::vector<Side> sides;
  for (QRVBody* body : _sides) sides.push_back(OnlyEdge(body));
  if (sides[1].First().DistanceTo(sides[0].Last()) > Resolution &&
      sides[1].Last().DistanceTo(sides[0].Last()) > Resolution)
    sides[0].sign = -1;
  for (std::size_t k = 1; k < sides.size(); ++k) {
    if (sides[k].Last().DistanceTo(sides[k - 1].Last()) <= Resolution) sides[k].sign = -1;
    if (sides[k].First().DistanceTo(sides[k - 1].Last()) > Resolution) QRV_OPERATOR_FAIL(BadSideCount);
  }
  if (sides.back().Last().DistanceTo(sides.front().First()) > Resolution) QRV_OPERATOR_FAIL(BadSideCount);

  QRVBody* body = GetFactory()->CreateBody();
  std::vector<QRVVertex*> corners;
  for (const Side& side : sides) corners.push_back(body->CreateVertex(side.First()));
  std::vector<QRVSignedEdge> loop;
  for (std::size_t k = 0; k < sides.size(); ++k)
    loop.push_back(EdgeAlong(*body, sides[k], *corners[k], *corners[(k + 1) % sides.size()]));

  QRVSurface* surface = QRV_KERNEL(PlaneThrough(*GetFactory(), sides));
  if (!surface) {
    std::vector<Handle(Geom_BSplineCurve)> curves;
    for (const Side& side : sides)
      curves.push_back(QRV_KERNEL(GeomConvert::CurveToBSplineCurve(Running(side))));
    GeomFill_BSplineCurves patch;
    QRV_KERNEL(patch.Init(curves[0], curves[1], curves[2], curves[3], GeomFill_StretchStyle));
    surface = Wrapped(*GetFactory(), patch.Surface());
  }
  QRVFace* face = FaceOn(*body, *surface, loop);
  body->AddDomain(*QRVCellBuild::Shell(*body, {face}));

  const QRVJournalWriter journal(GetJournal());
  QRVListPtrQRVGeometry all;
  for (std::size_t k = 0; k < sides.size(); ++k) {
    journal.Created({sides[k].edge}, loop[k].edge);
    all.Append(sides[k].edge);
  }
  journal.Created(all, face);
  journal.Commit();
  SetResult(body);
  return 0;
}

QRVTopologicalFill* QRVCreateTopologicalFill(QRVGeoFactory* factory, QRVTopData* topData,
                                             const QRVListPtrQRVBody& sides) {
  return new QRVTopologicalFill(factory, topData, sides);
}

// --- ruled blends

QRVTopBlend::QRVTopBlend(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* first, QRVBody* second)
    : QRVTopOperator(factory, topData), _first(first), _second(second) {}

namespace {

QRVWire& OnlyWire(QRVBody* body) {
  QRV_REQUIRE_BODY(body);
  if (body->GetDomain(1)->GetDimension() != 1) QRV_OPERATOR_FAIL(MismatchedWires);
  return static_cast<QRVWire&>(*body->GetDomain(1));
}

// The surface ruled between two sides: a plane for two coplanar lines, else the kernel's ruled surface.
QRVSurface* Ruled(QRVGeoFactory& factory, const Side& a, const Side& b) {
  if (a.Curve().IsATypeOf(QRVTypeCode::Line) && b.Curve().IsATypeOf(QRVTypeCode::Line))
    if (QRVSurface* plane = PlaneThrough(factory, {a, b})) return plane;
  return Wrapped(factory, GeomFill::Surface(Running(a), Running(b)));
}

}  // namespace

int QRVTopBlend::RunOperator() {
  const QRVWire& first = OnlyWire(_first);
  const QRVWire& second = OnlyWire(_second);
  const int n = first.GetCellCount();
  if (n != second.GetCellCount() || first.IsClosed() != second.IsClosed()) QRV_OPERATOR_FAIL(MismatchedWires);
  const int vertexCount = first.IsClosed() ? n : n + 1;

  QRVBody* body = GetFactory()->CreateBody();
  const QRVJournalWriter journal(GetJournal());
  std::vector<QRVVertex*> rows[2];
  std::vector<QRVEdge*> across;
  for (int r = 0; r < vertexCount; ++r) {
    QRVVertex* a = first.GetVertex(r);
    QRVVertex* b = second.GetVertex(r);
    rows[0].push_back(body->CreateVertex(a->GetMathPoint()));
    rows[1].push_back(body->CreateVertex(b->GetMathPoint()));
    across.push_back(QRVCellBuild::Segment(*body, *rows[0].back(), *rows[1].back()));
    if (across.back()) journal.Created({a, b}, across.back());
  }
  std::vector<QRVFace*> faces;
  for (int position = 1; position <= n; ++position) {
    Side a{}, b{};
    a.edge = first.GetEdge(position, &a.sign);
    b.edge = second.GetEdge(position, &b.sign);
    const int r0 = position - 1, r1 = position % vertexCount;
    const QRVSignedEdge low = EdgeAlong(*body, a, *rows[0][r0], *rows[0][r1]);
    const QRVSignedEdge high = EdgeAlong(*body, b, *rows[1][r0], *rows[1][r1]);
    std::vector<QRVSignedEdge> loop{low};
    if (across[r1]) loop.push_back({across[r1], 1});
    loop.push_back({high.edge, short(-high.sign)});
    if (across[r0]) loop.push_back({across[r0], -1});
    QRVFace* face = FaceOn(*body, *QRV_KERNEL(Ruled(*GetFactory(), a, b)), loop);
    faces.push_back(face);
    journal.Created({a.edge}, low.edge);
    journal.Created({b.edge}, high.edge);
    journal.Created({a.edge, b.edge}, face);
  }
  body->AddDomain(*QRVCellBuild::Shell(*body, faces));
  journal.Commit();
  SetResult(body);
  return 0;
}

QRVTopBlend* QRVCreateTopBlend(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* first, QRVBody* second) {
  return new QRVTopBlend(factory, topData, first, second);
}

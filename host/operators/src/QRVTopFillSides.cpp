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

// A side: one edge, or the stretch of it over a part of its range, running from its first point to its
// last.
struct Side {
  QRVEdge* edge;
  short sign;
  bool part = false;
  QRVCrvLimits stretch{};
  QRVCrvLimits Range() const { return part ? stretch : edge->GetParamRange(); }
  // The side runs with the rising parameter of its curve.
  bool Forward() const { return (sign > 0) == (edge->GetSign() > 0); }
  QRVMathPoint First() const {
    if (!part) return edge->GetPointAt(sign > 0 ? QRVEdge::Start : QRVEdge::End);
    return Curve().Eval(Forward() ? stretch.GetLow() : stretch.GetHigh());
  }
  QRVMathPoint Last() const {
    if (!part) return edge->GetPointAt(sign > 0 ? QRVEdge::End : QRVEdge::Start);
    return Curve().Eval(Forward() ? stretch.GetHigh() : stretch.GetLow());
  }
  QRVCurve& Curve() const { return *edge->GetEdgeCurve()->GetCurve(); }
  double Length() const { return Curve().GetLength(Range()); }
};

// The side's curve over its range, as the kernel runs it.
Handle(Geom_Curve) Running(const Side& side) {
  const QRVCrvLimits range = side.Range();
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
  const bool forward = side.Forward();
  QRVEdge* edge =
      QRVCellBuild::Edge(body, side.Curve(), side.Range(), forward ? first : last, forward ? last : first);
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

// The sides of a wire in its running order; a vertex of the wire is where one side ends and the next
// begins, and it is the parent of what is built there.
struct Profile {
  std::vector<Side> sides;
  std::vector<QRVGeometry*> parents;  // one per point: sides.size() + 1 for an open wire, sides.size() closed
  bool closed = false;
};

Profile ProfileOf(const QRVWire& wire) {
  Profile profile;
  profile.closed = wire.IsClosed();
  const int n = wire.GetCellCount();
  for (int position = 1; position <= n; ++position) {
    Side side{};
    side.edge = wire.GetEdge(position, &side.sign);
    profile.sides.push_back(side);
  }
  for (int r = 0; r < (profile.closed ? n : n + 1); ++r) profile.parents.push_back(wire.GetVertex(r));
  return profile;
}

// The relative arc lengths of the profile's points from its start, 0 to 1 (1 itself left out of a closed
// profile).
std::vector<double> Abscissas(const Profile& profile) {
  std::vector<double> lengths{0};
  for (const Side& side : profile.sides) lengths.push_back(lengths.back() + side.Length());
  const double total = lengths.back();
  if (total <= Resolution) QRV_OPERATOR_FAIL(DegenerateSurface);
  for (double& length : lengths) length /= total;
  if (profile.closed) lengths.pop_back();
  return lengths;
}

// The parameter of the side's point at that length from its first point.
QRVCrvParam ParameterAt(const Side& side, double length) {
  const QRVCrvLimits range = side.Range();
  double low = range.GetLow(), high = range.GetHigh();
  for (int step = 0; step < 80 && high - low > 1e-14 * (1 + std::abs(high)); ++step) {
    const double middle = (low + high) / 2;
    const double run = side.Forward() ? side.Curve().GetLength({range.GetLow(), middle})
                                      : side.Curve().GetLength({middle, range.GetHigh()});
    ((run < length) == side.Forward() ? low : high) = middle;
  }
  return (low + high) / 2;
}

// The profile cut at the relative arc lengths of the other one's points that fall inside its sides, so
// that the two have as many sides, paired by where they lie along their lengths. A cut's parent is the
// edge it cuts.
void CutAt(Profile& profile, const std::vector<double>& own, const std::vector<double>& other, double total) {
  const double tolerance = Resolution / total;
  std::vector<Side> sides;
  std::vector<QRVGeometry*> parents;
  for (std::size_t k = 0; k < profile.sides.size(); ++k) {
    parents.push_back(profile.parents[k]);
    const double start = own[k], end = k + 1 < own.size() ? own[k + 1] : 1.0;
    Side rest = profile.sides[k];
    double from = start;
    for (const double cut : other) {
      if (cut <= start + tolerance || cut >= end - tolerance) continue;
      const QRVCrvLimits range = rest.Range();
      const QRVCrvParam at = ParameterAt(rest, (cut - from) * total);
      Side piece = rest;
      piece.part = rest.part = true;
      piece.stretch = rest.Forward() ? QRVCrvLimits(range.GetLow(), at) : QRVCrvLimits(at, range.GetHigh());
      rest.stretch = rest.Forward() ? QRVCrvLimits(at, range.GetHigh()) : QRVCrvLimits(range.GetLow(), at);
      sides.push_back(piece);
      parents.push_back(rest.edge);
      from = cut;
    }
    sides.push_back(rest);
  }
  if (!profile.closed) parents.push_back(profile.parents.back());
  profile.sides = std::move(sides);
  profile.parents = std::move(parents);
}

}  // namespace

int QRVTopBlend::RunOperator() {
  const QRVWire& firstWire = OnlyWire(_first);
  const QRVWire& secondWire = OnlyWire(_second);
  if (firstWire.IsClosed() != secondWire.IsClosed()) QRV_OPERATOR_FAIL(MismatchedWires);
  Profile profiles[2] = {ProfileOf(firstWire), ProfileOf(secondWire)};
  if (profiles[0].sides.size() != profiles[1].sides.size()) {
    // Wires of different edge counts are paired by relative arc length when a profile asks for it.
    if (_profileModes[0] != ByArcLength && _profileModes[1] != ByArcLength)
      QRV_OPERATOR_FAIL(MismatchedWires);
    const std::vector<double> lengths[2] = {Abscissas(profiles[0]), Abscissas(profiles[1])};
    for (int p = 0; p < 2; ++p) {
      double total = 0;
      for (const Side& side : profiles[p].sides) total += side.Length();
      CutAt(profiles[p], lengths[p], lengths[1 - p], total);
    }
    if (profiles[0].sides.size() != profiles[1].sides.size()) QRV_OPERATOR_FAIL(MismatchedWires);
  }
  const int n = static_cast<int>(profiles[0].sides.size());
  const int vertexCount = static_cast<int>(profiles[0].parents.size());

  QRVBody* body = GetFactory()->CreateBody();
  const QRVJournalWriter journal(GetJournal());
  std::vector<QRVVertex*> rows[2];
  std::vector<QRVEdge*> across;
  for (int r = 0; r < vertexCount; ++r) {
    for (int p = 0; p < 2; ++p) {
      const std::vector<Side>& sides = profiles[p].sides;
      const QRVMathPoint point = r < n ? sides[r].First() : sides.back().Last();
      rows[p].push_back(body->CreateVertex(point));
    }
    across.push_back(QRVCellBuild::Segment(*body, *rows[0].back(), *rows[1].back()));
    if (across.back()) journal.Created({profiles[0].parents[r], profiles[1].parents[r]}, across.back());
  }
  std::vector<QRVFace*> faces;
  for (int position = 1; position <= n; ++position) {
    const Side& a = profiles[0].sides[position - 1];
    const Side& b = profiles[1].sides[position - 1];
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

// The face that fills a concave corner of a skin is drawn in the developed plane of the skin face: the two
// border edges leave the corner vertex as two rays, and the arc tangent to both (or the chamfer line) closes
// the wedge between them, which at a concave corner lies outside the skin. A skin face whose surface does not
// develop gets the same face on that surface: the arc about the crossing of the parallels at the radius, or
// the shortest path between the two lengths.
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAdaptor_Curve.hxx>

#include "QRVCellBuild.h"
#include "QRVCornerArcs.h"
#include "QRVOperatorKit.h"
#include "QRVTopCorner.h"

namespace {

inline constexpr const char* CornerTooSmall = "QRVSystemError_ERR_3808";

// The skin's border edges at the vertex, the first one on the first side face when side faces are given.
std::pair<QRVEdge*, QRVEdge*> BorderEdgesAt(const QRVBody& skin, const QRVVertex& vertex,
                                            const QRVListPtrQRVFace& sideFaces) {
  std::vector<QRVEdge*> borders;
  for (QRVCell* cell : skin.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const bool atVertex =
        edge->GetVertex(QRVEdge::Start) == &vertex || edge->GetVertex(QRVEdge::End) == &vertex;
    if (atVertex && edge->GetCellsAboveCount(&skin) == 1) borders.push_back(edge);
  }
  if (borders.size() != 2) QRV_OPERATOR_FAIL(BadArgument);
  if (sideFaces.Size() >= 1 && sideFaces[1] && !sideFaces[1]->GetAllCells(1).Contains(borders[0]) &&
      sideFaces[1]->GetAllCells(1).Contains(borders[1]))
    std::swap(borders[0], borders[1]);
  return {borders[0], borders[1]};
}

// The flat parameter of the edge at the vertex, and the sense in which the edge leaves it.
struct Ray {
  QRVFlatEdge flat;
  double atVertex;
  double away;  // +1 or -1 along the flat parameter
  // The flat parameter at that length from the vertex, when the edge is that long.
  double At(double length) const {
    const double param = atVertex + away * length;
    const double low = std::min(flat.flat.from, flat.flat.to), high = std::max(flat.flat.from, flat.flat.to);
    if (param < low - QRVOperatorResolution() || param > high + QRVOperatorResolution())
      QRVOperatorFail(CornerTooSmall, __FILE__, __LINE__);
    return param;
  }
};

Ray RayOf(const QRVDevelopment& development, QRVEdge& edge, const QRVVertex& vertex) {
  Ray ray{QRVFlatEdgeOf(development, edge), 0, 1};
  const bool fromLow = (edge.GetSign() > 0) == (edge.GetVertex(QRVEdge::Start) == &vertex);
  const bool flatRising = ray.flat.flat.from < ray.flat.flat.to;
  ray.atVertex = fromLow ? ray.flat.flat.from : ray.flat.flat.to;
  ray.away = (fromLow == flatRising) ? 1 : -1;
  return ray;
}

// The closing stretch of the face and its contacts, on the border edges' 3D curves.
struct Closing {
  QRVSpaceSpan span;
  double contact[2];
  double atVertex[2];
};

// On a developed skin face: the tangent circle or the chamfer line of the flat, carried back.
Closing FlatClosing(const QRVDevelopment& development, QRVEdge& first, QRVEdge& second,
                    const QRVVertex& vertex, QRVTopCornerFace::Kind kind, double d1, double d2) {
  const Ray rays[2] = {RayOf(development, first, vertex), RayOf(development, second, vertex)};
  double contact[2];
  QRVFlatSpan closing;
  if (kind == QRVTopCornerFace::Round) {
    std::optional<QRVTangentCircle> best;
    const gp_Pnt2d corner = rays[0].flat.flat.curve->Value(rays[0].atVertex);
    for (const QRVTangentCircle& tangent : QRVTangentCircles(rays[0].flat, rays[1].flat, d1))
      if (!best || tangent.contact[0].Distance(corner) + tangent.contact[1].Distance(corner) <
                       best->contact[0].Distance(corner) + best->contact[1].Distance(corner))
        best = tangent;
    if (!best) QRVOperatorFail(CornerTooSmall, __FILE__, __LINE__);
    const QRVFlatArc arc = QRVShorterArc(*best);
    closing = {new Geom2d_Circle(best->circle), arc.startsAtFirst ? arc.from : arc.to,
               arc.startsAtFirst ? arc.to : arc.from};
    contact[0] = best->param[0];
    contact[1] = best->param[1];
  } else {
    contact[0] = rays[0].At(d1);
    contact[1] = rays[1].At(d2);
    const gp_Pnt2d a = rays[0].flat.flat.curve->Value(contact[0]),
                   b = rays[1].flat.flat.curve->Value(contact[1]);
    closing = {new Geom2d_Line(a, gp_Dir2d(gp_Vec2d(a, b))), 0, a.Distance(b)};
  }
  Closing result{development.Lift(closing), {}, {}};
  for (int i : {0, 1}) {
    result.contact[i] = rays[i].flat.CurveParam(contact[i]);
    result.atVertex[i] = rays[i].flat.CurveParam(rays[i].atVertex);
  }
  return result;
}

// The parameter of the edge's curve at the vertex.
double ParamAt(const QRVCurveStretch& edge, const QRVVertex& vertex) {
  const double startParam = edge.edge->GetSign() > 0 ? edge.low : edge.high;
  const double endParam = edge.edge->GetSign() > 0 ? edge.high : edge.low;
  return edge.edge->GetVertex(QRVEdge::Start) == &vertex ? startParam : endParam;
}

// The parameter of the edge's curve at that length from the vertex along the edge, when it is that long.
double ParamAtLength(const QRVCurveStretch& edge, const QRVVertex& vertex, double length) {
  const double from = ParamAt(edge, vertex);
  const double away = from == edge.low ? 1 : -1;
  const GeomAdaptor_Curve adaptor(edge.curve);
  if (GCPnts_AbscissaPoint::Length(adaptor, edge.low, edge.high) < length - QRVOperatorResolution())
    QRVOperatorFail(CornerTooSmall, __FILE__, __LINE__);
  const GCPnts_AbscissaPoint at(adaptor, away * length, from);
  if (!at.IsDone()) QRVOperatorFail(CornerTooSmall, __FILE__, __LINE__);
  return std::clamp(at.Parameter(), edge.low, edge.high);
}

// On a skin face that does not develop: the arc about the crossing of the parallels nearest the corner, or
// the shortest path between the two lengths, on the surface itself.
Closing CurvedClosing(const QRVCurvedSupport& support, QRVEdge& first, QRVEdge& second,
                      const QRVVertex& vertex, QRVTopCornerFace::Kind kind, double d1, double d2) {
  const QRVCurveStretch edges[2] = {QRVCurveStretchOf(first), QRVCurveStretchOf(second)};
  Closing result{{}, {}, {ParamAt(edges[0], vertex), ParamAt(edges[1], vertex)}};
  if (kind == QRVTopCornerFace::Round) {
    const gp_Pnt corner = ToKernel(vertex.GetMathPoint());
    std::optional<QRVSurfaceCorner> best;
    std::optional<QRVSurfaceArc> bestArc;
    for (const QRVSurfaceCorner& found : QRVSurfaceCorners(support, edges[0], edges[1], d1))
      if (!best || found.contact[0].Distance(corner) + found.contact[1].Distance(corner) <
                       best->contact[0].Distance(corner) + best->contact[1].Distance(corner))
        if (const auto arc = QRVArcAbout(support, found, d1)) best = found, bestArc = arc;
    if (!best) QRVOperatorFail(CornerTooSmall, __FILE__, __LINE__);
    result.span = bestArc->span;
    if (!bestArc->startsAtFirst) std::swap(result.span.from, result.span.to);
    result.contact[0] = best->param[0];
    result.contact[1] = best->param[1];
    return result;
  }
  result.contact[0] = ParamAtLength(edges[0], vertex, d1);
  result.contact[1] = ParamAtLength(edges[1], vertex, d2);
  const auto path = QRVGeodesicOn(support, edges[0].curve->Value(result.contact[0]),
                                  edges[1].curve->Value(result.contact[1]));
  if (!path) QRVOperatorFail(CornerTooSmall, __FILE__, __LINE__);
  result.span = *path;
  return result;
}

}  // namespace

QRVTopCornerFace::QRVTopCornerFace(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid,
                                   QRVBody* skin, QRVVertex* vertex, Kind kind, double d1, double d2,
                                   const QRVListPtrQRVCell& edges, const QRVListPtrQRVFace& sideFaces)
    : QRVTopOperator(factory, topData),
      _solid(solid),
      _skin(skin),
      _vertex(vertex),
      _kind(kind),
      _d1(d1),
      _d2(d2),
      _edges(edges),
      _sideFaces(sideFaces) {
  AddInputObject(solid, Referred);
  AddInputBody(skin);
}

int QRVTopCornerFace::Run() {
  QRVTopOperator::Run();
  return 1;
}

int QRVTopCornerFace::RunOperator() {
  QRV_REQUIRE_BODY(_skin);
  if (!_vertex || !_skin->Contains(_vertex)) QRV_OPERATOR_FAIL(BadArgument);
  if (_d1 <= QRVOperatorResolution() || _d2 <= QRVOperatorResolution()) QRV_OPERATOR_FAIL(BadArgument);
  const auto [first, second] = BorderEdgesAt(*_skin, *_vertex, _sideFaces);
  QRVFace* skinFace = static_cast<QRVFace*>(first->GetCellsAbove(_skin)[1].cell);
  short surfaceSign = 1, shellSign = 1;
  QRVSurface* surface = skinFace->GetSurface(&surfaceSign);
  if (QRVDomain* shell = skinFace->GetDomain(_skin)) shell->Locate(skinFace, &shellSign);
  const double referenceU = skinFace->GetOwnParam().GetParamU();
  const auto development = QRVDevelopment::Of(surface->Kernel().surface, referenceU);
  // The closing stretch runs from the contact on the first border edge to that on the second.
  const Closing closing = development ? FlatClosing(*development, *first, *second, *_vertex, _kind, _d1, _d2)
                                      : CurvedClosing({surface->Kernel().surface, referenceU,
                                                       static_cast<short>(surfaceSign * shellSign)},
                                                      *first, *second, *_vertex, _kind, _d1, _d2);

  const QRVJournalWriter journal(GetJournal());
  QRVResultBuilder builder(*GetFactory());
  QRVBody& body = builder.Body();
  const QRVSpaceSpan& lifted = closing.span;
  QRVPiece piece;
  piece.curve = lifted.curve;
  piece.low = std::min(lifted.from, lifted.to);
  piece.high = std::max(lifted.from, lifted.to);
  QRVEdge* closingEdge = builder.Edge(piece);
  QRVVertex* corner = builder.Vertex(_vertex->GetMathPoint());
  QRVResultBuilder::Link(*corner, {_vertex});

  QRVEdge* sides[2];
  QRVVertex* ends[2];
  QRVEdge* borders[2] = {first, second};
  for (int i : {0, 1}) {
    double low, high;
    const Handle(Geom_Curve) curve = QRVCurveOf(*borders[i], low, high);
    ends[i] = builder.Vertex(FromKernel(curve->Value(closing.contact[i])));
    sides[i] = QRVEdgeStretch(body, *borders[i], closing.atVertex[i], *corner, closing.contact[i], *ends[i]);
    QRVResultBuilder::Link(*sides[i], {borders[i]});
    QRVResultBuilder::Link(*ends[i], {borders[i]});
  }

  std::vector<QRVSignedEdge> loop{{sides[0], QRVRunsFrom(*sides[0], *corner)},
                                  {closingEdge, QRVRunsFrom(*closingEdge, *ends[0])},
                                  {sides[1], QRVRunsFrom(*sides[1], *ends[1])}};
  // Oriented like the skin face, on its surface; it lies to the left of its loop about its own normal.
  const short sign = static_cast<short>(surfaceSign * shellSign);
  if ((QRVCellBuild::ParameterArea(*surface, loop) > 0) != (sign > 0)) loop = QRVCellBuild::Reversed(loop);
  QRVFace* face = QRVCellBuild::Face(body, *surface, sign, {QRVCellBuild::Loop(body, loop)});
  body.AddDomain(*QRVCellBuild::Shell(body, {face}));

  journal.Created({skinFace}, face);
  journal.Created({first}, sides[0], 1);
  journal.Created({second}, sides[1], 2);
  journal.Created({skinFace}, closingEdge, 3);
  journal.Commit();
  SetResult(builder.Finish(GetFreezeMode()));
  return 0;
}

QRVTopCornerFace* QRVCreateCornerFace(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid,
                                      QRVBody* skin, QRVVertex* vertex, double radius,
                                      const QRVListPtrQRVCell& edges) {
  return new QRVTopCornerFace(factory, topData, solid, skin, vertex, QRVTopCornerFace::Round, radius, radius,
                              edges, {});
}

QRVTopCornerFace* QRVPGMCreateCornerChamferFace(QRVGeoFactory* factory, const QRVTopData* topData,
                                                QRVBody* solid, QRVBody* skin, QRVVertex* vertex, int kind,
                                                double d1, double d2, const QRVListPtrQRVCell& edges,
                                                const QRVListPtrQRVFace& sideFaces) {
  if (kind != 0) QRV_OPERATOR_FAIL(BadArgument);
  return new QRVTopCornerFace(factory, topData, solid, skin, vertex, QRVTopCornerFace::Chamfer, d1, d2, edges,
                              sideFaces);
}

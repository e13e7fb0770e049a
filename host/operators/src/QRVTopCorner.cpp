// Corner arcs are circles of the developed plane of the support, tangent to the flat images of the wires'
// edges (Geom2dGcc_Circ2d2TanRad), carried back onto the support. The flat turns as the surface's natural
// normal does, so an arc counter-clockwise about N runs counter-clockwise in the flat when N is the natural
// normal, and clockwise when it is its opposite.
#include "QRVTopCorner.h"

#include <Geom2d_Circle.hxx>

#include "QRVCellBuild.h"
#include "QRVCornerArcs.h"
#include "QRVOperatorKit.h"

namespace {

// The face of the support on which corners are drawn: its development, and N as the natural normal (1) or
// its opposite (-1).
struct CornerSupport {
  std::vector<QRVSupportFace> faces;
  std::optional<QRVDevelopment> development;
  short orientation = 1;
};

CornerSupport CornerSupportOf(const QRVBody* support) {
  if (!support) QRV_SHAPE_OP_FAIL(MissingOperand);
  CornerSupport corner{QRVSupportFace::FacesOf(*support), std::nullopt, 1};
  if (corner.faces.empty()) QRV_SHAPE_OP_FAIL(NotAShell);
  const QRVSupportFace& first = corner.faces.front();
  short sign = 1;
  QRVSurface* surface = first.Face().GetSurface(&sign);
  corner.development = QRVDevelopment::Of(surface->Kernel().surface, first.Face().GetOwnParam().GetParamU());
  if (!corner.development) QRV_SHAPE_OP_FAIL(UnsupportedGeometry);
  corner.orientation = static_cast<short>(sign * first.Sign());
  return corner;
}

// The piece of the support over a flat arc, running counter-clockwise about N.
QRVPiece ArcPiece(const CornerSupport& support, const gp_Circ2d& circle, const QRVFlatArc& arc) {
  const QRVSpaceSpan span = support.development->Lift({new Geom2d_Circle(circle), arc.from, arc.to});
  QRVPiece piece;
  piece.curve = span.curve;
  piece.low = std::min(span.from, span.to);
  piece.high = std::max(span.from, span.to);
  const bool flatForward = span.from < span.to;
  piece.sense = (flatForward == (support.orientation > 0)) ? 1 : -1;
  return piece;
}

// The vertex that two edges share, or null.
QRVVertex* SharedVertex(const QRVEdge& a, const QRVEdge& b) {
  for (QRVVertex* va : {a.GetVertex(QRVEdge::Start), a.GetVertex(QRVEdge::End)})
    for (QRVVertex* vb : {b.GetVertex(QRVEdge::Start), b.GetVertex(QRVEdge::End)})
      if (va == vb || va->GetMathPoint().DistanceTo(vb->GetMathPoint()) <= QRVOperatorResolution()) return va;
  return nullptr;
}

bool SameCircle(const QRVTangentCircle& a, const QRVTangentCircle& b) {
  const double resolution = QRVOperatorResolution();
  return a.circle.Location().Distance(b.circle.Location()) <= resolution &&
         a.contact[0].Distance(b.contact[0]) <= resolution &&
         a.contact[1].Distance(b.contact[1]) <= resolution;
}

std::vector<QRVFlatEdge> FlatEdgesOf(const CornerSupport& support, const QRVBody* wire) {
  if (!wire) QRV_SHAPE_OP_FAIL(MissingOperand);
  std::vector<QRVFlatEdge> edges;
  for (const QRVWireEdge& edge : QRVWireEdgesOf(*wire))
    edges.push_back(QRVFlatEdgeOf(*support.development, *edge.edge));
  if (edges.empty()) QRV_SHAPE_OP_FAIL(NotAWire);
  return edges;
}

void LinkOnSupport(QRVEdge& edge, const std::vector<QRVSupportFace>& faces) {
  double low, high;
  const Handle(Geom_Curve) curve = QRVCurveOf(edge, low, high);
  QRVResultBuilder::Link(edge, QRVStretchCarriers(curve, low, high, faces));
  for (QRVVertex* vertex : {edge.GetVertex(QRVEdge::Start), edge.GetVertex(QRVEdge::End)})
    QRVResultBuilder::Link(*vertex, QRVLowestCarriers(vertex->GetMathPoint(), faces));
}

}  // namespace

QRVTopCorner::QRVTopCorner(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire1, QRVBody* wire2,
                           QRVBody* support, double radius)
    : QRVTopOperator(factory, topData), _wires{wire1, wire2}, _support(support), _radius(radius) {}

void QRVTopCorner::SetWireRelimitation(int wire, int mode) {
  if (wire != 1 && wire != 2) QRV_OPERATOR_FAIL(BadArgument);
  _relimitation[wire - 1] = mode;
}

int QRVTopCorner::RunOperator() {
  _solutions = 0;
  if (_radius <= QRVOperatorResolution()) QRV_OPERATOR_FAIL(BadArgument);
  const CornerSupport support = CornerSupportOf(_support);
  const std::vector<QRVFlatEdge> edges[2] = {FlatEdgesOf(support, _wires[0]),
                                             FlatEdgesOf(support, _wires[1])};
  const bool closed = _relimitation[0] == -1 && _relimitation[1] == -1;

  struct Solution {
    QRVTangentCircle tangent;
    const QRVFlatEdge* edges[2];
  };
  std::vector<Solution> solutions;
  for (const QRVFlatEdge& a : edges[0])
    for (const QRVFlatEdge& b : edges[1])
      for (const QRVTangentCircle& tangent : QRVTangentCircles(a, b, _radius))
        if (std::none_of(solutions.begin(), solutions.end(),
                         [&](const Solution& known) { return SameCircle(known.tangent, tangent); }))
          solutions.push_back({tangent, {&a, &b}});

  const QRVJournalWriter journal(GetJournal());
  QRVResultBuilder builder(*GetFactory());
  QRVBody& body = builder.Body();
  for (const Solution& solution : solutions) {
    const QRVFlatArc arc = QRVShorterArc(solution.tangent);
    const QRVPiece piece = ArcPiece(support, solution.tangent.circle, arc);
    QRVEdge* edge = builder.Edge(piece);
    LinkOnSupport(*edge, support.faces);
    const QRVListPtrQRVGeometry touched{solution.edges[0]->edge, solution.edges[1]->edge};
    journal.Created(touched, edge);
    std::vector<QRVSignedEdge> wire{{edge, piece.sense}};
    if (closed) {
      // After the arc, back to the corner along the edge it ends on, then out along the other.
      QRVVertex* arcEnd = QRVCellBuild::LastVertex(wire.front());
      QRVVertex* arcStart = QRVCellBuild::FirstVertex(wire.front());
      // The arc runs forwards in the flat about the natural normal, so it reaches last the contact at which
      // its flat stretch ends, or the other one about the opposite.
      const int endContact = arc.startsAtFirst == (support.orientation > 0) ? 1 : 0;
      const QRVFlatEdge& toCorner = *solution.edges[endContact];
      const QRVFlatEdge& fromCorner = *solution.edges[1 - endContact];
      QRVVertex* cornerVertex = SharedVertex(*toCorner.edge, *fromCorner.edge);
      if (!cornerVertex) QRV_OPERATOR_FAIL(DisconnectedCurves);
      QRVVertex* corner = builder.Vertex(cornerVertex->GetMathPoint());
      const auto cornerParam = [&](const QRVEdge& e) {
        return double(
            e.GetParam(e.GetVertex(QRVEdge::Start) == cornerVertex ? QRVEdge::Start : QRVEdge::End));
      };
      QRVEdge* in =
          QRVEdgeStretch(body, *toCorner.edge, toCorner.CurveParam(solution.tangent.param[endContact]),
                         *arcEnd, cornerParam(*toCorner.edge), *corner);
      QRVEdge* out = QRVEdgeStretch(body, *fromCorner.edge, cornerParam(*fromCorner.edge), *corner,
                                    fromCorner.CurveParam(solution.tangent.param[1 - endContact]), *arcStart);
      wire.push_back({in, QRVRunsFrom(*in, *arcEnd)});
      wire.push_back({out, QRVRunsFrom(*out, *corner)});
      journal.Modified(toCorner.edge, in);
      journal.Modified(fromCorner.edge, out);
    } else {
      for (QRVVertex* end : {edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End)})
        journal.Created(touched, end);
    }
    body.AddDomain(*QRVCellBuild::Wire(body, wire));
  }
  _solutions = static_cast<int>(solutions.size());
  journal.Commit();
  SetResult(builder.Finish(GetFreezeMode()));
  return 0;
}

QRVTopCorner* CreateTopCornerBiTgt(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire1,
                                   QRVBody* wire2, QRVBody* support, double radius) {
  return new QRVTopCorner(factory, topData, wire1, wire2, support, radius);
}

QRVTopCorner* CreateTopOpCornerForXGT(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire1,
                                      QRVBody* wire2, QRVBody* support, double radius) {
  return new QRVTopCorner(factory, topData, wire1, wire2, support, radius);
}

// Corner arcs are circles of the developed plane of the support, tangent to the flat images of the wires'
// edges (Geom2dGcc_Circ2d2TanRad), carried back onto the support. The flat turns as the surface's natural
// normal does, so an arc counter-clockwise about N runs counter-clockwise in the flat when N is the natural
// normal, and clockwise when it is its opposite. A support that does not develop (a torus, a free-form wall)
// has its arcs drawn on the surface itself, about the crossing of the parallels at the radius.
#include "QRVTopCorner.h"

#include <Geom2d_Circle.hxx>

#include "QRVCellBuild.h"
#include "QRVCornerArcs.h"
#include "QRVLaidSupport.h"
#include "QRVOperatorKit.h"

namespace {

// The face of the support on which corners are drawn: its development when it has one, its surface, and N
// as the natural normal (1) or its opposite (-1). A support of several developable faces that join along
// straight edges (a wall and its bend) develops as one flat, in which its faces lie side by side.
struct CornerSupport {
  std::vector<QRVSupportFace> faces;
  std::optional<QRVDevelopment> development;
  QRVCurvedSupport curved;
  short orientation = 1;
  std::optional<QRVLaidSupport> laid;  // for a support of several faces
};

// The support with the face the corner is drawn on set as given.
void DrawOn(CornerSupport& corner, const QRVSupportFace& face) {
  short sign = 1;
  QRVSurface* surface = face.Face().GetSurface(&sign);
  const double referenceU = face.Face().GetOwnParam().GetParamU();
  corner.development = QRVDevelopment::Of(surface->Kernel().surface, referenceU);
  corner.orientation = static_cast<short>(sign * face.Sign());
  corner.curved = {surface->Kernel().surface, referenceU, corner.orientation};
}

CornerSupport CornerSupportOf(const QRVBody* support) {
  if (!support) QRV_SHAPE_OP_FAIL(MissingOperand);
  CornerSupport corner{QRVSupportFace::FacesOf(*support), std::nullopt, {}, 1, {}};
  if (corner.faces.empty()) QRV_SHAPE_OP_FAIL(NotAShell);
  DrawOn(corner, corner.faces.front());
  if (corner.development && corner.faces.size() > 1) {
    corner.laid = QRVLaidSupport::Of(corner.faces);
    // Faces that do not lie out as one flat have no arc drawn across them.
    if (!corner.laid) corner.development.reset();
  }
  return corner;
}

// The support for a corner between two edges: a support of faces laid out as one flat draws it there;
// otherwise on the face that holds both edges, as a support of several faces (a plane and a bend's torus)
// has corners on each, and on the first face when none holds both.
CornerSupport CornerSupportFor(const CornerSupport& support, const QRVEdge& a, const QRVEdge& b) {
  // Faces laid out as one flat draw every corner in that flat.
  if (support.faces.size() < 2 || support.laid) return support;
  for (const QRVSupportFace& face : support.faces)
    if (face.Holds(a.GetOwnPoint()) && face.Holds(b.GetOwnPoint())) {
      CornerSupport on = support;
      DrawOn(on, face);
      return on;
    }
  return support;
}

// One arc found: the edges it touches, its contacts on their 3D curves, and the arc itself running
// counter-clockwise about N, from the first contact when startsAtFirst is true: one piece for each face of
// the support it crosses, in the order it runs.
struct Solution {
  QRVEdge* edges[2];
  double param[2];
  gp_Pnt contact[2];
  std::vector<QRVPiece> pieces;
  bool startsAtFirst;
};

bool SameSolution(const Solution& a, const Solution& b) {
  const double resolution = QRVOperatorResolution();
  return a.contact[0].Distance(b.contact[0]) <= resolution &&
         a.contact[1].Distance(b.contact[1]) <= resolution &&
         a.pieces.front().MiddlePoint().DistanceTo(b.pieces.front().MiddlePoint()) <= resolution;
}

// The pieces of the support over a flat arc, each running counter-clockwise about N, in the order the arc
// runs.
std::optional<std::vector<QRVPiece>> ArcPieces(const CornerSupport& support, const gp_Circ2d& circle,
                                               const QRVFlatArc& arc) {
  const QRVFlatSpan flat{new Geom2d_Circle(circle), arc.from, arc.to};
  const auto lifted =
      support.laid ? support.laid->Lift(flat) : std::vector<QRVSpaceSpan>{support.development->Lift(flat)};
  if (!lifted) return std::nullopt;
  std::vector<QRVPiece> pieces;
  for (const QRVSpaceSpan& span : *lifted) {
    QRVPiece piece;
    piece.curve = span.curve;
    piece.low = std::min(span.from, span.to);
    piece.high = std::max(span.from, span.to);
    const bool flatForward = span.from < span.to;
    piece.sense = (flatForward == (support.orientation > 0)) ? 1 : -1;
    pieces.push_back(piece);
  }
  // The flat arc runs counter-clockwise in the flat, which is about N only when N is the natural normal.
  if (support.orientation < 0) std::reverse(pieces.begin(), pieces.end());
  return pieces;
}

std::vector<QRVEdge*> EdgesOf(const QRVBody* wire) {
  if (!wire) QRV_SHAPE_OP_FAIL(MissingOperand);
  std::vector<QRVEdge*> edges;
  for (const QRVWireEdge& edge : QRVWireEdgesOf(*wire)) edges.push_back(edge.edge);
  if (edges.empty()) QRV_SHAPE_OP_FAIL(NotAWire);
  return edges;
}

// The arcs tangent to the two edges in the developed plane.
std::vector<Solution> FlatSolutions(const CornerSupport& support, QRVEdge& a, QRVEdge& b, double radius) {
  const auto flatOf = [&](QRVEdge& edge) -> std::optional<QRVFlatEdge> {
    if (support.laid) return support.laid->FlatEdgeOf(edge);
    return QRVFlatEdgeOf(*support.development, edge);
  };
  const auto flatA = flatOf(a), flatB = flatOf(b);
  if (!flatA || !flatB) return {};
  const QRVFlatEdge flat[2] = {*flatA, *flatB};
  std::vector<Solution> solutions;
  for (const QRVTangentCircle& tangent : QRVTangentCircles(flat[0], flat[1], radius)) {
    const QRVFlatArc arc = QRVShorterArc(tangent);
    // The flat arc runs counter-clockwise in the flat, which is about N only when N is the natural normal.
    const bool startsAtFirst = arc.startsAtFirst == (support.orientation > 0);
    // An arc that leaves the support is no solution.
    const auto pieces = ArcPieces(support, tangent.circle, arc);
    if (!pieces) continue;
    Solution solution{{&a, &b}, {}, {}, *pieces, startsAtFirst};
    for (int k : {0, 1}) {
      solution.param[k] = flat[k].CurveParam(tangent.param[k]);
      double low, high;
      solution.contact[k] = QRVCurveOf(*solution.edges[k], low, high)->Value(solution.param[k]);
    }
    solutions.push_back(solution);
  }
  return solutions;
}

// The arcs about the crossings of the parallels at the radius, on the surface itself.
std::vector<Solution> CurvedSolutions(const CornerSupport& support, QRVEdge& a, QRVEdge& b, double radius) {
  std::vector<Solution> solutions;
  for (const QRVSurfaceCorner& corner :
       QRVSurfaceCorners(support.curved, QRVCurveStretchOf(a), QRVCurveStretchOf(b), radius)) {
    // The arc lies on the support only about a centre that does.
    if (QRVFacesHolding(FromKernel(corner.centre), support.faces).empty()) continue;
    const auto found = QRVArcAbout(support.curved, corner, radius);
    if (!found) continue;
    const QRVSurfaceArc& arc = *found;
    QRVPiece piece;
    piece.curve = arc.span.curve;
    piece.low = arc.span.from;
    piece.high = arc.span.to;
    piece.sense = 1;
    solutions.push_back({{&a, &b},
                         {corner.param[0], corner.param[1]},
                         {corner.contact[0], corner.contact[1]},
                         {piece},
                         arc.startsAtFirst});
  }
  return solutions;
}

// The vertex that two edges share, or null.
QRVVertex* SharedVertex(const QRVEdge& a, const QRVEdge& b) {
  for (QRVVertex* va : {a.GetVertex(QRVEdge::Start), a.GetVertex(QRVEdge::End)})
    for (QRVVertex* vb : {b.GetVertex(QRVEdge::Start), b.GetVertex(QRVEdge::End)})
      if (va == vb || va->GetMathPoint().DistanceTo(vb->GetMathPoint()) <= QRVOperatorResolution()) return va;
  return nullptr;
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
  const std::vector<QRVEdge*> edges[2] = {EdgesOf(_wires[0]), EdgesOf(_wires[1])};
  const bool closed = _relimitation[0] == -1 && _relimitation[1] == -1;

  std::vector<Solution> solutions;
  for (QRVEdge* a : edges[0])
    for (QRVEdge* b : edges[1]) {
      const CornerSupport on = CornerSupportFor(support, *a, *b);
      for (const Solution& found :
           on.development ? FlatSolutions(on, *a, *b, _radius) : CurvedSolutions(on, *a, *b, _radius))
        if (std::none_of(solutions.begin(), solutions.end(),
                         [&](const Solution& known) { return SameSolution(known, found); }))
          solutions.push_back(found);
    }

  const QRVJournalWriter journal(GetJournal());
  QRVResultBuilder builder(*GetFactory());
  QRVBody& body = builder.Body();
  for (const Solution& solution : solutions) {
    const QRVListPtrQRVGeometry touched{solution.edges[0], solution.edges[1]};
    std::vector<QRVSignedEdge> wire;
    for (const QRVPiece& piece : solution.pieces) {
      QRVEdge* edge = builder.Edge(piece);
      LinkOnSupport(*edge, support.faces);
      journal.Created(touched, edge);
      wire.push_back({edge, piece.sense});
    }
    if (closed) {
      // After the arc, back to the corner along the edge it ends on, then out along the other.
      QRVVertex* arcEnd = QRVCellBuild::LastVertex(wire.back());
      QRVVertex* arcStart = QRVCellBuild::FirstVertex(wire.front());
      // The arc runs counter-clockwise about N, so it reaches last the contact it does not start at.
      const int endContact = solution.startsAtFirst ? 1 : 0;
      QRVEdge& toCorner = *solution.edges[endContact];
      QRVEdge& fromCorner = *solution.edges[1 - endContact];
      QRVVertex* cornerVertex = SharedVertex(toCorner, fromCorner);
      if (!cornerVertex) QRV_OPERATOR_FAIL(DisconnectedCurves);
      QRVVertex* corner = builder.Vertex(cornerVertex->GetMathPoint());
      const auto cornerParam = [&](const QRVEdge& e) {
        return double(
            e.GetParam(e.GetVertex(QRVEdge::Start) == cornerVertex ? QRVEdge::Start : QRVEdge::End));
      };
      QRVEdge* in =
          QRVEdgeStretch(body, toCorner, solution.param[endContact], *arcEnd, cornerParam(toCorner), *corner);
      QRVEdge* out = QRVEdgeStretch(body, fromCorner, cornerParam(fromCorner), *corner,
                                    solution.param[1 - endContact], *arcStart);
      wire.push_back({in, QRVRunsFrom(*in, *arcEnd)});
      wire.push_back({out, QRVRunsFrom(*out, *corner)});
      journal.Modified(&toCorner, in);
      journal.Modified(&fromCorner, out);
    } else {
      for (const QRVSignedEdge& piece : wire)
        for (QRVVertex* end : {piece.edge->GetVertex(QRVEdge::Start), piece.edge->GetVertex(QRVEdge::End)})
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

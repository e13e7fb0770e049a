// The tangent end of a cut joins the loop without a corner: the new edge leaves the vertex in the sense
// the lying edge runs into it and arrives at the common vertex in the sense the stop edge runs out of it,
// whatever the loop does between them and however the face lies in its plane. Each face below carries
// the lying edge into the vertex, three cells from the vertex to the common vertex, and the stop edge;
// the cut faces of the result are checked against the edges they join, not against the old loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "../SheetFixture.h"
#include "PolygonSkin.h"
#include "QRVSmCuttingFaceChangeExtremityTgt.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

using Point = std::pair<double, double>;

// One face: its corners counter-clockwise, the lying edge's start, the vertex, the common vertex and the
// stop edge's far end. The loop runs lyingStart, vertex, three walked corners, common, stopEnd, ...
struct Case {
  const char* name;
  std::vector<Point> corners;
  Point lyingStart, vertex, common, stopEnd;
};

Point Turned(Point p, double angle) {
  return {p.first * std::cos(angle) - p.second * std::sin(angle),
          p.first * std::sin(angle) + p.second * std::cos(angle)};
}

Case TurnedCase(const char* name, Case base, double angle) {
  base.name = name;
  for (Point& corner : base.corners) corner = Turned(corner, angle);
  for (Point* p : {&base.lyingStart, &base.vertex, &base.common, &base.stopEnd}) *p = Turned(*p, angle);
  return base;
}

const Case straight{"straight on at both ends",
                    {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 10}},
                    {0, 0},
                    {10, 0},
                    {10, 10},
                    {0, 10}};

const std::vector<Case> cases{
    straight,
    // The last walked cell comes down onto the common vertex at 26.6 degrees to the stop edge: the new
    // edge must follow the stop edge there, not the cell it replaces.
    {"last walked cell slanting onto the stop edge",
     {{0, 0}, {10, 0}, {20, 0}, {20, 15}, {10, 10}, {0, 10}},
     {0, 0},
     {10, 0},
     {10, 10},
     {0, 10}},
    // The lying edge rises into the vertex where the loop turns: the new edge goes on along it.
    {"lying edge turning at the vertex",
     {{0, -5}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 10}},
     {0, -5},
     {10, 0},
     {10, 10},
     {0, 10}},
    // Nothing along an axis, so that no stand-in axis can pass for a tangent.
    TurnedCase("the straight face turned by 30 degrees", straight, M_PI / 6),
};

double Angle(const QRVMathVector& a, const QRVMathVector& b) { return std::atan2((a ^ b).Norm(), a * b); }

QRVMathVector Unit(Point from, Point to) {
  return QRVMathDirection(QRVMathVector(to.first - from.first, to.second - from.second, 0));
}

QRVMathPoint At(Point p) { return {p.first, p.second, 0}; }

// The unit tangent of an edge at one of its ends, in the sense of travel from that end into the edge.
QRVMathVector Leaving(QRVEdge& edge, const QRVMathPoint& end) {
  const bool atStart = edge.GetPointAt(QRVEdge::Start).DistanceTo(end) < 1e-6;
  const QRVMathVector tangent =
      QRVMathDirection(edge.GetTangent(edge.GetParam(atStart ? QRVEdge::Start : QRVEdge::End)));
  return atStart ? tangent : -1 * tangent;
}

QRVEdge* EdgeJoining(const QRVFace& face, const QRVMathPoint& a, const QRVMathPoint& b) {
  for (QRVCell* cell : face.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint s = edge->GetPointAt(QRVEdge::Start), e = edge->GetPointAt(QRVEdge::End);
    if ((s.DistanceTo(a) < 1e-6 && e.DistanceTo(b) < 1e-6) ||
        (s.DistanceTo(b) < 1e-6 && e.DistanceTo(a) < 1e-6))
      return edge;
  }
  return nullptr;
}

class TangentJoin : public QualifiedPlateTest {
 protected:
  // The new edge's angles to the two edges it joins (0 when the loop has no corner there, pi at a cusp),
  // and the number of edges of the one face of the result; -1 when there is no such face.
  struct Joins {
    double atVertex = -1, atCommon = -1;
    int edges = -1;
  };

  Joins Run(const Case& c, bool withRecord) {
    PolygonSkin skin(*factory, {{c.corners}});
    QRVVertex* vertex = skin.Vertex(c.vertex.first, c.vertex.second);
    QRVEdge* lyingEdge = skin.Edge(c.lyingStart, c.vertex);
    QRVEdge* stopEdge = skin.Edge(c.common, c.stopEnd);
    EXPECT_TRUE(vertex && lyingEdge && stopEdge);
    QRVSmLyingOnEdge first(lyingEdge, bottom, 1, nullptr), stop(stopEdge, bottom, 1, nullptr);
    // The support edge at the vertex, with the cut going on past the vertex as its direction.
    QRVSmVertexLyingOnInsideEdge record(vertex, lyingEdge, Unit(c.lyingStart, c.vertex), bottom,
                                        EdgeBetween(*plate, {0, 0, 0}, {0, 50, 0}), bottom);
    QRVListPtrQRVSmVertexLyingOnInside records;
    if (withRecord) records.Append(&record);
    QRVSmCuttingFaceChangeExtremityTgt op(factory.Get(), topData, plate, skin.Body(),
                                          QRVListPtrQRVSmLyingOnEdge{&first, &stop}, records, vertex);
    op.SetFreezeMode(QRVBodyFreezeOff);
    Joins joins;
    if (op.Run() != 1 || !op.GetResult()) return joins;
    const std::vector<QRVFace*> faces = FacesOf(*op.GetResult());
    if (faces.size() != 1) return joins;
    const QRVFace& face = *faces[0];
    joins.edges = face.GetAllCells(1).Size();
    const QRVMathPoint v = At(c.vertex), common = At(c.common);
    QRVEdge* spline = EdgeJoining(face, v, common);
    QRVEdge* lying = EdgeJoining(face, At(c.lyingStart), v);
    QRVEdge* stopped = EdgeJoining(face, common, At(c.stopEnd));
    if (!spline || !lying || !stopped) return joins;
    // Going on from the lying edge into the new one, and from the new one into the stop edge.
    joins.atVertex = Angle(-1 * Leaving(*lying, v), Leaving(*spline, v));
    joins.atCommon = Angle(-1 * Leaving(*spline, common), Leaving(*stopped, common));
    return joins;
  }
};

TEST_F(TangentJoin, CurrentLevelJoinsBothEdgesWithoutACorner) {
  const double tight = 1e-6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Joins joins = Run(c, true);
    EXPECT_EQ(joins.edges, int(c.corners.size()) - 2);
    EXPECT_GE(joins.atVertex, 0);
    EXPECT_LT(joins.atVertex, tight);
    EXPECT_GE(joins.atCommon, 0);
    EXPECT_LT(joins.atCommon, tight);
  }
}

// The older spline, kept for parts stored at level 161 and for a vertex without a support tangent,
// arrives at the vertex along the difference of the first walked cell's and the lying edge's directions.
// Where the walked cell goes straight on that difference vanishes; the spline must still not turn back
// over the lying edge. It keeps its tangent join at the common vertex.
TEST_F(TangentJoin, OlderSplineMakesNoCuspWhereTheLoopGoesStraightOn) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored at level 161" : "no support tangent");
    if (stored) configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 161);
    for (const Case* c : {&cases[0], &cases[3]}) {
      SCOPED_TRACE(c->name);
      const Joins joins = Run(*c, stored);
      EXPECT_EQ(joins.edges, 4);
      EXPECT_GE(joins.atVertex, 0);
      EXPECT_LT(joins.atVertex, 1e-6);
      EXPECT_GE(joins.atCommon, 0);
      EXPECT_LT(joins.atCommon, 1e-6);
    }
  }
}

}  // namespace

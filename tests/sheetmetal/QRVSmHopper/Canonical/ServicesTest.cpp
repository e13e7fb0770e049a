// Where a hopper opens on each profile, which edges answer each other, and the faces of the folded wall
// found again from their vertices, on the funnel's two rounded rectangles.
#include "HopperProfiles.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVSmTopoTools.h"

namespace {

// The funnel is drawn anew for each test, so a test may replace a point, as the one inside an edge
// does, without touching the others.
class Services : public HopperProfiles {
 protected:
  void SetUp() override {
    Inputs(0, RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10), {60, 60, 0}, {60, 30, 40});
  }
  // A null edge counts as no line, so a false answer alone does not prove that an arc was found.
  static bool IsLine(QRVEdge* edge) { return edge && IsEgdeALine(nullptr, edge); }
  // The edge's middle point.
  static QRVMathPoint Middle(QRVEdge* edge) { return edge->GetOwnPoint(); }
  // Picks the edge whose middle point is nearest, so callers give a point close to the middle of
  // the edge they want. On equal distances the first edge met is kept; a profile without edges
  // gives null.
  QRVEdge* EdgeAt(const QRVISpecObject_var& profile, const QRVMathPoint& near) const {
    QRVEdge* best = nullptr;
    for (QRVCell* cell : BodyOf(profile)->GetAllCells(1))
      if (!best || Middle(static_cast<QRVEdge*>(cell)).DistanceTo(near) < Middle(best).DistanceTo(near))
        best = static_cast<QRVEdge*>(cell);
    return best;
  }
};

// The first point sits on the vertex between the top line and the upper right arc.
TEST_F(Services, AtAVertexTheStartingEdgeIsTheOneThatLeavesAlongTheDirection) {
  // At (60, 60, 0) the line leaves along -x, and the arc, with its centre at (60, 20), leaves
  // along +x and then bends down. The direction (0, -1, 0) is square to both tangents, so the
  // tangents alone cannot decide; the arc is expected because it turns that way.
  const struct {
    QRVMathVector direction;
    bool line;
  } cases[] = {{{-1, 0, 0}, true}, {{1, 0, 0}, false}, {{0, -1, 0}, false}};
  for (const auto& c : cases) {
    QRVEdge *e1 = nullptr, *e2 = nullptr;
    ASSERT_EQ(
        QRVSmHopperCanonicServices::GetStartingEdges(nullptr, BodyOf(firstPoint), BodyOf(secondPoint),
                                                     BodyOf(first), BodyOf(second), c.direction, e1, e2),
        S_OK);
    EXPECT_EQ(IsLine(e1), c.line) << c.direction[0] << " " << c.direction[1];
    EXPECT_EQ(IsLine(e2), c.line);
  }
}

TEST_F(Services, InsideAnEdgeTheStartingEdgeIsThatEdgeWhateverTheDirection) {
  // Both points are the middles of the top lines, away from any vertex, so each lies on a single
  // edge and the direction has nothing to choose between.
  firstPoint = Point({0, 60, 0});
  secondPoint = Point({0, 30, 40});
  for (const QRVMathVector direction : {QRVMathVector(1, 0, 0), QRVMathVector(-1, 0, 0)}) {
    QRVEdge *e1 = nullptr, *e2 = nullptr;
    ASSERT_EQ(QRVSmHopperCanonicServices::GetStartingEdges(nullptr, BodyOf(firstPoint), BodyOf(secondPoint),
                                                           BodyOf(first), BodyOf(second), direction, e1, e2),
              S_OK);
    EXPECT_NEAR(Middle(e1).GetY(), 60, 1e-9);
    EXPECT_NEAR(Middle(e2).GetY(), 30, 1e-9);
  }
  // A point on neither profile has no starting edge.
  QRVEdge *e1 = nullptr, *e2 = nullptr;
  // The origin lies inside the first profile, 60 from its top line and 100 from its right one, and
  // so on none of its edges.
  EXPECT_EQ(
      QRVSmHopperCanonicServices::GetStartingEdges(nullptr, BodyOf(Point({0, 0, 0})), BodyOf(secondPoint),
                                                   BodyOf(first), BodyOf(second), {1, 0, 0}, e1, e2),
      E_FAIL);
  EXPECT_EQ(e1, nullptr);
}

// Top and bottom lines are parallel and so coplanar with either line of the other profile: the one on the
// same side of the profiles' centres answers.
TEST_F(Services, AmongSeveralCoplanarLinesTheOneOnTheSameSideAnswers) {
  // The right lines are at x = 60 + 40 = 100 and 60 + 10 = 70. The last case is a pair of corner
  // arcs around (60, 20), given by their middles at 45 degrees: about (88.3, 48.3) on the first
  // profile and (67.1, 27.1) on the second.
  const struct {
    QRVMathPoint edge, answer;
  } cases[] = {{{0, 60, 0}, {0, 30, 40}},
               {{0, -60, 0}, {0, -30, 40}},
               {{100, 0, 0}, {70, 0, 40}},
               {{-100, 0, 0}, {-70, 0, 40}},
               {{60 + 40 * std::sqrt(0.5), 20 + 40 * std::sqrt(0.5), 0},
                {60 + 10 * std::sqrt(0.5), 20 + 10 * std::sqrt(0.5), 40}}};
  for (const auto& c : cases) {
    QRVEdge* answer = nullptr;
    ASSERT_TRUE(QRVSmHopperCanonicServices::FindCorrespondingEdge(nullptr, first, second,
                                                                  EdgeAt(first, c.edge), answer));
    EXPECT_EQ(answer, EdgeAt(second, c.answer)) << c.edge[0] << " " << c.edge[1];
  }
}

TEST_F(Services, BuildDataRunFromTheOpeningPointsAlongTheStartingEdges) {
  QRVSmHopperCanonicData data;
  ASSERT_EQ(Data({-1, 0, 0}, data), S_OK);
  // Four lines and four arcs on each profile. No edge is split, because the opening points are
  // vertices already.
  EXPECT_EQ(data.edgeCount, 8u);
  EXPECT_EQ(data.closed, 1);
  EXPECT_TRUE(IsLine(data.firstEdge));
  // The far ends of the top lines, where the upper left arcs start.
  EXPECT_LT(data.firstSecond->GetMathPoint().DistanceTo({-60, 60, 0}), 1e-9);
  EXPECT_LT(data.secondSecond->GetMathPoint().DistanceTo({-60, 30, 40}), 1e-9);
  EXPECT_LT(data.firstOpening->GetMathPoint().DistanceTo({60, 60, 0}), 1e-9);
}

TEST_F(Services, TheFaceAtTwoVerticesOfTheWallIsFoundThroughTheirEdges) {
  QRVBody* skin = Skin(Turn());
  ASSERT_TRUE(skin);
  // Taken before the probes are made: each probe is a new vertex in the skin's own body, and a
  // list read afterwards could offer the probe itself as the match.
  QRVListPtrQRVCell vertices = skin->GetAllCells(0);
  const auto vertexAt = [&](const QRVMathPoint& at) {
    QRVVertex* found = nullptr;
    QRVVertex* probe = skin->CreateVertex(at);
    QRVSmHopperCanonicServices::FindCorrespondingVertex(skin->GetFactory(), vertices, probe, found);
    return found;
  };
  QRVFace* face = nullptr;
  // The two ends of the top line at the base. The plane above that line is the face that holds
  // both.
  QRVSmHopperCanonicServices::FindShapeFaceFD(skin, vertexAt({60, 60, 0}), vertexAt({-60, 60, 0}), face);
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->IsPlanar());
  EXPECT_NEAR(face->GetOwnPoint().GetY(), 45, 1e-6);
  // Two vertices of no common face.
  QRVSmHopperCanonicServices::FindShapeFaceFD(skin, vertexAt({60, 60, 0}), vertexAt({-60, -60, 0}), face);
  EXPECT_EQ(face, nullptr);
}

// Needs no profiles, so it makes its vertices and edges straight from the factory, all in one body
// so that edges can share a vertex.
TEST(CanonicServices, TheCommonVertexOfTwoEdgesTellsWhichEndEachMeetsItBy) {
  QRVTestPart part;
  QRVGeoFactory& factory = *part.Factory();
  QRVBody* body = factory.CreateBody();
  QRVVertex* a = body->CreateVertex({0, 0, 0});
  QRVVertex* b = body->CreateVertex({10, 0, 0});
  QRVVertex* c = body->CreateVertex({10, 10, 0});
  // The curve is limited to 0 to the length of the line, and the two vertices are set at those
  // same parameters, so from is the start and to is the end. The signs checked below depend on
  // this order.
  const auto line = [&](QRVVertex* from, QRVVertex* to) {
    QRVEdge* edge = body->CreateEdge();
    const double length = from->GetMathPoint().DistanceTo(to->GetMathPoint());
    edge->SetEdgeCurve(
        *factory.CreateEdgeCurve(*factory.CreateLine(from->GetMathPoint(), to->GetMathPoint()), {0, length}),
        1);
    edge->SetVertex(QRVEdge::Start, *from, 0);
    edge->SetVertex(QRVEdge::End, *to, length);
    return edge;
  };
  // The sign is -1 for an edge that ends at the common vertex and 1 for one that starts there. In
  // the first case a to b ends at b and b to c starts there, which gives -1 and 1.
  const struct {
    QRVEdge* first;
    QRVEdge* second;
    double firstSign, secondSign;
  } cases[] = {{line(a, b), line(b, c), -1, 1},
               {line(b, a), line(b, c), 1, 1},
               {line(a, b), line(c, b), -1, -1},
               {line(b, a), line(c, b), 1, -1}};
  for (const auto& k : cases) {
    QRVVertex* common = nullptr;
    double s1 = 0, s2 = 0;
    ASSERT_EQ(QRVSmHopperCanonicServices::GetCommonVertex(k.first, k.second, &common, s1, s2), S_OK);
    EXPECT_EQ(common, b);
    EXPECT_EQ(s1, k.firstSign);
    EXPECT_EQ(s2, k.secondSign);
  }
  // Starts as a vertex and not as null, so that the null expected below must come from the failing
  // call.
  QRVVertex* common = a;
  double s1 = 0, s2 = 0;
  QRVVertex* d = body->CreateVertex({20, 20, 0});
  EXPECT_EQ(QRVSmHopperCanonicServices::GetCommonVertex(line(a, b), line(c, d), &common, s1, s2), E_FAIL);
  EXPECT_EQ(common, nullptr);
  // The sign began at 0, so the failing call did write it: it leaves 1, and callers must go by the
  // result code and not by the sign.
  EXPECT_EQ(s1, 1.0);
}

}  // namespace

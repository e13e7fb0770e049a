// The corner geometry of the root corner-relief operator on the flat pattern of the corner of two
// flanges: the bend zones and the wall they share, the support plane, the axis lines halfway across
// the zones crossing at (100 + a, 60 + a) with a = 3.770720, and the relief wires drawn there.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "CornerProbe.h"
#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmProfile.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "TwoFlangeCorner.h"

namespace {

using Cells = QRVListPtrQRVCell;

std::string KeyOf(HRESULT code) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  // The message starts with its key.
  const std::string text = error ? error->GetNLSMessage().Std() : std::string();
  return text.substr(0, text.find(':'));
}

bool Near(const QRVMathPoint& p, double x, double y, double z, double tolerance = 1e-6) {
  return std::abs(p.GetX() - x) < tolerance && std::abs(p.GetY() - y) < tolerance &&
         std::abs(p.GetZ() - z) < tolerance;
}

class CornerGeometry : public TwoFlangeCorner {
 protected:
  QRVTopData topData;
  CornerProbe probe{Part().Flat()->GetFactory(), topData, Part().Flat()};

  static QRVCell* Shared(QRVCell* a, QRVCell* b) {
    const Cells common = QRVCell::GetCommonCells(a, b, 1);
    return common.IsEmpty() ? nullptr : common[1];
  }
  static double WireLength(QRVBody* wire) {
    double length = 0;
    for (QRVCell* edge : wire->GetAllCells(1)) length += static_cast<QRVEdge*>(edge)->GetLength();
    return length;
  }
};

TEST_F(CornerGeometry, TheTwoZonesMakeOneCornerOnTheWall) {
  Cells bending, bounding, supports;
  ASSERT_EQ(probe.GetBendingCells(Part().Flat(), {ZoneA(), ZoneB()}, bending, bounding, supports), S_OK);
  // Each zone rests on the wall at its tangent line and on its leg at the other.
  EXPECT_EQ(bending.Size(), 4);
  for (int i = 1; i <= bending.Size(); ++i) {
    EXPECT_EQ(Shared(bending[i], supports[i]), bounding[i]);
    EXPECT_TRUE(supports[i] == Wall() || supports[i] == LegA() || supports[i] == LegB());
  }

  QRVListPtrQRVSmCornerReliefFaces records;
  ASSERT_EQ(probe.GetBendingSupportFaces(Part().Flat(), {ZoneA(), ZoneB()}, records), S_OK);
  ASSERT_EQ(records.Size(), 1);
  EXPECT_EQ(records[1]->GetBendingFace1(), ZoneA());
  EXPECT_EQ(records[1]->GetBendingFace2(), ZoneB());
  Cells faces, edges1, edges2;
  records[1]->GetSupportFaces(faces);
  records[1]->GetBendingEdges1(edges1);
  records[1]->GetBendingEdges2(edges2);
  EXPECT_EQ(faces, Cells({Wall()}));
  EXPECT_EQ(edges1, Cells({Shared(Wall(), ZoneA())}));
  EXPECT_EQ(edges2, Cells({Shared(Wall(), ZoneB())}));
  for (QRVSmCornerReliefFaces* record : records) delete record;

  EXPECT_EQ(probe.GetBendingCells(Part().Flat(), {}, bending, bounding, supports), E_FAIL);
}

TEST_F(CornerGeometry, TwoLegsWithoutCommonSupportAreJoinedThroughTheZonesAndTheWall) {
  Cells excluded, common;
  ASSERT_EQ(probe.GetCommonSupportFace(Part().Flat(), LegA(), ZoneB(), excluded, common), S_OK);
  EXPECT_TRUE(common.Contains(ZoneA()));
  EXPECT_TRUE(common.Contains(Wall()));
  EXPECT_EQ(probe.GetCommonSupportFace(Part().Flat(), Wall(), ZoneA(), excluded, common), S_OK);
  EXPECT_EQ(common, Cells({ZoneA(), Wall()})) << "neighbours give each other";
}

// The top and the bottom skin share no support face: no chain of supports joins a face of one to a face
// of the other, and the search says so after trying each pair of faces once.
TEST_F(CornerGeometry, CellsOnTheTwoSkinsAreNeverJoined) {
  const struct {
    QRVBody* body;
    QRVFace* top;
    QRVFace* bottom;
  } cases[] = {{Part().Flat(), LegA(2), LegB(0)},
               {Part().Flat(), Wall(2), Wall(0)},
               {Part().Folded(), Part().FaceAt(QRVFoldedView, {50, 30, 2}),
                Part().FaceAt(QRVFoldedView, {50, 30, 0})}};
  for (const auto& test : cases) {
    ASSERT_TRUE(test.top && test.bottom);
    Cells excluded, common;
    EXPECT_EQ(probe.GetCommonSupportFace(test.body, test.top, test.bottom, excluded, common), E_FAIL);
    EXPECT_TRUE(common.IsEmpty());
    EXPECT_TRUE(excluded.Contains(test.top) && excluded.Contains(test.bottom));
  }
  // The same cells on one skin are still joined, through the wall.
  Cells excluded, common;
  EXPECT_EQ(probe.GetCommonSupportFace(Part().Flat(), LegA(0), LegB(0), excluded, common), S_OK);
  EXPECT_TRUE(common.Contains(Wall(0)));
}

// In the folded view the axis point of a bend face is the midpoint of the chord between its two
// tangent lines, in the plane through the tangent line's end normal to it: inside the bend, at
// r cos 45 from its axis for a skin of radius r (4 inside, 6 outside).
TEST_F(CornerGeometry, TheFoldedAxisPointIsTheMidpointOfTheChordAcrossTheBend) {
  CornerProbe folded(Part().Folded()->GetFactory(), topData, Part().Folded());
  int bends = 0;
  for (QRVCell* cell : Part().Folded()->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    short sense = 1;
    QRVSurface* surface = face->GetSurface(&sense);
    if (!surface || dynamic_cast<QRVPlane*>(surface)) continue;
    auto* loop = dynamic_cast<QRVEdgeDomain*>(QRVSmProfile::GetOuterDomain(face));
    if (!loop) continue;
    // The straight edges of the bend face: its tangent lines.
    std::vector<QRVEdge*> lines;
    for (int k = 1; k <= loop->GetCellCount(); ++k) {
      QRVEdge* edge = loop->GetEdge(k);
      const double chord = (edge->GetPointAt(QRVEdge::End) - edge->GetPointAt(QRVEdge::Start)).Norm();
      if (std::abs(chord - edge->GetLength()) < 1e-9 && chord > 1) lines.push_back(edge);
    }
    if (lines.size() != 2) continue;
    const QRVMathPoint p = lines[0]->GetPointAt(QRVEdge::End);
    QRVMathPoint q = lines[1]->GetPointAt(QRVEdge::Start);
    if ((lines[1]->GetPointAt(QRVEdge::End) - p).Norm() < (q - p).Norm())
      q = lines[1]->GetPointAt(QRVEdge::End);
    QRVMathPoint point;
    QRVMathVector direction;
    ASSERT_EQ(folded.GetFaceAxis(face, lines[0], lines[0]->GetVertex(QRVEdge::End), point, direction), S_OK);
    EXPECT_TRUE(Near(point, 0.5 * (p.GetX() + q.GetX()), 0.5 * (p.GetY() + q.GetY()),
                     0.5 * (p.GetZ() + q.GetZ()), 1e-6));
    const double chord = (q - p).Norm();
    EXPECT_TRUE(std::abs(chord - 4 * std::sqrt(2.0)) < 1e-6 || std::abs(chord - 6 * std::sqrt(2.0)) < 1e-6)
        << chord;
    EXPECT_NEAR(std::abs(direction * (p - q)), 0, 1e-9);
    ++bends;
  }
  EXPECT_EQ(bends, 4) << "two bends, two skins each";
}

// The plane's normal is the wall's normal as the face lies in its shell, whatever the face's own sense
// on its surface: the top and the bottom skin give opposite normals.
TEST_F(CornerGeometry, TheSupportPlaneIsTheWallsSkinWithItsNormalInTheShell) {
  QRVSmBody sheet(Part().Flat(), nullptr);
  for (double z : {2.0, 0.0}) {
    QRVMathPlane plane;
    ASSERT_EQ(probe.GetSupportPlane(Part().Flat(), {ZoneA(z), ZoneB(z)}, plane), S_OK);
    EXPECT_NEAR(plane.GetOrigin().GetZ(), z, 1e-9);
    QRVMathDirection inShell;
    ASSERT_EQ(sheet.GetNormalFaceInShell(Wall(z), inShell), S_OK);
    EXPECT_NEAR(plane.GetNormal().GetZ(), inShell.GetZ(), 1e-9) << "skin at z = " << z;
    EXPECT_NEAR(std::abs(inShell.GetZ()), 1, 1e-9);
  }
  QRVMathPlane top, bottom;
  probe.GetSupportPlane(Part().Flat(), {ZoneA(), ZoneB()}, top);
  probe.GetSupportPlane(Part().Flat(), {ZoneA(0), ZoneB(0)}, bottom);
  EXPECT_NEAR(top.GetNormal().GetZ(), -bottom.GetNormal().GetZ(), 1e-9);
  // No cells, no corner, no plane.
  EXPECT_EQ(probe.GetSupportPlane(Part().Flat(), {}, top), E_FAIL);
}

TEST_F(CornerGeometry, TheBendAxesCrossHalfwayAcrossBothZones) {
  const double a = HalfZone();
  QRVMathPoint crossing;
  QRVMathLine axis1, axis2;
  ASSERT_EQ(probe.GetAxisIntersection(ZoneA(), {Shared(Wall(), ZoneA())}, ZoneB(), {Shared(Wall(), ZoneB())},
                                      crossing, axis1, axis2),
            S_OK);
  EXPECT_TRUE(Near(crossing, 103.770720, 63.770720, 2)) << crossing.GetX() << " " << crossing.GetY();
  EXPECT_TRUE(Near(crossing, 100 + a, 60 + a, 2, 1e-9));
  EXPECT_NEAR(axis1.GetOrigin().GetX(), 100 + a, 1e-9);
  EXPECT_NEAR(std::abs(axis1.GetDirection().GetY()), 1, 1e-9);
  EXPECT_NEAR(axis2.GetOrigin().GetY(), 60 + a, 1e-9);
  EXPECT_NEAR(std::abs(axis2.GetDirection().GetX()), 1, 1e-9);
  // The same on the bottom skin.
  ASSERT_EQ(probe.GetAxisIntersection(ZoneA(0), {Shared(Wall(0), ZoneA(0))}, ZoneB(0),
                                      {Shared(Wall(0), ZoneB(0))}, crossing, axis1, axis2),
            S_OK);
  EXPECT_TRUE(Near(crossing, 100 + a, 60 + a, 0, 1e-9));
}

TEST_F(CornerGeometry, AFaceAxisNeedsTheEdgesOwnVertex) {
  QRVEdge* line = static_cast<QRVEdge*>(Shared(Wall(), ZoneA()));
  QRVMathPoint point;
  QRVMathVector direction;
  QRVVertex* far = static_cast<QRVEdge*>(Shared(Wall(), ZoneB()))->GetVertex(QRVEdge::Start);
  QRVVertex* other = line->GetVertex(QRVEdge::Start) == far ? line->GetVertex(QRVEdge::End) : far;
  if (other == line->GetVertex(QRVEdge::Start) || other == line->GetVertex(QRVEdge::End))
    other = static_cast<QRVEdge*>(Shared(Wall(), ZoneB()))->GetVertex(QRVEdge::End);
  EXPECT_EQ(KeyOf(probe.GetFaceAxis(ZoneA(), line, other, point, direction)),
            "QRVBendoraInputError_ERR_0760");
  // An edge stands for a bend of no radius: its axis is the edge itself.
  ASSERT_EQ(probe.GetFaceAxis(line, line, line->GetVertex(QRVEdge::End), point, direction), S_OK);
  EXPECT_TRUE(Near(point, line->GetPointAt(QRVEdge::End).GetX(), line->GetPointAt(QRVEdge::End).GetY(), 2));
}

// The fallback of the axis search: the vertex across the zone nearest the cut through the corner, its
// foot on the line through the corner along the tangent line's direction.
TEST_F(CornerGeometry, TheNearestVertexAcrossTheZoneStandsInForTheCrossing) {
  auto* loop = dynamic_cast<QRVEdgeDomain*>(QRVSmProfile::GetOuterDomain(ZoneA()));
  ASSERT_TRUE(loop);
  const int k = loop->Locate(Shared(Wall(), ZoneA()));
  ASSERT_GT(k, 0);
  QRVMathPoint across;
  ASSERT_EQ(probe.GetCloserVertex(loop, k, {100, 60, 2}, QRVMathVector(0, 1, 0), across), S_OK);
  EXPECT_TRUE(Near(across, 100 + 2 * HalfZone(), 60, 2, 1e-9));
  ASSERT_EQ(probe.GetCloserVertex(loop, k, {100, 30, 2}, QRVMathVector(0, 1, 0), across), S_OK);
  EXPECT_TRUE(Near(across, 100 + 2 * HalfZone(), 30, 2, 1e-9)) << "the foot, not the vertex";
}

// Neither end of edge k is a candidate, also when k is the last edge of the loop and its end starts the
// first edge. From the start of the last edge, along a direction just off square to it, the end of that
// edge would be the nearest of all; the vertices across the zone are taken instead.
TEST_F(CornerGeometry, TheNearestVertexIsNeverAnEndOfTheEdgeItself) {
  for (QRVFace* zone : {ZoneA(), ZoneB(), ZoneA(0)}) {
    auto* loop = dynamic_cast<QRVEdgeDomain*>(QRVSmProfile::GetOuterDomain(zone));
    ASSERT_TRUE(loop);
    const int last = loop->GetCellCount();
    ASSERT_GE(last, 4);
    const QRVMathPoint start = loop->GetVertex(last - 1)->GetMathPoint();
    const QRVMathPoint end = loop->GetVertex(0)->GetMathPoint();
    const QRVMathVector along = QRVMathDirection(end - start);
    ASSERT_GT((end - start).Norm(), 1);
    const QRVMathVector across =
        QRVMathDirection(QRVMathVector(along ^ QRVMathVector(0, 0, 1)) + 0.01 * along);
    const QRVMathPoint endFoot = end + (across * (start - end)) * across;
    QRVMathPoint found;
    ASSERT_EQ(probe.GetCloserVertex(loop, last, start, across, found), S_OK);
    // The feet of the end and of its neighbour across the zone lie w sin(0.01) = 0.075 apart.
    EXPECT_GT((found - endFoot).Norm(), 0.05) << "the end of the last edge was taken";
    EXPECT_NEAR((found - start) * across, 0, 1e-9) << "a foot on the plane through the point";
  }
}

TEST_F(CornerGeometry, NearestVerticesOfTwoEdges) {
  QRVCell* alongA = Shared(Wall(), ZoneA());
  QRVCell* alongB = Shared(Wall(), ZoneB());
  QRVVertex *v1 = nullptr, *v2 = nullptr;
  double distance = -1;
  ASSERT_EQ(probe.GetEdgesCloserVertices(alongA, alongB, v1, v2, distance), S_OK);
  EXPECT_EQ(v1, v2);
  EXPECT_EQ(distance, 0);
  EXPECT_TRUE(Near(v1->GetMathPoint(), 100, 60, 2));
  // The tangent line of A's leg and B's: 7.541 apart in x and in y at their nearest ends.
  QRVCell* legLineA = Shared(ZoneA(), LegA());
  QRVCell* legLineB = Shared(ZoneB(), LegB());
  ASSERT_EQ(probe.GetEdgesCloserVertices(legLineA, legLineB, v1, v2, distance), S_OK);
  EXPECT_NEAR(distance, std::hypot(2 * HalfZone(), 2 * HalfZone()), 1e-9);
  EXPECT_TRUE(Near(v1->GetMathPoint(), 100 + 2 * HalfZone(), 60, 2, 1e-9));
  EXPECT_TRUE(Near(v2->GetMathPoint(), 100, 60 + 2 * HalfZone(), 2, 1e-9));
  EXPECT_EQ(probe.GetEdgesCloserVertices(Wall(), alongB, v1, v2, distance), E_FAIL);
}

TEST_F(CornerGeometry, DistanceSortPairsTheNearestCells) {
  Cells a = {LegA(), Wall(), ZoneB()};
  Cells b = {ZoneB(0)};
  ASSERT_EQ(probe.SortCellsByMinDistance(a, b), S_OK);
  // LegA takes ZoneB's bottom, the only cell of B; the others stay unpaired in their order.
  EXPECT_EQ(a, Cells({LegA(), Wall(), ZoneB()}));
  EXPECT_EQ(b, Cells({ZoneB(0)}));
  // The wall is nearer B's zone, A's leg nearer A's zone, and that pair is the nearer: it goes first.
  Cells c = {Wall(), LegA()};
  Cells d = {ZoneA(), ZoneB()};
  probe.SortCellsByMinDistance(c, d);
  EXPECT_EQ(c, Cells({LegA(), Wall()}));
  EXPECT_EQ(d, Cells({ZoneA(), ZoneB()}));
}

TEST_F(CornerGeometry, SquareCornersGoRoundTheCentreAtRightAngles) {
  const QRVMathVector x(1, 0, 0), y(0, 1, 0), diagonal(std::sqrt(0.5), std::sqrt(0.5), 0);
  const struct {
    QRVMathVector a, b;
    double side;
    double corners[4][2];
  } cases[] = {
      {x, y, 2, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
      {y, x, 4, {{-2, -2}, {-2, 2}, {2, 2}, {2, -2}}},
      {diagonal,
       QRVMathVector(-std::sqrt(0.5), std::sqrt(0.5), 0),
       std::sqrt(2.0),
       {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}},
  };
  for (const auto& c : cases) {
    QRVMathPoint p[4];
    ASSERT_EQ(probe.GetSquarePoints({0, 0, 0}, c.a, c.b, c.side, p[0], p[1], p[2], p[3]), S_OK);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(Near(p[i], c.corners[i][0], c.corners[i][1], 0, 1e-12)) << c.side << i;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((p[(i + 1) % 4] - p[i]).Norm(), c.side, 1e-12);
  }
  QRVMathPoint p1, p2, p3, p4;
  EXPECT_EQ(probe.GetSquarePoints({0, 0, 0}, x, x, 2, p1, p2, p3, p4), E_FAIL);
}

TEST_F(CornerGeometry, PlaneAxesAreTheMostPerpendicularPair) {
  const QRVMathPoint o(0, 0, 0);
  QRVMathVector a, b;
  const QRVListValQRVMathLine three = {QRVMathLine(o, QRVMathVector(1, 0, 0)),
                                       QRVMathLine(o, QRVMathVector(1, 1, 0)),
                                       QRVMathLine(o, QRVMathVector(0, 0, 1))};
  ASSERT_EQ(probe.GetPlaneAxis(three, a, b), S_OK);
  EXPECT_NEAR(a.GetX(), 1, 1e-12);
  EXPECT_NEAR(b.GetZ(), 1, 1e-12);
  EXPECT_EQ(probe.GetPlaneAxis({QRVMathLine(o, QRVMathVector(1, 0, 0))}, a, b), E_FAIL);
}

TEST_F(CornerGeometry, TheReliefWiresAreDrawnAboutTheCrossing) {
  QRVMathPoint crossing;
  QRVMathLine axis1, axis2;
  ASSERT_EQ(probe.GetAxisIntersection(ZoneA(), {Shared(Wall(), ZoneA())}, ZoneB(), {Shared(Wall(), ZoneB())},
                                      crossing, axis1, axis2),
            S_OK);
  QRVMathPlane support;
  ASSERT_EQ(probe.GetSupportPlane(Part().Flat(), {ZoneA(), ZoneB()}, support), S_OK);
  support.SetOrigin(crossing);

  QRVBody* circle = nullptr;
  ASSERT_EQ(probe.CreateCircle(topData, 6, support, circle), S_OK);
  ASSERT_TRUE(circle);
  EXPECT_NEAR(WireLength(circle), 2 * Pi * 6, 1e-9);
  ASSERT_EQ(circle->GetDomains().Size(), 1);
  auto* circleWire = dynamic_cast<QRVWire*>(circle->GetDomains()[1]);
  ASSERT_TRUE(circleWire);
  EXPECT_TRUE(circleWire->IsClosed());
  for (QRVCell* edge : circle->GetAllCells(1)) {
    const QRVMathPoint at = edge->GetOwnPoint();
    EXPECT_NEAR((at - crossing).Norm(), 6, 1e-9);
    EXPECT_NEAR(at.GetZ(), 2, 1e-9);
  }

  QRVBody* square = nullptr;
  ASSERT_EQ(probe.CreateSquare(topData, 12, support, {axis1, axis2}, square), S_OK);
  ASSERT_TRUE(square);
  EXPECT_EQ(square->GetAllCells(1).Size(), 4);
  ASSERT_EQ(square->GetDomains().Size(), 1);
  auto* squareWire = dynamic_cast<QRVWire*>(square->GetDomains()[1]);
  ASSERT_TRUE(squareWire);
  EXPECT_TRUE(squareWire->IsClosed());
  EXPECT_NEAR(WireLength(square), 48, 1e-9);
  const Cells corners = square->GetAllCells(0);
  EXPECT_EQ(corners.Size(), 4);
  for (QRVCell* corner : corners) {
    const QRVMathPoint at = corner->GetOwnPoint();
    EXPECT_NEAR(std::abs(at.GetX() - crossing.GetX()), 6, 1e-9) << "sides along the axes";
    EXPECT_NEAR(std::abs(at.GetY() - crossing.GetY()), 6, 1e-9);
    EXPECT_NEAR(at.GetZ(), 2, 1e-9);
  }
  QRVBody* none = nullptr;
  EXPECT_EQ(probe.CreateSquare(topData, 12, support, {axis1}, none), E_FAIL);
  EXPECT_EQ(none, nullptr);
  probe.AppendBody("Circle", "", circle);
  probe.AppendBody("Square", "1", square);
}

// A U-channel: the flanges on x = 0 and x = 100 bend about parallel axes that never meet.
SheetPart MakeUChannel() {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {100, 30, 0}, .leg = 20, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {0, 30, 0}, .leg = 20, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  return part;
}

TEST(ParallelBends, AxesThatNeverMeetBlameBothBends) {
  SheetPart part = MakeUChannel();
  const double a = 7.541440 / 2;
  QRVFace* wall = part.FaceAt(QRVFlatView, {50, 30, 2});
  QRVFace* right = part.FaceAt(QRVFlatView, {100 + a, 30, 2});
  QRVFace* left = part.FaceAt(QRVFlatView, {-a, 30, 2});
  ASSERT_TRUE(wall && right && left && right != left);
  QRVTopData topData;
  CornerProbe probe(part.Flat()->GetFactory(), topData, part.Flat());
  const Cells rightLine = QRVCell::GetCommonCells(wall, right, 1);
  const Cells leftLine = QRVCell::GetCommonCells(wall, left, 1);
  QRVMathPoint crossing;
  QRVMathLine axis1, axis2;
  EXPECT_EQ(KeyOf(probe.GetAxisIntersection(right, rightLine, left, leftLine, crossing, axis1, axis2)),
            "QRVBendoraInputError_ERR_0759");
  Cells invalid;
  probe.GetInvalidCells(invalid);
  EXPECT_EQ(invalid, Cells({right, left}));
  EXPECT_EQ(probe.GetAxisIntersection(right, {}, left, leftLine, crossing, axis1, axis2), E_FAIL);
}

}  // namespace

// The cell queries of relief profile records and corner-face records, on the flat pattern of the corner
// of two flanges: each bend zone touches the wall along its tangent line and the other zone at the
// wall's corner vertex (100, 60) alone. Faces at z = 2 are the top skin, at z = 0 the bottom one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVSmBendingProfile.h"
#include "QRVSmCornerReliefFaces.h"
#include "QRVSmFaceType.h"
#include "QRVSmInterCircleProfile.h"
#include "TwoFlangeCorner.h"

namespace {

using Cells = QRVListPtrQRVCell;

// Answers are compared by pointer, so the tests rely on repeated lookups such as Wall() returning
// the same cell object.
class CellQueries : public TwoFlangeCorner {
 protected:
  // The edge the two faces share, or null.
  static QRVCell* Shared(QRVCell* a, QRVCell* b) {
    // Dimension 1 asks for edges. The lists count from 1, so common[1] is the first edge, and
    // faces that meet at a vertex alone give null.
    const Cells common = QRVCell::GetCommonCells(a, b, 1);
    return common.IsEmpty() ? nullptr : common[1];
  }
  // The point sits on the wall's border y = 0 at mid-thickness, z = 1, away from both skins, so
  // the lookup gives a face of the thickness.
  static QRVCell* SideFace() { return Flat(50, 0, 1); }
  static bool At(const QRVMathPoint& p, double x, double y, double z) {
    return std::abs(p.GetX() - x) < 1e-6 && std::abs(p.GetY() - y) < 1e-6 && std::abs(p.GetZ() - z) < 1e-6;
  }
  // Takes the pointer by reference so that the caller's variable is cleared too. Null is accepted
  // because a refused query leaves its outputs null.
  static void Release(QRVCell*& cell) {
    if (cell) cell->Release();
    cell = nullptr;
  }
};

TEST_F(CellQueries, TheFixtureHasBothSkinsOfEveryZone) {
  // Stops the test on a missing face, since later comparisons between two null lookups would pass
  // without proving anything.
  for (QRVFace* face : {Wall(), Wall(0), ZoneA(), ZoneA(0), ZoneB(), ZoneB(0), LegA(), LegB()})
    ASSERT_TRUE(face);
  // A zone is twice this wide, 7.541440, so zone A runs from x = 100 to x = 107.541440 in the flat
  // pattern.
  EXPECT_NEAR(HalfZone(), 3.770720, 1e-6);
  EXPECT_NE(ZoneA(), ZoneA(0));
  EXPECT_TRUE(Shared(Wall(), ZoneA()));
  EXPECT_FALSE(Shared(ZoneA(), ZoneB())) << "the zones meet at a vertex only";
}

TEST_F(CellQueries, SameSideRuleBringsBothCellsOntoOneSkin) {
  QRVCell* topEdge = Shared(Wall(), ZoneA());
  QRVCell* otherEdge = Shared(Wall(), ZoneB());
  ASSERT_TRUE(topEdge && otherEdge);
  // Between two faces the first one decides the skin. An edge decides it from either position, as
  // it is never exchanged itself: the bottom wall with a top edge comes back as the top wall. Two
  // different edges are refused, while the same edge twice is accepted.
  const struct {
    const char* what;
    QRVCell* a;
    QRVCell* b;
    QRVCell* expectA;  // null: no answer
    QRVCell* expectB;
  } cases[] = {
      {"top with bottom: the bottom is taken on top", Wall(), ZoneA(0), Wall(), ZoneA()},
      {"bottom with top", Wall(0), ZoneA(), Wall(0), ZoneA(0)},
      {"face and an edge of its linked face", Wall(0), topEdge, Wall(), topEdge},
      {"edge and a face", topEdge, ZoneA(0), topEdge, ZoneA()},
      {"the same edge", topEdge, topEdge, topEdge, topEdge},
      {"two edges", topEdge, otherEdge, nullptr, nullptr},
      {"a side face has no skin", SideFace(), Wall(), nullptr, nullptr},
      {"a skin face and a side face", Wall(), SideFace(), nullptr, nullptr},
      {"no cell", nullptr, Wall(), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    QRVCell *a = nullptr, *b = nullptr;
    const HRESULT status = QRVSmProfile::GetSameThickFaces(c.a, c.b, a, b);
    // A row without an expected first cell must fail, and the next two checks then require both
    // outputs to be null.
    EXPECT_EQ(SUCCEEDED(status), c.expectA != nullptr) << c.what;
    EXPECT_EQ(a, c.expectA) << c.what;
    EXPECT_EQ(b, c.expectB) << c.what;
    // Both outputs are released separately, even in the row where they are the same edge.
    Release(a);
    Release(b);
  }
}

TEST_F(CellQueries, ATopFaceAndItsLinkedBottomCountAsOneSupport) {
  Cells common;
  // The match is the wall, listed by its top face on one side and its bottom face on the other.
  // The answer takes the face from the first list.
  EXPECT_EQ(QRVSmProfile::GetIntersectionListThickFaces({Wall(), ZoneA()}, {ZoneB(), Wall(0)}, common), S_OK);
  EXPECT_EQ(common, Cells({Wall()}));
  // The list still holds the wall from the call before, so finding it empty afterwards shows that
  // a failing query clears its output.
  EXPECT_EQ(QRVSmProfile::GetIntersectionListThickFaces({ZoneA()}, {ZoneB(), Wall(0)}, common), E_FAIL);
  EXPECT_TRUE(common.IsEmpty());
  // The plain intersection takes no notice of the thickness.
  EXPECT_EQ(QRVSmProfile::GetIntersectionList({Wall()}, {Wall(0)}, common), E_FAIL);
}

TEST_F(CellQueries, OuterVerticesBarycentreAndTheVertexTwoZonesShare) {
  Cells vertices;
  EXPECT_EQ(QRVSmProfile::GetOuterVertices(ZoneA(), vertices), S_OK);
  EXPECT_EQ(vertices.Size(), 4);
  QRVMathPoint center;
  ASSERT_EQ(QRVSmProfile::GetFaceBarycenter(ZoneA(), center), S_OK);
  // Zone A covers x from 100 to 107.541440 and y from 0 to 60 on the top skin, which puts its
  // centre at (103.770720, 30, 2).
  EXPECT_TRUE(At(center, 100 + HalfZone(), 30, 2));
  EXPECT_EQ(QRVSmProfile::GetOuterVertices(Shared(Wall(), ZoneA()), vertices), E_FAIL);
  EXPECT_EQ(vertices.Size(), 2) << "an edge gives its ends, yet answers a failure";

  EXPECT_EQ(QRVSmProfile::GetInterVertices(ZoneA(), ZoneB(), vertices), S_OK);
  ASSERT_EQ(vertices.Size(), 1);
  EXPECT_TRUE(At(vertices[1]->GetOwnPoint(), 100, 60, 2));
  QRVCell* vertex = nullptr;
  EXPECT_EQ(QRVSmProfile::GetThickFacesIntersection(ZoneA(0), ZoneB(), vertex), S_OK);
  ASSERT_TRUE(vertex);
  EXPECT_TRUE(At(vertex->GetOwnPoint(), 100, 60, 0)) << "on the skin of the first face";
  // Zone A ends at y = 60 and B's leg starts beyond zone B at y = 67.541440, so they have no
  // vertex in common.
  EXPECT_EQ(QRVSmProfile::GetInterVertices(ZoneA(), LegB(), vertices), E_FAIL);
}

TEST_F(CellQueries, TwoBendsOfTheCornerTouchAndShareTheWall) {
  // The three lists are the bend's own faces, its first supports and its second supports. Record b
  // is given on the bottom skin on purpose, so the queries below must match faces across the
  // thickness.
  QRVSmBendingProfile a({ZoneA()}, {Wall()}, {LegA()});
  QRVSmBendingProfile b({ZoneB(0)}, {Wall(0)}, {LegB(0)});
  QRVSmBendingProfile legOnly({LegB()}, {ZoneB()}, {});
  EXPECT_TRUE(a.IsIntersection(b));
  EXPECT_FALSE(a.IsIntersection(legOnly));
  QRVCell *mine = nullptr, *others = nullptr;
  // Each output is the face as its own record holds it: b's zone stays on the bottom skin although
  // a's is on top.
  EXPECT_EQ(a.GetIntersection(b, mine, others), S_OK);
  EXPECT_EQ(mine, ZoneA());
  EXPECT_EQ(others, ZoneB(0));

  Cells supports;
  int side = -1;
  // The side tells which of a's support lists matched, 1 for the first and 2 for the second, and
  // the support returned is a's own top face. Without a match the side goes back to 0.
  EXPECT_EQ(a.GetInterSupport(b, supports, side), S_OK);
  EXPECT_EQ(side, 1);
  EXPECT_EQ(supports, Cells({Wall()}));
  // Through the other sides: A's leg is B's second support here.
  QRVSmBendingProfile reversed({ZoneB()}, {LegB()}, {LegA(0)});
  EXPECT_EQ(a.GetInterSupport(reversed, supports, side), S_OK);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(a.GetInterSupport(legOnly, supports, side), E_FAIL);
  EXPECT_EQ(side, 0);

  QRVCell *x = nullptr, *y = nullptr;
  // The skin is chosen by the caller: a holds the top face of its zone, yet the bottom one is
  // returned.
  EXPECT_EQ(a.GetCloserBendingFaces(QRVSmBottomFace, b, x, y), S_OK);
  EXPECT_EQ(x, ZoneA(0));
  EXPECT_EQ(y, ZoneB(0));
  Release(x);
  Release(y);
}

// Along zone A's outer loop, B's zone lies past the corner end of the tangent line and the zone's side
// face at y = 0 past the other end: the two reach the bend from opposite directions.
TEST_F(CellQueries, LoopWiseTellsFromWhichEndANeighbourReachesTheBend) {
  QRVSmBendingProfile a({ZoneA()}, {Wall()}, {LegA()});
  // Mid-thickness on y = 0 again, this time halfway across zone A. The assertion that follows
  // makes sure the lookup did not give the zone's skin.
  QRVCell* sideAtStart = Flat(100 + HalfZone(), 0, 1);
  ASSERT_TRUE(sideAtStart && sideAtStart != ZoneA());
  int towardsB = 0, towardsSide = 0;
  ASSERT_EQ(a.GetLoopWise(ZoneA(), {Wall()}, ZoneB(), towardsB), S_OK);
  ASSERT_EQ(a.GetLoopWise(ZoneA(), {Wall()}, sideAtStart, towardsSide), S_OK);
  // For integers a product of -1 means one is 1 and the other -1. The test leaves open which end
  // counts as positive.
  EXPECT_EQ(towardsB * towardsSide, -1);
  // Starts at a value that is no valid answer, so the 0 checked below must have been written by
  // the failing call.
  int none = 5;
  EXPECT_EQ(a.GetLoopWise(ZoneA(), {LegB()}, ZoneB(), none), E_FAIL) << "no edge on those supports";
  EXPECT_EQ(none, 0);
}

TEST_F(CellQueries, ClosestCellsGoByBarycentres) {
  QRVCell *a = nullptr, *b = nullptr;
  EXPECT_EQ(QRVSmProfile::GetCloserCells(Cells({LegA(), ZoneA()}), Cells({LegB(), ZoneB()}), a, b), S_OK);
  EXPECT_EQ(a, ZoneA());
  EXPECT_EQ(b, ZoneB());
  QRVCell* closest = nullptr;
  double distance = -1;
  EXPECT_EQ(QRVSmProfile::GetCloserCells(ZoneA(), Cells({LegB(), ZoneB(), LegA()}), closest, distance), S_OK);
  EXPECT_EQ(closest, LegA());
  // The distance is squared. The centres of zone A and its leg lie at x = 103.770720 and x =
  // 117.541440, so the result is 13.770720 squared, about 189.63.
  EXPECT_NEAR(distance, std::pow(2 * HalfZone() + 10 - HalfZone(), 2), 1e-6);
  EXPECT_EQ(QRVSmProfile::GetCloserCells(ZoneA(), Cells(), closest, distance), E_FAIL);
  EXPECT_EQ(closest, nullptr);

  // The edge of the list nearest the zone, and its end nearer the zone's centre.
  QRVCell *edge = nullptr, *vertex = nullptr;
  QRVCell* line = Shared(Wall(), ZoneB());
  // The wall in the list is a face and is passed over; alone in the list, as in the last call, it
  // leaves no edge to return.
  EXPECT_EQ(
      QRVSmProfile::GetCloserEdges(ZoneA(), Cells({Wall(), line, Shared(Wall(), ZoneA())}), edge, vertex),
      S_OK);
  EXPECT_EQ(edge, Shared(Wall(), ZoneA()));
  // The ends of the tangent line, y = 0 and y = 60, are equally far from the zone's centre at y =
  // 30, so the test asks for a vertex without saying which.
  ASSERT_TRUE(vertex);
  EXPECT_EQ(QRVSmProfile::GetCloserEdges(ZoneA(), Cells({Wall()}), edge, vertex), E_FAIL);
}

TEST_F(CellQueries, ACornerOfTwoBendsGivesOneFaceAndOneKFactorPerBend) {
  // Each of the three face lists has its K factor at the same position, so 0.9 belongs to the
  // empty third list and is dropped. From the second list comes zone B, which meets zone A at the
  // corner, although the leg stands before it.
  QRVSmInterCircleProfile two({ZoneA()}, {LegB(), ZoneB()}, {}, 0.4, 0.35, 0.9, 6.0);
  Cells faces;
  QRVRawColldouble k;
  two.GetBendingFacesForCorner(faces, k);
  EXPECT_EQ(faces, Cells({ZoneA(), ZoneB()}));
  EXPECT_EQ(k, QRVRawColldouble({0.4, 0.35})) << "no K factor of a bend without face";

  QRVSmInterCircleProfile three({LegA(), ZoneA()}, {LegB(), ZoneB()}, {Wall()}, 0.4, 0.35, 0.9, 6.0);
  three.GetBendingFacesForCorner(faces, k);
  EXPECT_EQ(faces, Cells({ZoneA(), ZoneB(), Wall()}));
  EXPECT_EQ(k, QRVRawColldouble({0.4, 0.35, 0.9}));

  QRVSmInterCircleProfile lone({ZoneA()}, {}, {}, 0.4, 0, 0, 6.0);
  // One bend makes no corner. Both lists still hold three entries from the record before and must
  // come back empty.
  lone.GetBendingFacesForCorner(faces, k);
  EXPECT_TRUE(faces.IsEmpty() && k.IsEmpty());
}

TEST_F(CellQueries, SameSupportFindsTheSameBendsInAnyOrderAndOnEitherSkin) {
  QRVSmInterCircleProfile corner({ZoneA()}, {ZoneB()}, {}, 6.0);
  const struct {
    const char* what;
    Cells f1, f2, f3;
    bool same;
  } cases[] = {
      {"the same bends", {ZoneA()}, {ZoneB()}, {}, true},
      {"swapped, on the bottom skin", {ZoneB(0)}, {ZoneA(0)}, {}, true},
      {"one bend only in common", {ZoneA()}, {LegB()}, {}, false},
      {"other bends", {LegA()}, {LegB()}, {}, false},
  };
  for (const auto& c : cases) {
    // The last argument differs from the 6.0 of the first record, so the comparison must rest on
    // the faces alone.
    QRVSmInterCircleProfile other(c.f1, c.f2, c.f3, 3.0);
    EXPECT_EQ(corner.IsSameSupport(other), c.same) << c.what;
  }
  QRVSmInterCircleProfile three({ZoneA()}, {ZoneB()}, {Wall()}, 6.0);
  QRVSmInterCircleProfile threeOtherOrder({Wall(0)}, {ZoneA()}, {ZoneB()}, 6.0);
  EXPECT_TRUE(three.IsSameSupport(threeOtherOrder));
  // An empty list counts as agreeing with the third bend, whereas a list holding another face does
  // not.
  EXPECT_TRUE(QRVSmCellsProfile::IsInterThirdBend({}, {Wall()}));
  EXPECT_FALSE(QRVSmCellsProfile::IsInterThirdBend({LegA()}, {Wall()}));
  EXPECT_TRUE(QRVSmCellsProfile::IsBendingInter({ZoneA()}, {ZoneB()}, {ZoneA(0)}, {ZoneB()}));
}

TEST_F(CellQueries, ACornerRecordFindsTheTangentLinesOnItsSupports) {
  QRVSmCornerReliefFaces record(ZoneA(), ZoneB());
  record.AddSupport(Wall());
  record.AddSupport(Wall());
  // Neither the repeated wall nor the null is stored, so the record ends up with a single support.
  record.AddSupport(nullptr);
  Cells supports;
  record.GetSupportFaces(supports);
  EXPECT_EQ(supports, Cells({Wall()}));
  ASSERT_EQ(record.InitEdges(), S_OK);
  Cells edges1, edges2;
  record.GetBendingEdges1(edges1);
  record.GetBendingEdges2(edges2);
  EXPECT_EQ(edges1, Cells({Shared(Wall(), ZoneA())}));
  EXPECT_EQ(edges2, Cells({Shared(Wall(), ZoneB())}));
  EXPECT_EQ(record.GetSupportNeighborFace1(), Wall());

  // B's leg comes first but does not border zone A, so the neighbour cannot simply be the first
  // support in the list.
  QRVSmCornerReliefFaces twoSupports(ZoneA(), ZoneB(), {LegB(), Wall()});
  twoSupports.InitEdges();
  EXPECT_EQ(twoSupports.GetSupportNeighborFace1(), Wall()) << "the support along bend 1";
  QRVSmCornerReliefFaces apart(ZoneA(), ZoneB(), {LegB()});
  // B's leg borders zone B but not zone A, so bend 1 has no tangent line on the supports and the
  // search fails.
  EXPECT_EQ(apart.InitEdges(), E_FAIL);
  EXPECT_EQ(QRVSmCornerReliefFaces().GetSupportNeighborFace1(), nullptr);
}

}  // namespace

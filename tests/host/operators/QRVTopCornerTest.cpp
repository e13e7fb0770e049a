/*
 * Checks the operator that rounds the corner between two wires on a support, and the operators
 * that fill a concave corner of a skin with a round or chamfer face. The fixtures build the
 * inputs, run the operator and hand back its result, while the operator stays in a fixture member
 * so that a test can still question it after the run. Expected points, lengths and areas follow
 * from the 100 by 60 sheet and the L-shaped skin. The two kinds answer a size that does not fit
 * differently: the wire corner gives no result, the corner face throws.
 */
#include <cmath>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVTopCorner.h"
#include "QRVTopFill.h"

namespace {

class Corners : public OperatorTest {
 protected:
  // Puts the sheet's own faces into a new shell with the sign -1, so that the support's normal is
  // turned over while its geometry stays the same.
  QRVBody* Inverted(QRVBody* sheet) {
    QRVBody* inverted = factory->CreateBody();
    QRVShell* shell = inverted->CreateShell();
    for (QRVCell* face : sheet->GetAllCells(2)) shell->AddCell(*face, -1);
    inverted->AddDomain(*shell);
    return inverted;
  }
  // Runs the corner between the sheet's edges y = 0 and x = 100.
  QRVBody* Corner(QRVBody* support, double radius, bool bottomFirst, bool closed = false) {
    QRVBody* bottom = Polyline({At(0, 0), At(100, 0)});
    QRVBody* side = Polyline({At(100, 0), At(100, 60)});
    // Only the order of the arguments changes with bottomFirst; the two wires keep their
    // directions, so a difference in the result can come only from the order.
    corner.reset(CreateTopCornerBiTgt(factory.Get(), &data, bottomFirst ? bottom : side,
                                      bottomFirst ? side : bottom, support, radius));
    corner->SetSolutionChoice(0, 0, 0);
    corner->SetTangencyTolerances(0, 0, 0);
    corner->SetExtrapolationMode(0);
    if (closed) {
      corner->SetWireRelimitation(1, -1);
      corner->SetWireRelimitation(2, -1);
    }
    // Kept as bottom, then side, whichever was passed first, so that a test can name the inputs
    // without knowing the order of the run.
    inputs = {bottom, side};
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns a pointer. The result is therefore read even after a failed run.
    EXPECT_EQ(corner->Run(), 0);
    return corner->GetResult();
  }
  std::unique_ptr<QRVTopCorner> corner;
  std::vector<QRVBody*> inputs;
};

// Adds up the edge lengths whatever their signs; a wire without cells gives 0. The cast relies on
// a wire holding nothing but edges.
double Length(const QRVWire& wire) {
  double length = 0;
  for (QRVCell* edge : wire.GetCells()) length += static_cast<QRVEdge*>(edge)->GetLength();
  return length;
}

}  // namespace

TEST_F(Corners, TheArcOfTheSheetsCornerRunsCounterClockwiseAboutItsNormalInEitherOrder) {
  struct Case {
    bool inverted, bottomFirst;
  };
  // Both orders of the wires are tried on both orientations of the support. The arc's direction
  // must follow the support's normal and must not change with the order.
  for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << c.inverted << c.bottomFirst);
    QRVBody* sheet = c.inverted ? Inverted(Sheet()) : Sheet();
    QRVBody* result = Corner(sheet, 10, c.bottomFirst);
    ASSERT_EQ(corner->GetNumberOfSolutions(), 1);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetDomainCount(), 1);
    auto* wire = static_cast<QRVWire*>(result->GetDomain(1));
    ASSERT_EQ(wire->GetCellCount(), 1);
    const QRVMathPoint start = wire->GetVertex(0)->GetMathPoint(), end = wire->GetVertex(1)->GetMathPoint();
    // A circle of radius 10 touching y = 0 and x = 100 from inside the sheet has its centre at
    // (90, 10) and touches them at (90, 0) and (100, 10). Going from the first point to the second
    // is counter-clockwise about +z; the inverted sheet swaps the ends.
    const QRVMathPoint expectedStart = c.inverted ? At(100, 10) : At(90, 0);
    const QRVMathPoint expectedEnd = c.inverted ? At(90, 0) : At(100, 10);
    EXPECT_NEAR(start.DistanceTo(expectedStart), 0, 1e-9);
    EXPECT_NEAR(end.DistanceTo(expectedEnd), 0, 1e-9);
    auto* arc = static_cast<QRVEdge*>(wire->GetCell(1));
    EXPECT_TRUE(arc->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle));
    // A quarter of the circle: 2 * pi * 10 / 4 = 5 * pi.
    EXPECT_NEAR(arc->GetLength(), 5 * QRVPI, 1e-9);
    // The ends and the length alone would also fit the quarter circle about the corner (100, 0),
    // which bulges the other way. The middle of that arc is only about 4.14 from (90, 10), so this
    // check tells the two apart.
    EXPECT_NEAR(arc->GetOwnPoint().DistanceTo(At(90, 10)), 10, 1e-9);
    // On the sheet's face, its ends on the sheet's edges.
    const auto carriers = arc->GetAllCarriers();
    ASSERT_EQ(carriers.Size(), 1);
    EXPECT_EQ(carriers[1]->GetDimension(), 2);
    for (int end : {0, 1}) EXPECT_EQ(wire->GetVertex(end)->GetAllCarriers()[1]->GetDimension(), 1);
    EXPECT_EQ(Unreported(result, {inputs[0], inputs[1]}), 0);
  }
}

// With radius 70 the arc would have to touch x = 100 at y = 70, but the side ends at y = 60.
// Corner still expects Run to return 0, so the misfit shows only in the null result and the count
// of solutions.
TEST_F(Corners, ARadiusTooLargeGivesNoSolutionAndNoError) {
  EXPECT_FALSE(Corner(Sheet(), 70, true));
  EXPECT_EQ(corner->GetNumberOfSolutions(), 0);
}

TEST_F(Corners, CutAtBothWiresTheArcClosesOnTheStretchesUpToTheCorner) {
  QRVBody* result = Corner(Sheet(), 10, false, true);
  ASSERT_TRUE(result);
  ASSERT_EQ(corner->GetNumberOfSolutions(), 1);
  auto* wire = static_cast<QRVWire*>(result->GetDomain(1));
  ASSERT_EQ(wire->GetCellCount(), 3);
  EXPECT_TRUE(wire->IsClosed());
  // The quarter arc is 5 * pi long, and the stretches from (90, 0) and (100, 10) to the corner
  // (100, 0) add 10 each.
  EXPECT_NEAR(Length(*wire), 5 * QRVPI + 20, 1e-9);
  // The corner is on the arc's right: the wire runs counter-clockwise about -z, clockwise about +z.
  short sign;
  auto* arc = wire->GetEdge(1, &sign);
  EXPECT_TRUE(arc->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle));
  EXPECT_NEAR(wire->GetVertex(0)->GetMathPoint().DistanceTo(At(90, 0)), 0, 1e-9);
  for (int position : {2, 3}) {
    QRVEdge* stretch = wire->GetEdge(position);
    const auto orders = OrdersOf(stretch);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Modification);
    auto* source = static_cast<QRVEdge*>(orders[0]->GetFirstObjs()[1]);
    // A stretch is the input edge cut shorter: it is reported as a modification of that edge and
    // keeps the same curve object, not an equal copy.
    EXPECT_EQ(stretch->GetEdgeCurve(), source->GetEdgeCurve());
    EXPECT_NEAR(stretch->GetLength(), 10, 1e-9);
  }
  EXPECT_NEAR(wire->GetVertex(1)->GetMathPoint().DistanceTo(At(100, 10)), 0, 1e-9);
}

namespace {

// Holds the L-shaped skin and the running of a corner face operator. The skin leaves the square
// beyond x = 60 and y = 60 open, and this notch is what the made faces have to fill in part.
class CornerFaces : public OperatorTest {
 protected:
  // An L-shaped skin whose concave corner is at (60, 60).
  QRVBody* LShape() {
    // The first point is repeated at the end, because the shell is made from a closed wire. The
    // points run counter-clockwise about +z.
    QRVBody* outline =
        Polyline({At(0, 0), At(100, 0), At(100, 60), At(60, 60), At(60, 100), At(0, 100), At(0, 0)});
    QRVListPtrQRVBody wires;
    wires.Append(outline);
    return Run(
        QRVCreateShellFromClosedWire(factory.Get(), &quiet, wires, factory->CreatePlane(QRVMathPlane())));
  }
  // Finds a vertex by its position, to within 1e-9, so that the tests do not depend on the order
  // of the body's cells. Returns null when no vertex is there.
  QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
    for (QRVCell* vertex : body.GetAllCells(0))
      if (static_cast<QRVVertex*>(vertex)->GetMathPoint().DistanceTo(point) < 1e-9)
        return static_cast<QRVVertex*>(vertex);
    return nullptr;
  }
  QRVFace* OnlyFace(const QRVBody& body) { return static_cast<QRVFace*>(body.GetAllCells(2)[1]); }
  // A successful run returns 1 here, where the wire corner returns 0. Resetting op destroys the
  // operator of the run before.
  QRVBody* RunFace(QRVTopCornerFace* made) {
    op.reset(made);
    EXPECT_EQ(op->Run(), 1);
    return op->GetResult();
  }
  std::unique_ptr<QRVTopCornerFace> op;
};

// A face on the skin's own surface, with the skin's normal, that closes the notch: its edges on the two
// border edges from the corner and the closing edge free.
void ExpectFillsTheNotch(const QRVBody& result, const QRVBody& skin, double area) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(QRVIsValidBody(result));
  ASSERT_EQ(result.GetCellCount(2), 1);
  auto* face = static_cast<QRVFace*>(result.GetAllCells(2)[1]);
  auto* skinFace = static_cast<QRVFace*>(skin.GetAllCells(2)[1]);
  EXPECT_EQ(face->GetSurface(), skinFace->GetSurface());
  EXPECT_NEAR(OrientedNormal(*face, result).GetZ(), 1, 1e-12);
  EXPECT_NEAR(QRVBodyArea(result), area, 1e-6);
  // A face of the right area could still lie over the skin itself, so a point of it must be inside
  // the notch.
  const QRVMathPoint inside = face->GetOwnPoint();
  EXPECT_GT(inside.GetX(), 60);
  EXPECT_GT(inside.GetY(), 60);
  int linked = 0;
  for (QRVCell* edge : result.GetAllCells(1)) {
    const auto carriers = edge->GetAllCarriers();
    // The closing edge lies on no edge of the skin and has no carrier, so it is passed over. The
    // count at the end makes sure that exactly two edges are linked.
    if (carriers.Size() == 0) continue;
    ++linked;
    EXPECT_TRUE(skin.Contains(carriers[1]));
    EXPECT_EQ(carriers[1]->GetDimension(), 1);
  }
  EXPECT_EQ(linked, 2);
}

}  // namespace

TEST_F(CornerFaces, ARoundFillsTheConcaveCornerOnTheSkinsSurface) {
  QRVBody* skin = LShape();
  QRVVertex* vertex = VertexAt(*skin, At(60, 60));
  ASSERT_TRUE(vertex);
  QRVBody* result = RunFace(QRVCreateCornerFace(factory.Get(), &data, nullptr, skin, vertex, 10, {}));
  ASSERT_TRUE(result);
  // The round leaves the 10 by 10 square at the corner less a quarter disc of radius 10: 100 - 25
  // * pi, about 21.46.
  ExpectFillsTheNotch(*result, *skin, 100 - 25 * QRVPI);
  std::vector<int> infos;
  for (QRVCell* edge : result->GetAllCells(1)) {
    const auto orders = OrdersOf(edge);
    ASSERT_EQ(orders.size(), 1u);
    ASSERT_TRUE(orders[0]->GetAssociatedInfo());
    infos.push_back(orders[0]->GetAssociatedInfo()->GetNumber());
  }
  // Sorted because the order of the result's edges is not part of the check, only that the numbers
  // 1, 2 and 3 occur once each.
  std::sort(infos.begin(), infos.end());
  EXPECT_EQ(infos, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(OrdersOf(OnlyFace(*result))[0]->GetFirstObjs()[1], OnlyFace(*skin));
}

TEST_F(CornerFaces, AChamferRunsD1AlongTheFirstSideFace) {
  // The skin is the bottom of the solid, so that the solid's walls bound its border edges.
  QRVBody* solid = Prism(LShape(), {0, 0, 1}, 0, 2);
  QRVBody* skin = factory->CreateBody();
  QRVShell* shell = skin->CreateShell();
  QRVFace *alongX = nullptr, *alongY = nullptr;
  for (QRVCell* cell : solid->GetAllCells(2)) {
    const QRVMathPoint p = cell->GetOwnPoint();
    if (std::abs(p.GetZ()) < 1e-9) shell->AddCell(*cell, cell->GetCellsAbove(solid)[1].sign);
    // The second condition keeps out the flat top and bottom faces: a point inside the L at y = 60
    // has x below 60. The same holds for the other wall with x and y exchanged.
    if (std::abs(p.GetY() - 60) < 1e-9 && p.GetX() > 60) alongX = static_cast<QRVFace*>(cell);
    if (std::abs(p.GetX() - 60) < 1e-9 && p.GetY() > 60) alongY = static_cast<QRVFace*>(cell);
  }
  skin->AddDomain(*shell);
  ASSERT_TRUE(alongX && alongY);
  QRVVertex* vertex = VertexAt(*skin, At(60, 60));
  // The distances 10 and 20 belong to the side faces in their listed order. With alongX first the
  // chamfer goes from (70, 60) to (60, 80); with the faces exchanged it goes from (60, 70) to (80,
  // 60).
  for (const auto& [first, second, end1, end2] : {std::tuple{alongX, alongY, At(70, 60), At(60, 80)},
                                                  std::tuple{alongY, alongX, At(60, 70), At(80, 60)}}) {
    QRVListPtrQRVFace sides;
    sides.Append(first);
    sides.Append(second);
    QRVBody* result = RunFace(
        QRVPGMCreateCornerChamferFace(factory.Get(), &data, solid, skin, vertex, 0, 10, 20, {}, sides));
    ASSERT_TRUE(result);
    // Both chamfers cut off a right triangle with legs 10 and 20, so the area is 10 * 20 / 2 =
    // 100.
    ExpectFillsTheNotch(*result, *skin, 100);
    for (QRVCell* cell : result->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      if (edge->GetAllCarriers().Size()) continue;
      EXPECT_TRUE(edge->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Line));
      const QRVMathPoint a = edge->GetVertex(QRVEdge::Start)->GetMathPoint(),
                         b = edge->GetVertex(QRVEdge::End)->GetMathPoint();
      // The closing edge may run either way, so both pairings of its ends are tried. A sum of
      // distances is near 0 only when both ends fit.
      EXPECT_NEAR(std::min(a.DistanceTo(end1) + b.DistanceTo(end2), a.DistanceTo(end2) + b.DistanceTo(end1)),
                  0, 1e-9);
    }
  }
}

TEST_F(CornerFaces, TooLargeACornerIsAnError) {
  QRVBody* skin = LShape();
  // The border edges from the corner are 40 long, too short for a round of 50. RunFace is not used
  // because it expects the run to succeed.
  op.reset(QRVCreateCornerFace(factory.Get(), &data, nullptr, skin, VertexAt(*skin, At(60, 60)), 50, {}));
  EXPECT_THROW(op->Run(), QRVException);
}

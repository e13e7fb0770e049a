/*
 * Checks the operators that turn closed wires, or sets of separate side wires, into faces. The
 * tests build wires from points or circles, run an operator on them, and read back cell counts,
 * area, surfaces and edge identity. Runs given `data` are those whose journal orders are looked up
 * afterwards, while `quiet` serves where only the geometry matters. Cases that must fail keep the
 * operator in a smart pointer and call Run on it directly, so that the exception can be caught.
 */
#include <cmath>
#include <memory>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVTopCheckers.h"
#include "QRVTopFill.h"

using Fill = OperatorTest;

TEST_F(Fill, NestedContoursAlternateBetweenFacesAndHolesWhicheverWayTheyRun) {
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane());
  // The border runs clockwise, the hole counter-clockwise, the island clockwise.
  QRVBody* border = Polyline({At(0, 0), At(0, 60), At(100, 60), At(100, 0), At(0, 0)});
  QRVBody* hole = Polyline({At(40, 20), At(50, 20), At(50, 30), At(40, 30), At(40, 20)});
  QRVBody* island = Polyline({At(43, 23), At(43, 27), At(47, 27), At(47, 23), At(43, 23)});
  QRVBody* shell = Run(QRVCreateShellFromClosedWire(factory.Get(), &data, {border, hole, island}, plane));
  // One face is the border with the hole cut out of it; the other is the island, filled again
  // inside the hole.
  ASSERT_EQ(shell->GetCellCount(2), 2);
  // The border covers 100 x 60, the hole 10 x 10 and the island 4 x 4, which leaves 5916.
  EXPECT_NEAR(QRVBodyArea(*shell), 6000 - 100 + 16, 1e-6);
  QRVBody* holed = Run(QRVCreateShellFromClosedWire(factory.Get(), &quiet, {border, hole}, plane));
  EXPECT_TRUE(QRVIsValidBody(*holed));
  auto* outer = static_cast<QRVFace*>(shell->GetAllCells(2)[1]);
  // The face must lie on the very plane passed in, not on an equal one, so the pointers are
  // compared.
  EXPECT_EQ(outer->GetSurface(), plane);
  EXPECT_EQ(outer->GetSign(), 1);
  EXPECT_EQ(outer->GetLoopCount(), 2);
  EXPECT_EQ(outer->GetLoop(2)->GetLocation(), -1);
  EXPECT_NEAR(OrientedNormal(*outer, *shell).GetZ(), 1, 1e-12);
  // The loops are the input's own edges; the clockwise border joins reversed.
  for (QRVCell* edge : border->GetAllCells(1)) EXPECT_TRUE(shell->Contains(edge));
  // Locate gives the sense in which an edge is used. The border runs clockwise seen from +Z,
  // against the normal of the face, so the outer loop has to use its edges with the opposite sign
  // to the wire.
  short inWire, inLoop;
  QRVCell* first = border->GetAllCells(1)[1];
  border->GetDomain(1)->Locate(first, &inWire);
  outer->GetLoop(1)->Locate(first, &inLoop);
  EXPECT_EQ(inLoop, -inWire);
  const auto orders = OrdersOf(outer);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Creation);
  // Four border edges and four hole edges are the parents of this face; the island's four have no
  // part in it.
  EXPECT_EQ(orders[0]->GetFirstObjs().Size(), 8);
  EXPECT_EQ(Unreported(shell, {border, hole, island}), 0);
}

TEST_F(Fill, ADiscFillsItsCircle) {
  // The normal points down, so this circle also runs clockwise seen from +Z and has to be turned
  // to bound a face on the plane.
  QRVCurve* circle[] = {factory->CreateCircle(QRVMathPlane(At(50, 30), QRVMathVector(0, 0, -1)), 5)};
  QRVBody* ring = Run(QRVCreateTopWire(factory.Get(), &quiet, 1, circle));
  QRVBody* disc =
      Run(QRVCreateShellFromClosedWire(factory.Get(), &quiet, {ring}, factory->CreatePlane(QRVMathPlane())));
  EXPECT_NEAR(QRVBodyArea(*disc), 25 * QRVPI, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*disc));
}

TEST_F(Fill, OpenContoursAndContoursOffTheSurfaceAreErrors) {
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane());
  const auto fails = [&](QRVBody* wire, QRVSurface* surface) {
    std::unique_ptr<QRVShellFromClosedWire> fill(
        QRVCreateShellFromClosedWire(factory.Get(), &data, {wire}, surface));
    // Creation stands outside the check: a bad wire or a null surface must get through it and be
    // refused by Run.
    EXPECT_THROW(fill->Run(), QRVException);
  };
  fails(Polyline({At(0, 0), At(10, 0), At(10, 10)}), plane);
  // This triangle is closed but lies at z = 1, off the plane at z = 0.
  fails(Polyline({At(0, 0, 1), At(10, 0, 1), At(10, 10, 1), At(0, 0, 1)}), plane);
  fails(Polyline({At(0, 0), At(10, 0), At(10, 10), At(0, 0)}), nullptr);
  // The failed runs were given `data`, yet they must leave the journal empty.
  EXPECT_EQ(journal.GetEntryCount(), 0);
}

TEST_F(Fill, TheAutomaticFillTakesASupportsSurfaceOrThePlaneOfTheBoundary) {
  QRVBody* sheet = Sheet();
  QRVBody* square = Polyline({At(10, 10), At(20, 10), At(20, 20), At(10, 20), At(10, 10)});
  QRVBody* onSheet = Run(QRVCreateTopologicalAutomaticFill(factory.Get(), &quiet, {square}, {sheet}));
  // The square lies on the sheet, so the fill must share the sheet's own surface object.
  EXPECT_EQ(static_cast<QRVFace*>(onSheet->GetAllCells(2)[1])->GetSurface(),
            static_cast<QRVFace*>(sheet->GetAllCells(2)[1])->GetSurface());
  // These points satisfy z = x, so the sheet cannot carry them and the plane comes from the
  // boundary. The contour measures 10 by 10 sqrt 2, hence the area of about 141.42.
  QRVBody* tilted = Polyline({At(0, 0, 0), At(10, 0, 10), At(10, 10, 10), At(0, 10, 0), At(0, 0, 0)});
  QRVBody* found = Run(QRVCreateTopologicalAutomaticFill(factory.Get(), &quiet, {tilted}, {sheet}));
  EXPECT_TRUE(static_cast<QRVFace*>(found->GetAllCells(2)[1])->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
  EXPECT_NEAR(QRVBodyArea(*found), 100 * std::sqrt(2.0), 1e-6);
  // A skew quadrangle has no plane: a patch through it, bounded by its own edges.
  QRVBody* skew = Polyline({At(0, 0), At(10, 0), At(10, 10, 5), At(0, 10), At(0, 0)});
  QRVBody* patch = Run(QRVCreateTopologicalAutomaticFill(factory.Get(), &quiet, {skew}, {}));
  auto* face = static_cast<QRVFace*>(patch->GetAllCells(2)[1]);
  EXPECT_FALSE(face->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
  for (QRVCell* edge : skew->GetAllCells(1)) EXPECT_TRUE(patch->Contains(edge));
  // Seen from above the patch covers the 10 x 10 square, and the raised corner can only add to
  // that.
  EXPECT_GT(QRVBodyArea(*patch), 100);
  // The patch passes within the resolution of its border, not through it.
  std::unique_ptr<QRVTopComputeGap> gap(QRVCreateComputeGap(factory.Get(), &quiet, patch));
  gap->Run();
  EXPECT_LT(gap->GetGap(), 1e-3);
}

TEST_F(Fill, FourSidesGiveOneFaceOnNewEdges) {
  // Sides 2 and 4 run against the turn of the contour, so the fill has to match sides by where
  // their ends lie, not by their direction. The eight end vertices of the separate wires become
  // four corners.
  QRVListPtrQRVBody sides{Polyline({At(0, 0), At(10, 0)}), Polyline({At(10, 10), At(10, 0)}),
                          Polyline({At(10, 10), At(0, 10)}), Polyline({At(0, 0), At(0, 10)})};
  QRVBody* face = Run(QRVCreateTopologicalFill(factory.Get(), &data, sides));
  ASSERT_EQ(face->GetCellCount(2), 1);
  EXPECT_EQ(face->GetCellCount(1), 4);
  EXPECT_EQ(face->GetCellCount(0), 4);
  EXPECT_NEAR(QRVBodyArea(*face), 100, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*face));
  auto* cell = static_cast<QRVFace*>(face->GetAllCells(2)[1]);
  EXPECT_TRUE(cell->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
  EXPECT_EQ(OrdersOf(cell)[0]->GetFirstObjs().Size(), 4);
  EXPECT_EQ(Unreported(face, {}), 0);
  for (std::size_t k = 0; k < 4; ++k) {
    // Unlike the fill of a closed wire, this one does not reuse the input edges: it makes its own,
    // with one journal order apiece.
    EXPECT_FALSE(face->Contains(sides[int(k) + 1]->GetAllCells(1)[1]));
    EXPECT_EQ(OrdersOf(face->GetAllCells(1)[int(k) + 1]).size(), 1u);
  }

  QRVListPtrQRVBody skew{Polyline({At(0, 0), At(10, 0)}), Polyline({At(10, 0), At(10, 10, 5)}),
                         Polyline({At(10, 10, 5), At(0, 10)}), Polyline({At(0, 10), At(0, 0)})};
  QRVBody* patch = Run(QRVCreateTopologicalFill(factory.Get(), &quiet, skew));
  EXPECT_FALSE(static_cast<QRVFace*>(patch->GetAllCells(2)[1])->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
  EXPECT_GT(QRVBodyArea(*patch), 100);
  EXPECT_TRUE(QRVIsValidBody(*patch));

  // The sides left run from (10, 0) round to (0, 0) and leave the bottom open; three sides are
  // refused by Run.
  std::unique_ptr<QRVTopologicalFill> three(
      QRVCreateTopologicalFill(factory.Get(), &data, {sides[1], sides[2], sides[3]}));
  EXPECT_THROW(three->Run(), QRVException);
}

TEST_F(Fill, ABlendRulesFacesEdgeByEdge) {
  QRVBody* low = Polyline({At(0, 0, 0), At(10, 0, 0), At(10, 10, 0)});
  QRVBody* high = Polyline({At(0, 0, 5), At(10, 0, 5), At(10, 10, 5)});
  QRVBody* blend = Run(QRVCreateTopBlend(factory.Get(), &data, low, high));
  ASSERT_EQ(blend->GetCellCount(2), 2);
  // Two edges come from the low wire's shape, two from the high one's, and three upright ones join
  // their vertices, the middle one shared by both faces. Each face is 10 x 5.
  EXPECT_EQ(blend->GetCellCount(1), 7);
  EXPECT_NEAR(QRVBodyArea(*blend), 100, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*blend));
  for (QRVCell* face : blend->GetAllCells(2)) EXPECT_EQ(OrdersOf(face)[0]->GetFirstObjs().Size(), 2);
  EXPECT_EQ(Unreported(blend, {low, high}), 0);

  QRVCurve* a[] = {factory->CreateCircle(QRVMathPlane(), 5)};
  QRVCurve* b[] = {
      factory->CreateCircle(QRVMathPlane(At(0, 0, 5), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0)), 5)};
  QRVBody* tube =
      Run(QRVCreateTopBlend(factory.Get(), &quiet, Run(QRVCreateTopWire(factory.Get(), &quiet, 1, a)),
                            Run(QRVCreateTopWire(factory.Get(), &quiet, 1, b))));
  // A full circle makes a wire of two halves, so ruling edge by edge gives two faces. Together
  // they measure 2 pi x 5 x 5, about 157.08.
  EXPECT_EQ(tube->GetCellCount(2), 2);
  EXPECT_NEAR(QRVBodyArea(*tube), 2 * QRVPI * 5 * 5, 1e-4);
  EXPECT_TRUE(QRVIsValidBody(*tube));

  // Two edges against one cannot be paired.
  std::unique_ptr<QRVTopBlend> mismatched(
      QRVCreateTopBlend(factory.Get(), &data, low, Polyline({At(0, 0, 5), At(10, 0, 5)})));
  EXPECT_THROW(mismatched->Run(), QRVException);
}

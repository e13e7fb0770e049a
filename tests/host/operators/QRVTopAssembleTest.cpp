/*
 * Joins small sheets, walls and wires with the assembling operator and compares the result's cell
 * counts, free edges and journal orders with numbers worked out by hand. The rectangles are placed
 * so that their sides coincide, partly coincide or stay apart, which decides whether an edge is
 * merged, cut or left alone. Runs given `data` leave the orders that a test reads back from
 * `journal`; runs given `quiet` prepare bodies or check shape alone. Two further tests cover the
 * grouping of coincident vertices and the search for free edges that touch a support. Cell lists
 * count from 1, but the vectors from OrdersOf count from 0.
 */
#include <memory>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVTopAssemble.h"
#include "QRVTopDomains.h"

using Assembly = OperatorTest;

namespace {
// The comparison is evaluated before the +=, so an edge adds 1 when exactly one cell of this body
// lies above it and 0 otherwise. An edge between two faces adds nothing, nor does an edge of a
// plain wire.
int FreeEdges(const QRVBody& body) {
  int free = 0;
  for (QRVCell* edge : body.GetAllCells(1)) free += edge->GetCellsAboveCount(&body) == 1;
  return free;
}
}  // namespace

TEST_F(Assembly, TwoSheetsSideBySideJoinAlongTheirCommonEdge) {
  QRVBody* left = Rectangle(0, 50, 0, 60);
  QRVBody* right = Rectangle(50, 100, 0, 60);
  QRVBody* joined = Run(QRVCreateTopAssemble(factory.Get(), &data, {left, right}));
  // Two rectangles have 4 + 4 edges less the shared one, 7, and 4 + 4 vertices less the two shared
  // corners, 6. Of the 7 edges one has two faces, so 6 stay free.
  ASSERT_EQ(joined->GetDomainCount(), 1);
  EXPECT_EQ(joined->GetCellCount(2), 2);
  EXPECT_EQ(joined->GetCellCount(1), 7);
  EXPECT_EQ(joined->GetCellCount(0), 6);
  EXPECT_EQ(FreeEdges(*joined), 6);
  EXPECT_NEAR(QRVBodyArea(*joined), 6000, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*joined));
  EXPECT_EQ(Unreported(joined, {left, right}), 0);
  // The first input is untouched and keeps its face first with its sign.
  QRVCell* leftFace = left->GetAllCells(2)[1];
  EXPECT_EQ(joined->GetDomain(1)->GetCell(1), leftFace);
  for (QRVCell* cell : left->GetAllCells(-1)) EXPECT_TRUE(joined->Contains(cell));
  // The common edge is a merge into the left one; the right face is rebuilt.
  QRVCell* common = nullptr;
  for (QRVCell* edge : left->GetAllCells(1))
    if (edge->GetOwnPoint().DistanceTo({50, 30, 0}) < 1e-9) common = edge;
  const auto merge = OrdersOf(common);
  // One order covers both old edges as its first objects, and it is found through the left edge
  // because that is the edge that lives on in the result.
  ASSERT_EQ(merge.size(), 1u);
  EXPECT_EQ(merge[0]->GetType(), QRVKBWJournal::Merge);
  EXPECT_EQ(merge[0]->GetFirstObjs().Size(), 2);
  QRVCell* rightFace = right->GetAllCells(2)[1];
  EXPECT_FALSE(joined->Contains(rightFace));
  for (QRVCell* face : joined->GetAllCells(2))
    if (face != leftFace) {
      const auto orders = OrdersOf(face);
      ASSERT_EQ(orders.size(), 1u);
      EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Modification);
      EXPECT_EQ(orders[0]->GetFirstObjs()[1], rightFace);
    }
}

// Faces taken one by one out of a shell still share their edges: the shared edge joins them as it is.
TEST_F(Assembly, ShellsThatShareAnEdgeJoinWithoutChange) {
  // Built with `quiet`, so that the orders looked up at the end of the test can come from the
  // second assembly alone.
  QRVBody* sheet =
      Run(QRVCreateTopAssemble(factory.Get(), &quiet, {Rectangle(0, 50, 0, 60), Rectangle(50, 100, 0, 60)}));
  QRVListPtrQRVBody singles;
  for (QRVCell* face : sheet->GetAllCells(2)) {
    QRVBody* single = factory->CreateBody();
    QRVDomain* shell = single->CreateDomain(2);
    // The face itself goes into the new shell, not a copy, so the two single shells hold the very
    // same edge object along x = 50.
    shell->AddCell(*face, 1);
    single->AddDomain(*shell);
    singles.Append(single);
  }
  QRVBody* joined = Run(QRVCreateTopAssemble(factory.Get(), &data, singles));
  ASSERT_EQ(joined->GetDomainCount(), 1);
  EXPECT_EQ(FreeEdges(*joined), 6);
  for (QRVCell* cell : sheet->GetAllCells(-1)) EXPECT_TRUE(joined->Contains(cell)) << "nothing rebuilt";
  for (QRVCell* cell : joined->GetAllCells(-1)) EXPECT_TRUE(OrdersOf(cell).empty());
  EXPECT_TRUE(QRVIsValidBody(*joined));
}

TEST_F(Assembly, AnInvertedSecondSheetIsReversedByItsSigns) {
  QRVBody* left = Rectangle(0, 50, 0, 60);
  QRVBody* right = Rectangle(50, 100, 0, 60);
  // The right sheet now faces down. Both oriented normals must still come out with z = 1, so its
  // face has to enter the joined shell with the opposite sign.
  static_cast<QRVShell*>(right->GetDomain(1))->Invert();
  QRVBody* joined = Run(QRVCreateTopAssemble(factory.Get(), &quiet, {left, right}));
  ASSERT_EQ(joined->GetDomainCount(), 1);
  for (QRVCell* face : joined->GetAllCells(2))
    EXPECT_NEAR(OrientedNormal(static_cast<QRVFace&>(*face), *joined).GetZ(), 1, 1e-12);
  EXPECT_TRUE(QRVIsValidBody(*joined));
}

TEST_F(Assembly, ASideCutDifferentlyOrShorterIsSplitAtTheOtherSidesVertices) {
  QRVBody* big = Rectangle(0, 100, 0, 60);
  QRVBody* small = Rectangle(20, 60, 60, 80);
  QRVBody* joined = Run(QRVCreateTopAssemble(factory.Get(), &data, {big, small}));
  ASSERT_EQ(joined->GetDomainCount(), 1);
  // The side y = 60 is cut at x = 20 and x = 60. Free are the 3 other sides of the big sheet, the
  // 3 others of the small one and the 2 outer pieces: 8 of the 9 edges.
  EXPECT_EQ(FreeEdges(*joined), 3 + 3 + 2);
  EXPECT_EQ(joined->GetCellCount(1), 4 + 2 + 4 - 1 + 0);
  EXPECT_TRUE(QRVIsValidBody(*joined));
  // The long edge y = 60 is cut in three pieces, one of them the merge.
  for (QRVCell* edge : big->GetAllCells(1)) {
    if (edge->GetOwnPoint().DistanceTo({50, 60, 0}) > 1e-9) continue;
    QRVListPtrQRVKBWJournal reports;
    journal.SearchReportsAbout(edge, reports);
    ASSERT_FALSE(reports.IsEmpty());
    auto* cut = reports[1]->CastToReportItem();
    EXPECT_EQ(cut->GetType(), QRVKBWJournal::Subdivision);
    EXPECT_EQ(cut->GetLastObjs().Size(), 3);
  }
}

TEST_F(Assembly, UnconnectedInputsStayApartAndUntouchedDomainsAreShared) {
  QRVBody* a = Rectangle(0, 10, 0, 10);
  QRVBody* b = Rectangle(20, 30, 0, 10);
  QRVBody* result = Run(QRVCreateTopAssemble(factory.Get(), &data, {a, b}));
  ASSERT_EQ(result->GetDomainCount(), 2);
  // Pointers are compared, not shapes: with the gap from x = 10 to 20 nothing joins, and the
  // result takes the input domains as they are, without an order.
  EXPECT_EQ(result->GetDomain(1), a->GetDomain(1));
  EXPECT_EQ(result->GetDomain(2), b->GetDomain(1));
  EXPECT_EQ(journal.GetEntryCount(), 0);
  // An empty input list is accepted on creation; the error comes from Run.
  std::unique_ptr<QRVHybAssemble> none(QRVCreateTopAssemble(factory.Get(), &data, {}));
  EXPECT_THROW(none->Run(), QRVException);
}

TEST_F(Assembly, OnlyListedEdgesJoinWhenCellsToMergeAreGiven) {
  QRVBody* left = Rectangle(0, 50, 0, 60);
  QRVBody* right = Rectangle(50, 100, 0, 60);
  std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(factory.Get(), &quiet, {left, right}));
  assemble->SetCellsToMerge({left->GetAllCells(1)[1]});  // the edge y = 0, which has no partner
  ASSERT_EQ(assemble->Run(), 0);
  // The sides at x = 50 coincide, but neither is listed, so the sheets stay two domains.
  EXPECT_EQ(assemble->GetResult()->GetDomainCount(), 2);
}

TEST_F(Assembly, FourWallsCloseIntoARing) {
  QRVBody* border = Polyline({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}, {0, 0, 0}});
  QRVListPtrQRVBody walls;
  // Each border edge gets a body of its own and is swept upwards into a separate wall, so
  // neighbouring walls share no cell until they are assembled.
  for (QRVCell* edge : border->GetAllCells(1)) {
    QRVBody* one = factory->CreateBody();
    QRVCreateTopCreateDomains(factory.Get(), one, {edge}, nullptr, nullptr, &quiet);
    walls.Append(Prism(one, {0, 0, 1}, 0, 2));
  }
  QRVBody* ring = Run(QRVCreateTopAssemble(factory.Get(), &quiet, walls));
  ASSERT_EQ(ring->GetDomainCount(), 1);
  EXPECT_EQ(ring->GetCellCount(2), 4);
  // Four bottom, four top and four upright edges; the upright ones have two faces each, which
  // leaves 8 free.
  EXPECT_EQ(ring->GetCellCount(1), 12);
  EXPECT_EQ(FreeEdges(*ring), 8);
  EXPECT_TRUE(QRVIsValidBody(*ring));
}

TEST_F(Assembly, WiresJoinAtCoincidentEndsAndTheirEndsAreDeleted) {
  QRVBody* first = Polyline({{0, 0, 0}, {10, 0, 0}}, nullptr);
  // Drawn from x = 20 back to x = 10, against the running direction of the joined wire; hence the
  // sign -1 expected of the second edge.
  QRVBody* second = Polyline({{20, 0, 0}, {10, 0, 0}});
  QRVBody* third = Polyline({{20, 0, 0}, {20, 10, 0}});
  QRVBody* joined = Run(QRVCreateTopAssemble(factory.Get(), &data, {first, second, third}));
  ASSERT_EQ(joined->GetDomainCount(), 1);
  auto* wire = static_cast<QRVWire*>(joined->GetDomain(1));
  ASSERT_EQ(wire->GetCellCount(), 3);
  // Six end vertices lie at four different points.
  EXPECT_EQ(joined->GetCellCount(0), 4);
  QRVVertex *start, *end;
  wire->GetExtremities(start, end);
  EXPECT_EQ(start->GetMathPoint(), QRVMathPoint(0, 0, 0));
  EXPECT_EQ(end->GetMathPoint(), QRVMathPoint(20, 10, 0));
  short sign;
  wire->GetEdge(2, &sign);
  EXPECT_EQ(sign, -1);
  int deletions = 0;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    deletions += entry->GetType() == QRVKBWJournal::Deletion;
  // Two ends meet at x = 10 and two at x = 20, which makes four deleted vertices.
  EXPECT_EQ(deletions, 4);
  EXPECT_EQ(Unreported(joined, {first, second, third}), 0);

  // The two wires meet at both ends, (10, 10) and (0, 0), so after assembling and healing the
  // triangle has to be closed.
  QRVBody* open = Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  QRVBody* back = Polyline({{10, 10, 0}, {0, 0, 0}});
  QRVBody* healed = Run(QRVCreateBodyHealerOperator(
      factory.Get(), &quiet, Run(QRVCreateTopAssemble(factory.Get(), &quiet, {open, back}))));
  EXPECT_TRUE(static_cast<QRVWire*>(healed->GetDomain(1))->IsClosed());
}

TEST_F(Assembly, TheGeometricalMappingGroupsCoincidentVertices) {
  QRVBody* a = Rectangle(0, 50, 0, 60);
  QRVBody* b = Rectangle(50, 100, 0, 60);
  std::unique_ptr<QRVTopGeometricalMapping> mapping(
      QRVCreateTopGeometricalMapping(factory.Get(), &quiet, a, b));
  ASSERT_EQ(mapping->Run(), 0);
  // The common corners are (50, 0) and (50, 60). Each group lists the vertex of `a` first and that
  // of `b` second.
  ASSERT_EQ(mapping->GetGroups().size(), 2u);
  for (const auto& group : mapping->GetGroups()) {
    ASSERT_EQ(group.Size(), 2);
    EXPECT_TRUE(a->Contains(group[1]));
    EXPECT_TRUE(b->Contains(group[2]));
  }
}

TEST_F(Assembly, TheFreeEdgesOnASupportTouchDownInRunsAndAreLinked) {
  QRVBody* sheet = Sheet();
  // A wall standing on the sheet along y = 30, from x = 20 to 80: its bottom edge lies on the sheet's face.
  QRVBody* wall = Prism(Polyline({{20, 30, 0}, {80, 30, 0}}), {0, 0, 1}, 0, 10);
  QRVBody* down = Run(QRVCreateTouchDownSkin(factory.Get(), &quiet, wall, sheet));
  ASSERT_TRUE(down);
  ASSERT_EQ(down->GetDomainCount(), 1);
  ASSERT_EQ(down->GetDomain(1)->GetCellCount(), 1);
  QRVCell* edge = down->GetDomain(1)->GetCell(1);
  // The result holds the wall's own edge, and the support cell under it is recorded as its
  // carrier.
  EXPECT_TRUE(wall->Contains(edge));
  EXPECT_EQ(edge->GetCarriers(sheet), QRVListPtrQRVCell({sheet->GetAllCells(2)[1]}));
  // The whole border of a coincident skin touches down as one closed wire, along the support's edges.
  QRVBody* twin = Sheet();
  QRVBody* all = Run(QRVCreateTouchDownSkin(factory.Get(), &quiet, twin, sheet));
  ASSERT_EQ(all->GetDomainCount(), 1);
  EXPECT_TRUE(static_cast<QRVWire*>(all->GetDomain(1))->IsClosed());
  EXPECT_EQ(all->GetDomain(1)->GetCell(1)->GetCarriers(sheet).Size(), 1);
  // The border lies on the support's face and on its edges at once; the carrier named is the edge,
  // the cell of lower dimension.
  EXPECT_EQ(all->GetDomain(1)->GetCell(1)->GetCarriers(sheet)[1]->GetDimension(), 1);
  // The prism starts 5 above the sheet, so nothing touches and the result is null, not an empty
  // body.
  EXPECT_EQ(Run(QRVCreateTouchDownSkin(factory.Get(), &quiet, Prism(Sheet(), {0, 0, 1}, 5, 6), sheet)),
            nullptr);
}

// The run of a cut face on a surface body of two shells: the shell that the variant rebuilds and the one
// it keeps, the wires that survive, the orders from the old body to the new one and the lying-on lists
// carried over; and the replay record with its vertices lying inside of every kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CutFaceProbe.h"

namespace {

TEST_F(CutFaceBase, TheKeptShellComesFirstThenTheRebuiltOneAndTheListsFollowTheCut) {
  Surface two = TwoShells();
  QRVEdge* kept = EdgeBetween(*two.body, {0, 0, 0}, {10, 0, 0});    // on the kept grid
  QRVEdge* cut = EdgeBetween(*two.body, {50, 0, 0}, {80, 0, 0});    // shortened to x <= 65
  QRVEdge* gone = EdgeBetween(*two.body, {80, 0, 0}, {80, 20, 0});  // cut away entirely
  QRVSmLyingOnEdge onKept(kept, support, 1, nullptr), onCut(cut, support, -1, nullptr),
      onGone(gone, support, 1, nullptr);
  const QRVMathDirection along(1, 0, 0);
  // The record at the far end of the cut edge: near neither end of its image, so it takes the nearer.
  QRVSmVertexLyingOnInsideFace atFarEnd(VertexAt(*two.body, {80, 0, 0}), cut, along, support);
  QRVSmVertexLyingOnInsideFace onKeptGrid(VertexAt(*two.body, {10, 0, 0}), kept, along, support);
  CutFaceProbe op(factory.Get(), topData, plate, two.body, {&onKept, &onCut, &onGone},
                  {&atFarEnd, nullptr, &onKeptGrid});
  op.rebuild = SplitSecondShellAt(65);
  ASSERT_EQ(op.Run(), 1);

  QRVBody* result = op.GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetDomainCount(), 3);  // the kept grid, the cut skin, the free wire
  EXPECT_EQ(result->GetDomain(1), two.grid);
  EXPECT_TRUE(dynamic_cast<QRVShell*>(result->GetDomain(2)));
  EXPECT_NE(result->GetDomain(2), two.skin);
  EXPECT_EQ(result->GetDomain(3), two.freeWire);
  EXPECT_NEAR(Area(result), 400 + 15 * 20, 1e-6);

  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  op.GetCuttingEdges(edges, vertices);
  Owned owned(edges, vertices);
  ASSERT_EQ(edges.Size(), 2);  // the edge cut away has gone, the others keep their order
  EXPECT_EQ(edges[1]->GetEdge(), kept);
  EXPECT_EQ(edges[1]->GetSide(), 1);
  EXPECT_NEAR(edges[2]->GetEdge()->GetLength(), 15, 1e-9);
  EXPECT_TRUE(result->Contains(edges[2]->GetEdge()));
  EXPECT_EQ(edges[2]->GetSide(), -1);
  EXPECT_EQ(edges[2]->GetSupport(), support);

  ASSERT_EQ(vertices.Size(), 3);
  ASSERT_NE(vertices[1], nullptr);
  EXPECT_EQ(vertices[1]->GetEdge(), edges[2]->GetEdge());
  EXPECT_NEAR(vertices[1]->GetVertex()->GetMathPoint().DistanceTo({65, 0, 0}), 0, 1e-9);
  EXPECT_EQ(vertices[2], nullptr);  // an empty entry stays one, at its place
  EXPECT_EQ(vertices[3]->GetVertex(), VertexAt(*two.body, {10, 0, 0}));

  // The cut skin's face and edge come from the old ones in the operator's journal.
  QRVListPtrQRVGeometry origins;
  journal.FindFirsts(edges[2]->GetEdge(), origins);
  EXPECT_TRUE(origins.Contains(cut));
}

TEST_F(CutFaceBase, AWireThatLostItsVertexIsImprintedAgainAndTheOthersStayAsTheyAre) {
  Surface two = TwoShells();
  // A wire from the corner (50, 20) of the skin, which the rebuild makes anew.
  QRVVertex* corner = VertexAt(*two.body, {50, 20, 0});
  QRVWire* attached = AddWire(*two.body, corner, {{40, 30, 0}});
  // A wire from the corner (20, 20) of the grid, which the rebuild keeps.
  QRVWire* onKept = AddWire(*two.body, VertexAt(*two.body, {20, 20, 0}), {{30, 30, 0}});
  QRVSmLyingOnEdge onCut(EdgeBetween(*two.body, {50, 0, 0}, {80, 0, 0}), support, 1, nullptr);
  CutFaceProbe op(factory.Get(), topData, plate, two.body, {&onCut}, {});
  op.rebuild = CopySecondShell();
  ASSERT_EQ(op.Run(), 1);
  QRVBody* result = op.GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(std::ranges::find(result->GetDomains(), two.freeWire) != result->GetDomains().end());
  EXPECT_TRUE(std::ranges::find(result->GetDomains(), attached) == result->GetDomains().end());
  EXPECT_TRUE(std::ranges::find(result->GetDomains(), onKept) != result->GetDomains().end());
  // The imprinted wire ends on the new corner, which the rebuilt shell and the wire share.
  QRVVertex* newCorner = VertexAt(*result, {50, 20, 0});
  ASSERT_NE(newCorner, nullptr);
  EXPECT_NE(newCorner, corner);
  EXPECT_GE(newCorner->GetCellsAboveCount(result), 3);
}

TEST_F(CutFaceBase, RemovedWiresLeaveWithADeletionOrderAndAFailedRebuildLeavesNoResult) {
  Surface two = TwoShells();
  CutFaceProbe op(factory.Get(), topData, plate, two.body, {}, {});
  op.rebuild = [&two](CutFaceProbe& self, const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain&,
                      QRVListPtrQRVDomain& unchanged) {
    unchanged = shells;
    self.AppendRemoveWires(two.freeWire);
    return S_OK;
  };
  // No shell is new: the unchanged shells alone make the new shape.
  ASSERT_EQ(op.Run(), 1);
  QRVBody* result = op.GetResult();
  ASSERT_EQ(result->GetDomainCount(), 2);
  // One deletion order for the wire's edge in the cutting journal; the operator's journal deletes the
  // edge and both its free extremities.
  const auto deletions = OrdersOf(*op.GetCuttingJournal(), QRVKBWJournal::Deletion);
  ASSERT_EQ(deletions.size(), 1u);
  EXPECT_EQ(deletions[0]->GetDeletedObjects(), QRVListPtrQRVGeometry{two.freeWire->GetCell(1)});
  QRVListPtrQRVGeometry deleted;
  for (const QRVKBWJournalItem* order : OrdersOf(*op.Journal(), QRVKBWJournal::Deletion))
    deleted.Append(order->GetDeletedObjects());
  EXPECT_EQ(deleted.Size(), 3);
  EXPECT_TRUE(deleted.Contains(two.freeWire->GetCell(1)));

  // Running again replaces the journal of the first run; a failing rebuild then leaves no result.
  op.rebuild = [](CutFaceProbe&, const QRVListPtrQRVDomain&, QRVListPtrQRVDomain&, QRVListPtrQRVDomain&) {
    return E_FAIL;
  };
  EXPECT_EQ(op.Run(), 0);
  EXPECT_TRUE(OrdersOf(*op.GetCuttingJournal(), QRVKBWJournal::Deletion).empty());
  EXPECT_EQ(op.GetResult(), nullptr);
  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  op.GetCuttingEdges(edges, vertices);
  EXPECT_TRUE(edges.IsEmpty() && vertices.IsEmpty());

  CutFaceProbe without(factory.Get(), topData, plate, nullptr, {}, {});
  without.rebuild = CopySecondShell();
  EXPECT_EQ(without.Run(), 0);
}

// Records of the four kinds round-trip through the replay record; the one between two shapes, and
// what follows it, is read back.
TEST_F(CutFaceBase, ReplayReadsBackVerticesOfEveryKindAndRefusesAnUnknownOne) {
  Surface two = TwoShells();
  QRVVertex* vertex = VertexAt(*two.body, {10, 0, 0});
  QRVEdge* edge = EdgeBetween(*two.body, {0, 0, 0}, {10, 0, 0});
  const QRVMathDirection along(0, 1, 0);
  QRVSmVertexLyingOnInsideFace onFace(vertex, edge, along, support);
  QRVSmVertexInterShape between(vertex, edge, support, edge, support, along, QRVSmVertexLyingOnInside::Closed,
                                QRVSmVertexLyingOnInside::RelimitClosed, 3, 4, 0);
  between.SetInterRadialLength(7);
  QRVSmVertexLyingOnInsideEdge onEdge(vertex, edge, along, support, edge, support);
  QRVSmLyingOnEdge lying(edge, support, 1, nullptr);
  CutFaceProbe written(factory.Get(), topData, plate, two.body, {&lying},
                       {&onFace, &between, nullptr, &onEdge});
  QRVKBWStream stream;
  written.WriteInputValues(stream);

  CutFaceProbe read(factory.Get(), topData);
  QRVKBWStream reader(stream.GetBytes());
  short version = 2;
  read.ReadInput(reader, version);
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
  QRVListPtrQRVSmVertexLyingOnInside back;
  read.GetLyingOnVertices(back);
  ASSERT_EQ(back.Size(), 3);  // the empty entry makes none
  EXPECT_TRUE(back[1]->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnFace));
  ASSERT_TRUE(back[2]->IsATypeOf(QRVSmVertexLyingOnInside::InterShape));
  EXPECT_EQ(static_cast<QRVSmVertexInterShape*>(back[2])->GetInterRadialLength(), 7);
  EXPECT_EQ(back[2]->GetRelimitMode(), QRVSmVertexLyingOnInside::RelimitClosed);
  EXPECT_TRUE(back[3]->IsATypeOf(QRVSmVertexLyingOnInside::LyingOnEdge));
  EXPECT_EQ(back[3]->GetVertex(), vertex);

  // A type code outside 0 to 4 cannot be read past.
  QRVKBWStream bad;
  CutFaceProbe(factory.Get(), topData, plate, two.body, {}, {}).WriteInputValuesWithCode(bad, 5);
  CutFaceProbe refused(factory.Get(), topData);
  QRVKBWStream badReader(bad.GetBytes());
  try {
    refused.ReadInput(badReader, version);
    ADD_FAILURE() << "the record was read";
  } catch (const QRVException& e) {
    EXPECT_STREQ(e.Error()->GetMsgKey(), "QRVSystemError_ERR_0105");
  }
}

// A record cut short or with a count its bytes cannot hold fails the load; read as an empty list, it
// would leave the values after it to be misread by the variant.
TEST_F(CutFaceBase, ReplayRefusesAListOfVerticesCutShort) {
  Surface two = TwoShells();
  QRVSmVertexLyingOnInsideFace onFace(VertexAt(*two.body, {10, 0, 0}),
                                      EdgeBetween(*two.body, {0, 0, 0}, {10, 0, 0}), {0, 1, 0}, support);
  struct Case {
    const char* name;
    std::uint32_t count;
    const char* key;
  };
  const Case cases[] = {
      {"two entries, one written", 2, "QRVSystemError_ERR_0100"},
      {"a count beyond the bytes left", 1000, "QRVSystemError_ERR_0101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVKBWStream written;
    CutFaceProbe(factory.Get(), topData, plate, two.body, {}, {})
        .QRVSmCuttingCellOperator::WriteInputValues(written);
    written.WriteULong(c.count);
    onFace.Stream(written);
    CutFaceProbe read(factory.Get(), topData);
    QRVKBWStream reader(written.GetBytes());
    short version = 2;
    try {
      read.ReadInput(reader, version);
      ADD_FAILURE() << "the record was read";
    } catch (const QRVException& e) {
      EXPECT_STREQ(e.Error()->GetMsgKey(), c.key);
    }
  }
}

}  // namespace

namespace {

// A lying edge inside a shell, between two of its faces, follows the shell kept as it was.
TEST_F(CutFaceBase, ALyingEdgeBetweenTwoFacesOfAKeptShellIsCarriedOver) {
  QRVBody* grid = Grid(2, 1, 10);
  QRVEdge* shared = EdgeBetween(*grid, {10, 0, 0}, {10, 10, 0});
  QRVSmLyingOnEdge lying(shared, support, 1, nullptr);
  CutFaceProbe op(factory.Get(), topData, plate, grid, {&lying}, {});
  op.rebuild = [](CutFaceProbe&, const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain&,
                  QRVListPtrQRVDomain& unchanged) {
    unchanged = shells;
    return S_OK;
  };
  ASSERT_EQ(op.Run(), 1);
  EXPECT_EQ(op.GetResult()->GetDomain(1), grid->GetDomain(1));
  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  op.GetCuttingEdges(edges, vertices);
  Owned owned(edges, vertices);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1]->GetEdge(), shared);
  EXPECT_EQ(edges[1]->GetSide(), 1);
}

}  // namespace

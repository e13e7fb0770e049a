// The journal orders of the cut faces: the creations of a new wire numbered from its attached end, the
// modifications along a rebuilt chain of edges, deletions switched off in nested journals, and a face
// rebuilt with a new loop.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "CutFaceProbe.h"

namespace {

class CutFaceJournal : public CutFaceBase {
 protected:
  CutFaceProbe op{factory.Get(), topData, plate, nullptr, {}, {}};
  std::unique_ptr<QRVKBWJournalList> journalOf = std::make_unique<QRVKBWJournalList>(configuration.Get());
  QRVKBWJournalList& orders = *journalOf;

  // The info number of each creation in the journal, 0 for none, and the cells they create.
  static std::vector<int> CreationNumbers(const QRVKBWJournalList& journal,
                                          QRVListPtrQRVCell* created = nullptr) {
    std::vector<int> numbers;
    for (const QRVKBWJournalItem* order : OrdersOf(journal, QRVKBWJournal::Creation)) {
      numbers.push_back(order->GetAssociatedInfo() ? order->GetAssociatedInfo()->GetNumber() : 0);
      if (created) created->Append(static_cast<QRVCell*>(order->GetConstructedObject()));
    }
    return numbers;
  }
  std::vector<std::pair<QRVGeometry*, QRVGeometry*>> Modifications() const {
    std::vector<std::pair<QRVGeometry*, QRVGeometry*>> pairs;
    for (const QRVKBWJournalItem* order : OrdersOf(orders, QRVKBWJournal::Modification))
      if (!order->GetFirstObjs().IsEmpty() && !order->GetLastObjs().IsEmpty())
        pairs.emplace_back(order->GetFirstObjs()[1], order->GetLastObjs()[1]);
    return pairs;
  }
};

TEST_F(CutFaceJournal, ANewWireIsCreatedNumberedFromItsAttachedEnd) {
  struct Case {
    const char* name;
    bool atStart, attached;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"attached at its start", true, true, {1, 2, 3, 0}},
      {"attached at its end", false, true, {3, 2, 1, 0}},
      {"free", true, false, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* square = Grid(1, 1, 10);
    QRVVertex* corner = c.attached ? VertexAt(*square, {10, 10, 0}) : square->CreateVertex({15, 15, 0});
    QRVWire* wire = AddWire(*square, corner, {{20, 10, 0}, {20, 20, 0}, {30, 20, 0}});
    if (!c.atStart) wire->Reverse();
    QRVKBWJournalList fresh(configuration.Get());
    ASSERT_EQ(op.CreateOrderForNewWire(&fresh, square, wire), S_OK);
    QRVListPtrQRVCell created;
    EXPECT_EQ(CreationNumbers(fresh, &created), c.numbers);
    // The edges in wire order, then the free extremities.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(created[k], wire->GetCell(k));
    EXPECT_EQ(created.Size(), static_cast<int>(c.numbers.size()));
  }
  EXPECT_EQ(op.CreateOrderForNewWire(nullptr, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(op.CreateOrderForNewWire(&orders, nullptr, ShellOf(*Grid(1, 1, 10))), E_FAIL);
}

// Old chain (0,0)-(10,0)-(20,0) rebuilt as (0,0)-(7,0)-(13,0)-(20,0).
TEST_F(CutFaceJournal, ARebuiltChainMapsItsEndsAndCreatesTheEdgesBetween) {
  const std::vector<QRVEdge*> before = EdgesOf(*Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
  const std::vector<QRVEdge*> after =
      EdgesOf(*Polyline(*factory, {{0, 0, 0}, {7, 0, 0}, {13, 0, 0}, {20, 0, 0}}));
  ASSERT_EQ(op.AddModifForNewEdges(&orders, {before[0], before[1]}, {after[0], after[1], after[2]}), S_OK);
  QRVListPtrQRVCell created;
  CreationNumbers(orders, &created);
  EXPECT_EQ(created, QRVListPtrQRVCell{after[1]});
  const std::vector<std::pair<QRVGeometry*, QRVGeometry*>> expected{{before[0], after[0]},
                                                                    {before[1], after[2]}};
  EXPECT_EQ(Modifications(), expected);

  // New edges that touch neither end of a single old edge get no order.
  QRVKBWJournalList none(configuration.Get());
  const std::vector<QRVEdge*> apart = EdgesOf(*Polyline(*factory, {{2, 5, 0}, {8, 5, 0}}));
  ASSERT_EQ(op.AddModifForNewEdges(&none, {before[0]}, {apart[0]}), S_OK);
  EXPECT_TRUE(OrdersOf(none, QRVKBWJournal::Modification).empty());
  EXPECT_EQ(op.AddModifForNewEdges(nullptr, {before[0]}, {}), E_FAIL);

  // The free ends of a chain, whatever the senses of its edges: round a square from (0,0), its top edge
  // running against the chain.
  QRVBody* square = Grid(1, 1, 10);
  QRVEdge* bottom = EdgeBetween(*square, {0, 0, 0}, {10, 0, 0});
  QRVEdge* right = EdgeBetween(*square, {10, 0, 0}, {10, 10, 0});
  QRVEdge* top = EdgeBetween(*square, {0, 10, 0}, {10, 10, 0});
  QRVVertex *first = nullptr, *last = nullptr;
  ASSERT_EQ(op.GetStartVertices({bottom, right, top}, first, last), S_OK);
  EXPECT_EQ(first, VertexAt(*square, {0, 0, 0}));
  EXPECT_EQ(last, VertexAt(*square, {0, 10, 0}));
  ASSERT_EQ(op.GetStartVertices({top}, first, last), S_OK);
  EXPECT_EQ(first, top->GetVertex(QRVEdge::Start));
  EXPECT_EQ(op.GetStartVertices({}, first, last), E_FAIL);
}

TEST_F(CutFaceJournal, DeletionsOfTheCellsAreSwitchedOffAtAnyDepth) {
  QRVBody* square = Grid(1, 1, 10);
  QRVVertex* kept = VertexAt(*square, {0, 0, 0});
  QRVVertex* other = VertexAt(*square, {10, 0, 0});
  auto* nested = new QRVKBWJournalList(configuration.Get(), &orders);
  QRVKBWJournalItem* deep = nested->ReportDeletion(kept);
  QRVKBWJournalItem* shallow = orders.ReportDeletion(other);
  QRVKBWJournalItem* modified =
      orders.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{kept}, QRVListPtrQRVGeometry{other});
  ASSERT_EQ(op.RemoveDeletedOrderOnCell(&orders, {kept}), S_OK);
  EXPECT_EQ(deep->GetActiveMode(), 0);
  EXPECT_EQ(shallow->GetActiveMode(), 1);
  EXPECT_EQ(modified->GetActiveMode(), 1);
  EXPECT_EQ(op.RemoveDeletedOrderOnCell(nullptr, {kept}), E_FAIL);
}

// The skin 30 x 20 at x = 50 gets a V notch in place of its edge x = 80: the new face holds the three kept
// edges and the two of the notch, and the journal says where each comes from.
TEST_F(CutFaceJournal, AFaceRebuiltWithANewLoopReportsItsEdgesAndItself) {
  Notched notched;
  NotchInPlaceOfRightEdge(notched);
  auto& [skin, face, right, kept, orientations, notch] = notched;
  CutFaceProbe rebuild(factory.Get(), topData, plate, skin, {}, {});
  QRVBody* result = nullptr;
  ASSERT_EQ(
      rebuild.ReplaceFaceLoop(&orders, skin, face, notch, 1, {right}, kept, orientations, {}, {}, result),
      S_OK);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetCellCount(2), 1);
  EXPECT_NEAR(Area(result), 600 - 50, 1e-6);
  ASSERT_EQ(result->GetCellCount(1), 5);

  // The face and each kept edge are modified into their images; the old edge x = 80 into one notch
  // edge, the other notch edge is created.
  QRVFace* newFace = static_cast<QRVFace*>(result->GetAllCells(2)[1]);
  int fromKept = 0, fromRight = 0, fromFace = 0;
  for (const auto& [from, to] : Modifications()) {
    EXPECT_TRUE(result->Contains(static_cast<QRVCell*>(to)));
    if (from == face) {
      ++fromFace;
      EXPECT_EQ(to, newFace);
    }
    if (from == right) ++fromRight;
    if (kept.Contains(static_cast<QRVCell*>(from))) ++fromKept;
  }
  EXPECT_EQ(fromFace, 1);
  EXPECT_EQ(fromRight, 1);
  EXPECT_EQ(fromKept, 3);
  QRVListPtrQRVCell created;
  CreationNumbers(orders, &created);
  ASSERT_EQ(created.Size(), 1);
  EXPECT_TRUE(result->Contains(created[1]));
  EXPECT_NEAR(created[1]->GetOwnPoint().GetX(), 77.5, 2.5 + 1e-9);

  EXPECT_EQ(
      rebuild.ReplaceFaceLoop(&orders, skin, nullptr, notch, 1, {right}, kept, orientations, {}, {}, result),
      E_FAIL);
  EXPECT_EQ(result, nullptr);
}

// The right square of two gets the notch in place of its edge x = 20 and is assembled again with the left
// one: the edge they share stays one edge, and each face is reported onto its image.
TEST_F(CutFaceJournal, ARebuiltFaceIsAssembledAgainWithTheOtherFacesOfItsShell) {
  QRVBody* grid = Grid(2, 1, 10);
  QRVFace* left = FaceAt(*grid, {5, 5, 0});
  QRVFace* face = FaceAt(*grid, {15, 5, 0});
  QRVEdge* right = EdgeBetween(*grid, {20, 0, 0}, {20, 10, 0});
  QRVListPtrQRVCell kept;
  QRVRawCollint orientations;
  LoopWithout(face, right, kept, orientations);
  QRVBody* notch = Polyline(*factory, {{20, 0, 0}, {15, 5, 0}, {20, 10, 0}});
  CutFaceProbe rebuild(factory.Get(), topData, plate, grid, {}, {});
  QRVBody* result = nullptr;
  ASSERT_EQ(rebuild.ReplaceFaceLoop(&orders, grid, face, notch, 1, {right}, kept, orientations, {left}, {1},
                                    result),
            S_OK);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetCellCount(2), 2);
  EXPECT_EQ(result->GetCellCount(1), 8);  // 4 + 5 edges, one shared
  EXPECT_NEAR(Area(result), 200 - 25, 1e-6);
  int fromLeft = 0, fromFace = 0;
  for (const auto& [from, to] : Modifications()) {
    EXPECT_TRUE(result->Contains(static_cast<QRVCell*>(to)));
    if (from == left) ++fromLeft;
    if (from == face) ++fromFace;
  }
  EXPECT_EQ(fromLeft, 1);
  EXPECT_EQ(fromFace, 1);
}

// A skin split across at x = 65 in a local journal, keeping its part towards x = 50: the face and each
// edge that the split replaced are modified into their images, never into themselves, and the edge cut
// away gets no order.
TEST_F(CutFaceJournal, AReshapedBodyReportsEachCellOntoItsImagesInTheLocalJournal) {
  struct Probe : CutFaceProbe {
    using CutFaceProbe::CutFaceProbe;
    using QRVSmCuttingFace::AddShapeModifOrderInJournal;
  } probe(factory.Get(), topData, plate, nullptr, {}, {});
  QRVBody* skin = SkinOver(50, 80, 0, 20);
  QRVFace* face = FacesOf(*skin)[0];
  QRVEdge* bottom = EdgeBetween(*skin, {50, 0, 0}, {80, 0, 0});
  QRVEdge* right = EdgeBetween(*skin, {80, 0, 0}, {80, 20, 0});
  QRVKBWJournalList local(configuration.Get());
  QRVTopData splitData(configuration.Get(), &local);
  QRVBody* split = nullptr;
  ASSERT_EQ(probe.SplitSurface(splitData, skin, Polyline(*factory, {{65, -5, 0}, {65, 25, 0}}),
                               EdgeBetween(*skin, {50, 0, 0}, {50, 20, 0}), split),
            S_OK);
  ASSERT_NE(split, nullptr);
  ASSERT_NEAR(Area(split), 300, 1e-6);

  ASSERT_EQ(probe.AddShapeModifOrderInJournal(&local, &orders, skin), S_OK);
  std::map<QRVGeometry*, QRVListPtrQRVGeometry> imagesOf;
  for (const QRVKBWJournalItem* order : OrdersOf(orders, QRVKBWJournal::Modification)) {
    ASSERT_EQ(order->GetFirstObjs().Size(), 1);
    QRVGeometry* from = order->GetFirstObjs()[1];
    EXPECT_FALSE(order->GetLastObjs().Contains(from));
    for (QRVGeometry* image : order->GetLastObjs()) {
      EXPECT_TRUE(split->Contains(static_cast<QRVCell*>(image)));
      EXPECT_EQ(static_cast<QRVCell*>(image)->GetDimension(), static_cast<QRVCell*>(from)->GetDimension());
    }
    imagesOf[from] = order->GetLastObjs();
  }
  EXPECT_EQ(imagesOf[face], QRVListPtrQRVGeometry{split->GetAllCells(2)[1]});
  ASSERT_EQ(imagesOf[bottom].Size(), 1);
  EXPECT_NEAR(static_cast<QRVEdge*>(imagesOf[bottom][1])->GetLength(), 15, 1e-9);
  EXPECT_EQ(imagesOf.count(right), 0u);

  EXPECT_EQ(probe.AddShapeModifOrderInJournal(&local, nullptr, skin), E_FAIL);
  EXPECT_EQ(probe.AddShapeModifOrderInJournal(&local, &orders, nullptr), E_FAIL);
}

// Lists of different sizes are refused whole.
TEST_F(CutFaceJournal, AModificationBetweenListsOfDifferentSizesWritesNothing) {
  const std::vector<QRVEdge*> edges = EdgesOf(*Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
  EXPECT_EQ(
      op.AddModifOrderInJournal(&orders, QRVListPtrQRVCell{edges[0], edges[1]}, QRVListPtrQRVCell{edges[1]}),
      E_FAIL);
  EXPECT_EQ(orders.Next(), nullptr);
  EXPECT_EQ(op.AddModifOrderInJournal(&orders, QRVListPtrQRVCell{edges[0]}, QRVListPtrQRVCell{edges[1]}),
            S_OK);
  EXPECT_EQ(Modifications().size(), 1u);
}

}  // namespace

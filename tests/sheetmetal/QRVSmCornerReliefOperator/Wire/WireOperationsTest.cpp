// The operations on relief wire bodies one by one, on the flat sheet of the corner part: which bodies are
// wires, where a wire is parted, how its pieces are extended, and the cut from either skin.
#include "QRVKBWJournalItem.h"
#include "ReliefWirePart.h"

namespace {

constexpr double pi = std::numbers::pi;

class WireOperations : public CornerPartSuite {
 protected:
  void SetUp() override {
    op = std::make_unique<WireOperator>(Factory(), data);
    op->SetBody(Part().Flat());
  }
  QRVKBWJournalList journal{configuration};
  QRVTopData data{configuration, &journal};
  std::unique_ptr<WireOperator> op;
};

// From the bottom skin the sheet lies above the wire, and the skin faces the other way: a wire that turns
// the same way about the skin's normal, clockwise seen from above, cuts the same relief.
TEST_F(WireOperations, AWireOnTheBottomSkinCutsTheSameRelief) {
  QRVBody* bottom = SkinOf(Part().Flat(), 1);
  ASSERT_NE(bottom, nullptr);
  QRVMathBox box;
  Part().Flat()->GetBoundingBox(box);
  QRVBody* circle = Circle(*Factory(), {100, 60, box.GetLow().GetZ()}, {0, 0, -1}, 3, {1, 0, 0});
  QRVBody* wire = FlatReliefWire(*op, circle, bottom, data);
  ASSERT_NE(wire, nullptr);
  EXPECT_NEAR(RemovedBy(Part().Flat(), wire), t * 0.75 * pi * 9, 1e-3);
}

// A body without wires, or none, has no wires; an extension needs as many targets as ends.
TEST_F(WireOperations, BodiesWithoutWiresAndUnpairedEndsAreRefused) {
  QRVListPtrQRVWire wires;
  wires.Append(nullptr);
  EXPECT_EQ(op->GetBodyWires(SkinOf(Part().Flat(), -1), wires), E_FAIL);
  EXPECT_TRUE(wires.IsEmpty());
  EXPECT_EQ(op->GetBodyWires(nullptr, wires), E_FAIL);

  QRVBody* line = Polyline(*Factory(), {{10, 10, 2}, {20, 10, 2}, {30, 10, 2}});
  const std::vector<QRVEdge*> edges = EdgesOf(*line);
  QRVBody* extended = nullptr;
  EXPECT_EQ(op->Extrapol(data, line, Part().Flat(),
                         {edges[0]->GetVertex(QRVEdge::Start), edges[1]->GetVertex(QRVEdge::End)},
                         {edges[1]->GetVertex(QRVEdge::End)}, extended),
            E_FAIL);
  EXPECT_EQ(extended, nullptr);
  EXPECT_EQ(op->Extrapol(data, line, Part().Flat(), {}, {}, extended), E_FAIL);
  EXPECT_EQ(op->HealWire(data, nullptr, Part().Flat(), nullptr, extended), E_FAIL);
  EXPECT_EQ(extended, nullptr);
}

// A wire is parted only where a vertex has several supports: the start of a closed wire and its inner
// vertices are the candidates, in order.
TEST_F(WireOperations, AWireIsPartedWhereAVertexLiesOnSeveralSupports) {
  QRVFace* wall = Part().FaceAt(QRVFlatView, {50, 30, FlatTop()});
  QRVFace* under = Part().FaceAt(QRVFlatView, {50, 30, FlatTop() - t});
  ASSERT_TRUE(wall && under && wall != under);
  QRVBody* square = Polyline(*Factory(), {{40, 20, FlatTop()},
                                          {60, 20, FlatTop()},
                                          {60, 40, FlatTop()},
                                          {40, 40, FlatTop()},
                                          {40, 20, FlatTop()}});
  LayOn(*square, *wall, *Part().Flat());
  QRVListPtrQRVCell vertices;
  ASSERT_EQ(op->GetDisassembleVertices(square, Part().Flat(), vertices), S_OK);
  EXPECT_TRUE(vertices.IsEmpty());

  // Both skins of the wall as supports of every vertex, as where two sheets meet.
  QRVListPtrQRVWire wires;
  ASSERT_EQ(op->GetBodyWires(square, wires), S_OK);
  ASSERT_TRUE(wires[1]->IsClosed());
  for (int r = 0; r < 4; ++r) wires[1]->GetVertex(r)->AddCarrier(*under);
  ASSERT_EQ(op->GetDisassembleVertices(square, Part().Flat(), vertices), S_OK);
  ASSERT_EQ(vertices.Size(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(vertices[r + 1], wires[1]->GetVertex(r)) << r;
  for (int r = 0; r < 4; ++r) wires[1]->GetVertex(r)->RemoveCarrier(*under);
}

// The relief wire parted at its two inner vertices gives three pieces, each edge the modification of the
// one it was cut from; the pieces' ends meet again where they were parted, so extending each piece to the
// next one's start draws nothing.
TEST_F(WireOperations, TheReliefWirePartedAtItsInnerVerticesGivesThreePieces) {
  const FlatWire flat = FlatWireOf(FlatCircle({100, 60, 0}, 3));
  ASSERT_NE(flat.wire, nullptr);
  QRVListPtrQRVWire wires;
  ASSERT_EQ(op->GetBodyWires(flat.wire, wires), S_OK);
  ASSERT_EQ(wires[1]->GetCellCount(), 3);
  QRVListPtrQRVCell inner{wires[1]->GetVertex(1), wires[1]->GetVertex(2)};
  QRVKBWJournalList cutJournal(configuration);
  QRVTopData cutData(configuration, &cutJournal);
  QRVBody* parted = nullptr;
  ASSERT_EQ(op->DisassembleWire(cutData, flat.wire, SkinOf(Part().Flat(), -1), inner, parted), S_OK);
  ASSERT_NE(parted, nullptr);
  QRVListPtrQRVWire pieces;
  ASSERT_EQ(op->GetBodyWires(parted, pieces), S_OK);
  EXPECT_EQ(pieces.Size(), 3);
  for (const QRVKBWJournalItem* item : OrdersOf(cutJournal, QRVKBWJournal::Creation))
    EXPECT_FALSE(dynamic_cast<QRVEdge*>(item->GetConstructedObject()) &&
                 dynamic_cast<QRVEdge*>(item->GetFirstObjs()[1]));

  // Each piece after the first starts where the one before ended.
  QRVListPtrQRVCell ends, targets;
  ASSERT_EQ(op->GetExtrapolVertices(flat.wire, parted, Part().Flat(), &cutJournal, ends, targets), S_OK);
  ASSERT_EQ(ends.Size(), 2);
  ASSERT_EQ(targets.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    auto* end = static_cast<QRVVertex*>(ends[i]);
    auto* start = static_cast<QRVVertex*>(targets[i]);
    EXPECT_NE(end, start);
    EXPECT_LT(end->GetMathPoint().DistanceTo(start->GetMathPoint()), 1e-3);
  }
  // They meet already: the extension has nothing to draw and makes no body.
  QRVKBWJournalList extensionJournal(configuration);
  QRVTopData extensionData(configuration, &extensionJournal);
  QRVBody* extended = nullptr;
  EXPECT_EQ(op->Extrapol(extensionData, parted, SkinOf(Part().Flat(), -1), ends, targets, extended), S_OK);
  EXPECT_EQ(extended, nullptr);
}

}  // namespace

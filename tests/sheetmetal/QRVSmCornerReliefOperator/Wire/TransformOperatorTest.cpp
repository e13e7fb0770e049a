// The transform corner-relief shape operator run as a whole: the wire it hands out, the journal that
// leads to it, the bodies it keeps between runs, and its replay record.
#include <cstring>

#include "QRVKBWJournalItem.h"
#include "ReliefWirePart.h"

namespace {

constexpr double pi = std::numbers::pi;

// A transformation edge of a type that no reader knows.
class OddTransfoEdge : public QRVSmTransfoEdge {
 public:
  using QRVSmTransfoEdge::QRVSmTransfoEdge;
  short GetTransfoType() const override { return 7; }
};

class TransformOperator : public CornerPartSuite {
 protected:
  void SetUp() override {
    flat = FlatWireOf(FlatCircle({100, 60, 0}, 3));
    ASSERT_NE(flat.wire, nullptr);
    ASSERT_FALSE(flat.edges.IsEmpty());
  }
  std::unique_ptr<WireOperator> Transform(const QRVListPtrQRVSmRootTransfoEdge& edges) {
    return std::make_unique<WireOperator>(Factory(), data, Part().Flat(), Part().Folded(), flat.wire, edges,
                                          UnfoldToFold);
  }
  static std::vector<std::uint8_t> RecordOf(QRVTopOperator& op) {
    QRVKBWStream written;
    op.WriteInput(written);
    return written.GetBytes();
  }
  static std::unique_ptr<QRVSmTransformCornerReliefShapeOperator> Load(
      const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(Factory());
    return std::unique_ptr<QRVSmTransformCornerReliefShapeOperator>(
        QRVLoadQRVSmTransformCornerReliefShapeOperator(reader, nullptr, 2));
  }
  static std::vector<std::uint8_t> ValuesOf(QRVSmTransformCornerReliefShapeOperator& op) {
    QRVKBWStream stream;
    op.WriteInputValues(stream);
    return stream.GetBytes();
  }
  static bool InFactory(const QRVBody* body) { return body && !body->IsRemoved(); }

  // The folded relief of the circle of radius 3 about the corner.
  static double FoldedRelief() { return t * pi * 9 * (1 + 2 * growth) / 4; }

  QRVKBWJournalList journal{configuration};
  QRVTopData data{configuration, &journal};
  FlatWire flat;
};

// The run hands out the wire laid on the folded skin, and the journal leads each edge and end of the flat
// wire to its image there.
TEST_F(TransformOperator, ARunLaysTheWireOnTheFoldedSkinAndJournalsEveryEdgeAndEnd) {
  const auto op = Transform(flat.edges);
  ASSERT_EQ(op->Run(), 1);
  QRVBody* carried = op->GetResult();
  ASSERT_NE(carried, nullptr);
  EXPECT_NEAR(RemovedBy(Part().Folded(), carried), FoldedRelief(), 1e-3);

  const std::vector<QRVEdge*> flatEdges = EdgesOf(*flat.wire), carriedEdges = EdgesOf(*carried);
  ASSERT_EQ(carriedEdges.size(), flatEdges.size());
  journal.Tass();
  for (QRVEdge* edge : flatEdges) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(edge, images);
    bool found = false;
    for (QRVGeometry* image : images)
      found |= std::find(carriedEdges.begin(), carriedEdges.end(), image) != carriedEdges.end();
    EXPECT_TRUE(found);
  }
  QRVListPtrQRVWire flatWires, carriedWires;
  ASSERT_EQ(op->GetBodyWires(flat.wire, flatWires), S_OK);
  ASSERT_EQ(op->GetBodyWires(carried, carriedWires), S_OK);
  ASSERT_EQ(carriedWires.Size(), 1);
  ASSERT_FALSE(flatWires[1]->IsClosed());
  const int n = carriedWires[1]->GetCellCount();
  for (const auto& [from, to] :
       {std::pair{flatWires[1]->GetVertex(0), carriedWires[1]->GetVertex(0)},
        std::pair{flatWires[1]->GetVertex(flatWires[1]->GetCellCount()), carriedWires[1]->GetVertex(n)}}) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(from, images);
    EXPECT_TRUE(images.Contains(to));
  }
  // The wire stays on one support at each of its vertices: neither cut nor extended.
  EXPECT_EQ(op->GetBodyBeforeCut(), nullptr);
  EXPECT_EQ(op->GetBodyBeforeExtension(), nullptr);
}

// A second run removes the target and transformed bodies of the first before it maps again, and carries
// the wire to the same relief.
TEST_F(TransformOperator, ASecondRunRemovesTheBodiesOfTheFirst) {
  const auto op = Transform(flat.edges);
  ASSERT_EQ(op->Run(), 1);
  const QRVBody* target = op->GetTargetBody();
  const QRVBody* transformed = op->GetTransformedBody();
  ASSERT_TRUE(InFactory(target) && InFactory(transformed));
  ASSERT_EQ(op->Run(), 1);
  EXPECT_FALSE(InFactory(target));
  EXPECT_FALSE(InFactory(transformed));
  EXPECT_NEAR(RemovedBy(Part().Folded(), op->GetResult()), FoldedRelief(), 1e-3);
}

// The record reloads through the exported loader into an operator of the same values, which owns the
// edges it read and carries the wire to the same relief, from the flat view to the folded one.
TEST_F(TransformOperator, ARecordReloadsIntoAnOperatorThatCarriesTheSameRelief) {
  const auto op = Transform(flat.edges);
  const auto loaded = Load(RecordOf(*op));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetOperatorId(), QRVString("QRVSmTransformCornerReliefShapeOperator"));
  EXPECT_EQ(ValuesOf(*loaded), ValuesOf(*op));
  EXPECT_EQ(loaded->GetTransformationMode(), UnfoldToFold);
  EXPECT_EQ(loaded->GetDualBody(), Part().Folded());
  EXPECT_EQ(loaded->GetWireBody(), flat.wire);
  QRVListPtrQRVSmRootTransfoEdge read;
  loaded->GetTransfoEdges(read);
  ASSERT_EQ(read.Size(), flat.edges.Size());
  for (int i = 1; i <= read.Size(); ++i) {
    EXPECT_NE(read[i], flat.edges[i]);
    EXPECT_EQ(read[i]->GetEdge(), flat.edges[i]->GetEdge());
    EXPECT_EQ(read[i]->GetSupport(), flat.edges[i]->GetSupport());
    EXPECT_EQ(read[i]->GetTransformation(), flat.edges[i]->GetTransformation());
  }
  ASSERT_EQ(loaded->Run(), 1);
  EXPECT_NEAR(RemovedBy(Part().Folded(), loaded->GetResult()), FoldedRelief(), 1e-3);
}

// A record cut short, one whose edge count its bytes cannot hold and one with an edge of an unknown type
// fail the load.
TEST_F(TransformOperator, CorruptRecordsFailTheLoad) {
  const auto op = Transform(flat.edges);
  const std::vector<std::uint8_t> bytes = RecordOf(*op);
  for (const std::size_t cut : {std::size_t(1), std::size_t(3), std::size_t(17), bytes.size() / 2}) {
    const std::vector<std::uint8_t> shortened(bytes.begin(), bytes.end() - cut);
    EXPECT_THROW(Load(shortened), QRVException) << cut;
  }

  // Without edges the record ends with their count and the mode.
  const auto bare = Transform({});
  std::vector<std::uint8_t> overCounted = RecordOf(*bare);
  ASSERT_GE(overCounted.size(), 6u);
  EXPECT_NE(Load(overCounted), nullptr);
  const std::uint32_t huge = 0xFFFFFFFFu;
  std::memcpy(overCounted.data() + overCounted.size() - 6, &huge, sizeof huge);
  EXPECT_THROW(Load(overCounted), QRVException);

  OddTransfoEdge odd(flat.edges[1]->GetEdge(), flat.edges[1]->GetSupport(), 1, nullptr,
                     flat.edges[1]->GetTransformation(), flat.edges[1]->GetTransfoFaceTag());
  const auto withOdd = Transform({&odd});
  EXPECT_THROW(Load(RecordOf(*withOdd)), QRVException);
}

// The exported factory makes an empty operator on a copy of the top data, and none without it.
TEST_F(TransformOperator, TheFactoryMakesAnEmptyOperator) {
  const std::unique_ptr<QRVSmTransformCornerReliefShapeOperator> made(
      QRVCreateQRVSmTransformCornerReliefShapeOperator(Factory(), &data));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetOperatorId(), QRVString("QRVSmTransformCornerReliefShapeOperator"));
  EXPECT_EQ(made->GetDualBody(), nullptr);
  EXPECT_EQ(made->GetWireBody(), nullptr);
  EXPECT_EQ(made->GetTransformationMode(), FoldToUnfold);
  EXPECT_EQ(QRVCreateQRVSmTransformCornerReliefShapeOperator(Factory(), nullptr), nullptr);
  // Without a wire there is nothing to carry.
  EXPECT_EQ(made->Run(), 0);
  EXPECT_EQ(made->GetResult(), nullptr);
}

}  // namespace

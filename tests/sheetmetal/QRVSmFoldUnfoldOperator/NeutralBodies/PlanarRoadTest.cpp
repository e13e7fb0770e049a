// The planar road of the neutral-bodies operator: the plane of a planar body split by its border with
// the transformed face, cut into as many edges as the reference curve has, at the images of the curve's
// vertices with the largest gaps to the ends of their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "QRVHybDisconnect.h"
#include "QRVKBWReplay.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVSmStreamFactory.h"
#include "QRVTopMakers.h"
#include "SheetFixtures.h"

namespace {
std::vector<double> EdgeLengths(const QRVBody& wire) {
  std::vector<double> lengths;
  for (QRVEdge* edge : EdgesOf(wire)) lengths.push_back(edge->GetLength());
  return lengths;
}
}  // namespace

class PlanarRoad : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  QRVTopData quiet{nullptr, nullptr};

  // The plate 40 x 40 on z = 0 cut into the square 0 <= x, y <= 20, the transformed face, and the L
  // around it: they meet along two edges of 20.
  QRVBody* CornerPlate() {
    const QRVSurLimits limits(0, 40, 0, 40);
    std::unique_ptr<QRVFaceOperator> skin(
        QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
    skin->Run();
    if (!skin->GetResult()) return nullptr;
    QRVBody* cut = Polyline(*factory, {{20, 0, 0}, {20, 20, 0}, {0, 20, 0}});
    std::unique_ptr<QRVHybDisconnect> disconnect(
        QRVCreateTopDisconnectShell(factory.Get(), &quiet, skin->GetResult(), cut));
    disconnect->Run();
    return disconnect->GetResult();
  }
  // Five edges of 8, away from the plate.
  QRVBody* FiveEdgeCurve() {
    return Polyline(*factory,
                    {{0, -10, 0}, {8, -10, 0}, {16, -10, 0}, {24, -10, 0}, {32, -10, 0}, {40, -10, 0}});
  }
};

TEST_F(PlanarRoad, CutsTheBorderAtTheLargestGapsAndSplitsThePlane) {
  QRVBody* plate = CornerPlate();
  ASSERT_NE(plate, nullptr);
  ASSERT_EQ(plate->GetCellCount(2), 2);
  QRVFace* corner = FaceAt(*plate, {10, 10, 0});
  ASSERT_NE(corner, nullptr);

  QRVBody *flat = nullptr, *reference = nullptr;
  {
    QRVSmCreateNeutralBodiesOperator op(factory.Get(), topData, plate, FiveEdgeCurve(), {corner});
    ASSERT_TRUE(RunReporting(op));
    flat = op.GetFlatNeutralBody();
    reference = op.GetRefWireBody();
    ASSERT_NE(op.GetResult(), nullptr);
    EXPECT_NE(op.GetResult(), flat);  // two bodies over the same domains
    EXPECT_EQ(op.GetResult()->GetDomains(), flat->GetDomains());
    EXPECT_EQ(op.GetFlatNeutralJournal(), nullptr);
  }
  // Handed out, they outlive the operator.
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(flat, nullptr);
  const std::vector<double> lengths = EdgeLengths(*reference);
  ASSERT_EQ(lengths.size(), 5u);
  const double expected[] = {8, 12, 4, 8, 8};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(lengths[i], expected[i], 1e-6) << i;
  // The wire still runs along the border: its edges of 12 and 4 meet at the corner of the L.
  const std::vector<QRVEdge*> edges = EdgesOf(*reference);
  const auto atCorner = [](const QRVEdge& edge) {
    return std::min(edge.GetPointAt(QRVEdge::Start).DistanceTo({20, 20, 0}),
                    edge.GetPointAt(QRVEdge::End).DistanceTo({20, 20, 0}));
  };
  EXPECT_NEAR(atCorner(*edges[1]), 0, 1e-9);
  EXPECT_NEAR(atCorner(*edges[2]), 0, 1e-9);
  for (QRVCell* face : flat->GetAllCells(2)) {
    const QRVMathBox box = static_cast<QRVFace*>(face)->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-9);
    EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-9);
  }
}

TEST_F(PlanarRoad, ABorderWithAsManyEdgesIsCopied) {
  QRVBody* plate = CornerPlate();
  ASSERT_NE(plate, nullptr);
  QRVFace* corner = FaceAt(*plate, {10, 10, 0});
  QRVBody* twoEdges = Polyline(*factory, {{0, -10, 0}, {30, -10, 0}, {40, -10, 0}});
  QRVSmCreateNeutralBodiesOperator op(factory.Get(), topData, plate, twoEdges, {corner});
  ASSERT_TRUE(RunReporting(op));
  QRVBody* reference = op.GetRefWireBody();
  ASSERT_NE(reference, nullptr);
  const std::vector<double> lengths = EdgeLengths(*reference);
  ASSERT_EQ(lengths.size(), 2u);
  EXPECT_NEAR(lengths[0], 20, 1e-6);
  EXPECT_NEAR(lengths[1], 20, 1e-6);
}

TEST_F(PlanarRoad, ABodyThatIsNotPlanarFailsWithNoBodies) {
  const Sheet sheet = MakeSheet(
      *factory, {.first = 40, .width = 50, .thickness = 2, .angle = QRVPI / 2, .radius = 3, .second = 20});
  QRVSmCreateNeutralBodiesOperator op(factory.Get(), topData, sheet.top, FiveEdgeCurve(),
                                      {sheet.topFaces[1]});
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetResult(), nullptr);
  EXPECT_EQ(op.GetFlatNeutralBody(), nullptr);
  EXPECT_EQ(op.GetRefWireBody(), nullptr);
  EXPECT_EQ(op.GetFlatNeutralJournal(), nullptr);
  EXPECT_NE(op.GetError(), nullptr);
}

// Recorded and loaded by its exported loader, an operator made for the planar road takes that road again,
// with no neutral length, support faces or border edges, and cuts the same wire.
TEST_F(PlanarRoad, ReplayTakesThePlanarRoadAgain) {
  QRVBody* plate = CornerPlate();
  ASSERT_NE(plate, nullptr);
  QRVFace* corner = FaceAt(*plate, {10, 10, 0});
  QRVSmCreateNeutralBodiesOperator op(factory.Get(), topData, plate, FiveEdgeCurve(), {corner});
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  ASSERT_TRUE(replay);
  QRVKBWStream stream;
  replay->WriteOperator(stream, op.GetOperatorId().ConvertToChar(), version,
                        [&](QRVKBWStream& record) { op.WriteInput(record); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVTopOperator> rebuilt(
      QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader));
  auto* loaded = dynamic_cast<QRVSmCreateNeutralBodiesOperator*>(rebuilt.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetNeutralLength(), 0);
  QRVListPtrQRVCell supports, transfo, border;
  loaded->GetSupportFaces(supports);
  loaded->GetTransfoFaces(transfo);
  loaded->GetBorderEdges(border);
  EXPECT_TRUE(supports.IsEmpty());
  EXPECT_TRUE(border.IsEmpty());
  EXPECT_EQ(transfo, (QRVListPtrQRVCell{corner}));
  ASSERT_NE(loaded->GetRefCurveBody(), nullptr);
  ASSERT_TRUE(RunReporting(*loaded));
  EXPECT_EQ(loaded->GetFlatNeutralJournal(), nullptr);
  QRVBody* reference = loaded->GetRefWireBody();
  ASSERT_NE(reference, nullptr);
  const std::vector<double> lengths = EdgeLengths(*reference);
  ASSERT_EQ(lengths.size(), 5u);
  const double expected[] = {8, 12, 4, 8, 8};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(lengths[i], expected[i], 1e-6) << i;
}

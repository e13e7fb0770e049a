// A relief wire drawn on the flat sheet of a real part: laid on the skin, healed, cut through the
// thickness, and carried into the folded view, where it cuts the same relief.
#include "ReliefWirePart.h"

namespace {

using ReliefWire = CornerPartSuite;
constexpr double pi = std::numbers::pi;

// Carried into the folded view and back with the folded faces' maps, the wire cuts the flat relief again.
TEST_F(ReliefWire, AWireCarriedToTheFoldedViewAndBackCutsTheSameFlatRelief) {
  const double r = 3;
  FlatWire flat = FlatWireOf(FlatCircle({100, 60, 0}, r));
  ASSERT_NE(flat.wire, nullptr);
  QRVKBWJournalList journal(configuration);
  QRVTopData data(configuration, &journal);
  WireOperator there(Factory(), data, Part().Flat(), Part().Folded(), flat.wire, flat.edges, UnfoldToFold);
  ASSERT_EQ(there.Run(), 1);

  std::vector<std::unique_ptr<QRVSmTransfoEdge>> owned;
  QRVListPtrQRVSmRootTransfoEdge edges;
  TransfoEdgesOf(there.GetResult(), Part().Folded(), SkinOf(Part().Flat(), -1), owned, edges, FoldToUnfold);
  ASSERT_EQ(edges.Size(), flat.edges.Size());
  WireOperator back(Factory(), data, Part().Folded(), Part().Flat(), there.GetResult(), edges, FoldToUnfold);
  ASSERT_EQ(back.Run(), 1);
  EXPECT_NEAR(RemovedBy(Part().Flat(), back.GetResult()), t * 0.75 * std::numbers::pi * r * r, 1e-3);
}

// Mapped domain by domain and assembled again, the wire is the same as mapped whole: laid on the folded
// sheet, it cuts the same relief.
TEST_F(ReliefWire, AWireMappedAndAssembledAgainCutsTheSameRelief) {
  const double r = 5;
  FlatWire flat = FlatWireOf(FlatCircle({100, 60, 0}, r));
  ASSERT_NE(flat.wire, nullptr);
  QRVListPtrQRVCell edges, supports;
  QRVListPtrQRVIMapTransformation maps;
  for (QRVSmRootTransfoEdge* edge : flat.edges) {
    edges.Append(edge->GetEdge());
    maps.Append(edge->GetTransformation());
    supports.Append(edge->GetSupport());
  }
  QRVKBWJournalList journal(configuration);
  QRVTopData data(configuration, &journal);
  WireOperator op(Factory(), data);
  op.SetBody(Part().Flat());
  QRVBody* target = nullptr;
  ASSERT_EQ(op.CreateTargetBody(supports, Part().Folded(), target), S_OK);
  for (const unsigned char assemble : {0, 1}) {
    SCOPED_TRACE(int(assemble));
    QRVKBWJournalList orders(configuration);
    QRVTopData mapping(configuration, &orders);
    QRVBody* mapped = nullptr;
    ASSERT_EQ(op.TransformBody(mapping, flat.wire, Part().Flat(), target, edges, maps, UnfoldToFold, assemble,
                               mapped),
              S_OK);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(EdgesOf(*mapped).size(), edges.Size());
    QRVKBWJournalList lying(configuration);
    QRVTopData lyingData(configuration, &lying);
    QRVBody* laid = nullptr;
    ASSERT_EQ(op.CreateLyingOn(mapped, target, lyingData, laid), S_OK);
    EXPECT_NEAR(RemovedBy(Part().Folded(), laid), t * pi * r * r * (1 + 2 * growth) / 4, 1e-3);
  }
}

// Circles laid on the flat skin and healed there, cut flat and carried into the folded view. About the
// wall's corner three quarters of the disc lie on the sheet: t 3/4 pi r^2 flat and t pi r^2 (1 + 2 f) / 4
// folded, the zones' quarters growing by f. About the crossing of the bend axes (103.770720, 63.770720)
// the circle of the default radius t + R crosses leg, zone, wall, zone and leg.
struct Relief {
  double x, y, r;
  double flat, folded;
};
class ReliefCircles : public CornerPartSuite, public testing::WithParamInterface<Relief> {};

TEST_P(ReliefCircles, CutTheirFiguresFlatAndFolded) {
  const Relief relief = GetParam();
  FlatWire flat = FlatWireOf(FlatCircle({relief.x, relief.y, 0}, relief.r));
  ASSERT_NE(flat.wire, nullptr);
  QRVListPtrQRVWire wires;
  for (QRVDomain* domain : flat.wire->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  EXPECT_EQ(wires.Size(), 1) << "one wire across the faces it crosses";
  EXPECT_NEAR(RemovedBy(Part().Flat(), flat.wire), relief.flat, 1e-3);
  QRVKBWJournalList journal(configuration);
  QRVTopData data(configuration, &journal);
  WireOperator transform(Factory(), data, Part().Flat(), Part().Folded(), flat.wire, flat.edges,
                         UnfoldToFold);
  ASSERT_EQ(transform.Run(), 1);
  EXPECT_NEAR(RemovedBy(Part().Folded(), transform.GetResult()), relief.folded, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(AboutTheCorner, ReliefCircles,
                         testing::Values(Relief{100, 60, 3, 42.412, 43.583},
                                         Relief{100, 60, 5, 117.810, 121.065},
                                         Relief{103.770720, 63.770720, 6, 57.084, 59.343}));

}  // namespace

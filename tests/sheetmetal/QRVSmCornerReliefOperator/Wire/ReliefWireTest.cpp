// A relief wire drawn on the flat sheet of a real part: laid on the skin, healed, cut through the
// thickness, and carried into the folded view, where it cuts the same relief.
#include "ReliefWirePart.h"

namespace {

class ReliefWire : public CornerPartSuite {
 protected:
  // The operator on a view's sheet, on a top data of the journal.
  std::unique_ptr<WireOperator> On(QRVBody* support, QRVTopData& data) const {
    auto op = std::make_unique<WireOperator>(Factory(), data);
    op->SetBody(support);
    return op;
  }
};

// A circle of radius 3 about the wall's corner: three quarters of its disc lie on the sheet (the wall and
// both bend zones), a quarter in the empty corner. Flat it takes t 3/4 pi r^2; folded the zones' quarters
// grow by the factor f, t pi r^2 (1 + 2 f) / 4.
TEST_F(ReliefWire, ACircleAboutTheCornerCutsThreeQuartersOfItsDiscInBothViews) {
  const double r = 3;
  QRVKBWJournalList journal(configuration);
  QRVTopData data(configuration, &journal);
  QRVBody* flat = Part().Flat();
  QRVBody* folded = Part().Folded();
  QRVBody* flatSkin = SkinOf(flat, -1);
  ASSERT_NE(flatSkin, nullptr);

  const auto flatOp = On(flat, data);
  QRVBody* wire = FlatReliefWire(*flatOp, FlatCircle({100, 60, 0}, r), flatSkin, data);
  ASSERT_NE(wire, nullptr);
  QRVListPtrQRVWire wires;
  ASSERT_EQ(flatOp->GetBodyWires(wire, wires), S_OK);
  EXPECT_EQ(wires.Size(), 1);

  QRVBody* cutFlat = nullptr;
  ASSERT_EQ(flatOp->TrimBody(data, t, wire, cutFlat), S_OK);
  ASSERT_NE(cutFlat, nullptr);
  EXPECT_NEAR(Volume(flat) - Volume(cutFlat), t * 0.75 * std::numbers::pi * r * r, 1e-3);
  ExpectSoundSolid(*cutFlat, Volume(flat) - t * 0.75 * std::numbers::pi * r * r);

  // Into the folded view.
  QRVBody* foldedSkin = SkinOf(folded, -1);
  std::vector<std::unique_ptr<QRVSmTransfoEdge>> owned;
  QRVListPtrQRVSmRootTransfoEdge edges;
  TransfoEdgesOf(wire, flat, foldedSkin, owned, edges);
  ASSERT_FALSE(edges.IsEmpty());
  QRVKBWJournalList transformJournal(configuration);
  QRVTopData transformData(configuration, &transformJournal);
  WireOperator transform(Factory(), transformData, flat, folded, wire, edges, UnfoldToFold);
  QRVKBWJournalList runJournal(configuration);
  QRVBody* shape = nullptr;
  ASSERT_EQ(transform.CreateShape(&runJournal, shape), S_OK);
  ASSERT_NE(shape, nullptr);
  QRVBody* carried = nullptr;
  ASSERT_EQ(transform.CreateResult(&runJournal, shape, carried), S_OK);
  ASSERT_NE(carried, nullptr);

  const auto foldedOp = On(folded, data);
  QRVBody* cutFolded = nullptr;
  ASSERT_EQ(foldedOp->TrimBody(data, t, carried, cutFolded), S_OK);
  ASSERT_NE(cutFolded, nullptr);
  const double removed = t * std::numbers::pi * r * r * (1 + 2 * growth) / 4;
  EXPECT_NEAR(Volume(folded) - Volume(cutFolded), removed, 1e-3);
  ExpectSoundSolid(*cutFolded, Volume(folded) - removed);
}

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

}  // namespace

// A relief defined in the folded part: the shape operator draws the master wire there through the local
// unfolding of the corner, and the slave shape operator redraws it in the flat pattern, journaled as the
// modification of the master edges. Each view's cut is that of the part P's square of side 12.
#include <cmath>
#include <string>

#include "MultiReliefPart.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmInterSquareProfile.h"
#include "QRVSmShapeCornerReliefOperator.h"
#include "QRVSmSlaveShapeCornerReliefOperator.h"
#include "QRVTopologyChecks.h"
#include "Replayed.h"

namespace {

class SlaveRelief : public MultiReliefSuite {
 protected:
  // The bend faces of A and B on the bottom skin of the folded part: the outer skin of a bend about the
  // axis 6 above the wall passes 45 degrees round at 6 - 6 / sqrt 2.
  static QRVListPtrQRVCell FoldedBend(int which) {
    const double round = 6 / std::sqrt(2.0);
    return {which == 1 ? Part().FaceAt(QRVFoldedView, {100 + round, 30, 6 - round})
                       : Part().FaceAt(QRVFoldedView, {50, 60 + round, 6 - round})};
  }

  // Each edge of the folded master wire with the map of the folded face it lies on and, as support, the
  // face of the flat bottom skin that has the same map.
  void MasterTransfoEdges(QRVBody* master, std::vector<std::unique_ptr<QRVSmTransfoEdge>>& owned,
                          QRVListPtrQRVSmRootTransfoEdge& edges) const {
    QRVSmBody flat(SkinOf(Part().Flat(), 1), nullptr);
    for (QRVEdge* edge : EdgesOf(*master)) {
      QRVFace* face = nullptr;
      for (QRVCell* carrier : edge->GetCarriers(Part().Folded()))
        if ((face = dynamic_cast<QRVFace*>(carrier))) break;
      ASSERT_NE(face, nullptr);
      QRVIMapTransformation* map = MapOf(face);
      ASSERT_NE(map, nullptr);
      QRVFace* support = nullptr;
      for (QRVCell* cell : flat.GetBody()->GetAllCells(2))
        if (MapOf(static_cast<QRVFace*>(cell)) == map) support = static_cast<QRVFace*>(cell);
      ASSERT_NE(support, nullptr);
      owned.push_back(
          std::make_unique<QRVSmTransfoEdge>(edge, support, 1, nullptr, map, face->GetPersistentTag()));
      edges.Append(owned.back().get());
    }
  }
};

TEST_F(SlaveRelief, RedrawsTheFoldedMasterWireInTheFlatPattern) {
  QRVSmInterSquareProfile folded(FoldedBend(1), FoldedBend(2), {}, kt / t, kt / t, 0, 12);
  QRVSmShapeCornerReliefOperator master(Factory(), data, Part().Folded(), {&folded}, t, FoldToUnfold);
  ASSERT_EQ(master.Run(), 1) << Why(master);
  QRVBody* masterWire = master.GetResult();
  EXPECT_NEAR(Removed(Part().Folded(), masterWire), 99.853, 1e-3);

  std::vector<std::unique_ptr<QRVSmTransfoEdge>> owned;
  QRVListPtrQRVSmRootTransfoEdge edges;
  MasterTransfoEdges(masterWire, owned, edges);
  QRVSmInterSquareProfile flat(FlatBend(1), FlatBend(2), {}, kt / t, kt / t, 0, 12);
  QRVKBWJournalList slaveJournal(configuration);
  QRVTopData slaveData(configuration, &slaveJournal);
  QRVSmSlaveShapeCornerReliefOperator slave(Factory(), slaveData, Part().Flat(), {&flat}, Part().Folded(),
                                            masterWire, edges, t, UnfoldToFold);
  ASSERT_EQ(slave.Run(), 1) << Why(slave);
  QRVBody* slaveWire = slave.GetResult();
  ASSERT_NE(slaveWire, nullptr);
  EXPECT_NEAR(Removed(Part().Flat(), slaveWire), 97.066, 1e-3);

  // The journal relates master edges to the new ones only: no creation, and each new edge is the
  // modification of a master edge.
  EXPECT_TRUE(OrdersOf(slaveJournal, QRVKBWJournal::Creation).empty());
  const QRVListPtrQRVCell masterEdges = masterWire->GetAllCells(1);
  int modified = 0;
  for (QRVCell* edge : slaveWire->GetAllCells(1)) {
    QRVListPtrQRVGeometry origins;
    slaveJournal.FindFirsts(edge, origins);
    bool fromMaster = false;
    for (QRVGeometry* origin : origins) fromMaster |= masterEdges.Contains(static_cast<QRVCell*>(origin));
    modified += fromMaster ? 1 : 0;
  }
  EXPECT_EQ(modified, slaveWire->GetAllCells(1).Size());

  // Rebuilt from its record, the slave owns its edges and draws the same wire.
  const auto replayed = Replayed<QRVSmSlaveShapeCornerReliefOperator>(*Factory(), slave);
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->GetDualBody(), Part().Folded());
  EXPECT_EQ(replayed->GetMasterShape(), masterWire);
  QRVListPtrQRVSmRootTransfoEdge read;
  replayed->GetTransfoEdges(read);
  EXPECT_EQ(read.Size(), edges.Size());
  ASSERT_EQ(replayed->Run(), 1) << Why(*replayed);
  EXPECT_NEAR(Removed(Part().Flat(), replayed->GetResult()), 97.066, 1e-3);
}

// Without transformation edges on the faces its wire lies on, a flat wire matches no master wire.
TEST_F(SlaveRelief, AWireWithoutMasterFailsWithItsKey) {
  QRVSmInterSquareProfile folded(FoldedBend(1), FoldedBend(2), {}, kt / t, kt / t, 0, 12);
  QRVSmShapeCornerReliefOperator master(Factory(), data, Part().Folded(), {&folded}, t, FoldToUnfold);
  ASSERT_EQ(master.Run(), 1) << Why(master);
  QRVSmInterSquareProfile flat(FlatBend(1), FlatBend(2), {}, kt / t, kt / t, 0, 12);
  QRVSmSlaveShapeCornerReliefOperator slave(Factory(), data, Part().Flat(), {&flat}, Part().Folded(),
                                            master.GetResult(), {}, t, UnfoldToFold);
  EXPECT_EQ(slave.Run(), 0);
  EXPECT_EQ(Why(slave), "QRVBendoraInputError_ERR_0762");
}

}  // namespace

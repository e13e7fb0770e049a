// The closed corner wires of a cut face where two bends t = 2, R = 4 on the edges y = 0 and x = 100 of a
// plate cross at (100, 0, 0): the second bend's outer skin the support, the first one's the inter skin,
// the supports of both taken from the cut face's lying-on edges on the plate. On a bend's outer skin the
// wire reaches 4 past the corner, where the inner skins' mitre lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CornerBendSkins.h"
#include "CutFaceProbe.h"
#include "QRVKBWJournalItem.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

class CutFaceCornerWires : public CutFaceBase {
 protected:
  CornerBendSkins skins = MakeCornerBendSkins(*factory);

  // How far past the corner the wire reaches along the axis of the second bend (-y) and of the first (x).
  static double PastAlongSecond(const QRVBody& wire) { return Reach(wire, {0, -1, 0}); }
  static double PastAlongFirst(const QRVBody& wire) { return Reach(wire, {1, 0, 0}); }
  static double Reach(const QRVBody& wire, const QRVMathVector& along) {
    double reach = -1e300;
    for (QRVEdge* edge : EdgesOf(wire)) {
      QRVCrvParam low, high;
      edge->GetParamRange(low, high);
      for (int i = 0; i <= 16; ++i)
        reach = std::max(
            reach,
            (edge->GetEdgeCurve()->Eval(low + (high - low) * i / 16) - QRVMathPoint(100, 0, 0)) * along);
    }
    return reach;
  }
  static int Count(const QRVKBWJournalList& journal, QRVKBWJournal::Type type) {
    int count = 0;
    for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
      if (const QRVKBWJournalList* nested = entry->CastToReportList())
        count += Count(*nested, type);
      else if (const QRVKBWJournalItem* item = entry->CastToReportItem(); item && item->GetType() == type)
        ++count;
    }
    return count;
  }
};

TEST_F(CutFaceCornerWires, OnTheSupportAloneOrOnBothSkins) {
  ASSERT_NE(skins.sheet.solid, nullptr);
  const CornerCells& outer = skins.outer;
  QRVCell* plate = skins.plateSupports[1];
  QRVSmLyingOnEdge alongFirst(outer.edge1, plate, 1, nullptr), alongSecond(outer.edge2, plate, 1, nullptr);
  CutFaceProbe op(factory.Get(), topData, skins.sheet.solid, outer.skin, {&alongFirst, &alongSecond}, {});

  QRVKBWJournalList alone(configuration.Get());
  QRVTopData aloneData(configuration.Get(), &alone);
  QRVBody* wire = nullptr;
  ASSERT_EQ(op.CreateClosedWireOnShape(aloneData, 2, outer.corner, outer.bend2Skin, outer.edge2,
                                       outer.bend1Skin, outer.edge1, wire),
            S_OK);
  ASSERT_NE(wire, nullptr);
  EXPECT_NEAR(PastAlongSecond(*wire), 4, 1e-9);
  EXPECT_GT(Count(alone, QRVKBWJournal::Modification), 0);
  EXPECT_EQ(Count(alone, QRVKBWJournal::Creation), 0);  // nothing made on the inter skin

  QRVKBWJournalList both(configuration.Get());
  QRVTopData bothData(configuration.Get(), &both);
  QRVBody* onSupport = nullptr;
  QRVBody* onInter = nullptr;
  ASSERT_EQ(op.CreateClosedWires(bothData, 2, outer.corner, outer.bend2Skin, outer.edge2, outer.bend1Skin,
                                 outer.edge1, onSupport, onInter),
            S_OK);
  ASSERT_NE(onSupport, nullptr);
  ASSERT_NE(onInter, nullptr);
  EXPECT_NEAR(PastAlongSecond(*onSupport), 4, 1e-9);
  EXPECT_NEAR(PastAlongFirst(*onInter), 4, 1e-9);
  EXPECT_GT(Count(both, QRVKBWJournal::Creation), 0);

  // Without a vertex at the corner no wire is made, and the failure says so.
  QRVKBWJournalList none(configuration.Get());
  QRVTopData noneData(configuration.Get(), &none);
  EXPECT_TRUE(FAILED(op.CreateClosedWires(noneData, 2, nullptr, outer.bend2Skin, outer.edge2, outer.bend1Skin,
                                          outer.edge1, onSupport, onInter)));
  EXPECT_EQ(onSupport, nullptr);
  EXPECT_EQ(onInter, nullptr);
}

// The flat joint of the two bends, prolonged 4 past the corner, with the edges where walls beyond them
// leave the sheet: on the second bend the diagonal of the unfolded corner and the border arc, on the first
// the diagonal alone.
TEST_F(CutFaceCornerWires, AFlatJointOnTheSupportAloneOrOnBothSkins) {
  configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 180);
  CornerBendOptions options;
  options.prolongation = 4;
  const CornerBendSkins short4 = MakeCornerBendSkins(*factory, options);
  const CornerCells& cells = short4.drawn;
  ASSERT_NE(cells.corner, nullptr);
  QRVListPtrQRVEdge lying{EdgeBetween(*cells.bend1Skin, {104, 0, 0}, {104, -6, 6}),
                          EdgeBetween(*cells.bend2Skin, {106, -4, 6}, {106, 60, 6})};
  ASSERT_NE(lying[1], nullptr);
  ASSERT_NE(lying[2], nullptr);
  const double neutral = 4 + 0.4 * 2;
  const double diagonal = std::sqrt(41.0), arc = 6 * (QRVPI / 2 - 4 / neutral);
  CutFaceProbe op(factory.Get(), topData, nullptr, cells.skin, {}, {});

  QRVKBWJournalList alone(configuration.Get());
  QRVTopData aloneData(configuration.Get(), &alone);
  QRVBody* wire = nullptr;
  ASSERT_EQ(op.CreateFlatJointWireOnShape(aloneData, 2, cells.corner, cells.bend2Skin, cells.edge2, 0.4,
                                          cells.bend1Skin, cells.edge1, 0.4, lying, wire),
            S_OK);
  EXPECT_NEAR(Length(wire), diagonal + arc, 1e-6);
  EXPECT_EQ(Count(alone, QRVKBWJournal::Creation), 0);

  QRVKBWJournalList both(configuration.Get());
  QRVTopData bothData(configuration.Get(), &both);
  QRVBody* onSupport = nullptr;
  QRVBody* onInter = nullptr;
  ASSERT_EQ(op.CreateFlatJointWires(bothData, 2, cells.corner, cells.bend2Skin, cells.edge2, 0.4,
                                    cells.bend1Skin, cells.edge1, 0.4, lying, onSupport, onInter),
            S_OK);
  EXPECT_NEAR(Length(onSupport), diagonal + arc, 1e-6);
  ASSERT_NE(onInter, nullptr);
  EXPECT_NEAR(Length(onInter), diagonal, 1e-6);
}

}  // namespace

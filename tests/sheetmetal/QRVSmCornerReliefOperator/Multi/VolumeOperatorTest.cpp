// The volume operator cuts relief wires lying on the skin of a real sheet through its thickness, in the
// flat pattern and in the folded part, and is rebuilt from its replay record with the same cut.
#include <cmath>
#include <cstdint>
#include <string>

#include "MultiReliefPart.h"
#include "QRVTopologyChecks.h"
#include "Replayed.h"

namespace {

class VolumeRelief : public MultiReliefSuite {
 protected:
  // The sheet of the view cut by the wire; null when the run fails.
  QRVBody* Cut(QRVBody* sheet, QRVBody* wire) {
    QRVTopData data(configuration, &journal);
    QRVSmVolumeCornerReliefOperator op(Factory(), data, sheet, wire, t);
    if (op.Run() != 1) {
      ADD_FAILURE() << Why(op);
      return nullptr;
    }
    return op.GetResult();
  }
};

// A circle of radius 3 about the wall's corner (100, 60): three quarters of its disc lie on the sheet
// (the wall and both zones). Flat it takes t 3/4 pi r^2; folded the zones' quarters grow by f.
TEST_F(VolumeRelief, CutsACircleAboutTheCornerThroughBothViews) {
  const double r = 3, disc = std::numbers::pi * r * r;
  QRVBody* flatWire = FlatReliefWire({100, 60, 0}, r);
  ASSERT_NE(flatWire, nullptr);
  QRVBody* flat = Cut(Part().Flat(), flatWire);
  ASSERT_NE(flat, nullptr);
  EXPECT_NEAR(Volume(Part().Flat()) - Volume(flat), t * 0.75 * disc, 1e-3);
  EXPECT_NEAR(Volume(Part().Flat()) - Volume(flat), 42.412, 1e-3);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  EXPECT_EQ(flat->GetDomains().Size(), 1);

  std::vector<std::unique_ptr<QRVSmTransfoEdge>> owned;
  QRVListPtrQRVSmRootTransfoEdge edges;
  QRVBody* foldedWire = FoldedReliefWire(flatWire, owned, edges);
  ASSERT_NE(foldedWire, nullptr);
  QRVBody* folded = Cut(Part().Folded(), foldedWire);
  ASSERT_NE(folded, nullptr);
  EXPECT_NEAR(Volume(Part().Folded()) - Volume(folded), t * disc * (1 + 2 * growth) / 4, 1e-3);
  EXPECT_NEAR(Volume(Part().Folded()) - Volume(folded), 43.583, 1e-3);
  EXPECT_TRUE(QRVIsValidBody(*folded));
  EXPECT_EQ(folded->GetDomains().Size(), 1);
}

// A circle about the wall's corner that reaches past the far line of each zone by 6.1e-4, less than the
// resolution: it crosses that line at 0.7 degrees and runs on as a tail 0.096 long on the leg, ending on
// the leg's side. Laid flat, the circle is cut where it crosses the line, as the fold carries it, and the
// tail is a piece of its own on the leg: both views cut the same pieces, each a valid solid, and take
// what the disc of the zone's width takes (the tails' slivers weigh less than a thousandth).
TEST_F(VolumeRelief, CutsACircleThatReachesPastTheFarBendLineByLessThanTheResolution) {
  const double overhang = 6.1e-4, r = zone + overhang, disc = std::numbers::pi * r * r;
  QRVBody* flatWire = FlatReliefWire({100, 60, 0}, r);
  ASSERT_NE(flatWire, nullptr);
  // The vertices where the circle crosses the far lines x = 100 + zone and y = 60 + zone, 0.096 from the
  // ends of the tails on the legs' sides (zone is rounded to the micron).
  const double along = std::sqrt(r * r - zone * zone);
  for (const QRVMathPoint crossing :
       {QRVMathPoint(100 + zone, 60 - along, FlatTop()), QRVMathPoint(100 - along, 60 + zone, FlatTop())}) {
    bool found = false;
    for (QRVCell* vertex : flatWire->GetAllCells(0))
      found = found || static_cast<QRVVertex*>(vertex)->GetMathPoint().DistanceTo(crossing) < 1e-4;
    EXPECT_TRUE(found) << "no vertex at " << crossing.GetX() << ", " << crossing.GetY();
  }
  QRVBody* flat = Cut(Part().Flat(), flatWire);
  ASSERT_NE(flat, nullptr);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  EXPECT_EQ(flat->GetDomains().Size(), 1);
  EXPECT_NEAR(Volume(Part().Flat()) - Volume(flat), t * 0.75 * disc, 1e-3);

  std::vector<std::unique_ptr<QRVSmTransfoEdge>> owned;
  QRVListPtrQRVSmRootTransfoEdge edges;
  QRVBody* foldedWire = FoldedReliefWire(flatWire, owned, edges);
  ASSERT_NE(foldedWire, nullptr);
  EXPECT_EQ(EdgesOf(*foldedWire).size(), EdgesOf(*flatWire).size());
  QRVBody* folded = Cut(Part().Folded(), foldedWire);
  ASSERT_NE(folded, nullptr);
  EXPECT_TRUE(QRVIsValidBody(*folded));
  EXPECT_EQ(folded->GetDomains().Size(), 1);
  EXPECT_NEAR(Volume(Part().Folded()) - Volume(folded), t * disc * (1 + 2 * growth) / 4, 1e-3);
}

// The cut's orders reach the run's journal: every face of the cut sheet comes from the sheet.
TEST_F(VolumeRelief, JournalsTheCutFromTheSheet) {
  QRVBody* wire = FlatReliefWire({50, 30, 0}, 3);
  ASSERT_NE(wire, nullptr);
  QRVBody* cut = Cut(Part().Flat(), wire);
  ASSERT_NE(cut, nullptr);
  EXPECT_NEAR(Volume(Part().Flat()) - Volume(cut), t * std::numbers::pi * 9, 1e-3);
  int traced = 0;
  for (QRVCell* face : cut->GetAllCells(2)) {
    QRVListPtrQRVGeometry origins;
    journal.FindFirsts(face, origins);
    traced += origins.IsEmpty() ? 0 : 1;
  }
  EXPECT_GT(traced, 0);
}

// Without wire body the shape step fails and leaves no result; the support must be a volume.
TEST_F(VolumeRelief, RefusesAMissingWireAndOffersVolumesOnly) {
  QRVTopData data(configuration, &journal);
  QRVSmVolumeCornerReliefOperator op(Factory(), data, Part().Flat(), nullptr, t);
  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetResult(), nullptr);

  QRVRawCollint dimensions;
  op.GetAvailableSupportBodyDimension(dimensions);
  ASSERT_EQ(dimensions.Size(), 1);
  EXPECT_EQ(dimensions[1], 3);
  EXPECT_TRUE(op.IsInputBodyCopyMode());
}

// Written to its replay record and rebuilt by its loader, the operator cuts the same relief.
TEST_F(VolumeRelief, ReplaysItsCut) {
  QRVBody* wire = FlatReliefWire({100, 60, 0}, 3);
  ASSERT_NE(wire, nullptr);
  QRVTopData data(configuration, &journal);
  QRVSmVolumeCornerReliefOperator op(Factory(), data, Part().Flat(), wire, t);
  ASSERT_EQ(op.Run(), 1) << Why(op);
  const double removed = Volume(Part().Flat()) - Volume(op.GetResult());

  const auto replayed = Replayed<QRVSmVolumeCornerReliefOperator>(*Factory(), op);
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->GetOperatorId(), "QRVSmVolumeCornerReliefOperator");
  EXPECT_EQ(replayed->GetBody(), Part().Flat());
  EXPECT_EQ(replayed->GetWireBody(), wire);
  EXPECT_DOUBLE_EQ(replayed->GetThickness(), t);
  ASSERT_EQ(replayed->Run(), 1) << Why(*replayed);
  EXPECT_NEAR(Volume(Part().Flat()) - Volume(replayed->GetResult()), removed, 1e-9);
}

// A thickness of 0 after the short constructor comes back as 0; a record cut short, or whose wire-body
// tag names a cell, fails the load.
TEST_F(VolumeRelief, ReadsBackItsDefaultsAndRefusesCorruptRecords) {
  QRVTopData data(configuration, &journal);
  const std::unique_ptr<QRVSmVolumeCornerReliefOperator> blank(
      QRVCreateQRVSmVolumeCornerReliefOperator(Factory(), &data));
  ASSERT_NE(blank, nullptr);
  const auto replayed = Replayed<QRVSmVolumeCornerReliefOperator>(*Factory(), *blank);
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->GetThickness(), 0);
  EXPECT_EQ(replayed->GetWireBody(), nullptr);

  QRVBody* wire = FlatReliefWire({50, 30, 0}, 3);
  QRVSmVolumeCornerReliefOperator op(Factory(), data, Part().Flat(), wire, t);
  std::vector<std::uint8_t> bytes = RecordOf(op);
  std::vector<std::uint8_t> shortened(bytes.begin(), bytes.end() - 12);
  EXPECT_ANY_THROW(Rebuilt(*Factory(), shortened));

  // The wire body's tag sits just before the thickness, at the end of the operator's block: put there
  // the tag of a face of the sheet.
  const std::uint32_t wireTag = wire->GetPersistentTag();
  const std::uint32_t faceTag = Part().Flat()->GetAllCells(2)[1]->GetPersistentTag();
  bool patched = false;
  for (std::size_t at = bytes.size() - 4; at-- > 0 && !patched;) {
    std::uint32_t value = 0;
    for (int b = 0; b < 4; ++b) value |= std::uint32_t(bytes[at + b]) << (8 * b);
    if (value != wireTag) continue;
    for (int b = 0; b < 4; ++b) bytes[at + b] = std::uint8_t(faceTag >> (8 * b));
    patched = true;
  }
  ASSERT_TRUE(patched);
  EXPECT_ANY_THROW(Rebuilt(*Factory(), bytes));
}

}  // namespace

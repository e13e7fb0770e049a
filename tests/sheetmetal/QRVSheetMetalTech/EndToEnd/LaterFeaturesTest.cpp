// The bracket's bend (a wall 100 x 50 x 2, R = 4, a flange of leg 30 on the edge x = 100 bent up) carried
// through a later cut-out drawn on the flat pattern: a slot across the bend leaves it in two pieces on
// one axis; a cut-out over the whole flange leaves it nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ProcessMeasures.h"
#include "QRVICutOut.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLP_Factory.h"

namespace {

constexpr double Tol = 1e-5;
// The bend's flat length, (R + K T) pi / 2 with the standard K factor.
constexpr double Zone = 7.541440;

class BracketCutFlat : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
  }
  // A cut-out of the rectangle drawn with the flat view current.
  void CutFlat(double x1, double y1, double x2, double y2) {
    part.Host().Views()->SetCurrentView(QRVFlatView);
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    ASSERT_TRUE(cutOut);
    EXPECT_EQ(cutOut->SetProfile(part.Sketch([&](QRVI2DWFFactory& draw) {
      DrawPolygon(draw, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
    })),
              S_OK);
    EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    ASSERT_EQ(part.Update(), "");
  }
};

// The slot of the `slotted` sample, 10 wide over 20 <= y <= 30, from 5 before the zone to 5 after it: the
// bend keeps its angle and axis in two pieces that share no edge, each with its two tangent lines of 20.
// Requested up to the flange, before the slot, it is whole.
TEST_F(BracketCutFlat, ASlotAcrossTheBendLeavesItTwoPiecesOnOneAxis) {
  CutFlat(95, 20, 105 + Zone, 30);
  EXPECT_VOLUME(part.Folded(), 13428.319);
  EXPECT_VOLUME(part.Flat(), 13403.315);
  const auto bends = Requested(part, QRVIStmBending::ClassId());
  ASSERT_EQ(bends.size(), 1u) << "the pieces share their axis: one bend";
  QRVStmTechnologicalBend& bend = *AsBend(bends[0]);
  EXPECT_NEAR(bend.GetAngle(), std::numbers::pi / 2, 1e-6);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell cells, lines;
    ASSERT_EQ(bend.GetCells(view, cells), S_OK) << view;
    EXPECT_EQ(cells.Size(), 2) << view;
    ASSERT_EQ(bend.GetBTL(view, lines), S_OK) << view;
    EXPECT_EQ(lines.Size(), 4) << view;
    EXPECT_NEAR(Measure(lines, false), 80, 1e-6) << view;
    QRVMathLine axis;
    ASSERT_EQ(bend.GetAxis(view, axis), S_OK) << view;
    EXPECT_NEAR(axis.GetScale(), 50, Tol) << view << ": the axis spans the whole bend";
  }
  QRVListPtrQRVCell folded;
  bend.GetCells(QRVFoldedView, folded);
  ASSERT_EQ(folded.Size(), 2);
  EXPECT_TRUE(QRVCell::GetCommonCells(folded[1], folded[2], 1).IsEmpty()) << "the pieces share no edge";

  const auto before = Requested(part, QRVIStmBending::ClassId(), flange);
  ASSERT_EQ(before.size(), 1u);
  QRVListPtrQRVCell cells;
  AsBend(before[0])->GetCells(QRVFoldedView, cells);
  EXPECT_EQ(cells.Size(), 1);
}

// A cut-out drawn flat from (99, -5) to (145, 55) takes the flange whole, leaving the wall less a strip
// of 1: 99 x 50 x 2 in both views. The bend lost its cells: the request passes it over, and keeps it
// without cells when deprecated processes are kept.
TEST_F(BracketCutFlat, ACutOutOverTheWholeFlangeLeavesNoBend) {
  CutFlat(99, -5, 145, 55);
  EXPECT_VOLUME(part.Folded(), 9900);
  EXPECT_VOLUME(part.Flat(), 9900);
  EXPECT_TRUE(Requested(part, QRVIStmBending::ClassId()).empty());
  const auto kept = Requested(part, QRVIStmBending::ClassId(), nullptr, true);
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_TRUE(AsBend(kept[0]));
  EXPECT_EQ(kept[0]->GetAssociatedFeature(), flange);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell cells;
    kept[0]->GetCells(view, cells);
    int present = 0;
    for (QRVCell* cell : cells) present += cell != nullptr;
    EXPECT_EQ(present, 0) << view;
  }
}

}  // namespace

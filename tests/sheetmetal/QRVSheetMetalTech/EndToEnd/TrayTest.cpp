// The tray of `tray --holes 16`: a square wall of side 80 x 2 (R = 4), a flange of leg 30 bent up on each
// of its four edges, each placed on the result of the one before, then one hole feature with 16 holes of
// diameter 6 on the grid of pitch 20 from (10, 10). The bend request as the later consumers make it, and
// the drilling data of the holes, through every feature to the last.
#include <gtest/gtest.h>

#include <cmath>

#include "ProcessMeasures.h"
#include "QRVFace.h"
#include "QRVISmDrillingData.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"

namespace {

constexpr double Tol = 1e-5;

class Tray : public testing::Test {
 protected:
  SheetPart part = Plate({80, 80, 2});
  std::vector<QRVISpecObject_var> flanges;
  QRVISpecObject_var holes;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    for (const QRVMathPoint& middle :
         {QRVMathPoint(80, 40, 0), QRVMathPoint(40, 80, 0), QRVMathPoint(0, 40, 0), QRVMathPoint(40, 0, 0)}) {
      flanges.push_back(part.Flange({.edge = middle, .leg = 30, .angle = 90}));
      ASSERT_TRUE(flanges.back());
      ASSERT_EQ(part.Update(), "");
    }
    const QRVISpecObject_var result = QRVStorage(part.Last(), QRVFoldedView, "result");
    const QRVISpecObject_var support =
        QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {10, 10, 0}), result).Get())->Featurize();
    QRVListValQRVISpecObject_var points;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        points.Append(
            part.Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({10.0 + 20 * j, 10.0 + 20 * i}); }));
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), holes), S_OK);
    const QRVIZLPHole_var hole(holes.Get());
    ASSERT_TRUE(hole);
    ASSERT_EQ(hole->AddPoints(points), S_OK);
    ASSERT_EQ(hole->SetSupport(support), S_OK);
    ASSERT_EQ(hole->SetDiameter(6), S_OK);
    ASSERT_EQ(part.Update(), "");
    // The plate, four legs 80 x 30 and four quarter bends 80 (pi / 4) ((R + T)^2 - R^2), less 16 holes.
    EXPECT_VOLUME(part.Folded(),
                  12800 + 19200 + 4 * 400 * 3.14159265358979323846 - 16 * 18 * 3.14159265358979323846);
  }
};

// Kept even if deprecated and without data, as the consumers that only walk the bends ask: each flange's
// bend, in the order of the flanges, with its cells and both supports in both views, and no axis.
TEST_F(Tray, TheBendRequestOfTheLaterConsumersGivesFourBendsWithCellsAndSupportsAndNoData) {
  const auto bends = Requested(part, QRVIStmBending::ClassId(), nullptr, true, true);
  ASSERT_EQ(bends.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QRVStmTechnologicalBend* bend = AsBend(bends[i]);
    ASSERT_TRUE(bend);
    EXPECT_EQ(bend->GetAssociatedFeature(), flanges[i]);
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      QRVListPtrQRVCell cells, first, second;
      ASSERT_EQ(bend->GetCells(view, cells), S_OK) << view;
      EXPECT_EQ(cells.Size(), 1) << view;
      ASSERT_EQ(bend->GetSupports(view, first, second), S_OK) << view;
      EXPECT_FALSE(first.IsEmpty()) << view;
      EXPECT_FALSE(second.IsEmpty()) << view;
      for (QRVCell* cell : cells)
        EXPECT_TRUE(cell->BelongsTo(view == QRVFoldedView ? part.Folded() : part.Flat())) << view;
    }
    QRVMathLine axis;
    EXPECT_EQ(bend->GetAxis(QRVFoldedView, axis), S_FALSE) << "no data computed";
  }
}

// The holes were made in the folded view, on the wall, which lies in place in both views: their axis is
// square to the sheet, at one of the grid's points, in both.
TEST_F(Tray, TheHolesDrillingDataGiveTheirAxesInBothViews) {
  const QRVISmDrillingData_var drilling(holes.Get());
  ASSERT_TRUE(drilling);
  QRVUnicodeString view;
  ASSERT_EQ(drilling->GetViewCreation(view), S_OK);
  EXPECT_EQ(view.Std(), QRVFoldedView);
  QRVMathPoint folded, flat;
  QRVMathDirection foldedDirection, flatDirection;
  ASSERT_EQ(drilling->GetPositionInCreationView(folded, foldedDirection), S_OK);
  ASSERT_EQ(drilling->GetPositionInDualView(flat, flatDirection), S_OK);
  for (const auto& [point, direction] :
       {std::pair{folded, foldedDirection}, std::pair{flat, flatDirection}}) {
    EXPECT_NEAR(std::abs(direction.GetZ()), 1, Tol);
    const double i = (point.GetX() - 10) / 20, j = (point.GetY() - 10) / 20;
    EXPECT_NEAR(i, std::round(i), Tol) << point.GetX();
    EXPECT_NEAR(j, std::round(j), Tol) << point.GetY();
    EXPECT_GE(std::round(i), 0);
    EXPECT_LE(std::round(i), 3);
    EXPECT_GE(std::round(j), 0);
    EXPECT_LE(std::round(j), 3);
  }
  EXPECT_NEAR(folded.GetX(), flat.GetX(), Tol);
  EXPECT_NEAR(folded.GetY(), flat.GetY(), Tol);
}

}  // namespace

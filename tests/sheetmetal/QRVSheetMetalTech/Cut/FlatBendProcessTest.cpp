// The bends of a flat bend drawn on the flat pattern of a wall 100 x 50 x 2 (R 4): one process per bend
// line, with its bend faces, the skin faces on both sides and its K factor.
#include <gtest/gtest.h>

#include <numbers>

#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIMfViewManager.h"
#include "QRVISmFlatBend.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVSurface.h"

namespace {

class FlatBendProcesses : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }

  // A flat bend drawn flat with its lines in the order given, each folding by 90 degrees, (2, 2) fixed.
  QRVISmFlatBend_var FlatBend(std::initializer_list<double> at, int direction = 1) {
    part.Host().Views()->SetCurrentView(QRVFlatView);
    const QRVISpecObject_var axis = part.Sketch([&](QRVI2DWFFactory& draw) {
      for (const double x : at) draw.CreateLine({x, 0}, {x, 50});
    });
    const QRVISpecObject_var fixed = part.Sketch([](QRVI2DWFFactory& draw) { draw.CreatePoint({2, 2}); });
    const QRVISpecObject_var feature =
        QRVIZLP_Factory_var(part.Host().Container())->CreateFlatBend(part.Last());
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    const QRVISmFlatBend_var bend(feature.Get());
    if (!bend) return bend;
    EXPECT_EQ(bend->SetAxis(axis, 0), S_OK);
    EXPECT_EQ(bend->SetFixedPoint(fixed), S_OK);
    if (direction != 1) bend->SetTopBottomInformation(direction);
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
    bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
    EXPECT_EQ(angles.Size(), static_cast<int>(at.size()));
    for (const QRVISpecObject_var& angle : angles) QRVIParmAsStored_var(angle.Get())->ValuateStored(90);
    EXPECT_EQ(part.Update(), "");
    return bend;
  }
  static QRVStmTechnologicalBend* AsBend(const QRVIStmTechnologicalProcess_var& process) {
    return dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
  }
};

TEST_F(FlatBendProcesses, EachBendLineIsOneBendWithDisjointSupportsOfTheRecordedSide) {
  const QRVISmFlatBend_var bend = FlatBend({30, 70});
  ASSERT_TRUE(bend);
  int direction = 0;
  bend->GetTopBottomInformation(direction);
  const QRVSmFaceType recorded = direction == -1 ? QRVSmTopFace : QRVSmBottomFace;
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(bend.Get())->CreateTechnologicalProcesses(made), S_OK);
  ASSERT_EQ(made.Size(), 2);
  for (int i = 1; i <= made.Size(); ++i) {
    QRVStmTechnologicalBend* process = AsBend(made[i]);
    ASSERT_TRUE(process) << i;
    EXPECT_NEAR(process->GetKFactor(), 0.400515, 1e-6) << i;
    QRVListPtrQRVCell cells, first, second;
    process->GetCells(QRVFoldedView, cells);
    ASSERT_FALSE(cells.IsEmpty()) << i;
    for (QRVCell* cell : cells)
      EXPECT_TRUE(dynamic_cast<const QRVCylinder*>(static_cast<QRVFace*>(cell)->GetSurface())) << i;
    ASSERT_EQ(process->GetSupports(QRVFoldedView, first, second), S_OK) << i;
    EXPECT_FALSE(first.IsEmpty()) << i;
    EXPECT_FALSE(second.IsEmpty()) << i;
    for (QRVCell* cell : first) {
      EXPECT_FALSE(second.Contains(cell)) << i;
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
      EXPECT_EQ(type, recorded) << i;
    }
  }
  EXPECT_FALSE(made[1] == made[2]);
}

TEST_F(FlatBendProcesses, ABendDirectionOfMinusOneRecordsTheTopFaces) {
  const QRVISmFlatBend_var bend = FlatBend({30}, -1);
  ASSERT_TRUE(bend);
  int direction = 0;
  bend->GetTopBottomInformation(direction);
  ASSERT_EQ(direction, -1);
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(bend.Get())->CreateTechnologicalProcesses(made), S_OK);
  ASSERT_EQ(made.Size(), 1);
  QRVListPtrQRVCell first, second;
  AsBend(made[1])->GetSupports(QRVFoldedView, first, second);
  ASSERT_FALSE(first.IsEmpty());
  for (QRVCell* cell : first) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
    EXPECT_EQ(type, QRVSmTopFace);
  }
}

}  // namespace

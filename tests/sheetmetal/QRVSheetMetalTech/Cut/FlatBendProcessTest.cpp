// The bends of a flat bend drawn on the flat pattern of a wall 100 x 50 x 2 (R 4): one process per bend
// line, with its bend faces, the skin faces on both sides and its K factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmFlatBend.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVSurface.h"
#include "QRVTopMeasures.h"

namespace {

// Builds a wall, folds it with flat bends and checks the resulting bend processes by two routes:
// straight from the feature's factory, and through the request on the main body. FlatBend sets up
// the geometry and updates the part, so a test asks for processes after it returns. Height then
// tells which line a process belongs to by where its folded faces lie, and AsBend reaches the
// bend's own measures. GoogleTest makes a new fixture for each test, so no test sees another's
// features.
class FlatBendProcesses : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override {
    part.WithRadius(4);
    // Update gives an empty string on success. A failed ASSERT in SetUp keeps the test body from
    // running.
    ASSERT_EQ(part.Update(), "");
  }

  // A flat bend drawn flat with its lines in the order given, each folding by 90 degrees, (2, 2) fixed.
  QRVISmFlatBend_var FlatBend(std::initializer_list<double> at, int direction = 1) {
    // The flat view is current while the sketches and the feature are made, so x = 30 and x = 70
    // are positions on the flat pattern. The folded view is restored before the parameters are
    // set.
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
    // EXPECT, not ASSERT: a fatal assertion needs a function that returns void, so a failure here
    // is recorded and the setup runs on.
    EXPECT_EQ(bend->SetAxis(axis, 0), S_OK);
    EXPECT_EQ(bend->SetFixedPoint(fixed), S_OK);
    if (direction != 1) bend->SetTopBottomInformation(direction);
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
    bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
    EXPECT_EQ(angles.Size(), static_cast<int>(at.size()));
    // There is one angle per line, and it has to be set before the update that folds the part. It
    // is given in degrees, while GetAngle later reads pi / 2.
    for (const QRVISpecObject_var& angle : angles) QRVIParmAsStored_var(angle.Get())->ValuateStored(90);
    EXPECT_EQ(part.Update(), "");
    return bend;
  }
  // How far the centre of the bend's folded faces lies off the plane of the fixed side x = 0: the bend of the
  // line x = 30 lies close, that of x = 70 far out on the folded part.
  static double Height(const QRVIStmTechnologicalProcess_var& process) {
    QRVListPtrQRVCell cells;
    process->GetCells(QRVFoldedView, cells);
    // Area-weighted mean of the faces' centres. The absolute value makes a fold to either side
    // count alike, and -1 marks a process without any face area.
    double area = 0, height = 0;
    for (QRVCell* cell : cells) {
      QRVTopData data(nullptr, nullptr);
      const std::unique_ptr<QRVDynMassProperties3D> mass(
          QRVDynCreateMassProperties3D(cell->GetFactory(), &data, cell));
      mass->Run();
      area += mass->GetArea();
      height += mass->GetArea() * mass->GetCenterOfGravity().GetZ();
    }
    return area > 0 ? std::abs(height / area) : -1;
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
  // The side is read back from the feature rather than assumed: -1 means top faces, anything else
  // bottom faces.
  const QRVSmFaceType recorded = direction == -1 ? QRVSmTopFace : QRVSmBottomFace;
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(bend.Get())->CreateTechnologicalProcesses(made), S_OK);
  ASSERT_EQ(made.Size(), 2);
  // These lists count from 1, unlike the standard vectors further down.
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
      // Reset for each face, so a lookup that sets nothing cannot pass on the previous face's
      // type.
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
      EXPECT_EQ(type, recorded) << i;
    }
  }
  EXPECT_FALSE(made[1] == made[2]);
  EXPECT_LT(Height(made[1]), 10) << "the bends come in the order of their lines";
  // Between the two zones lie 66.229280 - 33.770720 = 32.458560 of wall. The first fold stands
  // that piece upright, which lifts the second bend beyond 30.
  EXPECT_GT(Height(made[2]), 30);

  // The request hands them out from the last made: the bend of the line x = 70 first.
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, nullptr),
            S_OK);
  ASSERT_TRUE(iterator);
  // Filled in the order of handing out, so index 0 is the bend of x = 70 in both vectors.
  std::vector<double> heights;
  std::vector<std::vector<double>> tangentLines;
  while (QRVIStmTechnologicalProcess* process = iterator->Next()) {
    heights.push_back(Height(process));
    QRVStmTechnologicalBend* handed = AsBend(process);
    ASSERT_TRUE(handed);
    EXPECT_NEAR(handed->GetAngle(), std::numbers::pi / 2, 1e-6);
    double r1 = 0, r2 = 0;
    handed->GetRadius(r1, r2);
    EXPECT_NEAR(r1, 4, 1e-6);
    EXPECT_NEAR(r2, 4, 1e-6);
    EXPECT_NEAR(handed->GetKFactor(), 0.400515, 1e-6);
    QRVListPtrQRVCell lines;
    handed->GetBTL(QRVFlatView, lines);
    std::vector<double> xs;
    for (QRVCell* line : lines) {
      QRVTopData data(nullptr, nullptr);
      const std::unique_ptr<QRVDynMassProperties3D> mass(
          QRVDynCreateMassProperties3D(line->GetFactory(), &data, line));
      mass->Run();
      // A tangent line runs along y, so the x of its centre is its position on the flat pattern.
      xs.push_back(mass->GetCenterOfGravity().GetX());
    }
    // Sorted so that the comparison does not depend on the order in which GetBTL lists the two
    // lines.
    std::sort(xs.begin(), xs.end());
    tangentLines.push_back(xs);
  }
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_GT(heights[0], 30);
  EXPECT_LT(heights[1], 10);
  // Each bend's flat zone, (R + K T) pi / 2 = 7.541440 wide, centred on its line.
  const std::vector<std::vector<double>> expected = {{66.229280, 73.770720}, {26.229280, 33.770720}};
  ASSERT_EQ(tangentLines.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(tangentLines[i].size(), 2u) << i;
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(tangentLines[i][k], expected[i][k], 1e-6) << i << " " << k;
  }
}

TEST_F(FlatBendProcesses, ABendDirectionOfMinusOneRecordsTheTopFaces) {
  const QRVISmFlatBend_var bend = FlatBend({30}, -1);
  ASSERT_TRUE(bend);
  int direction = 0;
  bend->GetTopBottomInformation(direction);
  // Fatal, because the face check below means something only if the feature kept the direction it
  // was given.
  ASSERT_EQ(direction, -1);
  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(bend.Get())->CreateTechnologicalProcesses(made), S_OK);
  ASSERT_EQ(made.Size(), 1);
  QRVListPtrQRVCell first, second;
  AsBend(made[1])->GetSupports(QRVFoldedView, first, second);
  // Without this, an empty support list would skip the loop and the test would pass with no face
  // checked.
  ASSERT_FALSE(first.IsEmpty());
  for (QRVCell* cell : first) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
    EXPECT_EQ(type, QRVSmTopFace);
  }
}

}  // namespace

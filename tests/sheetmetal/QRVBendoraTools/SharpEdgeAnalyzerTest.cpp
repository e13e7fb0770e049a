// The sharp edges of a skin sorted so that the faces joined by bending edges form a tree.
#include <gtest/gtest.h>

#include "QRVSmRecognizeSharpEdgeAnalyzer.h"
#include "QRVTopPrism.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class SharpEdgeAnalyzer : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData{configuration.Get(), nullptr};

  struct Sorted {
    HRESULT code = E_FAIL;
    QRVListPtrQRVCell bending, splitting;
  };
  Sorted Analyse(QRVCell* start, const QRVListPtrQRVCell& faces, QRVBody* body) {
    Sorted sorted;
    QRVSmRecognizeSharpEdgeAnalyzer analyzer(factory.Get(), topData);
    analyzer.Initialize(start, faces, body);
    sorted.code = analyzer.RunSharpEdgeAnalyzer();
    sorted.bending.Append(nullptr);  // replaced, not appended to
    analyzer.GetBendingEdges(sorted.bending);
    analyzer.GetSplittingEdges(sorted.splitting);
    return sorted;
  }
  // The edge between two faces.
  static QRVCell* Between(QRVCell* a, QRVCell* b) {
    const QRVListPtrQRVCell common = QRVListPtrQRVCell::Intersection(a->GetAllCells(1), b->GetAllCells(1));
    return common.Size() == 1 ? common[1] : nullptr;
  }
};

// Four walls around a hole: whatever the start, the walk crosses three edges and the fourth, which would
// close the loop, is cut.
TEST_F(SharpEdgeAnalyzer, OfFourWallsAroundAHoleTheEdgeClosingTheLoopIsCut) {
  QRVBody_var square = ::Polyline(*factory, {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}, {0, 0, 0}});
  QRVBody* tube = Run(QRVCreateTopPrism(factory.Get(), &quiet, square.Get(), {0, 0, 1}, 0, 10));
  const QRVListPtrQRVCell walls = tube->GetAllCells(2);
  ASSERT_EQ(walls.Size(), 4);
  for (int start = 1; start <= 4; ++start) {
    const Sorted sorted = Analyse(walls[start], walls, tube);
    ASSERT_EQ(sorted.code, S_OK) << start;
    EXPECT_EQ(sorted.bending.Size(), 3) << start;
    ASSERT_EQ(sorted.splitting.Size(), 1) << start;
    // The wall opposite the start is reached from both sides; the cut is one of its two edges.
    QRVCell* opposite = walls[(start + 1) % 4 + 1];
    EXPECT_TRUE(opposite->GetAllCells(1).Contains(sorted.splitting[1])) << start;
    EXPECT_FALSE(sorted.bending.Contains(sorted.splitting[1])) << start;
  }
}

// Three faces of a plate's corner meet in three convex edges: convexity singles out none of them, and the
// walk from the bottom cuts the edge between the two walls.
TEST_F(SharpEdgeAnalyzer, AtACornerOfEqualConvexitiesOnlyTheWalkCutsAnEdge) {
  QRVBody* plate = Plate(100, 50, 2);
  QRVCell* bottom = FaceAt(*plate, {50, 25, 0});
  QRVCell* front = FaceAt(*plate, {50, 0, 1});
  QRVCell* left = FaceAt(*plate, {0, 25, 1});
  QRVListPtrQRVCell corner;
  for (QRVCell* face : {bottom, front, left}) corner.Append(face);
  const Sorted sorted = Analyse(bottom, corner, plate);
  ASSERT_EQ(sorted.code, S_OK);
  ASSERT_EQ(sorted.splitting.Size(), 1);
  EXPECT_EQ(sorted.splitting[1], Between(front, left));
  EXPECT_EQ(sorted.bending.Size(), 2);
  EXPECT_TRUE(sorted.bending.Contains(Between(bottom, front)));
  EXPECT_TRUE(sorted.bending.Contains(Between(bottom, left)));
}

TEST_F(SharpEdgeAnalyzer, AFlatSkinOrMissingInputsGiveNothing) {
  QRVBody* flat = Skin(100, 50);
  const QRVListPtrQRVCell faces = flat->GetAllCells(2);
  factory->Collect();
  const int bodies = factory->GetObjectCount(QRVTypeCode::Body);
  const Sorted none = Analyse(faces[1], faces, flat);
  EXPECT_EQ(none.code, E_FAIL);
  EXPECT_TRUE(none.bending.IsEmpty());
  EXPECT_TRUE(none.splitting.IsEmpty());
  factory->Collect();
  EXPECT_EQ(factory->GetObjectCount(QRVTypeCode::Body), bodies) << "the skin goes with the analyzer";
  EXPECT_EQ(Analyse(nullptr, faces, flat).code, E_FAIL);
  EXPECT_EQ(Analyse(faces[1], {}, flat).code, E_FAIL);
  EXPECT_EQ(Analyse(faces[1], faces, nullptr).code, E_FAIL);
}

}  // namespace

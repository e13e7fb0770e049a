// The base of the cutting operators: its replay record, its walks along lying-on edges and its tangents;
// and the edges of a cut body laid back on the support's edges as cutting edges with their sides.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCuttingCellOperator.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// A cutting operator with no run of its own, to reach the services of the base.
class CutProbe : public QRVSmCuttingCellOperator {
 public:
  using QRVSmCuttingCellOperator::ComputeNewTangent;
  using QRVSmCuttingCellOperator::GetBody3D;
  using QRVSmCuttingCellOperator::GetBodySurf;
  using QRVSmCuttingCellOperator::GetEdgesList;
  using QRVSmCuttingCellOperator::GetFinalLyingOnVertex;
  using QRVSmCuttingCellOperator::GetSideOnInitialSurf;
  using QRVSmCuttingCellOperator::IsTangentNewVersion;
  using QRVSmCuttingCellOperator::QRVSmCuttingCellOperator;

 protected:
  int RunOperator() override { return 0; }
};

class CuttingCellOperator : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVBody* plate = Plate(100, 50, 2);
  QRVBody* grid = Grid(2, 2, 10);

  // Owned lying-on edges of the grid, in the order of the point pairs.
  std::vector<std::unique_ptr<QRVSmLyingOnEdge>> owned;
  QRVListPtrQRVSmLyingOnEdge Lying(const std::vector<std::pair<QRVMathPoint, QRVMathPoint>>& ends,
                                   const std::vector<int>& sides) {
    QRVListPtrQRVSmLyingOnEdge list;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      QRVEdge* edge = EdgeBetween(*grid, ends[i].first, ends[i].second);
      owned.push_back(std::make_unique<QRVSmLyingOnEdge>(edge, FaceAt(*grid, {5, 5, 0}), sides[i], nullptr));
      list.Append(owned.back().get());
    }
    return list;
  }
};

// An empty entry among the lying-on edges is not written, so the count must not include it: otherwise the
// impacted faces behind would be read as a lying-on edge.
TEST_F(CuttingCellOperator, RecordCountsOnlyTheLyingOnEdgesItWrites) {
  QRVListPtrQRVSmLyingOnEdge edges = Lying({{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {20, 0, 0}}}, {1, -1});
  edges.InsertAt(2, nullptr);
  CutProbe written(factory.Get(), topData, plate, grid, edges);
  QRVFace* face = FaceAt(*grid, {15, 15, 0});
  written.SetImpactedFaces({face});
  QRVKBWStream stream;
  written.WriteInputValues(stream);

  CutProbe read(factory.Get(), topData);
  QRVKBWStream reader(stream.GetBytes());
  short version = 2;
  read.ReadInput(reader, version);
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
  EXPECT_EQ(read.GetBody3D(), plate);
  EXPECT_EQ(read.GetBodySurf(), grid);
  QRVListPtrQRVSmLyingOnEdge back;
  read.GetEdgesList(back);
  ASSERT_EQ(back.Size(), 2);
  EXPECT_EQ(back[1]->GetEdge(), edges[1]->GetEdge());
  EXPECT_EQ(back[2]->GetEdge(), edges[3]->GetEdge());
  EXPECT_EQ(back[2]->GetSide(), -1);
  QRVListPtrQRVCell faces;
  read.GetImpactedFaces(faces);
  EXPECT_EQ(faces, QRVListPtrQRVCell{face});
}

TEST_F(CuttingCellOperator, ChainsOfLyingOnEdgesAreWalkedOnceAndSidesSeenFromTheVertex) {
  // Round the lower left square: (0,0) -> (10,0) -> (10,10) -> (0,10) -> (0,0), edges in their own sense.
  const QRVListPtrQRVSmLyingOnEdge square = Lying({{{0, 0, 0}, {10, 0, 0}},
                                                   {{10, 0, 0}, {10, 10, 0}},
                                                   {{0, 10, 0}, {10, 10, 0}},
                                                   {{0, 0, 0}, {0, 10, 0}}},
                                                  {1, 1, -1, -1});
  CutProbe op(factory.Get(), topData, plate, grid, square);
  QRVVertex* start = VertexAt(*grid, {0, 0, 0});
  QRVVertex* end = nullptr;
  QRVCell *first = nullptr, *last = nullptr;
  QRVListPtrQRVCell supports;
  ASSERT_EQ(op.GetFinalLyingOnVertex(start, end, first, last, supports), S_OK);
  EXPECT_EQ(end, start);
  EXPECT_EQ(first, square[1]->GetSupport());
  EXPECT_EQ(supports.Size(), 1);  // one face under all four, once

  // At (10, 0) the first edge ends: its side as it stands. At (0, 0) it starts: turned.
  EXPECT_EQ(op.GetSideOnInitialSurf(VertexAt(*grid, {10, 0, 0})), 1);
  EXPECT_EQ(op.GetSideOnInitialSurf(start), -1);
  EXPECT_EQ(op.GetSideOnInitialSurf(VertexAt(*grid, {20, 20, 0})), 0);
  EXPECT_EQ(op.GetFinalLyingOnVertex(nullptr, end, first, last, supports), E_FAIL);
}

TEST_F(CuttingCellOperator, NewTangentLiesAcrossTheBisectorOnTheSideOfTheFirstVector) {
  CutProbe op(factory.Get(), topData);
  QRVMathVector tangent;
  ASSERT_EQ(op.ComputeNewTangent({1, 0, 0}, {0, 1, 0}, tangent), S_OK);
  EXPECT_NEAR(tangent.GetX(), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(tangent.GetY(), -std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(tangent.GetZ(), 0, 1e-12);
  EXPECT_TRUE(op.IsTangentNewVersion());  // a fresh configuration has the newest level
}

// A wire on the plate's top skin is laid back there; each laid image keeps its lying-on edge's side and
// shell, in the order given, and an image running against its edge turns the side.
TEST_F(CuttingCellOperator, EdgesOfACutBodyLaidOnTheSupportBecomeCuttingEdges) {
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  QRVBody* skin = nullptr;
  QRVSmBody(plate, nullptr).GetMinimalSkin({top}, skin);
  QRVBody* cut = Polyline(*factory, {{20, 10, 2}, {60, 10, 2}, {60, 30, 2}});
  const std::vector<QRVEdge*> edges = EdgesOf(*cut);
  QRVShell* shell = ShellOf(*skin);
  QRVSmLyingOnEdge first(edges[0], top, 1, shell), second(edges[1], top, -1, nullptr);
  QRVSmCuttingEdgeLyingOnOperator op(factory.Get(), topData, skin, cut, {&first, &second});
  EXPECT_EQ(op.GetOperatorId(), "QRVSmCuttingEdgeLyingOnOperator");
  ASSERT_EQ(op.Run(), 1);
  QRVListPtrQRVSmCuttingEdge cutting;
  ASSERT_EQ(op.GetLyingEdges(cutting), S_OK);
  ASSERT_EQ(cutting.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(op.GetResult()->Contains(cutting[i]->GetEdge()));
    EXPECT_EQ(cutting[i]->GetEdge()->GetCarriers(skin), QRVListPtrQRVCell{top});
    EXPECT_NEAR(cutting[i]->GetEdge()->GetLength(), edges[i - 1]->GetLength(), 1e-9);
  }
  EXPECT_EQ(cutting[1]->GetSide(), 1);
  EXPECT_EQ(cutting[1]->GetShell(), shell);
  EXPECT_EQ(cutting[2]->GetSide(), -1);
  for (QRVSmCuttingEdge* edge : cutting) delete edge;

  int sense = 0;
  QRVBody* back = Polyline(*factory, {{60, 10, 2}, {20, 10, 2}});
  EXPECT_EQ(op.CheckEdgeInversion(edges[0], EdgesOf(*back)[0], sense), S_OK);
  EXPECT_EQ(sense, -1);
  EXPECT_EQ(op.CheckEdgeInversion(edges[0], edges[0], sense), S_OK);
  EXPECT_EQ(sense, 1);
}

TEST_F(CuttingCellOperator, NoLyingEdgesBeforeARun) {
  QRVSmCuttingEdgeLyingOnOperator op(factory.Get(), topData);
  QRVListPtrQRVSmCuttingEdge cutting;
  EXPECT_EQ(op.GetLyingEdges(cutting), E_FAIL);
  EXPECT_TRUE(cutting.IsEmpty());
}

}  // namespace

// Where the ends of cutting edges stand on a skin of four top faces and on a typed plate: the records made
// for each kind of support cell, the cutting support of an edge between two faces, and what is refused.
#include <gtest/gtest.h>

#include <memory>

#include "QRVSmExtractTools.h"
#include "QRVSmLyingOnEdgeChecker.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"

namespace {

using Record = QRVSmVertexLyingOnInside;

// The records and lying edges of one search, deleted with it.
struct Search {
  HRESULT code = E_UNEXPECTED;
  QRVListPtrQRVSmVertexLyingOnInside vertices, second;
  QRVListPtrQRVSmLyingOnEdge lyingEdges;
  ~Search() {
    for (auto* record : vertices) delete record;
    for (auto* record : second) delete record;
    for (auto* edge : lyingEdges) delete edge;
  }
};

class LyingOnEdgeChecker : public SheetTest {
 protected:
  void SetUp() override {
    for (QRVCell* face : grid->GetAllCells(2))
      ASSERT_EQ(QRVSmExtractTools::SetFaceType(static_cast<QRVFace*>(face), QRVSmTopFace), S_OK);
  }
  ~LyingOnEdgeChecker() override {
    for (auto* edge : cutting) delete edge;
  }

  // A cutting edge from a to b on the support, laid there, with its side.
  QRVEdge* Cut(QRVBody* support, const QRVMathPoint& a, const QRVMathPoint& b, int side = 1,
               bool laid = true) {
    QRVBody* wire = Polyline(*factory, {a, b});
    if (laid) {
      std::unique_ptr<QRVHybProject> layDown(QRVCreateTopPoseSur(factory.Get(), &quiet, wire, support));
      layDown->Run();
      wire = layDown->GetResult();
    }
    QRVEdge* edge = EdgesOf(*wire)[0];
    cutting.Append(new QRVSmCuttingEdge(edge, side, nullptr));
    return edge;
  }
  void Run(QRVBody* support, Search& search, bool shapes = false) {
    QRVSmLyingOnEdgeChecker checker(support, cutting);
    checker.SetShapeIntersectionsMode(shapes);
    search.code = checker.GetVerticesLyingOn(search.vertices, search.second, search.lyingEdges);
  }
  static const Record* At(const QRVListPtrQRVSmVertexLyingOnInside& records, const QRVMathPoint& point) {
    for (const Record* record : records)
      if (record->GetVertex()->GetMathPoint().DistanceTo(point) < 1e-9) return record;
    return nullptr;
  }

  QRVBody* grid = Grid(2, 2, 10);
  QRVFace* lowerLeft = FaceAt(*grid, {5, 5, 0});
  QRVFace* lowerRight = FaceAt(*grid, {15, 5, 0});
  QRVFace* upperLeft = FaceAt(*grid, {5, 15, 0});
  QRVFace* upperRight = FaceAt(*grid, {15, 15, 0});
  QRVListPtrQRVSmCuttingEdge cutting;
};

TEST_F(LyingOnEdgeChecker, EachSupportCellGivesItsRecord) {
  Cut(grid, {5, 5, 0}, {10, 10, 0});  // into the inner vertex
  Cut(grid, {3, 6, 0}, {3, 0, 0});    // onto the border
  Cut(grid, {4, 8, 0}, {10, 8, 0});   // onto the edge between two faces
  Search search;
  Run(grid, search);
  EXPECT_EQ(search.code, S_OK);
  EXPECT_EQ(search.vertices.Size(), 6);
  EXPECT_TRUE(search.second.IsEmpty());
  for (const QRVMathPoint& inside : {QRVMathPoint(5, 5, 0), QRVMathPoint(3, 6, 0), QRVMathPoint(4, 8, 0)}) {
    const Record* record = At(search.vertices, inside);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->IsATypeOf(Record::LyingOnFace));
    EXPECT_EQ(static_cast<const QRVSmVertexLyingOnInsideFace*>(record)->GetSupport(), lowerLeft);
  }
  const auto* onVertex = static_cast<const QRVSmVertexLyingOnInsideVertex*>(At(search.vertices, {10, 10, 0}));
  ASSERT_TRUE(onVertex && onVertex->IsATypeOf(Record::LyingOnVertex));
  QRVListPtrQRVCell edges, faces;
  onVertex->GetSupportEdges(edges);
  onVertex->GetBoundingFaces(faces);
  EXPECT_EQ(edges.Size(), 2) << "the two edges of its face at the vertex";
  EXPECT_EQ(faces.Size(), 2);
  EXPECT_TRUE(faces.Locate(lowerRight) && faces.Locate(upperLeft));

  const auto* onBorder = static_cast<const QRVSmVertexLyingOnInsideEdge*>(At(search.vertices, {3, 0, 0}));
  ASSERT_TRUE(onBorder && onBorder->IsATypeOf(Record::LyingOnEdge));
  EXPECT_FALSE(onBorder->GetBoundingFace());
  const auto* between = static_cast<const QRVSmVertexLyingOnInsideEdge*>(At(search.vertices, {10, 8, 0}));
  ASSERT_TRUE(between && between->IsATypeOf(Record::LyingOnEdge));
  EXPECT_EQ(between->GetBoundingFace(), lowerRight);

  ASSERT_EQ(search.lyingEdges.Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(search.lyingEdges[i]->GetEdge(), cutting[i]->GetEdge());
    EXPECT_EQ(search.lyingEdges[i]->GetSupport(), lowerLeft);
    EXPECT_EQ(search.lyingEdges[i]->GetSide(), 1);
  }
}

// On the line between two faces, side 1 (N x T, the left) cuts the face on the left and side -1 the face on
// the right, whichever way the cutting edge runs.
TEST_F(LyingOnEdgeChecker, AnEdgeBetweenFacesIsCutOnItsSide) {
  for (const auto& [side, up] :
       {std::pair{1, true}, std::pair{-1, true}, std::pair{1, false}, std::pair{-1, false}}) {
    for (auto* edge : cutting) delete edge;
    cutting.RemoveAll();
    const QRVMathPoint low(10, 2, 0), high(10, 8, 0);
    Cut(grid, up ? low : high, up ? high : low, side);
    Search search;
    Run(grid, search);
    ASSERT_EQ(search.lyingEdges.Size(), 1) << side;
    EXPECT_EQ(search.lyingEdges[1]->GetSupport(), (side == 1) == up ? lowerLeft : lowerRight) << side << up;
  }
}

TEST_F(LyingOnEdgeChecker, SharedEndsAndMissingSupportsGiveNoRecord) {
  std::unique_ptr<QRVHybProject> layDown(QRVCreateTopPoseSur(
      factory.Get(), &quiet, Polyline(*factory, {{5, 5, 0}, {5, 8, 0}, {8, 8, 0}}), grid));
  layDown->Run();
  for (QRVEdge* edge : EdgesOf(*layDown->GetResult())) cutting.Append(new QRVSmCuttingEdge(edge, 1, nullptr));
  Search search;
  Run(grid, search);
  EXPECT_EQ(search.vertices.Size(), 2);
  EXPECT_FALSE(At(search.vertices, {5, 8, 0})) << "where the two cutting edges meet";

  // A cutting edge that lies on nothing has no cutting support: no lying edges, the other records stay.
  Cut(grid, {5, 5, 5}, {8, 5, 5}, 1, false);
  Search without;
  Run(grid, without);
  EXPECT_LT(without.code, 0);
  EXPECT_TRUE(without.lyingEdges.IsEmpty());
  EXPECT_EQ(without.vertices.Size(), 2);
}

TEST_F(LyingOnEdgeChecker, EndsOnSideFacesAreNotInsideTheSupport) {
  QRVBody* plate = Plate(100, 50, 2);
  ASSERT_EQ(
      QRVSmExtractTools::SetBottomTopLinkedFaces(FaceAt(*plate, {50, 25, 0}), FaceAt(*plate, {50, 25, 2})),
      S_OK);
  Cut(plate, {50, 25, 2}, {50, 0, 2});
  Search one;
  Run(plate, one);
  ASSERT_EQ(one.vertices.Size(), 1) << "only the end inside the top face";
  EXPECT_TRUE(one.vertices[1]->IsATypeOf(Record::LyingOnFace));
  EXPECT_EQ(one.lyingEdges.Size(), 1);

  for (auto* edge : cutting) delete edge;
  cutting.RemoveAll();
  Cut(plate, {50, 0, 2}, {50, 50, 2});
  Cut(plate, {0, 0, 2}, {20, 20, 2});  // from a corner: its edges border side faces only
  Search across;
  Run(plate, across);
  EXPECT_EQ(across.code, S_OK);
  EXPECT_EQ(across.vertices.Size(), 1) << "the inner end of the second";
  EXPECT_TRUE(across.second.IsEmpty());
}

// A vertex where a side face meets other top faces is a second choice, which the two-list search drops.
TEST_F(LyingOnEdgeChecker, AVertexTouchingASideIsASecondChoice) {
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(upperRight, QRVSmNoFaceType), S_OK);
  Cut(grid, {5, 5, 0}, {10, 10, 0});
  Search search;
  Run(grid, search);
  ASSERT_EQ(search.second.Size(), 1);
  EXPECT_TRUE(search.second[1]->IsATypeOf(Record::LyingOnVertex));
  EXPECT_EQ(search.vertices.Size(), 1);

  QRVSmLyingOnEdgeChecker checker(grid, cutting);
  Search firstOnly;
  EXPECT_EQ(checker.GetVerticesLyingOn(firstOnly.vertices, firstOnly.lyingEdges), S_OK);
  EXPECT_EQ(firstOnly.vertices.Size(), 1);
}

TEST_F(LyingOnEdgeChecker, CuttingEdgesOfTwoShapesCrossOnOneFace) {
  Cut(grid, {2, 2, 0}, {8, 8, 0});
  Cut(grid, {2, 8, 0}, {8, 2, 0});
  Search search;
  Run(grid, search, true);
  const Record* crossing = At(search.vertices, {5, 5, 0});
  ASSERT_TRUE(crossing);
  ASSERT_TRUE(crossing->IsATypeOf(Record::InterShape));
  const auto& inter = static_cast<const QRVSmVertexInterShape&>(*crossing);
  EXPECT_EQ(inter.GetEdge(), cutting[1]->GetEdge());
  EXPECT_EQ(inter.GetInterEdge(), cutting[2]->GetEdge());
  EXPECT_EQ(search.vertices.Size(), 5);
}

}  // namespace

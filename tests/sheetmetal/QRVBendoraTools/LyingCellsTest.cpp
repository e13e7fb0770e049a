/*
 * Checks how an edge or vertex is placed against a sheet body: which cells carry it, which skin
 * faces and other faces those touch, and whether it runs along a side. Wires are normally laid
 * down on the plate or skin first, since the tools follow the links from the wire's cells to their
 * supports rather than compare positions. The general tool answers for one cell, the edge tool for
 * both ends of an edge, and the vertex tool for a vertex together with the wire it belongs to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QRVSmExtractTools.h"
#include "QRVSmLyingEdge.h"
#include "QRVSmLyingVertex.h"
#include "QRVVertex.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"

namespace {

// The plate 100 x 50 x 2 with typed skins, and wires laid down on it as a feature lays its profiles.
class LyingCells : public SheetTest {
 protected:
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  QRVFace* sideX = FaceAt(*plate, {100, 25, 1});
  QRVFace* sideY = FaceAt(*plate, {50, 0, 1});

  // Only the two skins are typed; the sides stay untyped, which is why they are expected among the
  // other faces and not among the skin faces.
  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(bottom, QRVSmBottomFace), S_OK);
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(top, QRVSmTopFace), S_OK);
  }

  // The polyline laid down on the support: its cells lie on the support's cells.
  QRVBody* Laid(const std::vector<QRVMathPoint>& points, QRVBody* support) {
    return Run(QRVCreateTopPoseSur(factory.Get(), &quiet, ::Polyline(*factory, points), support));
  }
  // These lists count from 1, so this is the first edge.
  static QRVEdge* FirstEdge(const QRVBody& wire) { return static_cast<QRVEdge*>(wire.GetAllCells(1)[1]); }
};

TEST_F(LyingCells, AnEdgeInsideASkinFaceLiesOnThatFaceAlone) {
  QRVBody* wire = Laid({{20, 10, 0}, {100, 10, 0}}, plate);
  QRVSmLyingCell tool(plate, FirstEdge(*wire));
  QRVListPtrQRVCell supports, edges;
  QRVListPtrQRVFace skinFaces, others;
  ASSERT_EQ(tool.GetFacesLyingOn(supports, edges, skinFaces, others), S_OK);
  EXPECT_EQ(supports.Size(), 1);
  EXPECT_EQ(supports[1], bottom);
  EXPECT_TRUE(edges.IsEmpty());
  EXPECT_EQ(skinFaces.Size(), 1);
  EXPECT_TRUE(others.IsEmpty());
  // The end at x = 100 touches a side, but the edge itself runs through the inside of the bottom
  // face, and that decides.
  EXPECT_FALSE(tool.IsLyingOnSide());
}

TEST_F(LyingCells, AnEdgeAlongASheetEdgeTouchesTheSide) {
  QRVBody* wire = Laid({{0, 0, 0}, {100, 0, 0}}, plate);
  QRVSmLyingCell tool(plate, FirstEdge(*wire));
  QRVListPtrQRVCell supports, edges;
  QRVListPtrQRVFace skinFaces, others;
  ASSERT_EQ(tool.GetFacesLyingOn(supports, edges, skinFaces, others), S_OK);
  ASSERT_EQ(supports.Size(), 1);
  // The support is the sheet edge at y = 0, not a face; the bottom and the side are the two faces
  // that meet there.
  EXPECT_EQ(supports[1]->GetDimension(), 1);
  EXPECT_EQ(skinFaces.Size(), 1);
  EXPECT_EQ(skinFaces[1], bottom);
  ASSERT_EQ(others.Size(), 1);
  EXPECT_EQ(others[1], sideY);
  EXPECT_TRUE(tool.IsLyingOnSide());
}

TEST_F(LyingCells, ACellOnNothingHasEmptyAnswers) {
  // Floats at z = 5, above the top at z = 2, and is not laid down, so its cells have no support.
  QRVBody* loose = ::Polyline(*factory, {{20, 10, 5}, {80, 10, 5}});
  QRVSmLyingCell tool(plate, FirstEdge(*loose));
  QRVListPtrQRVCell supports, edges;
  QRVListPtrQRVFace skinFaces, others;
  // Put in beforehand to show that the call empties the lists it is given.
  supports.Append(plate->GetAllCells(2)[1]);
  ASSERT_EQ(tool.GetFacesLyingOn(supports, edges, skinFaces, others), S_OK);
  EXPECT_TRUE(supports.IsEmpty() && edges.IsEmpty() && skinFaces.IsEmpty() && others.IsEmpty());
  EXPECT_FALSE(tool.IsLyingOnSide());

  QRVSmLyingCell empty;
  // A missing cell is an error, unlike a cell that lies on nothing, which succeeds with empty
  // lists.
  EXPECT_LT(empty.GetFacesLyingOn(skinFaces), 0);
  EXPECT_FALSE(empty.IsLyingOnSide());
  tool.SetCell(nullptr);
  EXPECT_LT(tool.GetFacesLyingOn(skinFaces), 0);
}

// On a skin every face is a skin face: the free border of the skin is what tells the side.
TEST_F(LyingCells, OnASkinAFreeBorderIsASide) {
  QRVBody* skin = Skin(100, 50);
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(static_cast<QRVFace*>(skin->GetAllCells(2)[1]), QRVSmBottomFace),
            S_OK);
  QRVSmLyingCell alongBorder(skin, FirstEdge(*Laid({{0, 0, 0}, {100, 0, 0}}, skin)));
  EXPECT_TRUE(alongBorder.IsLyingOnSide());
  QRVBody* toBorder = Laid({{50, 25, 0}, {50, 0, 0}}, skin);
  QRVSmLyingCell endOnBorder(skin, FirstEdge(*toBorder)->GetVertex(QRVEdge::End));
  EXPECT_TRUE(endOnBorder.IsLyingOnSide()) << "a vertex on a free edge";
  // The same edge whose end was just found on the side: it leaves the border at once and crosses
  // the inside, so the edge and its end vertex get different answers.
  QRVSmLyingCell inside(skin, FirstEdge(*toBorder));
  EXPECT_FALSE(inside.IsLyingOnSide());
}

TEST_F(LyingCells, AnEdgeEndingOnASheetEdgeSharesItsFaceWithThatEnd) {
  // Starts at (20, 10), inside the bottom face, and ends on the sheet edge at x = 100.
  QRVSmLyingEdge tool(plate, FirstEdge(*Laid({{20, 10, 0}, {100, 10, 0}}, plate)));
  QRVListPtrQRVFace startFaces, endFaces, startBounding, endBounding;
  ASSERT_EQ(tool.GetBoundingLyingOn(startFaces, endFaces, startBounding, endBounding), S_OK);
  EXPECT_TRUE(startFaces.IsEmpty()) << "the start lies inside the face, whose neighbours are the sides";
  // The start lies in the bottom face itself, so its bounding faces are the four sides around it.
  // The end lies on an edge, where only the side at x = 100 is across from the bottom.
  EXPECT_EQ(startBounding.Size(), 4);
  ASSERT_EQ(endFaces.Size(), 1);
  EXPECT_EQ(endFaces[1], bottom);
  ASSERT_EQ(endBounding.Size(), 1);
  EXPECT_EQ(endBounding[1], sideX);

  // A vertex in place of an edge has no two ends to ask about, so the call must fail.
  QRVSmLyingEdge onVertex(plate, FirstEdge(*Laid({{20, 10, 0}, {50, 10, 0}}, plate))->GetVertex(1));
  EXPECT_LT(onVertex.GetBoundingLyingOn(startFaces, endFaces, startBounding, endBounding), 0);
}

TEST_F(LyingCells, AVertexOnASheetCornerFindsEachSideThroughItsEdge) {
  QRVBody* wire = Laid({{50, 25, 0}, {100, 0, 0}}, plate);
  QRVVertex* corner = FirstEdge(*wire)->GetVertex(QRVEdge::End);
  QRVSmLyingVertex tool(plate, corner);
  QRVListPtrQRVEdge edges;
  QRVListPtrQRVFace sides, others;
  ASSERT_EQ(tool.GetSupportSideFacesLyingOn(wire, edges, sides, others), S_OK);
  ASSERT_EQ(edges.Size(), 2) << "the vertical edge borders two side faces";
  ASSERT_EQ(sides.Size(), 2);
  // Edges and sides are parallel lists, entry i of one belonging to entry i of the other. Which
  // side comes first is left open.
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(sides[i] == sideX || sides[i] == sideY);
    EXPECT_EQ(edges[i]->GetCellsAboveCount(plate), 2);
    EXPECT_TRUE(sides[i]->GetAllCells(1).Contains(edges[i])) << "each edge beside its face";
  }
  ASSERT_EQ(others.Size(), 1);
  EXPECT_EQ(others[1], bottom);
}

TEST_F(LyingCells, AWireVertexOnNothingGivesTheFacesUnderItsEdges) {
  QRVBody* wire = ::Polyline(*factory, {{20, 10, 0}, {60, 10, 0}});
  QRVEdge* edge = FirstEdge(*wire);
  // Only the edge gets a carrier, by hand; its vertices still lie on nothing, so the face can be
  // found only through the edges of the wire at the vertex.
  edge->AddCarrier(*bottom);
  QRVSmLyingVertex tool(plate, edge->GetVertex(QRVEdge::Start));
  QRVListPtrQRVEdge edges;
  QRVListPtrQRVFace sides, others;
  ASSERT_EQ(tool.GetSupportSideFacesLyingOn(wire, edges, sides, others), S_OK);
  EXPECT_TRUE(edges.IsEmpty() && sides.IsEmpty());
  ASSERT_EQ(others.Size(), 1);
  EXPECT_EQ(others[1], bottom);

  // The same tool is asked again, so its answer has to follow the present carriers and not the
  // earlier result.
  edge->RemoveCarrier(*bottom);
  EXPECT_LT(tool.GetSupportSideFacesLyingOn(wire, edges, sides, others), 0) << "nothing found";
}

}  // namespace

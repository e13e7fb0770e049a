/*
 * Checks two helpers against real bodies: one sorts the images of skin faces into the two sides of
 * a sheet, the other examines an edge running across the thickness of a plate. The sorter reads
 * its images from a journal, which is filled either by running a real thickening or by reporting
 * bare faces by hand, so the journal must be complete before the search starts. A sorter working
 * by two offsets is told them first. The edge tests share one plate, whose bottom and top faces
 * are typed before each test body runs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmThickFaces.h"
#include "QRVSmThicknessEdge.h"
#include "QRVTestParamNames.h"
#include "QRVVertex.h"
#include "SheetFixture.h"
#include "sheet/QRVThickenOp.h"

namespace {

// The skin 100 x 50 on z = 0 thickened between two offsets, with the journal of the thickening.
class ThickFaces : public SheetTest {
 protected:
  // Must stay declared before skinFace, whose initializer reads the cells of this body.
  QRVBody_var skin = Skin(100, 50);
  QRVFace* skinFace = static_cast<QRVFace*>(skin->GetAllCells(2)[1]);
  QRVKBWJournalList journal;

  // Each call reports into the same fixture journal, so a test that needs a clean record, or a
  // second thickening, has to bring its own journal.
  QRVBody* Thicken(double offset1, double offset2) {
    const QRVTopData topData(nullptr, &journal);
    return Run(QRVCreateThickenOp(factory.Get(), &topData, skin, offset1, offset2));
  }
  // The skin lies on z = 0, so the height of an image is its signed offset: the face made at
  // offset -2 answers -2.
  static double Height(const QRVFace* face) { return face->GetOwnPoint().GetZ(); }
  // Bare faces standing for the images of a thickening, for journals written by hand.
  QRVFace* Image() { return factory->CreateBody()->CreateFace(); }
};

// The offsets go to both the thickening and the sorter; the heights are those expected of the only
// face in each side list.
struct SidesCase {
  double offset1, offset2;
  double side1Height, side2Height;
};
// Being named like the global overloads, this function hides them from its own body. The using
// declaration brings back the ones for double, which argument-dependent lookup cannot find for a
// built-in type.
std::string QRVParamText(const SidesCase& c) {
  using ::QRVParamText;
  return "Offsets" + QRVParamText(c.offset1) + "And" + QRVParamText(c.offset2);
}
QRV_PARAM_PRINTER(SidesCase)

class ThickFacesSides : public ThickFaces, public ::testing::WithParamInterface<SidesCase> {};

TEST_P(ThickFacesSides, ThePairOfEachSkinFaceIsSortedBySide) {
  const auto [offset1, offset2, side1Height, side2Height] = GetParam();
  ASSERT_TRUE(Thicken(offset1, offset2));
  // The kind is fixed at construction, and the offsets must follow before the search, because this
  // kind sorts by them.
  QRVSmThickFaces sorter(QRVSmThickFacesTwoOffsets, 0);
  ASSERT_EQ(sorter.SetOffsets(offset1, offset2), S_OK);
  QRVListPtrQRVFace side1, side2;
  ASSERT_EQ(sorter.FindThickFaces(skin, &journal, side1, side2), S_OK);
  ASSERT_EQ(side1.Size(), 1);
  ASSERT_EQ(side2.Size(), 1);
  EXPECT_NEAR(Height(side1[1]), side1Height, 1e-12);
  EXPECT_NEAR(Height(side2[1]), side2Height, 1e-12);
}

// In every row side 1 is the image nearer the skin, whatever the order of the offsets: 3 and 1
// give heights 1 and 3, and 0 and -2 give 0 and -2, so distance decides and not the sign of z.
INSTANTIATE_TEST_SUITE_P(Offsets, ThickFacesSides,
                         ::testing::Values(SidesCase{0, 2, 0, 2}, SidesCase{2, 0, 0, 2},
                                           SidesCase{0, -2, 0, -2}, SidesCase{1, 3, 1, 3},
                                           SidesCase{3, 1, 1, 3}),
                         QRVParamName());

TEST_F(ThickFaces, OffsetsOnlyForTwoDifferentOffsets) {
  QRVSmThickFaces trim(QRVSmThickFacesTrimByThick, 0);
  // The offsets 0 and 2 are fine in themselves; it is the trimming kind that refuses them.
  EXPECT_LT(trim.SetOffsets(0, 2), 0);
  QRVSmThickFaces equal(QRVSmThickFacesTwoOffsets, 0);
  ASSERT_EQ(equal.SetOffsets(2, 0), S_OK);
  // Equal offsets give no way to tell the sides apart. The refusal must leave the earlier 2 and 0
  // in force, which the search below proves.
  EXPECT_LT(equal.SetOffsets(2, 2), 0);
  // The body is thickened with 0 first and 2 second, while the sorter believes 2 first and 0
  // second. It therefore takes the image of the second offset for side 1, and that image lies at
  // height 2.
  ASSERT_TRUE(Thicken(0, 2));
  QRVListPtrQRVFace side1, side2;
  ASSERT_EQ(equal.FindThickFaces(skin, &journal, side1, side2), S_OK);
  ASSERT_EQ(side1.Size(), 1);
  EXPECT_NEAR(Height(side1[1]), 2, 1e-12) << "the failed call left the swapped numbers";

  QRVSmThickFaces none(0);
  EXPECT_LT(none.FindThickFaces(skin, &journal, side1, side2), 0) << "without a kind no image has a side";
  EXPECT_EQ(side1.Size(), 1) << "the lists are only appended to";
  // A null skin or a null journal counts as nothing to sort and not as an error, so S_OK alone
  // does not tell a caller that faces were found.
  EXPECT_EQ(none.FindThickFaces(nullptr, &journal, side1, side2), S_OK);
  EXPECT_EQ(none.FindThickFaces(skin, nullptr, side1, side2), S_OK);
}

TEST_F(ThickFaces, APairIsCompletedFromItsTaggedHalfAndFailsWithNone) {
  QRVFace *a = Image(), *b = Image();
  // Only a carries a number, 2. The face b is reported without one and must get side 1 because
  // side 2 is taken.
  const QRVKBWJournalInfo two(2);
  journal.Report(QRVKBWJournal::Creation, skinFace, a, &two);
  journal.Report(QRVKBWJournal::Creation, skinFace, b);
  QRVSmThickFaces sorter(QRVSmThickFacesTrimByThick, 0);
  QRVListPtrQRVFace side1, side2;
  ASSERT_EQ(sorter.FindThickFaces(skin, &journal, side1, side2), S_OK);
  ASSERT_EQ(side1.Size(), 1);
  EXPECT_EQ(side1[1], b);
  EXPECT_EQ(side2[1], a);

  // With two images and no number on either, nothing decides the sides: the search fails and
  // appends neither face.
  QRVKBWJournalList untagged;
  untagged.Report(QRVKBWJournal::Creation, skinFace, Image());
  untagged.Report(QRVKBWJournal::Creation, skinFace, Image());
  // The search appends, so without this clearing the faces of the first search would still be
  // there and the check for empty lists would fail.
  side1.RemoveAll(), side2.RemoveAll();
  EXPECT_LT(sorter.FindThickFaces(skin, &untagged, side1, side2), 0);
  EXPECT_TRUE(side1.IsEmpty() && side2.IsEmpty());
}

TEST_F(ThickFaces, SingleImagesAndImagesChangedLater) {
  QRVFace* single = Image();
  const QRVKBWJournalInfo one(1);
  journal.Report(QRVKBWJournal::Creation, skinFace, single, &one);
  QRVSmThickFaces sorter(QRVSmThickFacesTrimByThick, 0);
  QRVListPtrQRVFace pair1, pair2, single1, single2;
  // This overload separates skin faces with two images from those with one. The single image
  // numbered 1 goes to the first single list and leaves the pair lists alone.
  ASSERT_EQ(sorter.FindThickFaces(skin, &journal, pair1, pair2, single1, single2, 0, 0), S_OK);
  EXPECT_TRUE(pair1.IsEmpty());
  ASSERT_EQ(single1.Size(), 1);
  EXPECT_EQ(single1[1], single);
  EXPECT_TRUE(single2.IsEmpty());

  // A second journal keeps the hand-reported single image out of this search.
  QRVKBWJournalList thickened;
  {
    const QRVTopData topData(nullptr, &thickened);
    ASSERT_TRUE(Run(QRVCreateThickenOp(factory.Get(), &topData, skin, 0, 2)));
  }
  QRVListPtrQRVGeometry images;
  // The last images must be fetched before the modification is reported, since that report makes
  // another face the last one.
  thickened.FindLasts(skinFace, images);
  // Changing one of the two images is enough to empty both pair lists: the untouched image is not
  // returned as half a pair.
  thickened.Report(QRVKBWJournal::Modification, images[1], Image());
  pair1.RemoveAll(), single1.RemoveAll();
  ASSERT_EQ(sorter.FindThickFaces(skin, &thickened, pair1, pair2, single1, single2, 0, 0), S_OK);
  EXPECT_TRUE(pair1.IsEmpty() && pair2.IsEmpty()) << "a modified image leaves the results";
}

TEST_F(ThickFaces, MapsFollowTheSkinFaceOntoItsImages) {
  const QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  const QRVIMapTransformation_var map = maps->CreateMapTransformation(2);
  ASSERT_EQ(map->Attach(skinFace), S_OK);
  ASSERT_TRUE(Thicken(0, 2));
  // The order matters: the pass without detaching leaves the map on the skin face for the second
  // pass, which then takes it away.
  for (const unsigned char detach : {0, 1}) {
    QRVSmThickFaces sorter(QRVSmThickFacesTwoOffsets, 1);
    ASSERT_EQ(sorter.SetOffsets(0, 2), S_OK);
    QRVListPtrQRVFace side1, side2, single1, single2;
    ASSERT_EQ(sorter.FindThickFaces(skin, &journal, side1, side2, single1, single2, 1, detach), S_OK);
    for (QRVFace* image : {side1[1], side2[1]}) {
      QRVListPtrQRVIMapTransformation onImage;
      maps->GetMapObjects(image, onImage);
      // In the second pass the images already carry the map from the first, and the count must
      // still be 1, so attaching again adds no duplicate.
      ASSERT_EQ(onImage.Size(), 1);
      // The images share the very map object of the skin face; it is not copied.
      EXPECT_EQ(onImage[1], map.Get());
    }
    QRVListPtrQRVIMapTransformation onSkin;
    maps->GetMapObjects(skinFace, onSkin);
    EXPECT_EQ(onSkin.Size(), detach ? 0 : 1);
  }
}

// The corner (100, 0) of the plate 100 x 50 x 2: three edges meet at each end of its vertical edge.
class ThicknessEdge : public SheetTest {
 protected:
  // The three members depend on each other in this order: the edge is searched in the plate, and
  // the low vertex is read from the edge.
  QRVBody* plate = Plate(100, 50, 2);
  QRVEdge* vertical = EdgeThrough({100, 0, 1});
  // The ends lie at z = 0 and z = 2, so comparing with 1 finds the lower one however the edge is
  // oriented.
  QRVVertex* low = vertical->GetVertex(
      vertical->GetVertex(QRVEdge::Start)->GetMathPoint().GetZ() < 1 ? QRVEdge::Start : QRVEdge::End);

  // Finds an edge by its own point, which for the straight edges here is the middle: (100, 0, 1)
  // lies halfway up the corner. Gives null when no edge matches.
  QRVEdge* EdgeThrough(const QRVMathPoint& point) const {
    for (QRVCell* edge : plate->GetAllCells(1))
      if (edge->GetOwnPoint().DistanceTo(point) < 1e-9) return static_cast<QRVEdge*>(edge);
    return nullptr;
  }
  void SetUp() override {
    // The corner test expects these types back, so they must be set before a tool is asked.
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(FaceAt(*plate, {50, 25, 0}), QRVSmBottomFace), S_OK);
    ASSERT_EQ(QRVSmExtractTools::SetFaceType(FaceAt(*plate, {50, 25, 2}), QRVSmTopFace), S_OK);
  }
};

TEST_F(ThicknessEdge, TheSideEdgesAtAVertexAreTheOtherTwo) {
  QRVSmThicknessEdge tool(plate, vertical);
  QRVEdge *first = nullptr, *second = nullptr;
  tool.FindTangentEdges(low, first, second);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  for (QRVEdge* edge : {first, second}) {
    EXPECT_NE(edge, vertical);
    // At (100, 0, 0) the two other edges run along the bottom face, with middles (50, 0, 0) and
    // (100, 25, 0). Either may come first.
    EXPECT_TRUE(edge == EdgeThrough({50, 0, 0}) || edge == EdgeThrough({100, 25, 0}));
  }
  QRVSmThicknessEdge without(plate, nullptr);
  // Both pointers still hold edges from the call above, so this also shows that they are reset
  // when there is no edge.
  without.FindTangentEdges(low, first, second);
  EXPECT_TRUE(!first && !second);
}

TEST_F(ThicknessEdge, ACornerIsFoundAtAnEndAndHandedBack) {
  QRVSmThicknessEdge tool(plate, vertical);
  QRVVertex* found = nullptr;
  QRVSmFaceType type = QRVSmNoFaceType;
  // A null vertex asks the tool to choose an end, and it takes the start. The type then tells
  // which face that end lies on.
  ASSERT_TRUE(tool.IsThicknessEdgeAtTheCorner(found, 1, type));
  EXPECT_EQ(found, vertical->GetVertex(QRVEdge::Start));
  EXPECT_EQ(type, found == low ? QRVSmBottomFace : QRVSmTopFace);
  // A vertex passed in is the end to examine and must come back unchanged.
  QRVVertex* given = low;
  EXPECT_TRUE(tool.IsThicknessEdgeAtTheCorner(given));
  EXPECT_EQ(given, low);

  QRVVertex* none = nullptr;
  QRVSmThicknessEdge without(plate, nullptr);
  EXPECT_FALSE(without.IsThicknessEdgeAtTheCorner(none));
  QRVBody* line = factory->CreateBody();
  QRVSmThicknessEdge foreign(line, vertical);
  EXPECT_FALSE(foreign.IsThicknessEdgeAtTheCorner(none)) << "no edge of that body meets there";
}

}  // namespace

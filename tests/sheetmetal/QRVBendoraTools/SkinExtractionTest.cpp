/*
 * Checks that one side of a solid plate can be taken out as a skin, and the face types and links
 * that this rests on. The fixture extrudes a plate of 100 x 50 x 2, and SetUp types its bottom and
 * top faces and links them, because the extraction finds a side by those types. Tests then ask for
 * side 1, the bottom, or -1, the top, and read the skin, its two offsets, the journal and the last
 * error. The tests at the end write types and links themselves, mostly on the plate's side faces,
 * which SetUp leaves untyped and unlinked.
 */
#include <gtest/gtest.h>

#include <array>

#include "QRVBendoraLinkFacesAttr.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVSmExtractTools.h"
#include "QRVTopologyChecks.h"
#include "QRVZLPShapeOffsetAttribute.h"
#include "SheetFixture.h"

namespace {

constexpr double length = 100, width = 50, thickness = 2;

// A plate made by thickening a skin, with its bottom and top faces typed and linked as a feature leaves
// them.
class SkinExtraction : public SheetTest {
 protected:
  QRVBody* plate = Plate(length, width, thickness);
  // Needs the plate, so it is declared after it. The point lies in the bottom face's box; the top
  // is 2 away and the nearest side faces 25, so the choice is clear.
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, thickness});
  QRVKBWJournalList journal;
  QRVTopData data{nullptr, &journal};

  void SetUp() override { ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK); }

  // The code returned is ignored: a face without a type leaves the preset value and so reads as
  // untyped.
  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }
  // Null if the face has no link, by the same means.
  static QRVFace* LinkedTo(QRVFace* face) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    return linked;
  }
  // The faces of the body of each type: untyped, bottom, top.
  static std::array<int, 3> CountTypes(const QRVBody& body) {
    // The type's value is the index, so untyped, bottom and top have to be 0, 1 and 2. The plate
    // gives {4, 1, 1}, its four side faces being untyped.
    std::array<int, 3> counts{};
    for (QRVCell* cell : body.GetAllCells(2)) ++counts[TypeOf(static_cast<QRVFace*>(cell))];
    return counts;
  }
  // The bodies that outlive a collection.
  int LiveBodies() const {
    // Without collecting first, bodies dropped by a failed call would still be counted.
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  }
};

TEST_F(SkinExtraction, AThickenedSkinIsTypedLinkedAndGivesEitherSkinBack) {
  EXPECT_NEAR(QRVBodyVolume(*plate), length * width * thickness, 1e-6);
  EXPECT_EQ(CountTypes(*plate), (std::array<int, 3>{4, 1, 1}));
  EXPECT_EQ(LinkedTo(bottom), top);
  EXPECT_EQ(LinkedTo(top), bottom);

  struct Case {
    int side;
    QRVFace* face;
    double first, second;
  };
  // The first offset belongs to the face kept and the second to the one opposite, both measured
  // from the bottom: 0 and 2 for side 1, 2 and 0 for side -1.
  for (const Case& expected : {Case{1, bottom, 0, thickness}, Case{-1, top, thickness, 0}}) {
    SCOPED_TRACE(expected.side);
    QRVBody* skin = nullptr;
    double first = -1, second = -1;
    ASSERT_EQ(QRVSmExtractTools::Extract2DBody(plate, factory.Get(), expected.side, thickness, data, skin,
                                               first, second),
              S_OK);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->GetHighestDimension(), 2);
    EXPECT_EQ(skin->GetAllCells(2), QRVListPtrQRVCell{expected.face}) << "the solid's own face";
    EXPECT_EQ(first, expected.first);
    EXPECT_EQ(second, expected.second);
    EXPECT_TRUE(skin->IsCompleted());
  }
}

TEST_F(SkinExtraction, TheJournalCreatesTheSkinsBorderFromTheSolidAndKeepsItsFace) {
  QRVBody* skin = nullptr;
  double first, second;
  ASSERT_EQ(QRVSmExtractTools::Extract2DBody(plate, factory.Get(), 1, thickness, data, skin, first, second),
            S_OK);
  // The bottom is a rectangle, so the skin's border has four new edges, each made where the bottom
  // meets one side face, and the face itself is kept: four creations and one keep.
  int creations = 0, keeps = 0;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    QRVKBWJournalItem* order = entry->CastToReportItem();
    ASSERT_TRUE(order);
    if (order->GetType() == QRVKBWJournal::Keep) {
      ++keeps;
      EXPECT_EQ(order->GetKeptObject(), bottom);
      continue;
    }
    ASSERT_EQ(order->GetType(), QRVKBWJournal::Creation);
    ++creations;
    auto* edge = dynamic_cast<QRVEdge*>(order->GetConstructedObject());
    // The edge must be one of the skin's own.
    ASSERT_TRUE(edge && edge->BelongsTo(skin));
    const QRVListPtrQRVGeometry& parents = order->GetConstructionObjects();
    ASSERT_EQ(parents.Size(), 2) << "the bottom face and a side face";
    EXPECT_TRUE(parents.Contains(bottom));
  }
  EXPECT_EQ(creations, 4);
  EXPECT_EQ(keeps, 1);
}

TEST_F(SkinExtraction, TypesAndLinksComeBackFromAStoredPart) {
  // Objects of the loaded factory are other objects than those saved, so they're found by tag and
  // compared with each other, not with the fixture's faces.
  const QRVGeoFactory_var loaded = Reloaded();
  auto* bottom2 = Same<QRVFace>(loaded, bottom);
  auto* top2 = Same<QRVFace>(loaded, top);
  EXPECT_EQ(TypeOf(bottom2), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(top2), QRVSmTopFace);
  EXPECT_EQ(LinkedTo(bottom2), top2);
  EXPECT_EQ(LinkedTo(top2), bottom2);
  // The same attribute object on both faces shows that the link was restored as one group and not
  // as two equal copies.
  EXPECT_EQ(bottom2->GetAttribute(QRVBendoraLinkFacesAttr::GetId()),
            top2->GetAttribute(QRVBendoraLinkFacesAttr::GetId()))
      << "one attribute on both faces";
  EXPECT_EQ(CountTypes(*Same<QRVBody>(loaded, plate)), (std::array<int, 3>{4, 1, 1}));
}

TEST_F(SkinExtraction, ABadSideOrLumpFailsWithItsKeyAndLeavesNoBody) {
  const int before = LiveBodies();
  // Preset to a body, and the offsets to -1, so that null and 0 below show that a failed call
  // clears its outputs.
  QRVBody* skin = plate;
  double first = -1, second = -1;
  const HRESULT side =
      QRVSmExtractTools::Extract2DBody(plate, factory.Get(), 0, thickness, data, skin, first, second);
  EXPECT_STREQ(QRVError::QRVGetLastError(side)->GetMsgKey(), "QRVBendoraInputError_ERR_0001");
  EXPECT_EQ(skin, nullptr);
  EXPECT_EQ(first, 0);

  QRVBody *lumps = nullptr, *others = nullptr;
  QRVListPtrQRVFace tops, bottoms;
  // One lump and one side, so the lists match in length and it is the null lump that is refused.
  const HRESULT lump =
      QRVSmExtractTools::Extract2DBody(plate, factory.Get(), thickness, {nullptr}, {1}, nullptr, data, skin,
                                       lumps, others, tops, bottoms, first, second);
  EXPECT_STREQ(QRVError::QRVGetLastError(lump)->GetMsgKey(), "QRVBendoraInputError_ERR_0002");
  EXPECT_EQ(LiveBodies(), before);
  EXPECT_EQ(journal.GetEntryCount(), 0);
}

// A body without a solid is no error for this form: it succeeds and clears the skin, so a caller
// has to test the skin as well as the code.
TEST_F(SkinExtraction, ASurfaceBodyGivesNoSkinAndNoError) {
  QRVBody* sheet = Skin(length, width);
  QRVBody* skin = plate;
  double first, second;
  EXPECT_EQ(QRVSmExtractTools::Extract2DBody(sheet, factory.Get(), 1, thickness, data, skin, first, second),
            S_OK);
  EXPECT_EQ(skin, nullptr);
}

// Two plates in one solid: each lump gives its own side, and the faces of the lump whose side is not
// the reference's come with the faces linked to them.
TEST_F(SkinExtraction, LumpsGiveTheirOwnSidesAndTheRestOfTheSolidApart) {
  // Both plates start at the origin and overlap, so (10, 10, 0) lies on both bottoms. The second
  // plate's faces are therefore looked up in its own body, before the lumps share one solid.
  QRVBody* second = Plate(20, 20, thickness);
  QRVFace* secondBottom = FaceAt(*second, {10, 10, 0});
  QRVFace* secondTop = FaceAt(*second, {10, 10, thickness});
  ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(secondBottom, secondTop), S_OK);
  QRVBody* solid = factory->CreateBody();
  auto* firstLump = static_cast<QRVLump*>(plate->GetDomain(1));
  auto* secondLump = static_cast<QRVLump*>(second->GetDomain(1));
  solid->AddDomain(*firstLump);
  solid->AddDomain(*secondLump);

  QRVBody *skin = nullptr, *lumps = nullptr, *others = nullptr;
  QRVListPtrQRVFace tops, bottoms;
  double first, offset;
  ASSERT_EQ(
      QRVSmExtractTools::Extract2DBody(solid, factory.Get(), thickness, {firstLump, secondLump}, {1, -1},
                                       firstLump, data, skin, lumps, others, tops, bottoms, first, offset),
      S_OK);
  // Side 1 of the first lump is its bottom and side -1 of the second its top. The first lump is
  // the reference, so the second, whose side differs, has its top and bottom listed apart, and the
  // offsets are the reference's, 0 and 2.
  EXPECT_EQ(skin->GetAllCells(2), (QRVListPtrQRVCell{bottom, secondTop}));
  EXPECT_EQ(tops, QRVListPtrQRVFace{secondTop});
  EXPECT_EQ(bottoms, QRVListPtrQRVFace{secondBottom});
  EXPECT_EQ(lumps, nullptr) << "no domain is left over";
  EXPECT_EQ(first, 0);
  EXPECT_EQ(offset, thickness);

  // Now the second lump alone is named and is its own reference. The skin is its top, so the first
  // offset is 2, and the solid is split into the lump named and the rest.
  ASSERT_EQ(QRVSmExtractTools::Extract2DBody(solid, factory.Get(), thickness, {secondLump}, {-1}, secondLump,
                                             data, skin, lumps, others, tops, bottoms, first, offset),
            S_OK);
  EXPECT_EQ(skin->GetAllCells(2), QRVListPtrQRVCell{secondTop});
  ASSERT_TRUE(lumps && others);
  EXPECT_EQ(lumps->GetDomains(), QRVListPtrQRVDomain{secondLump});
  EXPECT_EQ(others->GetDomains(), QRVListPtrQRVDomain{firstLump});
  EXPECT_EQ(first, thickness);
}

// --- Writing types and links

TEST_F(SkinExtraction, FacesOfTwoGroupsAreNeverLinkedAndFacesOfOneGroupStaySo) {
  // A height of 1 is halfway up the plate, so these points lie in the boxes of the two end faces
  // and 1 away from the bottom and top.
  QRVFace* side = FaceAt(*plate, {100, 25, 1});
  QRVFace* other = FaceAt(*plate, {0, 25, 1});
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(side, other), S_OK);
  // Each face already has a group, and the two differ, so the call fails and both groups stay as
  // they were, as the links read below show. Linking two faces of one group again succeeds, in
  // either order.
  EXPECT_EQ(QRVSmExtractTools::SetLinkedFaces(bottom, side), E_FAIL);
  EXPECT_EQ(QRVSmExtractTools::SetLinkedFaces(top, bottom), S_OK);
  EXPECT_EQ(LinkedTo(bottom), top);
  EXPECT_EQ(LinkedTo(side), other);
}

TEST_F(SkinExtraction, APatternLinkStartsAGroupOfItsOwn) {
  QRVFace* side = FaceAt(*plate, {100, 25, 1});
  // This succeeds where the test above fails, because here the side has no group yet and joins
  // that of the bottom.
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(bottom, side), S_OK);  // bottom is the reference of [top, side]
  // Takes the bottom and top out of the group of three into a new one, where each is the other's
  // link. The side is left with the former attribute.
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFacesPattern(bottom, top), S_OK);
  EXPECT_EQ(LinkedTo(top), bottom);
  EXPECT_EQ(LinkedTo(bottom), top);
  auto* former = side->GetAttribute(QRVBendoraLinkFacesAttr::GetId());
  EXPECT_NE(former, bottom->GetAttribute(QRVBendoraLinkFacesAttr::GetId())) << "the side keeps the old group";
}

TEST_F(SkinExtraction, OffsetFacesAndSideFacesAreFoundFromTypesAndLinks) {
  // Filled beforehand so that stale entries would show. Slot 0 is for the bottom and slot 1 for
  // the top, whichever of the two is asked about.
  QRVFace* faces[2] = {bottom, bottom};
  ASSERT_EQ(QRVSmExtractTools::GetOffsetFaces(top, faces), S_OK);
  EXPECT_EQ(faces[0], bottom);
  EXPECT_EQ(faces[1], top);
  QRVFace* side = FaceAt(*plate, {100, 25, 1});
  // A side face has no type to place it in either slot.
  EXPECT_EQ(QRVSmExtractTools::GetOffsetFaces(side, faces), E_FAIL);

  // A typed face without a link still succeeds: it takes its own slot, 1 for a top, and the other
  // is cleared of the bottom left there by the first call.
  QRVFace* alone = FaceAt(*Plate(10, 10, 1), {5, 5, 1});
  QRVSmExtractTools::SetFaceType(alone, QRVSmTopFace);
  ASSERT_EQ(QRVSmExtractTools::GetOffsetFaces(alone, faces), S_OK);
  EXPECT_EQ(faces[0], nullptr);
  EXPECT_EQ(faces[1], alone);

  // The bottom shares one edge with this side face, the one at x = 100, z = 0. Of the two faces
  // that meet there in the plate, the side face is the answer.
  QRVEdge* edge = nullptr;
  for (QRVCell* cell : bottom->GetAllCells(1))
    if (side->GetAllCells(1).Contains(cell)) edge = static_cast<QRVEdge*>(cell);
  QRVFace* found = nullptr;
  ASSERT_EQ(QRVSmExtractTools::GetSideFace(edge, nullptr, plate, found), S_OK);
  EXPECT_EQ(found, side);
}

TEST_F(SkinExtraction, AnOffsetAttributeLinksWhereNoLinkFacesAttributeIs) {
  QRVFace* faceA = FaceAt(*plate, {100, 25, 1});
  QRVFace* faceB = FaceAt(*plate, {0, 25, 1});
  // SetUp gave the side faces no link-faces attribute, so the link can come from this one alone.
  // It holds a type as well as the linked cell, which is why setting a type below is refused.
  faceA->PutAttribute(new QRVZLPShapeOffsetAttribute(QRVSmTopFace, QRVCell_var(faceB)));
  EXPECT_EQ(LinkedTo(faceA), faceB);
  QRVFace* linked = nullptr;
  ASSERT_EQ(QRVSmExtractTools::GetLinkedFaceOnShape(faceA, linked), S_OK);
  EXPECT_EQ(linked, faceB);
  EXPECT_EQ(QRVSmExtractTools::SetFaceTypeOnShape(faceA, QRVSmBottomFace, nullptr), E_FAIL) << "it has one";
}

TEST_F(SkinExtraction, TheListFormsPairFacesPositionByPosition) {
  // A plate of its own, since the fixture's faces are already typed and linked.
  QRVBody* other = Plate(10, 10, 1);
  QRVFace* otherBottom = FaceAt(*other, {5, 5, 0});
  QRVFace* otherTop = FaceAt(*other, {5, 5, 1});
  using Faces = QRVListPtrQRVFace;
  // Lists of unequal length, here 1 and 0, are refused; two empty ones have nothing to pair and
  // succeed.
  EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(Faces{otherBottom}, Faces{}), E_FAIL);
  EXPECT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(Faces{}, Faces{}), S_OK);
  ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(Faces{otherBottom}, Faces{otherTop}), S_OK);
  EXPECT_EQ(TypeOf(otherBottom), QRVSmBottomFace);
  EXPECT_EQ(LinkedTo(otherTop), otherBottom);
}

}  // namespace

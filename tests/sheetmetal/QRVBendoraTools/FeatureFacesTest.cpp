// A feature's top, bottom and other faces are found in a later feature's body through the naming scopes,
// also when the later feature has turned the sheet over, and cells lead to their ancestors and sons.
#include <gtest/gtest.h>

#include "LabelledSheets.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "SheetFixtures.h"

namespace {

// A test sets shift or turnOver first and calls Build next, because Build adds the later feature
// and updates the part. The lookups by point read the folded results, so they belong after that
// update.
class FeatureFaces : public LabelledSheets {
 protected:
  void Build() {
    AddLater();
    ASSERT_EQ(part.Update(), "");
  }
  QRVISpecObject_var PlateResult() const { return Result(plate, QRVFoldedView); }
  QRVISpecObject_var LaterResult() const { return Result(later, QRVFoldedView); }
  QRVFace* InLater(const QRVMathPoint& point) const { return FaceAt(later, QRVFoldedView, point); }
  QRVFace* InPlate(const QRVMathPoint& point) const { return FaceAt(plate, QRVFoldedView, point); }
  // The first feature is the one whose faces are sought, the second the reference in whose body
  // they are looked up.
  QRVSmRetrieveFeatureFaces PlateInLater() const { return {PlateResult(), LaterResult()}; }
};

TEST_F(FeatureFaces, APlatesFacesAreFoundInALaterBodySortedByTheirTypeThere) {
  shift = {0, 0, 5};
  Build();
  QRVListPtrQRVFace tops, bottoms, others;
  ASSERT_EQ(PlateInLater().GetAllFacesInReference(tops, bottoms, others), S_OK);
  // The shift moves the plate's skins from z = 0 and 2 to 5 and 7. The lifted image of the top at
  // 12 and the later feature's own face at 10 are at the same heights as without a shift.
  EXPECT_EQ(tops, QRVListPtrQRVFace{InLater({50, 30, 7})});
  EXPECT_EQ(bottoms, (QRVListPtrQRVFace{InLater({50, 30, 5}), InLater({50, 30, 12})}))
      << "the lifted image of the top is a bottom face there";
  EXPECT_EQ(others.Size(), 4) << "the moved side faces";
  EXPECT_FALSE(tops.Contains(InLater({50, 30, 10})) || bottoms.Contains(InLater({50, 30, 10})))
      << "a face made by the later feature is none of the plate's";

  QRVBody* body = part.Factory()->CreateBody();
  QRVBody* opposite = part.Factory()->CreateBody();
  ASSERT_EQ(PlateInLater().GetFacesInReference(QRVSmTopFace, body), S_OK);
  EXPECT_EQ(body->GetAllCells(2), QRVListPtrQRVCell{InLater({50, 30, 7})});
  // With the bottom type asked, the two bottom faces go to the first body, which is not looked at
  // here, and the single top face to the second.
  ASSERT_EQ(PlateInLater().GetFacesInReference(QRVSmBottomFace, part.Factory()->CreateBody(), opposite),
            S_OK);
  EXPECT_EQ(opposite->GetAllCells(2), QRVListPtrQRVCell{InLater({50, 30, 7})})
      << "the other type goes to the second";
  EXPECT_EQ(PlateInLater().GetFacesInReference(QRVSmNoFaceType, body), E_FAIL);

  QRVListPtrQRVFace planarTops, planarBottoms, planarOthers;
  QRVSmRetrieveFeaturePlanarFaces planar(PlateResult(), LaterResult());
  ASSERT_EQ(planar.GetAllFacesInReference(planarTops, planarBottoms, planarOthers), S_OK);
  EXPECT_EQ(planarTops, tops);
  EXPECT_EQ(planarBottoms, bottoms);
  EXPECT_EQ(planarOthers.Size(), 4) << "the side faces next to the kept ones";
}

TEST_F(FeatureFaces, WithoutATopOrBottomThereTheSearchFailsAndKeepsTheOtherFaces) {
  Build();
  // The types are cleared after the update, so the faces are still found by their names but can no
  // longer be sorted into top and bottom.
  for (QRVCell* face : Body(LaterResult())->GetAllCells(2))
    QRVSmExtractTools::SetFaceType(static_cast<QRVFace*>(face), QRVSmNoFaceType);
  QRVListPtrQRVFace tops, bottoms, others;
  EXPECT_EQ(PlateInLater().GetAllFacesInReference(tops, bottoms, others), E_FAIL);
  EXPECT_TRUE(tops.IsEmpty() && bottoms.IsEmpty());
  // One top, two bottoms and four side faces all land here: 1 + 2 + 4 = 7. The later feature's own
  // face is not counted.
  EXPECT_EQ(others.Size(), 7);
  EXPECT_EQ(PlateInLater().GetTopBottomFacesInReference(tops, bottoms), E_FAIL);

  QRVSmRetrieveFeatureFaces unnamed(QRVISpecObject_var(), LaterResult());
  EXPECT_EQ(unnamed.GetTopBottomFacesInReference(tops, bottoms), E_FAIL) << "no scope to start from";
}

TEST_F(FeatureFaces, AReferenceThatTurnedTheSheetOverSwapsTopAndBottom) {
  turnOver = true;
  Build();
  QRVListPtrQRVFace tops, bottoms;
  unsigned char changed = 0;
  // This call sorts by the type a face had in the plate, where GetAllFacesInReference goes by its
  // type in the later body. The flag reports that the two disagree because the sheet was turned
  // over.
  ASSERT_EQ(PlateInLater().GetTopBottomFacesWithTypeInFeatureLevel(PlateResult(), tops, bottoms, changed),
            S_OK);
  EXPECT_TRUE(changed);
  // The lifted image descends from the plate's top, so it is listed with the tops, although the
  // test without a turn finds it among the bottoms.
  EXPECT_EQ(tops.Size(), 2);
  EXPECT_TRUE(tops.Contains(InLater({50, 30, 2}))) << "the plate's top, now typed a bottom face";
  EXPECT_EQ(bottoms, QRVListPtrQRVFace{InLater({50, 30, 0})});

  QRVSmRetrieveFeatureFaces itself(PlateResult(), PlateResult());
  // The flag is still set from the call above, so the check below also shows that it gets written
  // when nothing changed.
  ASSERT_EQ(itself.IsTopBottomChange(PlateResult(), changed), S_OK);
  EXPECT_FALSE(changed) << "the reference itself never turned anything over";

  QRVListPtrQRVFace faces, opposite;
  ASSERT_EQ(PlateInLater().GetFacesWithTypeInFeatureLevel(PlateResult(), QRVSmTopFace, faces, opposite),
            S_OK);
  // Asking for the top type fills the first list with the same faces as the call for both types.
  EXPECT_EQ(faces, tops);
  QRVBody* body = part.Factory()->CreateBody();
  ASSERT_EQ(PlateInLater().GetFacesWithTypeInFeatureLevel(PlateResult(), QRVSmBottomFace, body), S_OK);
  EXPECT_EQ(body->GetAllCells(2), QRVListPtrQRVCell{InLater({50, 30, 0})});
}

TEST_F(FeatureFaces, ACellLeadsToItsAncestorsAndItsSonsOfItsDimension) {
  Build();
  QRVListPtrQRVCell cells;
  ASSERT_EQ(PlateInLater().GetAncestorsCell(InLater({50, 30, 12}), cells), S_OK);
  EXPECT_EQ(cells, QRVListPtrQRVCell{InPlate({50, 30, 2})});
  EXPECT_EQ(PlateInLater().GetAncestorsCell(InLater({50, 30, 10}), cells), E_FAIL)
      << "a face made from nothing has no ancestor in the plate";

  // The roles are reversed: sons are looked up from a plate cell into the later feature's body, so
  // the later feature comes first and the plate is the reference.
  QRVSmRetrieveFeatureFaces later(LaterResult(), PlateResult());
  ASSERT_EQ(later.GetSonsCell(InPlate({50, 30, 2}), cells), S_OK);
  // The plate's top has two sons, the face still at z = 2 and its lifted image at z = 12.
  EXPECT_EQ(cells.Size(), 2);
  EXPECT_TRUE(cells.Contains(InLater({50, 30, 2})) && cells.Contains(InLater({50, 30, 12})));
  EXPECT_EQ(later.GetSonsCell(nullptr, cells), E_FAIL);

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  const FlangedPlate flanged = MakeFlangedPlate(*factory);
  // The first face of the flanged plate's bottom skin is flat and the second is its bend, which
  // gives one face of each kind.
  EXPECT_TRUE(QRVSmRetrieveFeatureFaces::IsFacePlanar(flanged.bottomSkin[0]));
  EXPECT_FALSE(QRVSmRetrieveFeatureFaces::IsFacePlanar(flanged.bottomSkin[1])) << "the bend";
  EXPECT_FALSE(QRVSmRetrieveFeatureFaces::IsFacePlanar(nullptr));
}

}  // namespace

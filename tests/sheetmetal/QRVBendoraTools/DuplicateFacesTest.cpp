// Faces of a sheet are copied with their face types, their links and their map transformations: their
// own, or the one the caller gives for each; and a feature's faces are copied shell by shell.
#include <gtest/gtest.h>

#include "LabelledSheets.h"
#include "QRVMapFactory.h"
#include "QRVSmDuplicateFaces.h"
#include "QRVSmDuplicateTopBottomFaces.h"
#include "QRVTopologyChecks.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class DuplicateFaces : public SheetTest {
 protected:
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  QRVFace* side = FaceAt(*plate, {100, 25, 1});
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  QRVIMapTransformation_var own = maps->CreateMapTransformation(QRVMapRigidType);
  QRVIMapTransformation_var first = maps->CreateMapTransformation(QRVMapRigidType);
  QRVIMapTransformation_var second = maps->CreateMapTransformation(QRVMapCylindricType);

  void SetUp() override {
    QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top);
    own->Attach(side);
  }
  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }
};

// The new face of the duplicate that lies where the face does; null when the face itself was kept.
QRVFace* CopyOf(const QRVBody* copy, QRVFace* face) {
  for (QRVCell* cell : copy->GetAllCells(2))
    if (cell != face && cell->GetOwnPoint().DistanceTo(face->GetOwnPoint()) < 1e-9)
      return static_cast<QRVFace*>(cell);
  return nullptr;
}

TEST_F(DuplicateFaces, CopiesKeepTheirTypesLinksAndTheTransformationsGivenOrTheirOwn) {
  QRVSmDuplicateFaces duplicate(factory.Get(), quiet, plate, {bottom, top, side},
                                {first.Get(), second.Get()});
  QRVBody_var copy;
  ASSERT_EQ(duplicate.Run(copy), S_OK);
  ASSERT_TRUE(copy);
  QRVFace *bottomCopy = CopyOf(copy, bottom), *topCopy = CopyOf(copy, top), *sideCopy = CopyOf(copy, side);
  ASSERT_TRUE(bottomCopy && topCopy && sideCopy) << "copies are cells of their own";
  EXPECT_FALSE(CopyOf(copy, FaceAt(*plate, {0, 25, 1}))) << "a face not asked for is kept as it is";
  EXPECT_EQ(TypeOf(bottomCopy), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(topCopy), QRVSmTopFace);
  EXPECT_EQ(TypeOf(sideCopy), QRVSmNoFaceType);
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(bottomCopy, linked);
  EXPECT_EQ(linked, topCopy);
  EXPECT_TRUE(first->GetAttachedCells().Contains(bottomCopy));
  EXPECT_TRUE(second->GetAttachedCells().Contains(topCopy));
  EXPECT_TRUE(own->GetAttachedCells().Contains(sideCopy)) << "past the list, the face's own map";
  ExpectSoundSolid(*copy, 100 * 50 * 2);
}

TEST_F(DuplicateFaces, ANullTransformationFailsOnlyTheReportOfItsFace) {
  QRVSmDuplicateFaces duplicate(factory.Get(), quiet);
  duplicate.SetDuplicate(plate, {bottom, top}, {first.Get(), nullptr});
  QRVBody_var copy;
  ASSERT_EQ(duplicate.Run(copy), S_OK);
  EXPECT_TRUE(first->GetAttachedCells().Contains(CopyOf(copy, bottom)));
  EXPECT_EQ(duplicate.ReportTransformation(top, CopyOf(copy, top)), E_FAIL);
  EXPECT_EQ(TypeOf(CopyOf(copy, top)), QRVSmTopFace) << "its type came over all the same";
}

class DuplicateTopBottomFaces : public LabelledSheets {};

TEST_F(DuplicateTopBottomFaces, OnlyTheTopAndBottomFacesOfTheShellsHoldingTheFeaturesTopsAreCopied) {
  AddLater();
  ASSERT_EQ(part.Update(), "");
  QRVTopData quiet;
  QRVSmDuplicateTopBottomFaces duplicate(part.Factory(), quiet, Result(later, QRVFoldedView),
                                         Result(plate, QRVFoldedView));
  QRVListPtrQRVFace faces;
  ASSERT_EQ(duplicate.GetFacesToDuplicate(faces), S_OK);
  EXPECT_EQ(faces, (QRVListPtrQRVFace{FaceAt(later, QRVFoldedView, {50, 30, 0}),
                                      FaceAt(later, QRVFoldedView, {50, 30, 2})}))
      << "the moved plate's bottom and top, not its sides nor the faces of the other shell";
  QRVBody_var copy;
  ASSERT_EQ(duplicate.Run(copy), S_OK);
  for (QRVFace* face : faces) {
    QRVFace* image = CopyOf(copy, face);
    ASSERT_TRUE(image);
    EXPECT_EQ(TypeOf(image), TypeOf(face));
  }
  EXPECT_FALSE(CopyOf(copy, FaceAt(later, QRVFoldedView, {100, 30, 1}))) << "a side face";
  EXPECT_FALSE(CopyOf(copy, FaceAt(later, QRVFoldedView, {50, 30, 12}))) << "a face of the other shell";

  QRVSmDuplicateTopBottomFaces unset(part.Factory(), quiet);
  EXPECT_EQ(unset.GetFacesToDuplicate(faces), E_FAIL);
  QRVSmDuplicateTopBottomFaces noFaces(part.Factory(), quiet, Result(plate, QRVFoldedView),
                                       Result(later, QRVFoldedView));
  EXPECT_EQ(noFaces.GetFacesToDuplicate(faces), E_FAIL) << "the later feature made no face of the plate";
}

}  // namespace

// Thick shapes from a skin, offset planes, extrapolated skins, copied domains, map transformations
// carried to images, and the rigid motion a map induces, on real skins and sheets.
#include <gtest/gtest.h>

#include "LabelledSheets.h"
#include "QRVMapFactory.h"
#include "QRVSmTopoTools.h"
#include "QRVThickenOp.h"
#include "QRVTopologyChecks.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// Each test gets a fresh configuration, journal and topData, built in that order because the
// journal is made from the configuration and topData keeps the address of the journal. Calls that
// take &topData in one test therefore share a single journal, and reordering these members would
// hand out a pointer to a journal not yet built.
class TopoToolsShapes : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
};

TEST_F(TopoToolsShapes, ASkinThickensOnTheSideAskedAndSortsItsFaces) {
  const struct {
    int side;
    double far;
  } cases[] = {{1, 2}, {-1, -2}};
  for (const auto& [side, far] : cases) {
    QRVBody* skin = Skin(100, 50);
    QRVBody_var thick;
    QRVListPtrQRVFace faces1, faces2;
    // The two offsets, 2.0 and 0, give a sheet 2 thick with one boundary left on the skin itself,
    // so the volume is 100 * 50 * 2 = 10000 for both sides.
    ASSERT_EQ(QRVSmTopoTools::CreateThickShape(factory, 2.0, side, skin, thick, &topData, faces1, faces2,
                                               QRVBodyFreezeOn, 0),
              S_OK);
    ASSERT_TRUE(thick);
    ExpectSoundSolid(*thick, 100 * 50 * 2);
    ASSERT_EQ(faces1.Size(), 1);
    ASSERT_EQ(faces2.Size(), 1);
    // With the first offset 0, side 1 is the image at the skin, whichever side the sheet grows to.
    EXPECT_NEAR(faces1[1]->GetOwnPoint().GetZ(), 0, 1e-9);
    // The far height is signed: side 1 puts this face at z = 2 and side -1 at z = -2. The volume
    // is the same both ways, so only this check tells the two sides apart.
    EXPECT_NEAR(faces2[1]->GetOwnPoint().GetZ(), far, 1e-9);
  }

  // Without a journal the build stops with an update error.
  QRVTopData noJournal(configuration.Get(), nullptr);
  QRVBody_var thick;
  QRVListPtrQRVFace faces1, faces2;
  // The missing journal surfaces as an exception here, while ExtrapolSkin answers the same lack
  // with E_FAIL, so a caller has to be ready for both.
  EXPECT_THROW(QRVSmTopoTools::CreateThickShape(factory, 2.0, 1, Skin(10, 10), thick, &noJournal, faces1,
                                                faces2, QRVBodyFreezeOn, 0),
               QRVException);
}

TEST_F(TopoToolsShapes, OffsetPlanesAndExtrapolatedSkins) {
  QRVPlane_var plane = factory->CreatePlane(QRVMathPlane({0, 0, 5}, QRVMathVector(0, 0, 1)));
  QRVPlane_var moved;
  ASSERT_EQ(QRVSmTopoTools::CreateOffsetPlane(plane, 3.0, -1, moved), S_OK);
  // The side multiplies the distance along the plane's normal: 5 + (-1) * 3 = 2.
  EXPECT_NEAR(moved->GetMathPlane().GetOrigin().GetZ(), 2, 1e-12);
  // An offset of zero is refused rather than answered with a copy of the plane.
  EXPECT_EQ(QRVSmTopoTools::CreateOffsetPlane(plane, 0.0, 1, moved), E_FAIL);

  QRVBody* skin = Skin(100, 50);
  // The edge at x = 100 is the one pushed outwards, so the length grows from 100 to 110 while the
  // width stays 50, an area of 5500.
  QRVListPtrQRVEdge edges{EdgeBetween(*skin, {100, 0, 0}, {100, 50, 0})};
  QRVBody_var longer;
  ASSERT_EQ(QRVSmTopoTools::ExtrapolSkin(factory, skin, 10.0, edges, longer, &topData), S_OK);
  EXPECT_NEAR(QRVBodyArea(*longer), 110 * 50, 1e-6);
  QRVTopData noJournal(configuration.Get(), nullptr);
  EXPECT_EQ(QRVSmTopoTools::ExtrapolSkin(factory, skin, 10.0, edges, longer, &noJournal), E_FAIL);
  // The failed call does not leave the output null, so only the return code tells a caller that
  // the extrapolation went wrong.
  EXPECT_TRUE(longer);
}

TEST_F(TopoToolsShapes, ADomainCopiesWithItsCellsAndSigns) {
  QRVBody* wire = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  QRVBody_var target = factory->CreateBody();
  QRVDomain_var domain = wire->GetDomain(1);
  // The 1 is a success value and not a count of what was copied: the empty domain below gives 1 as
  // well, though the target gains nothing.
  EXPECT_EQ(QRVSmTopoTools::Copy(domain, target), 1);
  ASSERT_EQ(target->GetDomainCount(), 1);
  // The target holds a domain object of its own, whose list of cells still compares equal to that
  // of the source.
  EXPECT_NE(target->GetDomain(1), domain.Get());
  EXPECT_EQ(target->GetDomain(1)->GetCells(), domain->GetCells());

  QRVDomain_var empty = target->CreateDomain(1);
  EXPECT_EQ(QRVSmTopoTools::Copy(empty, target), 1);
  // The count stays at 1 because copying an empty domain adds none to the target.
  EXPECT_EQ(target->GetDomainCount(), 1);
  QRVDomain_var none;
  EXPECT_EQ(QRVSmTopoTools::Copy(none, target), E_INVALIDARG);
}

TEST_F(TopoToolsShapes, MapsFollowFacesToTheirImagesButNeverToThemselves) {
  QRVBody* skin = Grid(2, 1, 10);
  QRVFace* mapped = FaceAt(*skin, {5, 5, 0});
  QRVFace* plain = FaceAt(*skin, {15, 5, 0});
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var rigid = maps->CreateMapTransformation(2);
  // Only the left face carries the map; the right one stays without, to show that a journal entry
  // alone does not create a map on an image.
  rigid->Attach(mapped);

  // The journal says the mapped face became a new face and kept itself; the plain face became another.
  QRVBody* images = Grid(2, 1, 10);
  QRVFace* image = FaceAt(*images, {5, 5, 0});
  QRVFace* plainImage = FaceAt(*images, {15, 5, 0});
  journal.Report(QRVKBWJournal::Modification, mapped, image);
  journal.ReportKeeping(mapped);
  journal.Report(QRVKBWJournal::Modification, plain, plainImage);

  ASSERT_EQ(QRVSmTopoTools::ReportTransformation(skin, &topData, 1, QRVKBWAllOrders), S_OK);
  // The map container is asked afresh for each face, with a new list each time, so the counts show
  // what is attached after the report has run.
  const auto mapsOn = [&](QRVFace* face) {
    QRVListPtrQRVIMapTransformation on;
    maps->GetMapObjects(face, on);
    return on.Size();
  };
  // The map has moved from the source to its image. The source loses it even though the journal
  // also lists that face as kept, so a face is not treated as its own image.
  EXPECT_EQ(mapsOn(image), 1);
  EXPECT_EQ(mapsOn(mapped), 0);  // detached
  EXPECT_EQ(mapsOn(plainImage), 0);
  EXPECT_EQ(QRVSmTopoTools::ReportTransformation(skin, nullptr, 1, QRVKBWAllOrders), E_FAIL);
}

TEST_F(TopoToolsShapes, TheMotionAMapInducesOnCells) {
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var rigid = maps->CreateMapTransformation(2);
  const QRVMathTransformation motion =
      QRVMathTransformation(QRVMathVector(5, -3, 2)) *
      QRVMathTransformation(0.3, QRVMathLine(QRVMathPoint(0, 0, 0), QRVMathVector(0, 0, 1)));
  rigid->SetPlacement(motion);

  QRVBody_var plate = Plate(100, 50, 2);
  // The corners of the top face do not all lie on one line, which is what lets a frame be built
  // from them.
  QRVListPtrQRVCell cells{FaceAt(*plate, {50, 25, 2})};
  QRVMathTransformation induced;
  ASSERT_EQ(QRVSmTopoTools::ComputeInducedRigidTransformation(rigid.Get(), plate, configuration.Get(), cells,
                                                              induced, 0, nullptr, 0, nullptr, nullptr),
            S_OK);
  // The last point lies off the plate, so the motion is compared as a whole and not just where the
  // cell has its vertices.
  for (const QRVMathPoint& p : {QRVMathPoint(0, 0, 0), QRVMathPoint(100, 50, 2), QRVMathPoint(-7, 3, 11)})
    EXPECT_NEAR((induced * p).DistanceTo(rigid->GetPlacement() * p), 0, 1e-9);

  // Vertices on one line give no frame.
  QRVBody* line = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  QRVListPtrQRVCell collinear = line->GetAllCells(0);
  // A shift of (1, 2, 3) differs from the identity, so a failing call that reset its output would
  // be noticed.
  const QRVMathTransformation untouched(QRVMathVector(1, 2, 3));
  QRVMathTransformation kept = untouched;
  EXPECT_EQ(QRVSmTopoTools::ComputeInducedRigidTransformation(
                rigid.Get(), plate, configuration.Get(), collinear, kept, 0, nullptr, 0, nullptr, nullptr),
            E_FAIL);
  EXPECT_TRUE((kept.GetVectorTranslation() - untouched.GetVectorTranslation()).Norm() == 0);
}

}  // namespace

namespace {

class ShapeFaceInResult : public LabelledSheets {};

TEST_F(ShapeFaceInResult, ACellOfTheShapeLeadsToItsFaceOfTheTypeInTheResult) {
  // The later sheet is the plate moved up by 5, which takes the top from z = 2 to z = 7. The shift
  // is set before the sheet is added, and the results are read only after the update.
  shift = {0, 0, 5};
  AddLater();
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var plateResult = Result(plate, QRVFoldedView), laterResult = Result(later, QRVFoldedView);
  QRVCell_var top = FaceAt(plate, QRVFoldedView, {50, 30, 2});
  QRVFace_var found;
  // The plate's top has two images in the later body: the moved top, and a lifted one typed bottom.
  const struct {
    QRVSmFaceType type;
    double z;
  } cases[] = {{QRVSmTopFace, 7}, {QRVSmBottomFace, 12}};
  for (auto [type, z] : cases) {
    // Both candidates come from the same top face, so the type asked for is what decides between z
    // = 7 and z = 12.
    ASSERT_EQ(QRVSmTopoTools::FindShapeFaceInResultOUT(plateResult, laterResult, top, type, found), S_OK);
    ASSERT_TRUE(found);
    EXPECT_EQ(found.Get(), FaceAt(later, QRVFoldedView, {50, 30, z}));
  }
  QRVSmFaceType none = QRVSmNoFaceType;
  // Asking for no type succeeds with a null face, which also clears the face left by the last
  // case. S_OK alone therefore does not mean that a face was found.
  ASSERT_EQ(QRVSmTopoTools::FindShapeFaceInResultOUT(plateResult, laterResult, top, none, found), S_OK);
  EXPECT_FALSE(found);
  QRVISpecObject_var nothing;
  EXPECT_EQ(QRVSmTopoTools::FindShapeFaceInResultOUT(nothing, laterResult, top, none, found), E_FAIL);
}

}  // namespace

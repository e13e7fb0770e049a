// What the technological processes read of a sheet-metal part through the library: its bodies and cells
// with their face qualities and oriented normals, and the flat pattern of the part.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVIStmFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "SheetFixtures.h"

namespace {

// Gives a null handle both for a failed code and for a success without an object, so callers need
// one check. The cast from void* is valid because the pointer was asked for by the identifier of
// the same I.
template <class I>
QRVHandle<I> Instantiate(const char* lateType) {
  void* made = nullptr;
  if (FAILED(QRVInstantiateComponent(lateType, I::ClassId(), &made)) || !made) return nullptr;
  QRVHandle<I> handle;
  handle.Adopt(static_cast<I*>(made));
  return handle;
}

class InternalServices : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: the plate needs the factory, and the
  // two faces are searched on the plate, so they must come after it.
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  // Its face on z = 0 has the quality 2 and its face on z = 2 the quality 1.
  QRVBody* plate = MakeQualifiedPlate(*factory, 100, 50);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
};

TEST_F(InternalServices, ACellHasTheQualityOfItsFaceAsABit) {
  struct Case {
    QRVCell* cell;
    int quality;
  };
  // The side face at x = 100 has the bit 4, and an edge has 0.
  const Case cases[] = {{top, 1}, {bottom, 2}, {FaceAt(*plate, {100, 25, 1}), 4}, {EdgesOf(*plate)[0], 0}};
  for (const Case& c : cases) {
    const QRVIStmInternalCell_var cell = QRVCreateQRVIStmInternalCell(configuration.Get(), c.cell);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->GetObject(), c.cell);
    EXPECT_EQ(cell->GetTopologicalObject(), c.cell);
    EXPECT_EQ(cell->GetSoftwareConfiguration(), configuration.Get());
    EXPECT_EQ(cell->GetQuality(), c.quality);
    // The mask 7 is 1 + 2 + 4 and meets each of the three face qualities.
    EXPECT_EQ(cell->HasQuality(7), c.quality != 0) << "an edge has no quality a mask selects";
    // The mask 3 is 1 + 2, so the side face falls out: 4 & 3 is 0.
    EXPECT_EQ(cell->HasQuality(3), c.quality == 1 || c.quality == 2);
  }
  const QRVIStmInternalCell_var cell = QRVCreateQRVIStmInternalCell(configuration.Get(), top);
  // The cell already holds the top face. Setting an object of the wrong kind must empty it, not
  // leave the old face in place.
  cell->SetObject(plate);
  EXPECT_FALSE(cell->GetObject()) << "a body is no cell";
}

TEST_F(InternalServices, ABodyGivesItsFacesOfAQualityAndItsOrientedNormals) {
  const QRVIStmInternalBody_var body = Instantiate<QRVIStmInternalBody>("QRVStmInternalBodyMO");
  ASSERT_TRUE(body);
  // The list starts with a face in it, so finding it empty afterwards shows that a failing call
  // clears it.
  QRVListPtrQRVCell faces{top};
  EXPECT_EQ(body->GetFacesWithQuality(1, faces), E_FAIL) << "no body yet";
  EXPECT_TRUE(faces.IsEmpty());
  body->SetObject(top);
  EXPECT_FALSE(body->GetObject()) << "a face is no body";
  body->SetObject(plate);
  body->SetSoftwareConfiguration(configuration.Get());
  ASSERT_EQ(body->GetObject(), plate);

  ASSERT_EQ(body->GetFacesWithQuality(1, faces), S_OK);
  EXPECT_EQ(faces, QRVListPtrQRVCell{top});
  // The list still holds the top face from the call before. A size of 2 and then of 4 shows that
  // each call replaces the content and does not append.
  ASSERT_EQ(body->GetFacesWithQuality(3, faces), S_OK);
  EXPECT_EQ(faces.Size(), 2);
  ASSERT_EQ(body->GetFacesWithQuality(4, faces), S_OK);
  EXPECT_EQ(faces.Size(), 4) << "the side faces";

  // A body whose faces have none of the wanted qualities is a failure with an empty list, not a
  // success with nothing found.
  QRVBody* bare = MakeSheet(*factory, SheetShape{.first = 20, .width = 10}).solid;
  body->SetObject(bare);
  EXPECT_EQ(body->GetFacesWithQuality(3, faces), E_FAIL) << "no face of the qualities";
  EXPECT_TRUE(faces.IsEmpty());

  // The normals are those of the faces as the solid's shell turns them: into the material.
  body->SetObject(plate);
  QRVMathVector fromTop, fromBottom;
  // The material lies below the top face at z = 2, so its normal is -1 in z; for the bottom at z =
  // 0 it is +1.
  ASSERT_EQ(body->GetOrientedNormal({50, 25, 2}, top, fromTop), S_OK);
  ASSERT_EQ(body->GetOrientedNormal({50, 25, 0}, bottom, fromBottom), S_OK);
  EXPECT_NEAR(fromTop.GetZ(), -1, 1e-9);
  EXPECT_NEAR(fromBottom.GetZ(), 1, 1e-9);
  for (const auto& [face, normal] : {std::pair{top, fromTop}, std::pair{bottom, fromBottom}}) {
    QRVMathDirection inShell;
    ASSERT_EQ(QRVSmBody(plate, nullptr).GetNormalFaceInShell(face, inShell), S_OK);
    // The length of the difference is tested, so a normal on the right axis but turned the other
    // way would give 2 and fail.
    EXPECT_NEAR((QRVMathVector(inShell) - normal).Norm(), 0, 1e-9);
  }
}

TEST_F(InternalServices, TheToolServicesGiveTheFlatPatternOfThePartsLastSheetFeature) {
  const QRVIStmSheetMetalToolServices_var services =
      Instantiate<QRVIStmSheetMetalToolServices>("QRVStmSheetMetalToolServicesInternalMO");
  ASSERT_TRUE(services);
  SheetPart part = Plate({100, 50, 2});
  // The part must be updated before the services are asked, as they read the flat pattern that the
  // update has built.
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var feature;
  QRVBody_var body;
  ASSERT_EQ(services->GetFlatPatternBody(part.Host().Part(), feature, body), S_OK);
  ASSERT_TRUE(feature && body);
  EXPECT_VOLUME(body.Get(), 100 * 50 * 2);
  // The cells of dimension 2 are the faces. Comparing the lists shows that the body handed out
  // shares them with the part and is no copy.
  EXPECT_EQ(body->GetAllCells(2), part.Flat()->GetAllCells(2)) << "the flat pattern's own faces";

  const SheetPart empty(2);
  QRVISpecObject_var none;
  QRVBody_var noBody;
  EXPECT_EQ(services->GetFlatPatternBody(empty.Host().Part(), none, noBody), E_FAIL)
      << "no active sheet-metal feature";
  // A null part is answered with the same failure as a part without a sheet.
  EXPECT_EQ(services->GetFlatPatternBody(nullptr, none, noBody), E_FAIL);
}

}  // namespace

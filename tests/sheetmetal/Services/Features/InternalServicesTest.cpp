// What the technological processes read of real parts through the internal services: the face qualities
// and oriented normals of the drilled plate, the flat pattern of the bracket's part, and a skin seen again
// without the edges that disconnected it.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "FlatHoles.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVIStmFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVTopMeasures.h"
#include "QRVZLPDisconnectingEdgesAttribute.h"
#include "SheetFixtures.h"
#include "StockParts.h"

namespace {

template <class I>
QRVHandle<I> Instantiate(const char* lateType) {
  void* made = nullptr;
  if (FAILED(QRVInstantiateComponent(lateType, I::ClassId(), &made)) || !made) return nullptr;
  QRVHandle<I> handle;
  handle.Adopt(static_cast<I*>(made));
  return handle;
}

// Measures a face or a whole body with the mass properties operator. The area can be read only
// after Run, and the unique_ptr deletes the operator on return. No journal is passed, since
// measuring creates no topology to report.
double AreaOf(QRVGeoFactory* factory, QRVGeometry* object) {
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData data(configuration.Get(), nullptr);
  const std::unique_ptr<QRVDynMassProperties3D> measure(
      QRVPGMDynCreateMassProperties3D(factory, &data, object));
  measure->Run();
  return measure->GetArea();
}

// Counts the wire domains, that is the edges lying in the body outside its shells. It is how the
// last test sees whether a disconnecting edge is still there.
int WireCount(const QRVBody& body) {
  int wires = 0;
  for (QRVDomain* domain : body.GetDomains())
    if (domain && domain->GetTypeCode() == QRVTypeCode::Wire) ++wires;
  return wires;
}

// The status is dropped and the type is preset, so a face whose type cannot be read comes back as
// QRVSmNoFaceType. The cell must be a face, as the cast does not check it.
QRVSmFaceType TypeOf(QRVCell* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(face), type);
  return type;
}

// The plate sample: a wall of 100 x 50 x 2 with a hole of diameter 10 at (30, 25).
SheetPart DrilledPlate() {
  SheetPart part = Plate({100, 50, 2});
  EXPECT_EQ(part.Update(), "");
  DrillFlatHole(part, {30, 25, 0}, 10);
  return part;
}

TEST(InternalServicesOnParts, TheDrilledPlatesFacesHaveTheirQualitiesAndNormals) {
  SheetPart part = DrilledPlate();
  QRVBody* plate = part.Folded();
  ASSERT_TRUE(plate);
  EXPECT_VOLUME(plate, (5000 - 25 * std::numbers::pi) * 2);
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  const QRVIStmInternalBody_var body = Instantiate<QRVIStmInternalBody>("QRVStmInternalBodyMO");
  ASSERT_TRUE(body);
  body->SetObject(plate);
  body->SetSoftwareConfiguration(configuration.Get());

  const double skinArea = 5000 - 25 * std::numbers::pi;  // 4921.460
  QRVListPtrQRVCell faces;
  // The quality works as a mask of bits: 1 gives the top skin, 2 the bottom one and 4 the faces
  // across the thickness. Sums combine them, so 3 gives both skins and 7 gives 1 + 1 + 6 = 8
  // faces.
  ASSERT_EQ(body->GetFacesWithQuality(1, faces), S_OK);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(TypeOf(faces[1]), QRVSmTopFace);
  EXPECT_NEAR(AreaOf(part.Host().Factory(), faces[1]), skinArea, 1e-6);
  // The same list is used for each request and is refilled, not extended; otherwise the size here
  // would be 2.
  ASSERT_EQ(body->GetFacesWithQuality(2, faces), S_OK);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(TypeOf(faces[1]), QRVSmBottomFace);
  EXPECT_NEAR(AreaOf(part.Host().Factory(), faces[1]), skinArea, 1e-6);
  ASSERT_EQ(body->GetFacesWithQuality(4, faces), S_OK);
  EXPECT_EQ(faces.Size(), 6) << "the four sides and the hole's two half walls";
  double walls = 0;
  for (QRVCell* face : faces) walls += AreaOf(part.Host().Factory(), face);
  // The perimeter of 300 times the thickness 2 is 600, and the hole's wall adds 10 pi x 2 =
  // 62.832, so the six faces measure 662.832 together.
  EXPECT_NEAR(walls, (2 * 100 + 2 * 50) * 2 + 10 * std::numbers::pi * 2, 1e-6);
  ASSERT_EQ(body->GetFacesWithQuality(3, faces), S_OK);
  EXPECT_EQ(faces.Size(), 2) << "both skins";
  ASSERT_EQ(body->GetFacesWithQuality(7, faces), S_OK);
  EXPECT_EQ(faces.Size(), 8);

  const QRVIStmInternalCell_var edge =
      QRVCreateQRVIStmInternalCell(configuration.Get(), plate->GetAllCells(1)[1]);
  ASSERT_TRUE(edge);
  // An edge carries no quality at all, so it does not match even the mask 7 that takes in each of
  // the three face qualities.
  EXPECT_EQ(edge->GetQuality(), 0);
  EXPECT_FALSE(edge->HasQuality(7));

  // A face is no body: the body read is then none, and it has no faces of any quality.
  const QRVIStmInternalBody_var notABody = Instantiate<QRVIStmInternalBody>("QRVStmInternalBodyMO");
  notABody->SetSoftwareConfiguration(configuration.Get());
  notABody->SetObject(faces[1]);
  EXPECT_EQ(notABody->GetObject(), nullptr);
  // The list starts with a face in it on purpose: the failing call has to empty it, so that a
  // caller who overlooks the code does not work on old faces.
  QRVListPtrQRVCell stale{faces[1]};
  EXPECT_EQ(notABody->GetFacesWithQuality(7, stale), E_FAIL);
  EXPECT_TRUE(stale.IsEmpty());

  // The face's normal turned by its orientation in the solid's shell, which turns faces into the material,
  // as the sheet-body tool reads them.
  struct Case {
    QRVMathPoint at;
    double z;
  };
  // The top face at z = 2 looks up out of the sheet, so turned into the material its normal is -z.
  // The bottom face at z = 0 gives +z for the same reason.
  for (const Case& c : {Case{{10, 10, 2}, -1}, Case{{10, 10, 0}, 1}}) {
    QRVFace* face = FaceAt(*plate, c.at);
    QRVMathVector normal;
    ASSERT_EQ(body->GetOrientedNormal(c.at, face, normal), S_OK);
    EXPECT_NEAR((normal - QRVMathVector(0, 0, c.z)).Norm(), 0, 1e-9) << c.at.GetZ();
    QRVMathDirection inShell;
    // The second reading goes through another class, and both must give the same direction, sign
    // included.
    ASSERT_EQ(QRVSmBody(plate, nullptr).GetNormalFaceInShell(face, inShell), S_OK);
    EXPECT_NEAR((QRVMathVector(inShell) - normal).Norm(), 0, 1e-9);
  }
}

TEST(InternalServicesOnParts, TheFlatPatternOfTheBracketsPartIsANewBody) {
  SheetPart bracket = MakeBracket();
  const QRVIStmSheetMetalToolServices_var services =
      Instantiate<QRVIStmSheetMetalToolServices>("QRVStmSheetMetalToolServicesInternalMO");
  ASSERT_TRUE(services);
  QRVISpecObject_var feature;
  QRVBody_var body;
  ASSERT_EQ(services->GetFlatPatternBody(bracket.Host().Part(), feature, body), S_OK);
  ASSERT_TRUE(feature && body);
  EXPECT_NE(body.Get(), bracket.Flat()) << "a new body";
  // The volume also tells which view was copied, since the folded bracket measures 13785.398 and
  // not 13754.144. The face count below shows that the copy has as many faces as the flat result.
  EXPECT_VOLUME(body.Get(), 13754.144);
  EXPECT_EQ(body->GetAllCells(2).Size(), bracket.Flat()->GetAllCells(2).Size());

  const SheetPart bare(2);
  QRVISpecObject_var none;
  QRVBody_var noBody;
  EXPECT_EQ(services->GetFlatPatternBody(bare.Host().Part(), none, noBody), E_FAIL) << "no sheet feature";
  EXPECT_FALSE(noBody);
}

TEST(InternalServicesOnParts, TheBottomSkinIsSeenAgainWithoutTheEdgeThatDisconnectedIt) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  QRVGeoFactory* factory = part.Host().Factory();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration.Get());
  // The extraction gets a journal through this data, unlike the measurements, which run without
  // one.
  const QRVTopData data(configuration.Get(), &journal);
  QRVBody* skin = nullptr;
  double first = 0, second = 0;
  ASSERT_EQ(QRVSmExtractTools::Extract2DBody(part.Folded(), factory, 1, 2, data, skin, first, second), S_OK);
  ASSERT_TRUE(skin);
  EXPECT_NEAR(AreaOf(factory, skin), 5000, 1e-6);

  // The skin and a wire along x = 60 that disconnects it, in one body.
  QRVBody* line = Polyline(*factory, {{60, 0, 0}, {60, 50, 0}});
  QRVCell* cut = line->GetAllCells(1)[1];
  // The cutting edge goes in first and the skin's faces after it. The new body is made of these
  // very cells and not of copies, which the comparison of cells further down relies on.
  QRVListPtrQRVCell cells{cut};
  cells.Append(skin->GetAllCells(2));
  QRVBody* disconnected = nullptr;
  ASSERT_EQ(QRVSmBody(skin, nullptr).CreateBody(cells, {}, disconnected), S_OK);
  // Makes sure the wire really is in the body before filtering; without it, the count of 0
  // afterwards would prove nothing.
  ASSERT_EQ(WireCount(*disconnected), 1);

  QRVBody* filtered = nullptr;
  // The attribute holds the edges to drop, here the single cut. The result is a different body
  // with the shell alone, yet on the same face cells, so its area is still 100 x 50 = 5000.
  ASSERT_EQ(QRVZLPDisconnectingEdgesAttribute({cut}).FilterDisconnectingEdges(configuration.Get(),
                                                                              disconnected, filtered),
            S_OK);
  ASSERT_TRUE(filtered);
  EXPECT_EQ(WireCount(*filtered), 0) << "the shell alone";
  EXPECT_EQ(filtered->GetAllCells(2), skin->GetAllCells(2));
  EXPECT_NEAR(AreaOf(factory, filtered), 5000, 1e-6);

  QRVBody* same = nullptr;
  // An attribute without edges has nothing to drop, so the input pointer itself comes back and no
  // body is created. A caller must therefore not take the result for a new body in every case.
  EXPECT_EQ(
      QRVZLPDisconnectingEdgesAttribute().FilterDisconnectingEdges(configuration.Get(), disconnected, same),
      S_OK);
  EXPECT_EQ(same, disconnected) << "nothing held: the body's own topology";
}

}  // namespace

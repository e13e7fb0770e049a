// The fillet of the sharp bend that an operation left where a bend radius was asked for: an L-shaped sheet
// of thickness 2, its outer faces bottom and its inner faces top, whose outer corner along y is rounded.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVTopFill.h"
#include "QRVZLPNullRadiusFacesAttribute.h"
#include "SheetFixture.h"

namespace {

constexpr double thickness = 2, leg = 50, width = 20;

class NullRadiusFillet : public SheetTest {
 protected:
  void SetUp() override {
    QRVError::ForgetAllCodes();
    QRVBody* profile = Polyline(*factory, {{0, 0, 0},
                                           {leg, 0, 0},
                                           {leg, 0, thickness},
                                           {thickness, 0, thickness},
                                           {thickness, 0, leg},
                                           {0, 0, leg},
                                           {0, 0, 0}});
    QRVBody* section = Run(QRVCreateTopologicalAutomaticFill(factory.Get(), &quiet, {profile}, {}));
    sheet = Run(QRVCreateTopPrism(factory.Get(), &quiet, section, {0, 1, 0}, 0, width));
    outerFlat = FaceAt(*sheet, {leg / 2, width / 2, 0});
    outerUp = FaceAt(*sheet, {0, width / 2, leg / 2});
    innerFlat = FaceAt(*sheet, {leg / 2, width / 2, thickness});
    innerUp = FaceAt(*sheet, {thickness, width / 2, leg / 2});
    ASSERT_TRUE(outerFlat && outerUp && innerFlat && innerUp);
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(outerFlat, innerFlat), S_OK);
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(outerUp, innerUp), S_OK);
    // The face built without radius, from which the operation reports the sheet's faces: the outer ones
    // with the info 1, the inner ones with the info 2.
    nullFace = static_cast<QRVFace*>(Skin(10, 10)->GetAllCells(2)[1]);
  }

  void Report(QRVFace* made, int number) {
    const QRVKBWJournalInfo info(number);
    journal->ReportCreation({nullFace}, made, &info);
  }

  HRESULT Fillet(const QRVZLPNullRadiusFacesAttribute& attribute, int side,
                 QRVListPtrQRVFace* follow = nullptr, QRVListPtrQRVFace* created = nullptr,
                 int mapOption = 0) {
    QRVTopData context(configuration.Get(), journal.get());
    return attribute.BuildFillet(QRVBody_var(sheet), &context, factory.Get(), side, follow, created, nullptr,
                                 mapOption, result);
  }

  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }

  // The faces of the result on a cylinder, which only the fillet makes.
  std::vector<QRVFace*> Rounds() const {
    std::vector<QRVFace*> rounds;
    for (QRVFace* face : FacesOf(*result))
      if (face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder)) rounds.push_back(face);
    return rounds;
  }

  double Volume(double radius) const {
    return (leg * thickness + (leg - thickness) * thickness - radius * radius * (1 - std::numbers::pi / 4)) *
           width;
  }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  std::unique_ptr<QRVKBWJournalList> journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  void ClearJournal() { journal = std::make_unique<QRVKBWJournalList>(configuration.Get()); }
  QRVBody* sheet = nullptr;
  QRVFace *outerFlat = nullptr, *outerUp = nullptr, *innerFlat = nullptr, *innerUp = nullptr;
  QRVFace* nullFace = nullptr;
  QRVBody_var result;
};

TEST_F(NullRadiusFillet, TheOuterCornerIsRoundedAndItsFacesKeepTheirPlaceInTheSheet) {
  for (QRVFace* face : {outerFlat, outerUp}) Report(face, 1);
  for (QRVFace* face : {innerFlat, innerUp}) Report(face, 2);
  const int entries = journal->GetEntryCount();
  // The flat wall's unfolding, which its trimmed face must carry on.
  const QRVIMapTransformation_var unfolding =
      QRVCreateMapContainer(factory.Get(), configuration.Get())->CreateMapTransformation("QRVMapRigid");
  ASSERT_EQ(unfolding->Attach(outerFlat), S_OK);
  const double radius = 1.5;
  ASSERT_EQ(Fillet(QRVZLPNullRadiusFacesAttribute({nullFace}, radius, 0), -1, nullptr, nullptr, 1), S_OK);
  ASSERT_TRUE(result);
  ExpectSoundSolid(*result, Volume(radius));
  const std::vector<QRVFace*> rounds = Rounds();
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_NEAR(RadiusOf(*rounds[0]), radius, 1e-9);
  EXPECT_EQ(TypeOf(rounds[0]), QRVSmBottomFace) << "the side -1 is the bottom";

  // The trimmed outer faces are bottom faces still, linked to the inner faces across the thickness.
  QRVFace* flat = FaceAt(*result, {leg / 2, width / 2, 0});
  QRVFace* up = FaceAt(*result, {0, width / 2, leg / 2});
  ASSERT_TRUE(flat && up);
  for (QRVFace* face : {flat, up}) EXPECT_EQ(TypeOf(face), QRVSmBottomFace);
  EXPECT_TRUE(unfolding->GetAttachedCells().Contains(flat));
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(flat, linked);
  EXPECT_EQ(linked, FaceAt(*result, {leg / 2, width / 2, thickness}));
  EXPECT_EQ(TypeOf(FaceAt(*result, {thickness, width / 2, leg / 2})), QRVSmTopFace);
  EXPECT_EQ(journal->GetEntryCount(), entries + 1) << "the fillet's journal is merged";
}

TEST_F(NullRadiusFillet, OnlyTheFacesOfTheSideAreFollowedAndTheFullRadiusKeepsToEdgesBetweenThem) {
  struct Case {
    int upInfo;
    unsigned char fullRadius;
    int side;
    bool rounded;
  };
  const Case cases[] = {
      {1, 0, -1, true},   // both outer faces come from the null-radius face
      {2, 0, -1, true},   // the flat face alone does: its corner with any bottom face is rounded
      {2, 1, -1, false},  // with the full radius, the upright face is not one of them
      {1, 1, -1, true},
      {1, 0, 1,
       true},  // the side 1 takes the faces of info 2: the inner flat face, rounded at the inner corner
      {1, 1, 1, false},  // whose neighbour there was not made from the null-radius face
      {1, 0, 0, false},  // no side takes no face
  };
  for (const Case& c : cases) {
    ClearJournal();
    result = nullptr;
    Report(outerFlat, 1);
    Report(outerUp, c.upInfo);
    Report(innerFlat, 2);
    const HRESULT code = Fillet(QRVZLPNullRadiusFacesAttribute({nullFace}, 1, c.fullRadius), c.side);
    EXPECT_EQ(code, c.rounded ? S_OK : E_FAIL) << c.upInfo << " " << int(c.fullRadius) << " " << c.side;
    if (c.rounded && result) {
      EXPECT_EQ(Rounds().size(), 1u);
    } else if (!c.rounded) {
      EXPECT_FALSE(result) << "nothing is built";
    }
  }
}

TEST_F(NullRadiusFillet, WithListsTheFollowedFacesAreReplacedAndTheFilletFacesGiven) {
  for (QRVFace* face : {outerFlat, outerUp}) Report(face, 1);
  QRVListPtrQRVFace follow{innerFlat, outerFlat, outerUp};
  QRVListPtrQRVFace created{innerUp};
  ASSERT_EQ(Fillet(QRVZLPNullRadiusFacesAttribute({nullFace}, 1, 0), -1, &follow, &created), S_OK);
  ASSERT_TRUE(result);
  ExpectSoundSolid(*result, Volume(1));
  ASSERT_EQ(follow.Size(), 3);
  EXPECT_EQ(follow[1], innerFlat) << "an untouched face stays";
  EXPECT_EQ(follow[2], FaceAt(*result, {leg / 2, width / 2, 0}));
  EXPECT_EQ(follow[3], FaceAt(*result, {0, width / 2, leg / 2}));
  ASSERT_EQ(created.Size(), 2);
  EXPECT_EQ(created[1], innerUp) << "the list is added to";
  EXPECT_EQ(created[2], Rounds().at(0));
  EXPECT_EQ(TypeOf(created[2]), QRVSmNoFaceType) << "the lists, not the face types, place the faces";

  // A face to follow that is not among the sheet's faces around the corner leaves the corner sharp.
  ClearJournal();
  result = nullptr;
  for (QRVFace* face : {outerFlat, outerUp}) Report(face, 1);
  QRVListPtrQRVFace flatOnly{outerFlat};
  QRVListPtrQRVFace none;
  EXPECT_EQ(Fillet(QRVZLPNullRadiusFacesAttribute({nullFace}, 1, 0), -1, &flatOnly, &none), E_FAIL);
}

TEST_F(NullRadiusFillet, ARoundTheSheetCannotHoldIsNamedAndMissingInputsFail) {
  for (QRVFace* face : {outerFlat, outerUp}) Report(face, 1);
  const int entries = journal->GetEntryCount();
  const HRESULT code = Fillet(QRVZLPNullRadiusFacesAttribute({nullFace}, 2 * leg, 0), -1);
  ASSERT_TRUE(FAILED(code));
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInternalError_ERR_0508");
  EXPECT_EQ(journal->GetEntryCount(), entries) << "no journal is merged";

  QRVTopData noJournal(configuration.Get(), nullptr);
  QRVTopData noConfiguration(nullptr, journal.get());
  const QRVZLPNullRadiusFacesAttribute attribute({nullFace}, 1, 0);
  for (QRVTopData* context : {&noJournal, &noConfiguration, static_cast<QRVTopData*>(nullptr)})
    EXPECT_EQ(attribute.BuildFillet(QRVBody_var(sheet), context, factory.Get(), -1, nullptr, nullptr, nullptr,
                                    0, result),
              E_FAIL);
  QRVTopData context(configuration.Get(), journal.get());
  EXPECT_EQ(QRVZLPNullRadiusFacesAttribute().BuildFillet(QRVBody_var(sheet), &context, factory.Get(), -1,
                                                         nullptr, nullptr, nullptr, 0, result),
            E_FAIL)
      << "no face held";
  EXPECT_EQ(
      attribute.BuildFillet(QRVBody_var(sheet), &context, nullptr, -1, nullptr, nullptr, nullptr, 0, result),
      E_FAIL);

  // A creation reported without its info cannot tell its side.
  ClearJournal();
  journal->ReportCreation({nullFace}, outerFlat);
  EXPECT_EQ(Fillet(attribute, -1), E_FAIL);
  EXPECT_FALSE(result);
}

}  // namespace

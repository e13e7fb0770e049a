// The plate with a sharp flange (inner radius 0, leg 10) on its edge x = 100: the concave edge where the
// flange's inner face meets the wall's top is rounded as a null-radius attribute asks, on the part's
// folded result.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "QRVKBWJournalList.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVZLPNullRadiusFacesAttribute.h"
#include "SheetFixtures.h"
#include "StockParts.h"

namespace {

QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

QRVFace* LinkedTo(QRVFace* face) {
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(face, linked);
  return linked;
}

class NullRadiusFilletOnPart : public testing::Test {
 protected:
  void SetUp() override {
    part.WithRadius(0);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 10, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    folded = part.Folded();
    ASSERT_TRUE(folded);
    EXPECT_VOLUME(folded, 11157.080);
    wallTop = FaceAt(*folded, {50, 25, 2});
    legInner = FaceAt(*folded, {100, 25, 8});
    ASSERT_TRUE(wallTop && legInner);
    ASSERT_EQ(TypeOf(wallTop), QRVSmTopFace);
    ASSERT_EQ(TypeOf(legInner), QRVSmTopFace);
    wallBottom = LinkedTo(wallTop);
    legOuter = LinkedTo(legInner);
    ASSERT_TRUE(wallBottom && legOuter);
    // The face that the operation built without radius: the sharp bend's outer round.
    for (QRVFace* face : FacesOf(*folded))
      if (RadiusOf(*face) > 0) nullFace = face;
    ASSERT_TRUE(nullFace);
    // The operation reports the flange's inner face as made from it, on the side of the info 2.
    const QRVKBWJournalInfo info(2);
    journal->ReportCreation({nullFace}, legInner, &info);
  }

  HRESULT Fillet(double radius, int side) {
    QRVTopData context(configuration.Get(), journal.get());
    return QRVZLPNullRadiusFacesAttribute({nullFace}, radius, 0)
        .BuildFillet(QRVBody_var(folded), &context, part.Host().Factory(), side, nullptr, nullptr, nullptr, 0,
                     result);
  }

  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  std::unique_ptr<QRVKBWJournalList> journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  QRVBody* folded = nullptr;
  QRVFace *wallTop = nullptr, *legInner = nullptr, *wallBottom = nullptr, *legOuter = nullptr;
  QRVFace* nullFace = nullptr;
  QRVBody_var result;
};

TEST_F(NullRadiusFilletOnPart, TheConcaveEdgeIsRoundedAndTheSheetsFacesKeepTheirPlace) {
  const int entries = journal->GetEntryCount();
  ASSERT_EQ(Fillet(2, 1), S_OK);
  ASSERT_TRUE(result);
  // The concave corner gains (4 - pi) x 50.
  ExpectSoundSolid(*result, 11157.080 + (4 - std::numbers::pi) * 50);
  EXPECT_VOLUME(result.Get(), 11200.000);

  QRVListPtrQRVCell rounds;
  for (QRVFace* face : FacesOf(*result))
    if (!folded->GetAllCells(2).Contains(face) && RadiusOf(*face) > 0) rounds.Append(face);
  ASSERT_EQ(rounds.Size(), 1) << "one new face";
  auto* round = static_cast<QRVFace*>(rounds[1]);
  EXPECT_NEAR(RadiusOf(*round), 2, 1e-9);
  const QRVMathAxis axis = static_cast<const QRVCylinder*>(round->GetSurface())->GetAxis();
  EXPECT_NEAR(std::fabs(axis.GetThirdDirection().GetY()), 1, 1e-9) << "along the edge";
  EXPECT_NEAR(axis.GetOrigin().GetX(), 98, 1e-9);
  EXPECT_NEAR(axis.GetOrigin().GetZ(), 4, 1e-9);
  EXPECT_EQ(TypeOf(round), QRVSmTopFace) << "the side 1 is the top";

  // The trimmed wall top and flange face are top faces still, linked across the thickness as before.
  QRVFace* top = FaceAt(*result, {50, 25, 2});
  QRVFace* inner = FaceAt(*result, {100, 25, 8});
  ASSERT_TRUE(top && inner);
  EXPECT_NE(top, wallTop) << "modified by the fillet";
  EXPECT_NE(inner, legInner);
  EXPECT_EQ(TypeOf(top), QRVSmTopFace);
  EXPECT_EQ(TypeOf(inner), QRVSmTopFace);
  EXPECT_EQ(LinkedTo(top), wallBottom);
  EXPECT_EQ(LinkedTo(inner), legOuter);
  EXPECT_EQ(LinkedTo(wallBottom), top);
  EXPECT_EQ(journal->GetEntryCount(), entries + 1) << "the fillet's journal is in the caller's";
}

TEST_F(NullRadiusFilletOnPart, NoFaceOnTheSideOrARoundTooLargeFails) {
  const int entries = journal->GetEntryCount();
  EXPECT_EQ(Fillet(2, -1), E_FAIL) << "no face of the info 1";
  EXPECT_FALSE(result);
  const HRESULT tooLarge = Fillet(20, 1);
  ASSERT_TRUE(FAILED(tooLarge));
  const QRVError_var error = QRVError::QRVGetLastError(tooLarge);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInternalError_ERR_0508");
  EXPECT_EQ(journal->GetEntryCount(), entries) << "nothing merged";
  EXPECT_EQ(TypeOf(wallTop), QRVSmTopFace);
  EXPECT_EQ(LinkedTo(wallBottom), wallTop) << "the part's own faces are untouched";
}

}  // namespace

// What a sheet feature reads of the faces of its results: on the base wall of a real plate, the K factor,
// the faces' history and the refusal of planar faces; on a bent sheet, the side and angle of its bend.
#include <gtest/gtest.h>

#include <numbers>

#include "QRVICkeParm.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "SheetFixtures.h"

namespace {

using Values = QRVISmFeatureReadValues;

class ReadValues : public ::testing::Test {
 protected:
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }

  QRVISmFeatureReadValues_var Of(const QRVISpecObject_var& feature) const {
    return QRVISmFeatureReadValues_var(feature.Get());
  }
  QRVISpecObject_var Result() const { return QRVStorage(part.Wall(), QRVFoldedView, "result"); }

  SheetPart part = Plate({100, 50, 2});
};

}  // namespace

TEST_F(ReadValues, TheWallAnswersThePartsKFactorUntilItHoldsOneOfItsOwn) {
  const QRVISmFeatureReadValues_var values = Of(part.Wall());
  ASSERT_TRUE(values);
  QRVFace* top = part.FaceAt(QRVFoldedView, {50, 25, 2});
  double k = 0;
  EXPECT_EQ(values->GetKFactor(k, Result(), top), S_OK);
  EXPECT_NEAR(k, 0.400515, 1e-6) << "the part's DIN relation for T = 2, R = 4";

  const QRVISpecAttrAccess_var attributes(part.Wall().Get());
  const QRVICkeParm_var own = QRVICkeParmFactory_var(part.Host().Container())->CreateReal("KFactor", 0.35);
  attributes->SetSpecObject(attributes->GetAttrKey("ZLP_KFacteur"), own.Get());
  EXPECT_EQ(values->GetKFactor(k, Result(), top), S_OK);
  EXPECT_DOUBLE_EQ(k, 0.35);
}

TEST_F(ReadValues, APlanarFaceHasNoBendValue) {
  const QRVISmFeatureReadValues_var values = Of(part.Wall());
  for (const QRVMathPoint& at :
       {QRVMathPoint(50, 25, 2), QRVMathPoint(50, 25, 0), QRVMathPoint(100, 25, 1)}) {
    Values::FaceType type = Values::ExternalFace;
    Values::FaceGeometricType geometry = Values::ConicalBendFace;
    double value = 1;
    QRVListPtrQRVCell supports1{nullptr}, supports2{nullptr};
    EXPECT_LT(values->GetFaceValue(part.FaceAt(QRVFoldedView, at), Result(), type, value, supports1,
                                   supports2, geometry),
              0);
    EXPECT_EQ(type, Values::UndeterminedFace);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(geometry, Values::NoBendValue);
    EXPECT_TRUE(supports1.IsEmpty() && supports2.IsEmpty());
    EXPECT_FALSE(values->IsComeFromTransformedFace(part.FaceAt(QRVFoldedView, at), Result(), geometry))
        << "the first feature has no earlier bend to come from";
  }
}

TEST_F(ReadValues, TheWallsFacesStartWithItAndHaveNoPreviousFace) {
  const QRVISmFeatureReadValues_var values = Of(part.Wall());
  QRVFace* top = part.FaceAt(QRVFoldedView, {50, 25, 2});

  QRVISpecObject_var initialResult;
  QRVFace* initial = nullptr;
  EXPECT_EQ(values->GetInitialFace(top, Result(), initialResult, &initial), S_OK);
  EXPECT_EQ(initial, top);
  EXPECT_TRUE(initialResult == Result());

  QRVISpecObject_var previousResult;
  QRVFace* previous = top;
  EXPECT_LT(values->GetPreviousFace(top, Result(), previousResult, &previous), 0);
  EXPECT_EQ(previous, nullptr);
  EXPECT_FALSE(previousResult);
  EXPECT_LT(values->GetPreviousFace(top, Result(), previousResult, nullptr), 0);

  QRVFace* inContext = nullptr;
  EXPECT_EQ(values->GetPreviousFaceInContext(top, Result(), Result(), &inContext), S_OK);
  EXPECT_EQ(inContext, top);
  const QRVISpecObject_var flat = QRVStorage(part.Wall(), QRVFlatView, "result");
  EXPECT_LT(values->GetPreviousFaceInContext(top, Result(), flat, &inContext), 0);
  EXPECT_EQ(inContext, nullptr);
}

TEST_F(ReadValues, ABendFaceGivesItsSideItsKindAndItsAngle) {
  // The bottom skin is the outer side of the bend.
  const Sheet sheet =
      MakeSheet(*part.Host().Factory(), {.angle = std::numbers::pi / 3, .radius = 3, .second = 20});
  for (std::size_t i = 0; i < sheet.bottomFaces.size(); ++i)
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[i], sheet.topFaces[i]), S_OK);
  const QRVISmFeatureReadValues_var values = Of(part.Wall());
  const struct {
    QRVFace* face;
    Values::FaceType side;
  } bends[] = {{sheet.bottomFaces[1], Values::ExternalFace}, {sheet.topFaces[1], Values::InternalFace}};
  for (const auto& [face, side] : bends) {
    Values::FaceType type = Values::UndeterminedFace;
    Values::FaceGeometricType geometry = Values::NoBendValue;
    double angle = 0;
    EXPECT_EQ(values->GetFaceValue(face, Result(), type, angle, geometry), S_OK);
    EXPECT_EQ(type, side);
    EXPECT_EQ(geometry, Values::CylindricalBendFace);
    EXPECT_NEAR(angle, std::numbers::pi / 3, 1e-9);
  }
}

// A sheet-metal solid made by the feature factory from another feature: placed in the part, it has that
// feature as the source of its sheet, with no import link, once the source part's sheet-metal parameters
// are given to its part.
#include <gtest/gtest.h>

#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVISmSolid.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"
#include "QRVTestSolid.h"

namespace {

double ThicknessOf(const SheetPart& part) {
  double thickness = 0;
  QRVISmParameter_var(part.Host().Part().Get())->GetThickness(thickness);
  return thickness;
}

TEST(SolidFromFeature, TakesAFeatureOfAnotherPartAsItsSource) {
  SheetPart source = Plate({100, 50, 3});
  ASSERT_EQ(source.Update(), "");
  SheetPart part = Plate({80, 40, 2});
  ASSERT_EQ(part.Update(), "");

  const QRVISpecObject_var solid =
      QRVIZLP_Factory_var(part.Host().Container())->CreateSmSolidFromFeature(source.Wall());
  ASSERT_TRUE(solid);
  EXPECT_TRUE(solid->IsSubTypeOf("QRVSmSolid"));
  EXPECT_TRUE(QRVIMechanicalFeature_var(solid.Get())->GetHolder()) << "placed in the part";
  const QRVISmSolid_var made(solid.Get());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetSourceFeature(), source.Wall());
  EXPECT_TRUE(TestSolidParametersValidated(solid)) << "the solid took its parameters as its own";
  EXPECT_EQ(QRVISmParameter_var(part.Host().Part().Get())->IsSheetMetalParameters(), S_OK);
  EXPECT_EQ(ThicknessOf(source), 3) << "the source part is left as it was";
}

// A source whose part has no sheet-metal parameters has none to give: the solid is made but not
// migrated, and names no source.
TEST(SolidFromFeature, OfAFeatureWithoutSheetMetalParametersIsNotMigrated) {
  QRVTestPart bare;
  const QRVISpecObject_var stray = bare.AddSheet("Stray");
  SheetPart part = Plate({80, 40, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var solid =
      QRVIZLP_Factory_var(part.Host().Container())->CreateSmSolidFromFeature(stray);
  ASSERT_TRUE(solid);
  EXPECT_FALSE(QRVISmSolid_var(solid.Get())->GetSourceFeature());
  EXPECT_FALSE(TestSolidParametersValidated(solid));
  EXPECT_EQ(ThicknessOf(part), 2);
}

// A feature of the same part shares its parameters: they stay as they are, and the solid still takes
// the feature as its source.
TEST(SolidFromFeature, OfAFeatureOfItsOwnPartKeepsTheParameters) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var solid =
      QRVIZLP_Factory_var(part.Host().Container())->CreateSmSolidFromFeature(part.Wall());
  ASSERT_TRUE(solid);
  EXPECT_EQ(QRVISmSolid_var(solid.Get())->GetSourceFeature(), part.Wall());
  EXPECT_TRUE(TestSolidParametersValidated(solid));
  EXPECT_EQ(ThicknessOf(part), 2);
}

// Without a feature to come from there is nothing to migrate: the solid is made as the plain creation
// makes it and takes no parameters as its own.
TEST(SolidFromFeature, WithoutAFeatureIsTheSolidAsMadeUnmigrated) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var solid =
      QRVIZLP_Factory_var(part.Host().Container())->CreateSmSolidFromFeature(nullptr);
  ASSERT_TRUE(solid);
  EXPECT_FALSE(QRVISmSolid_var(solid.Get())->GetSourceFeature());
  EXPECT_FALSE(TestSolidParametersValidated(solid));
}

}  // namespace

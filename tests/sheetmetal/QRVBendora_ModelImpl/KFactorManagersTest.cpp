// K factors of features on a part with real parameters: the part's DIN relation, features that follow
// it through their local formula or are freed, their refresh when the part's K factor changes, and one
// K factor per bend.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVISmParameter.h"
#include "QRVSmManageKFactorRootImpl.h"
#include "QRVSmParmRestore.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// A bending feature with a K factor and a radius of its own, which follows the part as flanges do.
class QRVTestBendKFactor : public QRVSmManageKFactorImpl {
  QRV_CLASS(QRVTestBendKFactor, QRVSmManageKFactorImpl)
 public:
  QRVString GetKFactorAttrName() override { return "TestKFactor"; }
  QRVString GetKFactorRadiusAttrName() override { return "TestRadius"; }
  void GetKFactorName(QRVUnicodeString& name) override { name = "KFactor"; }
  void GetKFactorFormulaName(QRVUnicodeString& name) override { name = "TestKFactorFormula"; }
  void GetKFactorFormulaComment(QRVUnicodeString& comment) override { comment = "Test"; }
  void GetKFactorRadiusName(QRVUnicodeString& name) override { name = "Radius"; }
};

// One K factor per bend; its radius list is missing on the type "QRVTestNoRadiusBends".
class QRVTestBendsKFactor : public QRVSmManageMultiKFactorImpl {
  QRV_CLASS(QRVTestBendsKFactor, QRVSmManageMultiKFactorImpl)
 public:
  QRVString GetKFactorAttrName() override { return "TestKFactorList"; }
  QRVString GetKFactorRadiusAttrName() override { return "TestRadiusList"; }
  void GetKFactorName(QRVUnicodeString& name) override { name = "KFactor"; }
  void GetKFactorFormulaName(QRVUnicodeString& name) override { name = "TestKFactorFormula"; }
  void GetKFactorFormulaComment(QRVUnicodeString& comment) override { comment = "Test"; }
  void GetKFactorRadiusName(QRVUnicodeString& name) override { name = "Radius"; }
};

const QRVStartUpDeclaration bend({.type = "QRVTestBend",
                                  .parent = "QRVSm_Flange",
                                  .foldedExtension = "QRVTestBend_ExtFD",
                                  .flatExtension = "QRVTestBend_ExtFP",
                                  .attributes = {{"TestKFactor", tk_specobject, sp_IN},
                                                 {"TestRadius", tk_specobject, sp_IN}}});
const QRVStartUpDeclaration bends({.type = "QRVTestBends",
                                   .parent = "ZLP_NewRoot",
                                   .foldedExtension = "QRVTestBends_ExtFD",
                                   .flatExtension = "QRVTestBends_ExtFP",
                                   .attributes = {{"TestKFactorList", tk_list, sp_IN},
                                                  {"TestRadiusList", tk_list, sp_IN}}});
const QRVStartUpDeclaration noRadiusBends({.type = "QRVTestNoRadiusBends",
                                           .parent = "ZLP_NewRoot",
                                           .foldedExtension = "QRVTestNoRadiusBends_ExtFD",
                                           .flatExtension = "QRVTestNoRadiusBends_ExtFP",
                                           .attributes = {{"TestKFactorList", tk_list, sp_IN}}});
QRV_TIE(QRVISmManageKFactor, QRVTestBendKFactor, "QRVTestBend");
QRV_TIE(QRVISmManageMultiKFactor, QRVTestBendsKFactor, "QRVTestBends", "QRVTestNoRadiusBends");

double Value(const QRVISpecObject_var& parameter) { return QRVICkeParm_var(parameter.Get())->Value(); }

class KFactorManagers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(parameters->CreateSheetMetalParameters(), S_OK);
    QRVISmGeneralParameter_var general;
    parameters->GetGeneralParameters(general);
    partK = QRVISmManageKFactor_var(general.Get());
    ASSERT_TRUE(partK);
  }

  QRVTestPart part;
  QRVISmParameter_var parameters{part.Part().Get()};
  QRVISmManageKFactor_var partK;
};

}  // namespace

TEST_F(KFactorManagers, TheDINRelationGivesTheKFactorOfEveryBendRadius) {
  // The part's own standard: thickness 1 mm, K as the DIN relation gives it for each radius.
  ASSERT_EQ(parameters->SetThickness(1.0), S_OK);
  struct Case {
    double radius, kFactor;
  };
  for (const Case& c :
       {Case{1, 0.3253}, Case{2, 0.4005}, Case{5, 0.5}, Case{40, 0.5}, Case{0.05, 0}, Case{0.01, 0}}) {
    double kFactor = -1;
    EXPECT_EQ(partK->GetKFactor(c.radius, kFactor), S_OK);
    EXPECT_NEAR(kFactor, c.kFactor, 5e-5) << c.radius;
  }
}

TEST_F(KFactorManagers, ASheetFeatureFollowsThePartUntilItIsFreed) {
  const QRVISpecObject_var sheet = part.AddSheet("Sheet");
  const QRVISmManageKFactor_var feature(sheet.Get());
  ASSERT_TRUE(feature);
  ASSERT_EQ(feature->CreateKFactor(0.3, QRVISpecObject_var(), QRVISpecObject_var()), S_OK);
  EXPECT_EQ(feature->CreateKFactor(0.3, QRVISpecObject_var(), QRVISpecObject_var()), S_FALSE);
  QRVISpecObject_var k;
  ASSERT_EQ(feature->GetKFactorParm(k), S_OK);
  EXPECT_EQ(QRVICkeParm_var(k.Get())->GetName(), "QRVZlpValeurLocalK_facteur");
  QRVISpecObject_var radius;
  EXPECT_LT(feature->GetKFactorRadiusParm(radius), 0);

  ASSERT_EQ(feature->SetStandardKFactor(1), S_OK);
  EXPECT_TRUE(feature->IsSetToStandard());
  EXPECT_EQ(feature->SetStandardKFactor(0), S_FALSE);
  // On the standard, any radius is evaluated with the part's relation and thickness (2 mm).
  double kFactor = 0;
  EXPECT_EQ(feature->GetKFactor(1.0, kFactor), S_OK);
  EXPECT_NEAR(kFactor, 0.25, 1e-12);
  EXPECT_EQ(feature->GetKFactor(10.0, kFactor), S_OK);
  EXPECT_NEAR(kFactor, 0.5, 1e-12);
  EXPECT_EQ(feature->GetKFactor(kFactor), S_OK);
  EXPECT_NEAR(kFactor, 0.400515, 1e-6);
  EXPECT_LT(feature->SetKFactor(0.33), 0);

  ASSERT_EQ(feature->DeactivateStandardKFactor(), S_OK);
  EXPECT_EQ(feature->DeactivateStandardKFactor(), S_FALSE);
  EXPECT_FALSE(feature->IsSetToStandard());
  EXPECT_EQ(feature->SetKFactor(0.33), S_OK);
  EXPECT_EQ(feature->GetKFactor(1.0, kFactor), S_OK);
  EXPECT_DOUBLE_EQ(kFactor, 0.33);
  // Free, it goes back on the standard only when forced, and its first relation is reactivated.
  EXPECT_LT(feature->SetStandardKFactor(0), 0);
  EXPECT_EQ(feature->SetStandardKFactor(1), S_OK);
  EXPECT_NEAR(Value(k), 0.400515, 1e-6);
  EXPECT_EQ(QRVICkeParm_var(k.Get())->ListRelations(2).Size(), 1);
}

TEST_F(KFactorManagers, AUserRelationIsReplacedOnlyWhenForced) {
  const QRVISpecObject_var sheet = part.AddSheet("Sheet");
  const QRVISmManageKFactor_var feature(sheet.Get());
  ASSERT_EQ(feature->CreateKFactor(0.3, QRVISpecObject_var(), QRVISpecObject_var()), S_OK);
  QRVISpecObject_var k;
  feature->GetKFactorParm(k);
  QRVListValQRVBaseUnknown_var noInputs;
  const QRVICkeRelation_var user =
      QRVICkeRelationFactory_var(part.Container())
          ->CreateFormula("User", "", "", QRVICkeParm_var(k.Get()).Get(), noInputs, "0.42");
  ASSERT_TRUE(user && user->IsActivated());

  EXPECT_LT(feature->SetStandardKFactor(0), 0);
  EXPECT_TRUE(user->IsActivated());
  EXPECT_DOUBLE_EQ(Value(k), 0.42);
  EXPECT_EQ(feature->SetStandardKFactor(1), S_OK);
  EXPECT_FALSE(user->IsActivated());
  EXPECT_NEAR(Value(k), 0.400515, 1e-6);
}

TEST_F(KFactorManagers, AFlangeFollowsEachChangeOfThePartsKFactorUnlessItsEventsAreSuppressed) {
  const QRVISpecObject_var flange = part.AddSheet("Flange", "QRVTestBend");
  const QRVISmManageKFactor_var feature(flange.Get());
  ASSERT_TRUE(feature && QRVICkeManageUndo_var(flange.Get()));
  // Its own radius of 10 mm, free: its local formula is the part's DIN relation on that radius.
  ASSERT_EQ(feature->CreateKFactor(0.3, 0.010, QRVISpecObject_var()), S_OK);
  ASSERT_EQ(feature->SetStandardKFactor(1), S_OK);
  QRVISpecObject_var k;
  feature->GetKFactorParm(k);
  EXPECT_NEAR(Value(k), 0.5, 1e-12);
  double radius = 0;
  EXPECT_EQ(feature->GetKFactorRadius(radius), S_OK);
  EXPECT_DOUBLE_EQ(radius, 10.0);

  // The user frees the part's K factor: the flange now follows the part's value.
  ASSERT_EQ(partK->DeactivateStandardKFactor(), S_OK);
  ASSERT_EQ(parameters->SetKFactor(0.3), S_OK);
  EXPECT_DOUBLE_EQ(Value(k), 0.3);
  EXPECT_TRUE(feature->IsSetToStandard());

  // Put back on the DIN relation while the flange does not listen: the flange keeps following the
  // part's value, not its own radius.
  QRVICkeManageUndo_var(flange.Get())->SuppressEvents();
  ASSERT_EQ(partK->SetStandardKFactor(0), S_OK);
  EXPECT_NEAR(Value(k), 0.400515, 1e-6);
  // Listening again, the next change gives the flange its local DIN formula back.
  QRVICkeManageUndo_var(flange.Get())->RestoreEvents();
  ASSERT_EQ(parameters->SetDefaultRadius(5.0), S_OK);
  EXPECT_NEAR(Value(k), 0.5, 1e-12);
  EXPECT_EQ(QRVICkeParm_var(k.Get())->ListRelations(2).Size(), 1);
}

TEST_F(KFactorManagers, EveryCreationAddsOneBendAndAFailedRadiusAddsNone) {
  const QRVISpecObject_var feature = part.AddSheet("Bends", "QRVTestBends");
  const QRVISmManageMultiKFactor_var bendsK(feature.Get());
  ASSERT_TRUE(bendsK);
  EXPECT_FALSE(bendsK->IsSetToStandard());
  EXPECT_EQ(bendsK->SetStandardKFactor(1), S_OK);
  ASSERT_EQ(bendsK->CreateKFactor(0.3, 0.001, QRVISpecObject_var()), S_OK);
  QRVISpecObject_var partRadius;
  parameters->GetDefaultRadiusParm(partRadius);
  ASSERT_EQ(bendsK->CreateKFactor(0.35, partRadius, QRVISpecObject_var()), S_OK);
  EXPECT_EQ(bendsK->GetNumberOfKFactors(), 2);
  double value = 0;
  EXPECT_EQ(bendsK->GetKFactorRadius(2, value), S_OK);
  EXPECT_DOUBLE_EQ(value, 4.0);
  EXPECT_EQ(bendsK->SetStandardKFactor(1), S_OK);
  EXPECT_TRUE(bendsK->IsSetToStandard());
  // Bend 1 has a radius of 1 mm, bend 2 follows the part's 4 mm.
  QRVISpecObject_var k;
  bendsK->GetKFactorParm(1, k);
  EXPECT_NEAR(Value(k), 0.25, 1e-12);
  bendsK->GetKFactorParm(2, k);
  EXPECT_NEAR(Value(k), 0.400515, 1e-6);
  EXPECT_LT(bendsK->GetKFactor(3, value), 0);
  EXPECT_LT(bendsK->SetKFactor(3, 0.2), 0);
  EXPECT_FALSE(bendsK->IsSetToStandard(3));

  const QRVISpecObject_var broken = part.AddSheet("NoRadius", "QRVTestNoRadiusBends");
  const QRVISmManageMultiKFactor_var brokenK(broken.Get());
  const int children = QRVIDescendants_var(broken.Get())->GetDirectChildren("QRVICkeParm").Size();
  EXPECT_LT(brokenK->CreateKFactor(0.3, 0.001, QRVISpecObject_var()), 0);
  EXPECT_EQ(brokenK->GetNumberOfKFactors(), 0);
  EXPECT_EQ(QRVIDescendants_var(broken.Get())->GetDirectChildren("QRVICkeParm").Size(), children);
}

// The table of available sheets: made from a stored standard, it drives the general parameters (the
// K factor included), replaces an older table, and carries the stamp standards along; choosing a row
// changes them all.
#include <gtest/gtest.h>

#include <string>

#include "QRVIContainer.h"
#include "QRVISmManageStandardTables.h"
#include "QRVISmParameter.h"
#include "QRVIVisualization.h"
#include "QRVSmPLMServices.h"
#include "QRVSmParameterFactories.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "StandardsStore.h"

namespace {

// Two rows that differ in every column, so a parameter that fails to follow a change of row shows
// up at once. The configuration parameter takes the row number, counted from 1 below the titles: 2
// selects the row with thickness 3.
constexpr char sheetsText[] =
    "Thickness (mm)\tRadius (mm)\tMinimumBendRadius (mm)\tKFactor\tSheetMetalStandard\tBeadStd\n"
    "1\t2\t1\t0.42\tS1\tB1\n"
    "3\t5\t3\t0.45\tS3\tB3\n";

// The aerospace stamping parameters, whose start-up another library supplies.
class QRVTestStampingFactory : public QRVSmStampingParametersFactory {
  QRV_CLASS(QRVTestStampingFactory, QRVSmStampingParametersFactory)
 public:
  using QRVSmStampingParametersFactory::QRVSmStampingParametersFactory;
  // Makes the start-up by name in the container passed in, so that the inherited factory code can
  // run in this test.
  QRVISpecObject_var InstanciateStartUp(QRVIContainer_var container) override {
    return InstanciateZLPMiniStartUp("QRVWuq_StampingParameters", container);
  }
};

class ThicknessTable : public ::testing::Test {
 protected:
  // The table drives parameters that must already exist. A fatal failure here makes gtest skip the
  // test body, so no test runs on a part without them.
  void SetUp() override { ASSERT_EQ(parameters->CreateSheetMetalParameters(), S_OK); }

  // A stored standard of that identifier and text; kind 1 a representation, 0 a document.
  QRVBaseUnknown_var Store(const char* identifier, const char* text, int kind = 1) {
    return store.Store(identifier, text, kind);
  }

  // Asks the part anew at each call, so after a replacement it gives the current table. The return
  // code is dropped and a missing table shows as null.
  QRVIDesignTable_var Table() {
    QRVIDesignTable_var table;
    parameters->GetThicknessDesignTable(table);
    return table;
  }

  // Takes the getter as a member pointer so that all the numeric parameters share one check. A
  // failing getter is recorded as a test failure and the test goes on with whatever value it left.
  double Length(HRESULT (QRVISmParameter::*get)(double&)) {
    double value = 0;
    EXPECT_EQ(((*parameters).*get)(value), S_OK);
    return value;
  }

  QRVTestPart part;
  // Another interface on the same part, so it must be declared after part.
  QRVISmParameter_var parameters{part.Part().Get()};
  StandardsStore store{"qrv-sheets-test"};
};

}  // namespace

TEST_F(ThicknessTable, ChoosingARowChangesEveryParameterTheKFactorIncluded) {
  ASSERT_EQ(parameters->CreateThicknessTable(Store("Sheets", sheetsText).Get()), S_OK);
  const QRVIDesignTable_var table = Table();
  ASSERT_TRUE(table);
  EXPECT_STREQ(QRVISpecObject_var(table.Get())->GetDisplayName(), "SheetMetal Thickness Table");
  // Creating the table applies its first row at once, without a row being chosen: 1, 2, 1 and
  // 0.42.
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetThickness), 1.0);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetDefaultRadius), 2.0);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetMinimumBendRadius), 1.0);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetKFactor), 0.42);

  table->GetConfigurationParameter()->Valuate(2.0);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetThickness), 3.0);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetDefaultRadius), 5.0);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetMinimumBendRadius), 3.0);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetKFactor), 0.45);
  QRVUnicodeString standard;
  EXPECT_EQ(parameters->GetSheetMetalStandard(standard), S_OK);
  EXPECT_EQ(standard, "S3");
}

TEST_F(ThicknessTable, ANewTableReplacesTheOlderOneAndADocumentServesAsWell) {
  ASSERT_EQ(parameters->CreateThicknessTable(Store("Sheets", sheetsText).Get()), S_OK);
  const QRVIDesignTable_var first = Table();
  // This standard has a thickness column alone and is stored as a document, kind 0, so the test
  // covers the other kind of source as well.
  ASSERT_EQ(parameters->CreateThicknessTable(Store("Thick", "Thickness (mm)\n4\n5\n", 0).Get()), S_OK);
  const QRVIDesignTable_var second = Table();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second == first);
  // The older table must stop acting as well as leave the general parameters; two active tables
  // would both drive the thickness.
  EXPECT_FALSE(QRVICkeRelation_var(first.Get())->IsActivated());
  QRVISmGeneralParameter_var general;
  parameters->GetGeneralParameters(general);
  EXPECT_EQ(QRVIDescendants_var(general.Get())->GetDirectChildren("QRVIDesignTable").Size(), 1);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetThickness), 4.0);
  // The first table's radius and K factor keep their last values; the thickness follows the second.
  second->GetConfigurationParameter()->Valuate(2.0);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetThickness), 5.0);
  // The value 2 is the radius from row 1 of the first table. The second table has no radius
  // column, so choosing its row 2 does not touch it.
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetDefaultRadius), 2.0);
}

TEST_F(ThicknessTable, TheStampStandardsFollowTheTableWhenARowIsChosen) {
  QRVISpecObject_var stamping;
  QRVTestStampingFactory factory{QRVIContainer_var(part.Container())};
  ASSERT_EQ(factory.CreateStampingPropertiesParameters(stamping, 1), S_OK);
  ASSERT_TRUE(stamping);
  EXPECT_EQ(QRVIDescendants_var(stamping.Get())->GetDirectChildren("QRVICkeParm").Size(), 10);
  // The stamping parameters have to hang under the part's parameters before the table is made,
  // since they reach the general table through their father. The object without a father at the
  // end of this test shows what happens otherwise.
  QRVIZLPPartRequest_var(part.Part().Get())->AppendUnderParameters(stamping.Get());
  QRVISpecObject_var bead;
  EXPECT_LT(QRVISmStampingParameters_var(stamping.Get())->GetStandardParm(20, bead), 0);
  QRVUnicodeString standard = "x";
  // Before there is a table the call succeeds with an empty standard. The "x" put in beforehand
  // shows that the text is really cleared.
  EXPECT_EQ(parameters->GetStampStandard(16, standard, 1), S_OK);
  EXPECT_TRUE(standard.IsEmpty());

  ASSERT_EQ(parameters->CreateThicknessTable(Store("Sheets", sheetsText).Get()), S_OK);
  EXPECT_EQ(parameters->GetStampStandard(16, standard, 1), S_OK);
  // Index 16 reads the value of the BeadStd column: B1 from row 1, then B3 once row 2 is chosen.
  EXPECT_EQ(standard, "B1");
  Table()->GetConfigurationParameter()->Valuate(2.0);
  EXPECT_EQ(parameters->GetStampStandard(16, standard, 1), S_OK);
  EXPECT_EQ(standard, "B3");

  // The part's subscription to the table goes under the name it was made with.
  const QRVISpecEvents_var events(part.Part().Get());
  // Events are matched by their source, here the table's configuration parameter, so the same
  // pointer is used for both counts below.
  QRVBaseUnknown* watched = Table()->GetConfigurationParameter()->GetImpl();
  ASSERT_EQ(parameters->RemoveThicknessTableSubscription(), S_OK);
  // RemoveSubscriptions returns how many it removed. Zero shows that the part's own removal left
  // nothing behind, and the 1 after subscribing again shows that exactly one subscription was
  // made, under this name.
  EXPECT_EQ(events->RemoveSubscriptions(watched, QRVParmValueChanged, "QRVISmParameter"), 0);
  ASSERT_EQ(parameters->SubscribeToThicknessTable(), S_OK);
  EXPECT_EQ(events->RemoveSubscriptions(watched, QRVParmValueChanged, "QRVISmParameter"), 1);

  // Without a father, the stamp standards cannot follow any table.
  QRVISpecObject_var alone;
  ASSERT_EQ(factory.CreateStampingPropertiesParameters(alone, 0), S_OK);
  QRVIDesignTable_var none;
  EXPECT_LT(QRVISmManageStandardTables_var(alone.Get())->CreateDesignTableFromGeneralDT(none), 0);
}

TEST_F(ThicknessTable, AStandardIsFoundByItsIdentificationAndCheckedAgainstItsDocument) {
  // The returned object is not used, because this test finds the standard through its
  // identification text.
  Store("Sheets", sheetsText);
  QRVISmGeneralParameter_var general;
  parameters->GetGeneralParameters(general);
  const QRVISmManageStandardTables_var tables(general.Get());
  QRVIDesignTable_var table;
  EXPECT_LT(tables->CreateDesignTable(QRVUnicodeString(""), "", "", table), 0);
  // An identifier that is not in the store fails and leaves the table null, as the check after it
  // confirms.
  EXPECT_LT(tables->CreateDesignTable(QRVUnicodeString("PLM_ExternalID=Other|V_version=---"), "", "", table),
            0);
  EXPECT_FALSE(table);
  ASSERT_EQ(
      tables->CreateDesignTable(QRVUnicodeString("PLM_ExternalID=Sheets|V_version=---"), "Sheets", "", table),
      S_OK);
  ASSERT_TRUE(table);
  EXPECT_DOUBLE_EQ(Length(&QRVISmParameter::GetThickness), 1.0);
  EXPECT_TRUE(tables->CheckStandardValidity("PLM_ExternalID=Sheets|V_version=---", table));
  // Identifier and version must both match: the stored version is "---", so "2" is refused for the
  // right identifier, and "Other" is refused for the right version.
  EXPECT_FALSE(tables->CheckStandardValidity("PLM_ExternalID=Sheets|V_version=2", table));
  EXPECT_FALSE(tables->CheckStandardValidity("PLM_ExternalID=Other|V_version=---", table));
}

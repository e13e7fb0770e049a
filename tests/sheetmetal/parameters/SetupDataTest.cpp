// Checks of sheet-metal setup data: the sheet of default values and the sheet of thicknesses read as
// tab-separated texts, the finder that the part's parameters keep, units and catalogues.
#include <gtest/gtest.h>

#include "QRVFrmEditor.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVSmSetupDataManagementTools.h"
#include "QRVTestPart.h"

namespace {

// gtest builds a new fixture for each test, so each one starts with its own part and has to create
// the parameters, sheets or rule bases it needs.
class SetupData : public ::testing::Test {
 protected:
  // The text becomes a design table in the part's container and the table's sheet is handed on. If
  // no table is made the result is null, which CheckDefValuesSheet refuses but CheckThicknessSheet
  // accepts with S_OK, so a failed parse could look like a passing thickness sheet.
  QRVICkeSheet_var Sheet(const char* text) {
    const QRVIDesignTable_var table(
        QRVICkeRelationFactory_var(part.Container())->CreateDesignTableFromText("Setup", "", text).Get());
    return table ? table->GetSheet() : nullptr;
  }
  // Cuts a message at its first colon, which leaves the error key in front of it. Without a colon,
  // find gives npos and substr keeps the whole text, so an empty message gives "" and matches the
  // passing cases below.
  static std::string Key(const QRVUnicodeString& message) {
    return message.Std().substr(0, message.Std().find(':'));
  }

  QRVTestPart part;
};

using Check = HRESULT (*)(const QRVICkeSheet_var&, int&, QRVListValQRVUnicodeString&, QRVUnicodeString&);

}  // namespace

TEST(SetupDataColumns, ATitleSplitsIntoANameAndAUnitOfAtLeastTwoCharacters) {
  struct Case {
    const char* title;
    const char* name;
    const char* unit;
  };
  // The name ends at the parenthesis even when no unit comes out of it: "Diameter (m)" gives
  // "Diameter" and "" because one character is too short, and the unclosed "Thickness (mm" also
  // gives an empty unit. A parenthesis at the very start does not split, so "(mm) Diameter" stays
  // whole.
  for (const Case& c : {Case{"Diameter (mm)", "Diameter", "mm"}, Case{"  Diameter   (mm)", "Diameter", "mm"},
                        Case{"Diameter (m)", "Diameter", ""}, Case{"Diameter", "Diameter", ""},
                        Case{"(mm) Diameter", "(mm) Diameter", ""}, Case{"", "", ""},
                        Case{"Thickness (mm", "Thickness", ""}}) {
    // The seeds differ from every expected value, so a case that expects "" shows that the output
    // was cleared and not just left alone.
    QRVUnicodeString name = "x", unit = "y";
    QRVSmSetupDataManagementTools::AnalyseColumnName(c.title, name, unit);
    EXPECT_EQ(name, c.name) << c.title;
    EXPECT_EQ(unit, c.unit) << c.title;
  }
}

TEST(SetupDataColumns, ALengthConvertsToMillimetresByTheUnitsOfTheLengthMagnitude) {
  double mm = 7;
  // One inch is 25.4 mm, so 2.5 in gives 2.5 * 25.4 = 63.5.
  EXPECT_EQ(QRVSmSetupDataManagementTools::ConvertLengthToMM(2.5, "in", mm), S_OK);
  EXPECT_NEAR(mm, 63.5, 1e-9);
  EXPECT_EQ(QRVSmSetupDataManagementTools::ConvertLengthToMM(3, "cm", mm), S_OK);
  EXPECT_NEAR(mm, 30, 1e-9);
  // An empty unit, an unknown unit and a zero value all fail, the last even though "mm" is a valid
  // unit. The output is set back to 7 before each call, so the 0 expected afterwards must come
  // from the failing call itself.
  for (const auto& [value, unit] : {std::pair{2.5, ""}, std::pair{2.5, "parsec"}, std::pair{0.0, "mm"}}) {
    mm = 7;
    EXPECT_LT(QRVSmSetupDataManagementTools::ConvertLengthToMM(value, unit, mm), 0) << unit;
    EXPECT_EQ(mm, 0);
  }
  // The variable is not set for the tests.
  EXPECT_EQ(QRVSmSetupDataManagementTools::DTResourcesActivated(), 0);
}

// Both checks share one signature, so a single loop can run them through the Check pointer held in
// each case.
TEST_F(SetupData, EachSheetCheckStopsAtItsFirstBadColumnWithItsMessage) {
  struct Case {
    Check check;
    const char* text;
    const char* key;  // "" when the check passes
    // The number of columns, expected on failure too: "Thickness (mm)\tKfactor" with a bad K
    // factor still reports 2, so the count and the names cover the columns after or at the bad one
    // as well.
    int count;
  };
  const Check defaults = &QRVSmSetupDataManagementTools::CheckDefValuesSheet;
  const Check thicknesses = &QRVSmSetupDataManagementTools::CheckThicknessSheet;
  // The two checks do not judge alike. A K factor of "soft" passes as a default value but gives
  // ERR_0935 in the thickness sheet, where an empty cell is accepted. Two rows of values give
  // ERR_0940 for the defaults, while the thickness sheet may have many rows but gives ERR_0900
  // when it has titles alone. A thickness in "(m)" gets the same ERR_0920 as one without a unit,
  // in line with the title split that drops one-character units.
  for (const Case& c : {
           Case{defaults, "Thickness (mm)\tKFactor\tUse a Thickness Table\n2\t0.4\tOptional\n", "", 3},
           Case{defaults, "Thickness (mm)\tKFactor\n2\tsoft\n", "", 2},
           Case{defaults, "Thickness (mm)\n2\n3\n", "QRVBendoraInputError_ERR_0940", 1},
           Case{defaults, "BendRadius\n2\n", "QRVBendoraInputError_ERR_0920", 1},
           Case{defaults, "KFactor (mm)\n0.3\n", "QRVBendoraInputError_ERR_0930", 1},
           Case{defaults, "KFactor\n1.5\n", "QRVBendoraInputError_ERR_0935", 1},
           Case{defaults, "Use a Thickness Table\nYes\n", "QRVBendoraInputError_ERR_0936", 1},
           Case{thicknesses, "Thickness (mm)\tK factor\n1\t0.4\n2\t\n", "", 2},
           Case{thicknesses, "Thickness (mm)\tKfactor\n1\t0.4\n2\tsoft\n", "QRVBendoraInputError_ERR_0935",
                2},
           Case{thicknesses, "Thickness (mm)\tKFactor (mm)\n1\t0.4\n", "QRVBendoraInputError_ERR_0930", 2},
           Case{thicknesses, "Thickness\n1\n", "QRVBendoraInputError_ERR_0920", 1},
           Case{thicknesses, "Thickness (m)\n1\n", "QRVBendoraInputError_ERR_0920", 1},
           Case{thicknesses, "Thickness (mm)\n", "QRVBendoraInputError_ERR_0900", 1},
       }) {
    // Starting from -1 and "old" proves that the check writes both outputs on every path tried
    // here; a passing sheet must also empty the message.
    int count = -1;
    QRVListValQRVUnicodeString names;
    QRVUnicodeString message = "old";
    const HRESULT code = c.check(Sheet(c.text), count, names, message);
    // An empty key stands for success: !*c.key is true when the first character is the terminator,
    // and the code must then be a success code.
    EXPECT_EQ(SUCCEEDED(code), !*c.key) << c.text;
    EXPECT_EQ(Key(message), c.key) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
    EXPECT_EQ(names.Size(), c.count) << c.text;
  }
  int count = 0;
  QRVListValQRVUnicodeString names;
  QRVUnicodeString message;
  EXPECT_LT(QRVSmSetupDataManagementTools::CheckDefValuesSheet(nullptr, count, names, message), 0);
  // A null sheet is an error for the default values but S_OK for the thicknesses, so S_OK from
  // this check does not prove that there is a sheet.
  EXPECT_EQ(QRVSmSetupDataManagementTools::CheckThicknessSheet(nullptr, count, names, message), S_OK);
}

// Unlike a bad column, which ends the check, bad values within an identifier column are gathered
// into one message. Row 1 has both an identifier and a version and passes, and the empty cell of
// row 3 passes too. Row 2 lacks the version and row 4 has no keys at all, so these two are
// reported.
TEST_F(SetupData, IdentifierColumnsOfTheThicknessSheetNameTheirBadValues) {
  int count = 0;
  QRVListValQRVUnicodeString names;
  QRVUnicodeString message;
  const HRESULT code =
      QRVSmSetupDataManagementTools::CheckThicknessSheet(Sheet("Thickness (mm)\tSheetMetalStandard\n"
                                                               "1\tPLM_ExternalID=S1|V_version=A\n"
                                                               "2\tPLM_ExternalID=S2\n"
                                                               "3\t\n"
                                                               "4\tS4\n"),
                                                         count, names, message);
  EXPECT_LT(code, 0);
  EXPECT_EQ(Key(message), "QRVBendoraInputError_ERR_0910");
  EXPECT_NE(message.Std().find("SheetMetalStandard"), std::string::npos) << message.Std();
  // The refused values appear in row order, joined by " , ".
  EXPECT_NE(message.Std().find("PLM_ExternalID=S2 , S4"), std::string::npos) << message.Std();
}

TEST_F(SetupData, TheFinderOfThePartsParametersGivesTheSheetsOfTheSetupData) {
  // The parameters must exist before the finder is asked for, because the finder is reached
  // through them; the bare part at the end of this test shows the failure otherwise.
  ASSERT_EQ(QRVISmParameter_var(part.Part().Get())->CreateSheetMetalParameters(), S_OK);
  QRVSmSetupDataManagementTools tools(part.Part());
  const QRVISetupDataFinder_var finder = tools.GetSetupDataFinder();
  ASSERT_TRUE(finder);
  finder->AddSheet("Optional", Sheet("Thickness (mm)\tUse a Thickness Table\n2\tOptional\n"));
  finder->AddSheet("Yes", Sheet("Use a Thickness Table\nYes\n"));
  finder->AddSheet("Many", Sheet("Use a Thickness Table\nMandatory\nMandatory\n"));
  // The part itself serves as the resource, which makes it easy to check below that LoadObject
  // gives back the very same object.
  finder->AddResource("Rules", QRVBaseUnknown_var(part.Part().Get()));

  int status = -1;
  EXPECT_EQ(tools.GetThicknessTableMandatoryStatus("Optional", status), S_OK);
  EXPECT_EQ(status, 2);
  // "Yes" is not an accepted value for this column. The status was 2 from the call before, so the
  // 0 shows that a failed call does not leave an earlier answer behind.
  EXPECT_LT(tools.GetThicknessTableMandatoryStatus("Yes", status), 0);
  EXPECT_EQ(status, 0);
  // Three rows are no default values: the lookup's result, with no status.
  EXPECT_EQ(tools.GetThicknessTableMandatoryStatus("Many", status), S_OK);
  // S_OK together with status 0 means that the sheet was found but gave no status, so a caller has
  // to look at both results.
  EXPECT_EQ(status, 0);
  EXPECT_LT(tools.GetThicknessTableMandatoryStatus("Absent", status), 0);

  QRVICkeSheet_var sheet;
  EXPECT_EQ(tools.FindSheetFromId("Yes", sheet), S_OK);
  EXPECT_TRUE(sheet);
  QRVListValQRVIKweAppResourceSubItem_var resources;
  EXPECT_EQ(tools.FindResourcesFromId("Rules", resources), S_OK);
  // The size is asserted first because the list is read by index right after; these lists count
  // from 1.
  ASSERT_EQ(resources.Size(), 1);
  EXPECT_TRUE(resources[1]->LoadObject() == part.Part());
  EXPECT_LT(tools.FindResourcesFromId("Absent", resources), 0);
  // The list still held one resource from the successful lookup, so a failed lookup must empty it.
  EXPECT_EQ(resources.Size(), 0);

  // A part without parameters has no finder.
  QRVTestPart bare;
  QRVSmSetupDataManagementTools none(bare.Part());
  EXPECT_LT(none.GetThicknessTableMandatoryStatus("Optional", status), 0);
}

namespace {

// Appends the same part count times. The rule set checks below ask for content, not for distinct
// components, so repeats are good enough.
QRVListValQRVBaseUnknown_var Components(int count, const QRVTestPart& part) {
  QRVListValQRVBaseUnknown_var components;
  for (int i = 0; i < count; ++i) components.Append(QRVBaseUnknown_var(part.Part().Get()));
  return components;
}

// The rule bases published for the part.
QRVListValQRVBaseUnknown_var RuleBasesOf(const QRVISpecObject_var& part) {
  QRVIRuleBaseSet_var set;
  QRVListValQRVBaseUnknown_var ruleBases;
  // The set is asked for with findRuleBaseSet, not with the createRuleBaseSet used in the next
  // test. If the lookup fails the list stays empty, and the size check in the calling test reports
  // it.
  if (SUCCEEDED(QRVCkeGlobalFunctions::GetModelServices()->GetRuleBaseSet(
          part, QRVICkeModelServices::findRuleBaseSet, set)))
    QRVIParmPublisher_var(set)->GetDirectChildren("QRVIRuleBase", ruleBases);
  return ruleBases;
}

}  // namespace

TEST_F(SetupData, ACatalogueOrARuleSetWithoutContentIsRefusedByName) {
  QRVUnicodeString message;
  const QRVICatalog_var shipped =
      QRVICatalogManager_var(part.Container())->OpenCatalog("QRVSmNewCatalogueStartUps.feat");
  EXPECT_EQ(QRVSmSetupDataManagementTools::CheckCatalog(shipped, message), S_OK);
  // A null catalogue passes, whereas a null rule base is refused further down, so the two checks
  // cannot be called on the same assumption about missing input.
  EXPECT_EQ(QRVSmSetupDataManagementTools::CheckCatalog(nullptr, message), S_OK);
  const QRVICatalog_var empty = QRVKweSetupDataFactory::CreateCatalog("Punches", {});
  EXPECT_LT(QRVSmSetupDataManagementTools::CheckCatalog(empty, message), 0);
  EXPECT_EQ(Key(message), "QRVBendoraInputError_ERR_0950");
  EXPECT_NE(message.Std().find("Punches"), std::string::npos);

  EXPECT_LT(QRVSmSetupDataManagementTools::CheckPLMRuleSet(nullptr, message), 0);
  QRVIRuleBaseSet_var set;
  ASSERT_EQ(QRVCkeGlobalFunctions::GetModelServices()->GetRuleBaseSet(
                part.Part(), QRVICkeModelServices::createRuleBaseSet, set),
            S_OK);
  const QRVIRuleBase_var base = set->GetRuleBaseFactory()->CreateRuleBase("Checks");
  EXPECT_LT(QRVSmSetupDataManagementTools::CheckPLMRuleSet(base, message), 0) << "a base without rule sets";
  // This failure comes with an empty message, so callers must go by the return code and not by
  // whether there is a text to show.
  EXPECT_EQ(message, "");
  // The same base is checked in three states: without rule sets it fails, with "Bends" and its two
  // components it passes, and with the empty "Holes" added it fails again. One empty rule set is
  // enough to refuse the whole base, and the message names that set.
  ASSERT_EQ(base->AddRuleSet(QRVKweSetupDataFactory::CreateRuleSet("Bends", Components(2, part))), S_OK);
  EXPECT_EQ(QRVSmSetupDataManagementTools::CheckPLMRuleSet(base, message), S_OK);
  ASSERT_EQ(base->AddRuleSet(QRVKweSetupDataFactory::CreateRuleSet("Holes", {})), S_OK);
  EXPECT_LT(QRVSmSetupDataManagementTools::CheckPLMRuleSet(base, message), 0);
  EXPECT_EQ(Key(message), "QRVBendoraInputError_ERR_0960");
  EXPECT_NE(message.Std().find("Holes"), std::string::npos);
}

TEST_F(SetupData, TheRuleSetsOfAResourceBecomeARuleBaseOfThePartBeingEdited) {
  ASSERT_EQ(QRVISmParameter_var(part.Part().Get())->CreateSheetMetalParameters(), S_OK);
  QRVSmSetupDataManagementTools tools(part.Part());
  const QRVISetupDataFinder_var finder = tools.GetSetupDataFinder();
  ASSERT_TRUE(finder);
  // Adding twice under one identifier collects the resources and does not replace the first, which
  // is why the import later yields two rule sets.
  finder->AddResource("Rules", QRVKweSetupDataFactory::CreateRuleSet("Bends", Components(1, part)));
  finder->AddResource("Rules", QRVKweSetupDataFactory::CreateRuleSet("Holes", Components(2, part)));
  // "Mixed" puts a valid rule set before the object that is none, so the import has good content
  // ahead of the resource that makes it fail.
  finder->AddResource("Mixed", QRVKweSetupDataFactory::CreateRuleSet("Bends", Components(1, part)));
  finder->AddResource("Mixed", QRVBaseUnknown_var(part.Part().Get()));

  QRVUnicodeString message;
  EXPECT_LT(tools.ImportRuleBase("Rules", message), 0) << "no part is edited";

  QRVFrmEditor_var editor = QRVMake<QRVFrmEditor>();
  // The import finds its target through the current editor's active object, so the path must hold
  // the part and the editor must be made current before the call.
  editor->SetUIActiveObject(QRVPathElement({QRVBaseUnknown_var(part.Part().Get())}));
  QRVFrmEditor::SetCurrentEditor(editor.Get());
  EXPECT_EQ(tools.ImportRuleBase("Rules", message), S_OK);
  EXPECT_EQ(message, "");
  // Every resource must be a rule set, or the new base is removed again.
  EXPECT_LT(tools.ImportRuleBase("Mixed", message), 0);
  EXPECT_LT(tools.ImportRuleBase("Absent", message), 0);
  // The current editor is shared state outside the fixture. It is cleared here so that later code
  // does not find an edited part left over from this test.
  QRVFrmEditor::SetCurrentEditor(nullptr);

  const QRVListValQRVBaseUnknown_var ruleBases = RuleBasesOf(part.Part());
  // Of the four import calls just one succeeded, so a count of 1 also proves that the failed ones
  // left no rule base behind.
  ASSERT_EQ(ruleBases.Size(), 1);
  const QRVIRuleBase_var imported = ruleBases[1];
  EXPECT_EQ(QRVIAlias_var(imported)->GetAlias(), "RuleBaseFromResource");
  EXPECT_TRUE(imported->IsComplete());
  QRVList<QRVIRuleSet_var> ruleSets;
  imported->ListRuleSets(ruleSets, 1);
  ASSERT_EQ(ruleSets.Size(), 2);
  // Rule sets keep the order in which the resources were added: "Bends" is 1 and "Holes" is 2.
  EXPECT_EQ(QRVIAlias_var(ruleSets[2])->GetAlias(), "Holes");
  EXPECT_EQ(QRVSmSetupDataManagementTools::CheckPLMRuleSet(imported, message), S_OK);
}

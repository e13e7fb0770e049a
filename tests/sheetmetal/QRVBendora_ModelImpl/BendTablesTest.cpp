// Bend tables of features on a part with real parameters (thickness 2 mm, default bend radius 4 mm):
// deductions read from a tab-separated file, interpolated over the angle and over radius-deduction
// columns, the K factor solved back from them, and the errors and warnings of unusable tables.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVISmParameter.h"
#include "QRVSmManageDesignTableImpl.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// The class supplies only the attribute name; everything else the tests call on it is inherited
// from QRVSmManageDesignTableImpl.
class QRVTestBendTable : public QRVSmManageDesignTableImpl {
  QRV_CLASS(QRVTestBendTable, QRVSmManageDesignTableImpl)
 public:
  QRVString GetBendTableAttrName() override { return "TestBendTable"; }
};

// No attributes are declared, so a new feature has no bend table attribute until
// CreateBendTableAttr() adds one. The last test of the file relies on this.
const QRVStartUpDeclaration bendTableFeature({.type = "QRVTestBendTableFeature",
                                              .parent = "ZLP_NewRoot",
                                              .foldedExtension = "QRVTestBendTableFeature_ExtFD",
                                              .flatExtension = "QRVTestBendTableFeature_ExtFP",
                                              .attributes = {}});
// Without this binding the handle taken from the feature in SetUp() would be null and
// ASSERT_TRUE(table) would end the test.
QRV_BOA(QRVISmManageDesignTable, QRVTestBendTable, "QRVTestBendTableFeature");

// The unit in parentheses is part of what the reader checks: an angle column in mm or a deduction
// column in deg makes the table unusable.
constexpr const char* Titles = "Thickness (mm)\tRadius (mm)\tOpenAngle (deg)\tDeduction (mm)\n";

// Gives an empty text when no error belongs to the code, so one comparison serves both successful
// and failed calls.
const char* Key(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

class BendTables : public ::testing::Test {
 protected:
  void SetUp() override {
    part.AddParametersFeature();
    double thickness = 0;
    ASSERT_EQ(parameters->GetThickness(thickness), S_OK);
    // The tables and expected numbers below are written for 2 mm. A fatal failure here keeps the
    // test body from running on another thickness.
    ASSERT_DOUBLE_EQ(thickness, 2.0);
    feature = part.AddSheet("Bend", "QRVTestBendTableFeature");
    table = QRVISmManageDesignTable_var(feature.Get());
    ASSERT_TRUE(table);
  }

  // The part's bend table, read from a file with that text.
  void UseTable(const std::string& text) {
    const QRVICkeRelation_var relation = part.DesignTableFile("Bends", text);
    ASSERT_TRUE(relation);
    QRVISpecObject_var owner;
    QRVISpecAttrKey_var key;
    // The call returns the owner together with the key, and the table must be set on that owner.
    // Setting it again replaces the previous table, which lets a test call UseTable() several
    // times.
    ASSERT_EQ(parameters->GetAttrToSMPBendTableKey(key, owner), S_OK);
    QRVISpecAttrAccess_var(owner.Get())->SetSpecObject(key.Get(), relation.Get());
  }

  std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    const QRVIMfSynchroFailureReport_var report(part.Container());
    // Entries count from 1. Nothing here clears the report, so the list holds the warnings of all
    // earlier calls in the test; a part without a report gives an empty list.
    for (int i = 1; report && i <= report->GetFailureCount(); ++i)
      texts.push_back(report->GetFailureText(i).Std());
    return texts;
  }

  // Must stay declared before parameters, whose initializer already reads the part.
  QRVTestPart part;
  QRVISmParameter_var parameters{part.Part().Get()};
  QRVISpecObject_var feature;
  QRVISmManageDesignTable_var table;
};

}  // namespace

// At 105 degrees the 2 mm rows give -4.4 + (105 - 90) / (120 - 90) * 2.4 = -3.2. If the 1 mm row
// at 100 degrees entered, the result would be -9 + 5 / 20 * 7 = -7.25.
TEST_F(BendTables, AFileTableGivesTheDeductionOfItsThicknessAndRadiusInterpolatedOverTheAngle) {
  // Rows of another thickness come first and between, and one of them brackets 80 degrees.
  UseTable(std::string(Titles) +
           "1\t4\t70\t-1\n"
           "2\t4\t90\t-4.4\n"
           "1\t4\t100\t-9\n"
           "2\t4\t120\t-2.0\n");
  struct Case {
    double angle;
    HRESULT code;
    double deduction;
    const char* key;
  };
  for (const Case& c : {Case{105, S_OK, -3.2, ""}, Case{90, S_OK, -4.4, ""}, Case{120, S_OK, -2.0, ""},
                        Case{80, E_FAIL, 0, "QRVBendoraInputError_ERR_0453"},
                        Case{130, E_FAIL, 0, "QRVBendoraInputError_ERR_0453"}}) {
    // Starts at a value no row holds, so the 0 expected for 80 and 130 degrees proves that a
    // failing call resets the deduction. There is no extrapolation beyond the first or last angle
    // of the thickness.
    double deduction = 99;
    unsigned char fromTable = 0;
    const HRESULT code = table->GetDeduction(4.0, 2.0, c.angle, deduction, fromTable);
    EXPECT_EQ(SUCCEEDED(code), SUCCEEDED(c.code)) << c.angle;
    EXPECT_TRUE(fromTable) << c.angle;
    EXPECT_NEAR(deduction, c.deduction, 1e-12) << c.angle;
    EXPECT_STREQ(Key(code), FAILED(code) ? c.key : "") << c.angle;
  }

  // The K factor whose bend allowance is the deduction: ((2 (R + T) tan(pi/4) + D) / (pi/2) - R) / T.
  double kFactor = 0;
  unsigned char fromTable = 0;
  EXPECT_EQ(table->GetKFactor(4.0, 2.0, 90.0, kFactor, fromTable), S_OK);
  EXPECT_TRUE(fromTable);
  // With R = 4, T = 2 and D = -4.4: 12 - 4.4 = 7.6, divided by pi/2 is 4.83831, less 4 is 0.83831,
  // and divided by 2 is 0.419155.
  EXPECT_NEAR(kFactor, 0.419155, 5e-7);
  // No bend: the deduction's result, no K factor.
  kFactor = 7;
  EXPECT_LT(table->GetKFactor(4.0, 2.0, 180.0, kFactor, fromTable), 0);
  EXPECT_EQ(kFactor, 0);
  EXPECT_LT(table->GetKFactor(4.0, 0.0, 90.0, kFactor, fromTable), 0);
  // Failures come back through the return code and the last error only; they add no entry to the
  // part's report.
  EXPECT_TRUE(Warnings().empty());
}

// Two fallbacks that both return S_OK with fromTable cleared: without a table the deduction is set
// to 0 and nothing is reported, while an unknown radius leaves the caller's deduction and adds a
// warning.
TEST_F(BendTables, WithoutATableOrForARadiusItDoesNotKnowTheKFactorDecides) {
  double deduction = 5;
  unsigned char fromTable = 1;
  EXPECT_EQ(table->GetDeduction(4.0, 2.0, 90.0, deduction, fromTable), S_OK);
  EXPECT_FALSE(fromTable);
  EXPECT_EQ(deduction, 0);
  EXPECT_TRUE(Warnings().empty());

  UseTable(std::string(Titles) + "2\t4\t90\t-4.4\n2\t4\t120\t-2.0\n");
  deduction = 5;
  EXPECT_EQ(table->GetDeduction(3.0, 2.0, 90.0, deduction, fromTable), S_OK);
  EXPECT_FALSE(fromTable);
  EXPECT_EQ(deduction, 5);
  // Counted before GetKFactor() runs, since that call looks up the same unknown radius and the
  // report accumulates.
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_TRUE(Warnings()[0].starts_with("QRVBendoraInputError_ERR_0452")) << Warnings()[0];
  double kFactor = 3;
  EXPECT_EQ(table->GetKFactor(3.0, 2.0, 90.0, kFactor, fromTable), S_OK);
  EXPECT_FALSE(fromTable);
  EXPECT_EQ(kFactor, 0);
}

// The cases are, in order: no angle column, no deduction column, a deduction in the wrong unit, an
// angle in the wrong unit, and titles without rows. fromTable stays set, so a caller can tell a
// broken table from an absent one.
TEST_F(BendTables, ATableThatCannotGiveADeductionFailsWithItsCause) {
  struct Case {
    const char* text;
    const char* key;
  };
  for (const Case& c : {
           Case{"Thickness (mm)\tRadius (mm)\tDeduction (mm)\n2\t4\t-4.4\n", "QRVBendoraInputError_ERR_0457"},
           Case{"Thickness (mm)\tRadius (mm)\tOpenAngle (deg)\n2\t4\t90\n", "QRVBendoraInputError_ERR_0456"},
           Case{"Thickness (mm)\tOpenAngle (deg)\tDeduction (deg)\n2\t90\t-4\n2\t120\t-2\n",
                "QRVBendoraInputError_ERR_0455"},
           Case{"Thickness (mm)\tOpenAngle (mm)\tDeduction (mm)\n2\t90\t-4\n2\t120\t-2\n",
                "QRVBendoraInputError_ERR_0454"},
           Case{"Thickness (mm)\tOpenAngle (deg)\tDeduction (mm)\n", "QRVBendoraInputError_ERR_0450"},
       }) {
    UseTable(c.text);
    double deduction = 0;
    unsigned char fromTable = 0;
    const HRESULT code = table->GetDeduction(4.0, 2.0, 90.0, deduction, fromTable);
    EXPECT_LT(code, 0) << c.key;
    EXPECT_TRUE(fromTable) << c.key;
    EXPECT_STREQ(Key(code), c.key);
  }
}

TEST_F(BendTables, AOneRowTableAnswersForEveryAngleWithAWarning) {
  // Without thickness and radius columns only the angle is left to match. The asked 100 degrees
  // differ from the row's 90, and the warning has to name both.
  UseTable("OpenAngle (deg)\tDeduction (mm)\n90\t-4.4\n");
  double deduction = 0;
  unsigned char fromTable = 0;
  EXPECT_EQ(table->GetDeduction(4.0, 2.0, 100.0, deduction, fromTable), S_OK);
  EXPECT_NEAR(deduction, -4.4, 1e-12);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_TRUE(Warnings()[0].starts_with("QRVBendoraInputError_ERR_0462")) << Warnings()[0];
  EXPECT_NE(Warnings()[0].find("100"), std::string::npos);
  EXPECT_NE(Warnings()[0].find("90"), std::string::npos);
}

TEST_F(BendTables, RadiusDeductionColumnsInterpolateOverTheRadiusFromMatchingRowsOnly) {
  // Row 2 holds the radii of the columns; thicknesses interleave, so the row above a 2 mm row is a 1 mm
  // row, whose deductions must not enter.
  UseTable(
      "Thickness (mm)\tOpenAngle (deg)\tRadiusDeduction.1 (mm)\tRadiusDeduction.2 (mm)\n"
      "\t\t2\t4\n"
      "1\t90\t-50\t-60\n"
      "2\t90\t-4\t-6\n"
      "1\t120\t-70\t-80\n"
      "2\t120\t-2\t-3\n");
  struct Case {
    double radius, angle, deduction;
  };
  // Radius 3 lies midway between the columns: (-4 - 6) / 2 = -5 at 90 degrees and -2.5 at 120, so
  // 105 degrees gives -3.75. Radius 5 is above the last column and takes its value unchanged, -3
  // at 120 degrees.
  for (const Case& c : {Case{3, 90, -5}, Case{2, 90, -4}, Case{5, 120, -3}, Case{3, 105, -3.75}}) {
    double deduction = 0;
    unsigned char fromTable = 0;
    EXPECT_EQ(table->GetDeduction(c.radius, 2.0, c.angle, deduction, fromTable), S_OK) << c.radius;
    EXPECT_TRUE(fromTable);
    EXPECT_NEAR(deduction, c.deduction, 1e-12) << c.radius << " " << c.angle;
  }
  // 1 mm is below both columns and not the part's default radius.
  double deduction = 8;
  unsigned char fromTable = 1;
  EXPECT_EQ(table->GetDeduction(1.0, 2.0, 90.0, deduction, fromTable), S_OK);
  EXPECT_FALSE(fromTable);
  EXPECT_EQ(deduction, 8);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_TRUE(Warnings()[0].starts_with("QRVBendoraInputError_ERR_0452"));
}

TEST_F(BendTables, ARadiusParameterIsStandardWhenItFollowsThePartsDefaultRadius) {
  UseTable(std::string("Thickness (mm)\tOpenAngle (deg)\tDeduction (mm)\n") +
           "1\t90\t-2.0730\n2\t90\t-4.4\n");
  QRVISpecObject_var partRadius;
  ASSERT_EQ(parameters->GetDefaultRadiusParm(partRadius), S_OK);
  // The factory takes metres, so 0.004 is the 4 mm of the default radius. The value matches on
  // purpose: only the missing link to the part's parameter can make it non-standard.
  const QRVICkeParm_var own = QRVICkeParmFactory_var(part.Container())->CreateLength("Radius", 0.004);
  QRVIDescendants_var(feature.Get())->AddChild(own.Get());
  double kFactor = 0;
  unsigned char fromTable = 0;
  // A free parameter valued as the default radius is not standard for a table without radius columns.
  EXPECT_EQ(table->GetKFactor(QRVISpecObject_var(own.Get()), 2.0, 90.0, kFactor, fromTable), S_OK);
  EXPECT_FALSE(fromTable);

  QRVListValQRVBaseUnknown_var inputs;
  inputs.Append(QRVBaseUnknown_var(partRadius.Get()));
  // In the formula a1 stands for the first input, the part's default radius, so own now follows
  // that parameter.
  const QRVICkeRelation_var link =
      QRVICkeRelationFactory_var(part.Container())->CreateFormula("Link", "", "", own.Get(), inputs, "a1");
  ASSERT_TRUE(link);
  EXPECT_EQ(table->GetKFactor(QRVISpecObject_var(own.Get()), 2.0, 90.0, kFactor, fromTable), S_OK);
  EXPECT_TRUE(fromTable);
  EXPECT_NEAR(kFactor, 0.419155, 5e-7);
  // Thickness 1 mm at the part's radius changed to 2 mm: the table's -2.0730 is a K factor of 0.5.
  ASSERT_EQ(parameters->SetDefaultRadius(2.0), S_OK);
  EXPECT_EQ(table->GetKFactor(QRVISpecObject_var(own.Get()), 1.0, 90.0, kFactor, fromTable), S_OK);
  // R = 2 and T = 1 give (6 - 2.0730) / (pi/2) - 2 = 0.5. Had the linked parameter kept 4 mm, the
  // result would be about 1.05. The tolerance allows for the four decimals of the table.
  EXPECT_NEAR(kFactor, 0.5, 5e-5);
}

TEST_F(BendTables, TheFeaturesAttributeReadsThroughToThePartsBendTable) {
  EXPECT_FALSE(table->HasBendTableAttr());
  EXPECT_TRUE(table->IsBendTableAllowed());
  ASSERT_EQ(table->CreateBendTableAttr(), S_OK);
  EXPECT_TRUE(table->HasBendTableAttr());
  // The part gets its table after the feature's attribute was made, so finding it through the
  // feature's key below shows a link and not a value taken at creation.
  UseTable(std::string(Titles) + "2\t4\t90\t-4.4\n");
  QRVISpecAttrKey_var key;
  ASSERT_EQ(table->GetBendTableKey(key), S_OK);
  QRVISpecObject_var partTable;
  ASSERT_EQ(table->GetPartBendTableParam(partTable), S_OK);
  ASSERT_TRUE(partTable);
  EXPECT_TRUE(QRVISpecAttrAccess_var(feature.Get())->GetSpecObject(key.Get()) == partTable);

  QRVIDesignTable_var design(partTable.Get());
  QRVTestBendTable* impl = dynamic_cast<QRVTestBendTable*>(table.Get());
  ASSERT_TRUE(impl);
  // RemoveTable() also empties the handle it is given, which is why design is a separate,
  // non-const handle.
  EXPECT_EQ(impl->RemoveTable(design), S_OK);
  EXPECT_FALSE(design);
}

// Knowledge parameters made and valued under a feature, with lengths in millimetres.
#include <gtest/gtest.h>

#include "QRVSmParameterTools.h"
#include "QRVTestPart.h"

TEST(ParameterTools, ParametersAreMadeUnderTheFeatureAndLengthsReadBackInMillimetres) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("Sheet");
  QRVICkeParm_var length, coefficient, text;
  ASSERT_EQ(QRVSmParameterTools::CreateLengthCkeParm(sheet, "Depth", 12.0, length), S_OK);
  double value = 0;
  EXPECT_EQ(QRVSmParameterTools::GetLengthValue(QRVISpecObject_var(length.Get()), value), S_OK);
  EXPECT_DOUBLE_EQ(value, 12.0);
  EXPECT_EQ(QRVSmParameterTools::SetLengthValueInMM(QRVISpecObject_var(length.Get()), 3.5), S_OK);
  // The parameter itself holds metres: 3.5 mm is stored as 0.0035, and the tools convert in both
  // directions.
  EXPECT_DOUBLE_EQ(length->Value(), 0.0035);
  ASSERT_EQ(QRVSmParameterTools::CreateCoeffCkeParm(sheet, "Ratio", 0.4, coefficient), S_OK);
  EXPECT_DOUBLE_EQ(coefficient->Value(), 0.4);
  ASSERT_EQ(QRVSmParameterTools::CreateStringCkeParm(sheet, "Std", "", text), S_OK);
  // Starts with a text so that the empty result can only come from the read.
  QRVUnicodeString shown = "x";
  EXPECT_EQ(QRVSmParameterTools::GetStringValue(QRVISpecObject_var(text.Get()), shown), S_OK);
  EXPECT_TRUE(shown.IsEmpty());
  EXPECT_EQ(QRVIDescendants_var(sheet.Get())->GetDirectChildren("QRVICkeParm").Size(), 3);

  // An empty name is refused, and the output, which still held the Ratio parameter, is cleared.
  EXPECT_LT(QRVSmParameterTools::CreateCoeffCkeParm(sheet, "", 1.0, coefficient), 0);
  EXPECT_FALSE(coefficient);
  // The sheet is a feature but not a length parameter, so there is nothing to value.
  EXPECT_LT(QRVSmParameterTools::SetLengthValueInMM(sheet, 2.0), 0);
  QRVIDesignTable_var table;
  // Without a design table the lookup fails, yet the deletion after it succeeds, so callers need
  // not check for a table before deleting.
  EXPECT_LT(QRVSmParameterTools::GetDesignTableOnParam(QRVISpecObject_var(length.Get()), table), 0);
  EXPECT_EQ(QRVSmParameterTools::DeleteDesignTable(sheet, table), S_OK);

  QRVList<QRVUnicodeString> titles;
  QRVSmParameterTools::GetOfficialZLPTableColumnTitles(titles);
  // The list counts from 1, so title 23 is the last one.
  ASSERT_EQ(titles.Size(), 23);
  EXPECT_EQ(titles[1], "BendTable");
  EXPECT_EQ(titles[23], "JoggleFormula");
}

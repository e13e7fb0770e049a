/*
 * Imports one standard from the test data into a new manager before each test, then reads it back
 * through the manager itself. A standard is first found by name, and its nodes are then addressed
 * by dotted keys. The tests pin which reads succeed, and that failed reads leave the caller's
 * variables alone.
 */
#include <gtest/gtest.h>

#include "QRVStandards.h"
#include "TestResources.h"

namespace {

class Standards : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestResources();
    QRVStandard_var imported;
    // A fatal failure here makes gtest skip the test body, so the tests can rely on Curves being
    // loaded.
    ASSERT_EQ(_manager->ImportStandard("QRVTestStandard.xml", 0, imported), S_OK);
    ASSERT_STREQ(imported->GetName(), "Curves");
  }
  QRVStandardManager_var _manager = QRVMake<QRVStandardManager>();
};

TEST_F(Standards, AreFoundByNameOnceImported) {
  QRVStandard_var found;
  EXPECT_EQ(_manager->FindStandard("Curves", found), S_OK);
  EXPECT_STREQ(found->GetName(), "Curves");
  EXPECT_TRUE(FAILED(_manager->FindStandard("Plates", found)));
  // The handle still held Curves from the first lookup, so a failed lookup has to clear it.
  EXPECT_FALSE(found);
  EXPECT_TRUE(FAILED(_manager->ImportStandard("QRVNoSuchStandard.xml", 0, found)));
}

TEST_F(Standards, ReadValuesByADottedKeyThatBeginsWithTheStandardsName) {
  QRVIStandardValue& values = *_manager;
  int count = 0, type = 0, integer = 0;
  QRVString text;
  EXPECT_EQ(values.GetValueCount("Curves.Bend.Color", count), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(values.GetValueType("Curves.Bend.Color", type), S_OK);
  EXPECT_EQ(type, QRVStandardColor);
  EXPECT_EQ(values.GetInteger("Curves.Bend.Color", integer), S_OK);
  EXPECT_EQ(integer, 255);
  // Value indexes start at 1: with three values, 3 is the last, while 0 and 4 are refused.
  EXPECT_EQ(values.GetInteger("Curves.Bend.Color", 3, integer), S_OK);
  EXPECT_EQ(integer, 128);

  EXPECT_EQ(values.GetEnumType("Curves.Bend.Visible", text), S_OK);
  EXPECT_EQ(text, "YesNo");
  EXPECT_EQ(values.GetEnumValue("Curves.Bend.Visible", text), S_OK);
  EXPECT_EQ(text, "Yes");
  EXPECT_EQ(values.GetText("Curves.Bend.Offset", 1, text), S_OK);
  EXPECT_EQ(text, "5mm");
  EXPECT_EQ(values.GetText("Curves.SubTypes", 3, text), S_OK);
  EXPECT_EQ(text, "None");

  // A node that exists without values is a success with count 0, unlike a node that is missing.
  EXPECT_EQ(values.GetValueCount("Curves.Bend", count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(values.GetValueType("Curves.Bend", type), S_OK);
  EXPECT_EQ(type, QRVStandardNoValue);
}

TEST_F(Standards, EveryReadOfAMissingNodeOrValueFails) {
  QRVIStandardValue& values = *_manager;
  int number = -7;
  QRVString text("kept");
  // The keys include an unknown node, an unknown standard, a key without the standard's name and a
  // step below a node that holds values.
  for (const char* key :
       {"Curves.Bend.Nope", "Plates.Bend.Color", "Bend.Color", "Curves.Bend.Color.Red", ""}) {
    EXPECT_TRUE(FAILED(values.GetValueCount(key, number))) << key;
    EXPECT_TRUE(FAILED(values.GetValueType(key, number))) << key;
    EXPECT_TRUE(FAILED(values.GetInteger(key, number))) << key;
    EXPECT_TRUE(FAILED(values.GetText(key, 1, text))) << key;
    EXPECT_TRUE(FAILED(values.GetEnumType(key, text))) << key;
  }
  EXPECT_TRUE(FAILED(values.GetInteger("Curves.Bend.Color", 4, number)));
  EXPECT_TRUE(FAILED(values.GetInteger("Curves.Bend.Color", 0, number)));
  EXPECT_TRUE(FAILED(values.GetInteger("Curves.Bend.Offset", number)));  // "5mm" is no integer
  EXPECT_TRUE(FAILED(values.GetEnumType("Curves.Bend.Color", text)));
  EXPECT_TRUE(FAILED(values.GetEnumValue("Curves.Bend.Offset", text)));
  EXPECT_EQ(number, -7);
  EXPECT_EQ(text, "kept");
}

}  // namespace

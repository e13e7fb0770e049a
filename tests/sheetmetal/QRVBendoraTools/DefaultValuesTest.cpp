// The values a user last gave a feature, kept in the part for the next feature of the kind.
#include <gtest/gtest.h>

#include "QRVSm_DefaultValues.h"
#include "QRVTestPart.h"

namespace {
// Counts the attributes on the object that holds the part's default values. The tests compare
// counts taken before and after a write, so they do not depend on how many the holder starts with.
int AttributeCount(QRVTestPart& part) {
  QRVISpecAttrAccess_var holder(QRVIPrtPart_var(part.Part().Get())->GetDefaultValues().Get());
  return holder->ListAttrKeys().Size();
}

// Writes the value under the name, then reads it into a variable preset to `preset`.
template <class T>
T WrittenAndRead(QRVSm_DefaultValues& values, const char* name, T written, T preset) {
  values.SetDefaultValue(name, written);
  // A read that finds nothing leaves the variable alone, so preset has to differ from written, or
  // a lost value would go unnoticed.
  T read = preset;
  values.GetDefaultValue(name, read);
  return read;
}
}  // namespace

TEST(DefaultValues, EachKindReadsBackWhatWasWrittenAndASecondWriteReplacesIt) {
  QRVTestPart part;
  const QRVISpecObject_var feature = part.AddSheet("Relief");
  QRVSm_DefaultValues values(feature);

  double untouched = 2.5;
  values.GetDefaultValue("CR_Radius", untouched);
  EXPECT_EQ(untouched, 2.5) << "nothing stored yet";

  // The type is spelled out because 1 and 0 would deduce int and test the integer kind instead.
  EXPECT_EQ(WrittenAndRead<unsigned char>(values, "Flag", 1, 0), 1);
  EXPECT_EQ(WrittenAndRead(values, "CR_MainType", 3, 0), 3);
  EXPECT_EQ(WrittenAndRead(values, "CR_Radius", 4.5, 0.0), 4.5);
  QRVISpecObject_var other = part.AddSheet("Other");
  EXPECT_TRUE(WrittenAndRead(values, "Support", other, QRVISpecObject_var()) == other);
  // Taken once the radius is already stored, so the write of 6.0 that follows can only replace it
  // or wrongly add to the count.
  const int attributes = AttributeCount(part);
  EXPECT_EQ(WrittenAndRead(values, "CR_Radius", 6.0, 0.0), 6.0);
  EXPECT_EQ(AttributeCount(part), attributes) << "a second write makes no second attribute";

  // Another object on the same part sees what was stored.
  double again = 0;
  QRVSm_DefaultValues(other).GetDefaultValue("CR_Radius", again);
  EXPECT_EQ(again, 6.0);
}

TEST(DefaultValues, AListOfIntegersIsAppendedToWhatTheCallerHolds) {
  QRVTestPart part;
  QRVSm_DefaultValues values(part.AddSheet("Hole"));
  QRVRawCollint written{3, 1, 4};
  values.SetDefaultValue("Indices", written);
  // Starts with an element so that appending can be told from replacing: the read adds 3, 1, 4
  // after the 9.
  QRVRawCollint read{9};
  values.GetDefaultValue("Indices", read);
  EXPECT_EQ(read, (QRVRawCollint{9, 3, 1, 4}));
  QRVRawCollint shorter{7};
  values.SetDefaultValue("Indices", shorter);
  // Starts empty, so it shows just what is stored. Writing, unlike reading, replaces: the result
  // is {7}, not {3, 1, 4, 7}.
  QRVRawCollint replaced;
  values.GetDefaultValue("Indices", replaced);
  EXPECT_EQ(replaced, (QRVRawCollint{7}));
}

// With a null feature the write of 5 is dropped and the read leaves read at -1.
TEST(DefaultValues, WithoutAFeatureReadsAndWritesDoNothing) {
  QRVSm_DefaultValues values(nullptr);
  int written = 5, read = -1;
  values.SetDefaultValue("Diameter", written);
  values.GetDefaultValue("Diameter", read);
  EXPECT_EQ(read, -1);
}

// The kind belongs to the stored value: reading the real 4.5 as an integer or a list converts
// nothing and leaves 7 and {1} as they were. Writing the integer 3 then takes over the name, so
// the count stays the same and a read as a real finds nothing.
TEST(DefaultValues, AValueKeptInAnotherKindIsNotReadAndGivesWayToTheNextWrite) {
  QRVTestPart part;
  QRVSm_DefaultValues values(part.AddSheet("Relief"));
  double radius = 4.5;
  values.SetDefaultValue("CR_Radius", radius);

  int asInteger = 7;
  values.GetDefaultValue("CR_Radius", asInteger);
  EXPECT_EQ(asInteger, 7) << "a real is no integer: the caller keeps its default";
  QRVRawCollint asList{1};
  values.GetDefaultValue("CR_Radius", asList);
  EXPECT_EQ(asList, QRVRawCollint{1});

  const int attributes = AttributeCount(part);
  int given = 3;
  values.SetDefaultValue("CR_Radius", given);
  EXPECT_EQ(AttributeCount(part), attributes) << "the name holds one attribute, of the new kind";
  int read = 0;
  values.GetDefaultValue("CR_Radius", read);
  EXPECT_EQ(read, 3);
  double stale = -1;
  values.GetDefaultValue("CR_Radius", stale);
  EXPECT_EQ(stale, -1) << "the real is gone";
}

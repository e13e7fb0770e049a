// Lists count from 1 and keep their order; strings count from 0 and hold bytes unchanged.
#include <gtest/gtest.h>

#include "QRVList.h"
#include "QRVString.h"

namespace {
int a = 1, b = 2, c = 3;
}

TEST(Lists, DuplicateRemovalKeepsFirstOccurrencesAndTreatsNullLikeAnyValue) {
  QRVList<int*> list{&a, nullptr, &b, &a, nullptr};
  EXPECT_EQ(list.RemoveDuplicates(), 2);
  EXPECT_EQ(list, (QRVList<int*>{&a, nullptr, &b}));
  EXPECT_EQ(list.Locate(&b), 3);
  EXPECT_EQ(list.Locate(&c), 0);
  EXPECT_EQ(list.Locate(nullptr), 2);
}

TEST(Lists, RemovalByValueTakesTheFirstOccurrenceAndByListEveryOne) {
  QRVList<int> values{1, 2, 1, 3, 1};
  EXPECT_EQ(values.RemoveValue(1), 1);
  EXPECT_EQ(values, (QRVList<int>{2, 1, 3, 1}));
  EXPECT_EQ(values.RemoveList(QRVList<int>{1, 4}), 2);
  EXPECT_EQ(values, (QRVList<int>{2, 3}));
  EXPECT_EQ(QRVList<int>::Intersection({5, 3, 1, 4}, {1, 4, 5}), (QRVList<int>{5, 1, 4}));
}

TEST(Lists, ACapacityLeavesTheListEmptyAndAListMayGrowWhileWalkedByIndex) {
  QRVList<int> queue(16);
  EXPECT_EQ(queue.Size(), 0);
  queue.Append(1);
  for (int position = 1; position <= queue.Size(); ++position)
    if (queue[position] < 5) queue.Append(queue[position] + 1);
  EXPECT_EQ(queue, (QRVList<int>{1, 2, 3, 4, 5}));
  int sum = 0;
  for (const int value : queue) sum += value;
  EXPECT_EQ(sum, 15);
}

TEST(Lists, ABadIndexIsAFatalAssertion) {
  QRVList<int> list{7};
  for (const int position : {0, 2, -1}) {
    try {
      (void)list[position];
      ADD_FAILURE() << "no assertion at " << position;
    } catch (const QRVFatalError& fatal) {
      EXPECT_EQ(std::string(fatal.what()).rfind("AssertionFailed:iPos > 0 && iPos <= _Size", 0), 0u);
    }
  }
}

TEST(Strings, SearchFindsTheFirstOrTheLastOccurrence) {
  const QRVString path("x/y/z");
  EXPECT_EQ(path.Search("/"), 1);
  EXPECT_EQ(path.Search("/", 0, QRVString::SearchLast), 3);
  EXPECT_EQ(path.Search("/", 2), 3);
  EXPECT_EQ(path.Search("q"), -1);
  EXPECT_EQ(QRVString("abc").Search("b"), 1);
}

TEST(Strings, StripCutsTheStartTheEndOrBoth) {
  struct Case {
    int mode;
    const char* expected;
  };
  for (const auto [mode, expected] :
       {Case{QRVString::StripEnd, " int : 12"}, Case{QRVString::StripStart, "int : 12 "},
        Case{QRVString::StripBoth, "int : 12"}}) {
    QRVUnicodeString text(" int : 12 ");
    text.Strip(mode);
    EXPECT_EQ(text, expected) << mode;
  }
}

TEST(Strings, BytesSurviveAndNumbersConvertByCFormats) {
  const QRVUnicodeString degree("90\xB0");
  EXPECT_EQ(degree.GetLengthInByte(), 3);
  EXPECT_EQ(static_cast<unsigned char>(degree[2]), 0xB0);

  double value = -1;
  EXPECT_EQ(QRVUnicodeString("2.5mm").ConvertToNum(&value), 1);
  EXPECT_DOUBLE_EQ(value, 2.5);
  EXPECT_EQ(QRVUnicodeString("mm").ConvertToNum(&value), 0);
  EXPECT_DOUBLE_EQ(value, 2.5) << "a failed conversion leaves the value";
  QRVString text;
  text.BuildFromNum(0.25, "%.3f");
  EXPECT_EQ(text, "0.250");
}

TEST(Strings, TheHashKeyIsTheSameInEveryRun) {
  EXPECT_EQ(QRVString("QRVSmHole").ComputeHashKey(), 0xBB97AF22u) << "FNV-1a";
  EXPECT_NE(QRVString("QRVSmHole").ComputeHashKey(), QRVString("QRVSmHolf").ComputeHashKey());
}

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVOpenTable.h"

namespace {
const void* Address(std::uintptr_t n) { return reinterpret_cast<const void*>(n); }
}  // namespace

// Inserts and erasures drawn at random over a few hundred addresses, packed as objects are or spread
// out, agree with the standard set after every step: erasing from the middle of a run of colliding
// entries, also one that wraps round the end of the array, must leave every other entry reachable.
TEST(AddressSet, AgreesWithTheStandardSetThroughInsertsAndErasures) {
  for (const std::uintptr_t stride : {std::uintptr_t{8}, std::uintptr_t{48}, std::uintptr_t{4096}}) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(1, 300), action(0, 2);
    QRVAddressSet set;
    std::unordered_set<const void*> expected;
    for (int step = 0; step < 20000; ++step) {
      const void* address = Address(stride * pick(random));
      const bool erase = action(random) == 0;
      const bool changed = erase ? set.Erase(address) : set.Insert(address);
      const bool expectedChange = erase ? expected.erase(address) == 1 : expected.insert(address).second;
      ASSERT_EQ(changed, expectedChange) << "stride " << stride << " step " << step;
      ASSERT_EQ(set.Size(), expected.size());
      if (step % 97 != 0) continue;
      for (int n = 1; n <= 300; ++n)
        ASSERT_EQ(set.Contains(Address(stride * n)), expected.count(Address(stride * n)) == 1)
            << "stride " << stride << " step " << step << " address " << n;
    }
  }
}

// Tags given in a row, some erased and given again: each keeps the value it was first given, also when
// an erasure moves it back along its run.
TEST(OpenTable, KeepsTheValueOfEachTagThroughErasures) {
  std::mt19937 random(11);
  std::uniform_int_distribution<unsigned int> pick(1, 500);
  QRVOpenTable<unsigned int, unsigned int> table(3);
  std::unordered_map<unsigned int, unsigned int> expected;
  for (unsigned int step = 1; step <= 20000; ++step) {
    const unsigned int tag = pick(random);
    const bool erase = step % 3 == 0;
    const bool changed = erase ? table.Erase(tag) : table.Insert(tag, step);
    ASSERT_EQ(changed, erase ? expected.erase(tag) == 1 : expected.emplace(tag, step).second)
        << "step " << step;
    if (step % 101 != 0) continue;
    for (unsigned int key = 1; key <= 500; ++key) {
      const auto found = expected.find(key);
      const unsigned int* value = table.Find(key);
      ASSERT_EQ(value != nullptr, found != expected.end()) << "step " << step << " tag " << key;
      if (!value) continue;
      ASSERT_EQ(*value, found->second) << "step " << step << " tag " << key;
    }
  }
}

// Values reached by key and grown in place, some keys erased: a walk visits each entry once, with its
// value, and a cleared table starts over.
TEST(OpenTable, GrowsValuesInPlaceAndWalksEachEntryOnce) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> pick(1, 400);
  QRVOpenTable<const void*, std::vector<int>> table;
  std::unordered_map<const void*, std::vector<int>> expected;
  for (int step = 0; step < 5000; ++step) {
    const void* address = Address(16 * pick(random));
    if (step % 4 == 3) {
      ASSERT_EQ(table.Erase(address), expected.erase(address) == 1) << "step " << step;
      continue;
    }
    table.At(address).push_back(step);
    expected[address].push_back(step);
  }
  std::unordered_map<const void*, std::vector<int>> walked;
  table.ForEach([&](const void* key, const std::vector<int>& values) {
    EXPECT_TRUE(walked.emplace(key, values).second);
  });
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(table.Size(), expected.size());
  table.Clear();
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(table.Find(Address(16)), nullptr);
  EXPECT_TRUE(table.At(Address(16)).empty());
}

// One table filled again and again, as a compaction fills it for each part of a journal: a large set,
// then small ones, then a large one again. After each reset only the new set is there, each value starts
// from its default, and a walk meets the new entries alone.
TEST(OpenTable, ResetForgetsEveryEntryWhateverTheSizeBefore) {
  QRVOpenTable<const void*, std::vector<int>> table;
  int round = 0;
  for (const int count : {2000, 3, 3, 40, 1, 2000, 5}) {
    ++round;
    table.Reset(static_cast<std::size_t>(count));
    ASSERT_TRUE(table.IsEmpty()) << "round " << round;
    // Each round its own addresses, half of them those of the round before.
    const std::uintptr_t first = 16 * static_cast<std::uintptr_t>(round * count / 2 + 1);
    for (int n = 0; n < count; ++n) {
      std::vector<int>& values = table.At(Address(first + 16 * n));
      ASSERT_TRUE(values.empty()) << "round " << round << " entry " << n;
      values.push_back(round);
    }
    ASSERT_EQ(table.Size(), static_cast<std::size_t>(count)) << "round " << round;
    std::size_t walked = 0;
    table.ForEach([&](const void*, const std::vector<int>& values) {
      ++walked;
      EXPECT_EQ(values, std::vector<int>{round});
    });
    EXPECT_EQ(walked, static_cast<std::size_t>(count)) << "round " << round;
    EXPECT_EQ(table.Find(Address(first - 16)), nullptr) << "round " << round;
    EXPECT_EQ(table.Find(Address(first + 16 * count)), nullptr) << "round " << round;
  }
  QRVAddressSet set;
  for (int n = 1; n <= 500; ++n) set.Insert(Address(8 * n));
  set.Reset();
  EXPECT_EQ(set.Size(), 0u);
  EXPECT_FALSE(set.Contains(Address(8)));
  EXPECT_TRUE(set.Insert(Address(8)));
}

TEST(OpenTable, NeverHoldsItsZeroKey) {
  QRVAddressSet set;
  EXPECT_FALSE(set.Insert(nullptr));
  EXPECT_FALSE(set.Contains(nullptr));
  EXPECT_FALSE(set.Erase(nullptr));
  QRVOpenTable<unsigned int, int> table;
  EXPECT_FALSE(table.Insert(0, 1));
  EXPECT_EQ(table.Find(0), nullptr);
  EXPECT_EQ(table.Size(), 0u);
}

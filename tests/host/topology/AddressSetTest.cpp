#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

#include "QRVAddressSet.h"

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

TEST(AddressSet, NeverHoldsNullAndKeepsItsEntriesThroughGrowth) {
  QRVAddressSet set(3);
  EXPECT_FALSE(set.Contains(nullptr));
  EXPECT_FALSE(set.Erase(nullptr));
  EXPECT_FALSE(set.Insert(nullptr));
  for (std::uintptr_t n = 1; n <= 5000; ++n) ASSERT_TRUE(set.Insert(Address(16 * n)));
  for (std::uintptr_t n = 1; n <= 5000; ++n) ASSERT_TRUE(set.Contains(Address(16 * n)));
  EXPECT_FALSE(set.Contains(Address(16 * 5001)));
  EXPECT_EQ(set.Size(), 5000u);
}

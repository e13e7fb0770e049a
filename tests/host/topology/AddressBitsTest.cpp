#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

#include "QRVAddressBits.h"

namespace {
const void* Address(std::uintptr_t n) { return reinterpret_cast<const void*>(n); }

struct Layout {
  const char* name;
  std::uintptr_t base;
  std::uintptr_t stride;
};
}  // namespace

// Inserts and erasures at random agree with the standard set after every step, for members packed as
// small objects are, spread a page apart, or a little less than a stretch apart so that neighbours fall
// into neighbouring pages, also high in the address space; an address just past a member, or inside it,
// is none, asked either way: by the search alone, or by a walk's lookup that tries the stretch it used
// last, between the inserts and erasures that move it. Erasing every member gives every page back.
TEST(AddressBits, AgreesWithTheStandardSetThroughInsertsAndErasures) {
  const Layout layouts[] = {{"packed", 0x10000, 8},
                            {"objects", 0x55d4c3a1f000, 48},
                            {"pages", 0x7f3a00000000, 4096},
                            {"stretches", 0x40000 - 0x100, 0x40000 - 8}};
  for (const Layout& layout : layouts) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, 299), action(0, 2);
    const auto member = [&](int n) { return Address(layout.base + layout.stride * n); };
    QRVAddressBits set;
    std::unordered_set<const void*> expected;
    for (int step = 0; step < 20000; ++step) {
      const void* address = member(pick(random));
      ASSERT_EQ(set.ContainsNear(address), expected.count(address) == 1) << layout.name << " step " << step;
      const bool erase = action(random) == 0;
      const bool changed = erase ? set.Erase(address) : set.Insert(address);
      ASSERT_EQ(changed, erase ? expected.erase(address) == 1 : expected.insert(address).second)
          << layout.name << " step " << step;
      ASSERT_EQ(set.Size(), expected.size());
      if (step % 97 != 0) continue;
      for (int n = 0; n < 300; ++n) {
        ASSERT_EQ(set.Contains(member(n)), expected.count(member(n)) == 1) << layout.name << " " << n;
        ASSERT_EQ(set.ContainsNear(member(n)), expected.count(member(n)) == 1) << layout.name << " " << n;
        for (const std::uintptr_t inside : {1, 4, 7}) {
          ASSERT_FALSE(set.Contains(Address(layout.base + layout.stride * n + inside))) << layout.name;
          ASSERT_FALSE(set.ContainsNear(Address(layout.base + layout.stride * n + inside))) << layout.name;
        }
      }
    }
    for (const void* address : expected) ASSERT_TRUE(set.Erase(address)) << layout.name;
    EXPECT_EQ(set.Size(), 0u) << layout.name;
    EXPECT_EQ(set.PageCount(), 0u) << layout.name;
  }
}

TEST(AddressBits, HoldsNeitherNullNorAnUnalignedAddress) {
  QRVAddressBits set;
  EXPECT_FALSE(set.Insert(nullptr));
  EXPECT_FALSE(set.Insert(Address(0x1004)));
  EXPECT_FALSE(set.Contains(nullptr));
  EXPECT_FALSE(set.ContainsNear(nullptr));
  EXPECT_FALSE(set.Erase(nullptr));
  EXPECT_TRUE(set.Insert(Address(0x1008)));
  EXPECT_FALSE(set.Erase(Address(0x100c)));
  EXPECT_FALSE(set.Contains(Address(0x1000)));
  EXPECT_EQ(set.Size(), 1u);
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVObjectPool.h"

namespace {
constexpr std::size_t kRounded = 16;

std::size_t Rounded(std::size_t size) {
  return (std::max<std::size_t>(size, 1) + kRounded - 1) / kRounded * kRounded;
}

std::size_t Used() { return QRVObjectPool::CurrentUsage().used; }
}  // namespace

TEST(ObjectPool, GivesAlignedSlotsOfTheRoundedSizeAndTakesThemBack) {
  struct Case {
    std::size_t size;
    bool fromBlocks;
  };
  for (const Case& c :
       {Case{1, true}, Case{16, true}, Case{17, true}, Case{120, true}, Case{176, true},
        Case{QRVObjectPool::kLargest, true}, Case{QRVObjectPool::kLargest + 1, false}, Case{100000, false}}) {
    SCOPED_TRACE(c.size);
    const std::size_t before = Used();
    void* memory = QRVObjectPool::Allocate(c.size);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t), 0u);
    std::memset(memory, 0xA5, c.size);
    EXPECT_EQ(Used() - before, QRVObjectPool::kOwnBlocks && c.fromBlocks ? Rounded(c.size) : 0);
    QRVObjectPool::Free(memory, c.size);
    EXPECT_EQ(Used(), before);
  }
}

// A freed slot serves the next object of its class, whatever its exact size in the class, and no other.
TEST(ObjectPool, AFreedSlotServesTheNextObjectOfItsClassOnly) {
  if (!QRVObjectPool::kOwnBlocks) GTEST_SKIP() << "every object comes from the general allocator";
  void* first = QRVObjectPool::Allocate(120);
  void* other = QRVObjectPool::Allocate(136);
  QRVObjectPool::Free(first, 120);
  void* again = QRVObjectPool::Allocate(136);
  EXPECT_NE(again, first);
  void* same = QRVObjectPool::Allocate(113);
  EXPECT_EQ(same, first);
  for (auto [memory, size] : {std::pair{other, 136}, std::pair{again, 136}, std::pair{same, 113}})
    QRVObjectPool::Free(memory, size);
}

// Slots are cut one after the other across as many blocks as it takes, and none overlaps another.
TEST(ObjectPool, SlotsAcrossSeveralBlocksNeverOverlap) {
  if (!QRVObjectPool::kOwnBlocks) GTEST_SKIP() << "every object comes from the general allocator";
  const std::size_t reserved = QRVObjectPool::CurrentUsage().reserved;
  std::vector<std::pair<char*, std::size_t>> slots;
  std::size_t total = 0;
  for (std::size_t i = 0; total < 3 * QRVObjectPool::kBlock; ++i) {
    const std::size_t size = 16 + 8 * (i * 37 % 62);  // 16 to 504 bytes, in no order
    slots.emplace_back(static_cast<char*>(QRVObjectPool::Allocate(size)), size);
    total += Rounded(size);
  }
  EXPECT_GE(QRVObjectPool::CurrentUsage().reserved, reserved + 2 * QRVObjectPool::kBlock);
  std::vector<std::pair<char*, std::size_t>> sorted = slots;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i)
    ASSERT_LE(sorted[i - 1].first + sorted[i - 1].second, sorted[i].first);
  for (const auto& [memory, size] : slots) QRVObjectPool::Free(memory, size);
}

// The host makes its objects on one thread, but a caller may free them on another while the first goes
// on making and freeing its own.
TEST(ObjectPool, ObjectsMadeOnOneThreadMayBeFreedOnAnother) {
  constexpr int kCount = 20000;
  const std::size_t before = Used();
  std::vector<void*> handedOver(kCount);
  for (void*& memory : handedOver) memory = QRVObjectPool::Allocate(48);
  std::thread freer([&] {
    for (void* memory : handedOver) QRVObjectPool::Free(memory, 48);
  });
  for (int i = 0; i < kCount; ++i) {
    void* memory = QRVObjectPool::Allocate(48);
    std::memset(memory, 0, 48);
    QRVObjectPool::Free(memory, 48);
  }
  freer.join();
  EXPECT_EQ(Used(), before);
}

TEST(ObjectPool, ServesTheFactorysObjects) {
  QRVGeoFactory factory;
  const std::size_t before = Used();
  QRVLine* line = factory.CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(1, 0, 0));
  ASSERT_TRUE(line);
  EXPECT_EQ(Used() - before, QRVObjectPool::kOwnBlocks ? Rounded(sizeof(*line)) : 0);
}

// Under the address sanitizer the objects come from the general allocator, where a use after free is
// reported.
TEST(ObjectPoolDeathTest, AnObjectUsedAfterItsFreeIsReportedUnderTheAddressSanitizer) {
  if (QRVObjectPool::kOwnBlocks) GTEST_SKIP() << "the blocks serve the objects";
  EXPECT_DEATH(
      {
        auto* memory = static_cast<volatile char*>(QRVObjectPool::Allocate(64));
        QRVObjectPool::Free(const_cast<char*>(memory), 64);
        memory[0] = 1;
      },
      "heap-use-after-free");
}

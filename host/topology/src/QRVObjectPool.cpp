#include "QRVObjectPool.h"

#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "QRVSmallObject.h"

// The general allocator is freed through its unsized delete, which every compiler declares.
#ifdef QRV_OBJECT_POOL_PLAIN

namespace QRVObjectPool {
void* Allocate(std::size_t size) { return ::operator new(size); }
void Free(void* memory, std::size_t) noexcept { ::operator delete(memory); }
Usage CurrentUsage() { return {}; }
}  // namespace QRVObjectPool

#else

namespace {
constexpr std::size_t kGrain = 16;
static_assert(kGrain >= alignof(std::max_align_t) && kGrain % alignof(std::max_align_t) == 0);
static_assert(QRVObjectPool::kLargest % kGrain == 0);
constexpr std::size_t kClasses = QRVObjectPool::kLargest / kGrain;
using QRVObjectPool::kBlock;

constexpr std::size_t ClassOf(std::size_t size) { return size ? (size - 1) / kGrain : 0; }
constexpr std::size_t SlotSize(std::size_t sizeClass) { return (sizeClass + 1) * kGrain; }

struct FreeSlot {
  FreeSlot* next;
};

// A thread that frees an object made on another one finds the same lists: the host makes its objects on
// one thread, so the lock is nearly always free and costs one atomic exchange.
class SpinLock {
 public:
  void lock() noexcept {
    while (_busy.test_and_set(std::memory_order_acquire))
      while (_busy.test(std::memory_order_relaxed)) std::this_thread::yield();
  }
  void unlock() noexcept { _busy.clear(std::memory_order_release); }

 private:
  std::atomic_flag _busy;
};

// A block aligned on its own size. Huge pages are asked for where the system offers them on request;
// where it does not, the block is made of ordinary pages all the same.
char* TakeBlock() {
  void* mapped = mmap(nullptr, 2 * kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* const start = static_cast<char*>(mapped);
  const std::size_t lead = (kBlock - reinterpret_cast<std::uintptr_t>(start) % kBlock) % kBlock;
  if (lead) munmap(start, lead);
  munmap(start + lead + kBlock, kBlock - lead);
  char* const block = start + lead;
#ifdef MADV_HUGEPAGE
  madvise(block, kBlock, MADV_HUGEPAGE);
#endif
  return block;
}

// The lists of free slots by class and the rest of the newest block, from which slots are cut in the
// order the objects come. Constant-initialised and never destroyed, so that objects made or freed by
// static initialisers and destructors of any library find it ready.
class Pool {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    const std::lock_guard<SpinLock> hold(_lock);
    _usage.used += SlotSize(sizeClass);
    if (FreeSlot* slot = _free[sizeClass]) {
      // The slots freed by a part that went lie all over its blocks, each one out of the cache by the
      // time the next object of its class takes it: the next one is fetched now, while this one is made.
      _free[sizeClass] = slot->next;
      if (slot->next) __builtin_prefetch(slot->next, 1);
      return slot;
    }
    return Cut(SlotSize(sizeClass));
  }

  void Free(void* memory, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    const std::lock_guard<SpinLock> hold(_lock);
    _usage.used -= SlotSize(sizeClass);
    Push(memory, sizeClass);
  }

  QRVObjectPool::Usage CurrentUsage() {
    const std::lock_guard<SpinLock> hold(_lock);
    return _usage;
  }

 private:
  void Push(void* memory, std::size_t sizeClass) noexcept {
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = _free[sizeClass];
    _free[sizeClass] = slot;
  }

  void* Cut(std::size_t slotSize) {
    if (static_cast<std::size_t>(_end - _cursor) < slotSize) NextBlock();
    return std::exchange(_cursor, _cursor + slotSize);
  }

  // The old block's rest, smaller than the slot asked for, is a slot of its own size's class.
  void NextBlock() {
    char* const block = TakeBlock();
    if (const auto rest = static_cast<std::size_t>(_end - _cursor); rest >= kGrain)
      Push(_cursor, ClassOf(rest));
    _cursor = block;
    _end = block + kBlock;
    _usage.reserved += kBlock;
  }

  SpinLock _lock;
  std::array<FreeSlot*, kClasses> _free{};
  char* _cursor = nullptr;
  char* _end = nullptr;
  QRVObjectPool::Usage _usage;
};

constinit Pool pool;
}  // namespace

namespace QRVObjectPool {
void* Allocate(std::size_t size) { return size > kLargest ? ::operator new(size) : pool.Allocate(size); }

void Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (size > kLargest)
    ::operator delete(memory);
  else
    pool.Free(memory, size);
}

Usage CurrentUsage() { return pool.CurrentUsage(); }
}  // namespace QRVObjectPool

#endif

void* QRVSmallObject::operator new(std::size_t size) { return QRVObjectPool::Allocate(size); }

void QRVSmallObject::operator delete(void* memory, std::size_t size) noexcept {
  QRVObjectPool::Free(memory, size);
}

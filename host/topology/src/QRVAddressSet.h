// A set of addresses held in one array, by open addressing with linear probing: no allocation for each
// entry, so a set of every object of a large part is filled and dropped at the cost of a few arrays. It
// answers membership only and has no order to walk. Null is never an entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class QRVAddressSet {
 public:
  explicit QRVAddressSet(std::size_t expected = 0) { Reserve(expected); }

  // True when the address was not there.
  bool Insert(const void* address) {
    if (!address) return false;
    if (2 * (_size + 1) > _slots.size()) Grow(2 * (_size + 1));
    std::size_t slot = Home(address);
    for (; _slots[slot]; slot = Next(slot))
      if (_slots[slot] == address) return false;
    _slots[slot] = address;
    ++_size;
    return true;
  }

  bool Contains(const void* address) const { return address && Find(address) != kAbsent; }

  // True when the address was there. The entries after it in its run move back, so that every entry
  // stays reachable from its home slot without markers of erased ones.
  bool Erase(const void* address) {
    std::size_t hole = address ? Find(address) : kAbsent;
    if (hole == kAbsent) return false;
    _slots[hole] = nullptr;
    --_size;
    for (std::size_t slot = Next(hole); _slots[slot]; slot = Next(slot)) {
      const std::size_t home = Home(_slots[slot]);
      // The entry may fill the hole unless its home lies cyclically within (hole, slot].
      const bool stays = hole <= slot ? hole < home && home <= slot : hole < home || home <= slot;
      if (stays) continue;
      _slots[hole] = _slots[slot];
      _slots[slot] = nullptr;
      hole = slot;
    }
    return true;
  }

  std::size_t Size() const { return _size; }

  void Reserve(std::size_t expected) {
    if (2 * expected > _slots.size()) Grow(2 * expected);
  }

 private:
  static constexpr std::size_t kAbsent = ~std::size_t{0};
  static constexpr std::size_t kSmallest = 16;

  std::size_t Home(const void* address) const {
    // Fibonacci hashing: objects are aligned and allocated close together, so the low bits alone would
    // crowd into a few runs.
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(address) * 0x9E3779B97F4A7C15ull) >>
                                    _shift);
  }
  std::size_t Next(std::size_t slot) const { return (slot + 1) & (_slots.size() - 1); }

  std::size_t Find(const void* address) const {
    if (_slots.empty()) return kAbsent;
    for (std::size_t slot = Home(address); _slots[slot]; slot = Next(slot))
      if (_slots[slot] == address) return slot;
    return kAbsent;
  }

  // At least `wanted` slots, a power of two.
  void Grow(std::size_t wanted) {
    std::size_t count = kSmallest;
    int bits = 4;
    while (count < wanted) count *= 2, ++bits;
    std::vector<const void*> old(count, nullptr);
    old.swap(_slots);
    _shift = 64 - bits;
    _size = 0;
    for (const void* address : old)
      if (address) Insert(address);
  }

  std::vector<const void*> _slots;
  int _shift = 64;
  std::size_t _size = 0;
};

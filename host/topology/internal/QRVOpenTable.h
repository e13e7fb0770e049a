// Tables held in one array, by open addressing with linear probing: no allocation for each entry, so a
// table of every object of a large part is filled and dropped at the cost of a few arrays. They answer
// lookups, and a walk visits the entries in no particular order. The key is an address or an unsigned
// number, and its zero (null) is never an entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

template <class Key, class Value>
class QRVOpenTable {
  static_assert(std::is_pointer_v<Key> || std::is_unsigned_v<Key>, "keys are addresses or unsigned numbers");

 public:
  explicit QRVOpenTable(std::size_t expected = 0) { Reserve(expected); }

  // True when the key was not there; a key that was keeps its value.
  bool Insert(Key key, Value value) {
    if (key == Key{}) return false;
    if (2 * (_size + 1) > _slots.size()) Grow(2 * (_size + 1));
    std::size_t slot = Home(key);
    for (; _slots[slot].key != Key{}; slot = Next(slot))
      if (_slots[slot].key == key) return false;
    _slots[slot] = {key, std::move(value)};
    ++_size;
    return true;
  }

  // The key's value, made with its default when the key was not there. The key must not be zero.
  Value& At(Key key) {
    if (2 * (_size + 1) > _slots.size()) Grow(2 * (_size + 1));
    std::size_t slot = Home(key);
    for (; _slots[slot].key != Key{}; slot = Next(slot))
      if (_slots[slot].key == key) return _slots[slot].value;
    _slots[slot].key = key;
    ++_size;
    return _slots[slot].value;
  }

  // The key's value, or null.
  const Value* Find(Key key) const {
    const std::size_t slot = Slot(key);
    return slot == kAbsent ? nullptr : &_slots[slot].value;
  }
  Value* Find(Key key) {
    const std::size_t slot = Slot(key);
    return slot == kAbsent ? nullptr : &_slots[slot].value;
  }
  bool Contains(Key key) const { return Slot(key) != kAbsent; }

  // True when the key was there. The entries after it in its run move back, so that every entry stays
  // reachable from its home slot without markers of erased ones.
  bool Erase(Key key) {
    std::size_t hole = Slot(key);
    if (hole == kAbsent) return false;
    _slots[hole] = {};
    --_size;
    for (std::size_t slot = Next(hole); _slots[slot].key != Key{}; slot = Next(slot)) {
      const std::size_t home = Home(_slots[slot].key);
      // The entry may fill the hole unless its home lies cyclically within (hole, slot].
      const bool stays = hole <= slot ? hole < home && home <= slot : hole < home || home <= slot;
      if (stays) continue;
      _slots[hole] = std::move(_slots[slot]);
      _slots[slot] = {};
      hole = slot;
    }
    return true;
  }

  std::size_t Size() const { return _size; }
  bool IsEmpty() const { return _size == 0; }
  void Clear() {
    _slots.clear();
    _shift = 64;
    _size = 0;
  }
  // Visits each key with its value. The table must not change meanwhile.
  template <class Visit>
  void ForEach(Visit&& visit) {
    for (Entry& slot : _slots)
      if (slot.key != Key{}) visit(slot.key, slot.value);
  }

  void Reserve(std::size_t expected) {
    if (2 * expected > _slots.size()) Grow(2 * expected);
  }
  // Empty, with room for that many entries. The slots stay unless they are many more than those need,
  // so that a table filled again and again for small sets takes its array once.
  void Reset(std::size_t expected) {
    if (_slots.size() > kKeptPerExpected * (expected + kSmallest)) {
      Clear();
    } else {
      for (Entry& slot : _slots) slot = {};
      _size = 0;
    }
    Reserve(expected);
  }

 private:
  static constexpr std::size_t kAbsent = ~std::size_t{0};
  static constexpr std::size_t kSmallest = 16;
  // A reset keeps the slots of up to this many times the entries expected, as wiping them costs less
  // than a new array.
  static constexpr std::size_t kKeptPerExpected = 8;

  static std::uint64_t Bits(Key key) {
    if constexpr (std::is_pointer_v<Key>)
      return reinterpret_cast<std::uintptr_t>(key);
    else
      return key;
  }
  // Fibonacci hashing: objects are aligned and allocated close together, and tags are given in a row, so
  // the low bits alone would crowd into a few runs. Numbers go eight to a group, and a group to eight
  // slots in a row: tags are given, and mostly freed, in a row, and those of a group then share a line of
  // the array instead of taking one line, and a page, each.
  std::size_t Home(Key key) const {
    constexpr std::uint64_t kFibonacci = 0x9E3779B97F4A7C15ull;
    if constexpr (std::is_pointer_v<Key>) {
      return static_cast<std::size_t>((Bits(key) * kFibonacci) >> _shift);
    } else {
      const auto group = static_cast<std::size_t>(((Bits(key) >> 3) * kFibonacci) >> _shift);
      return (group & ~std::size_t{7}) | static_cast<std::size_t>(Bits(key) & 7);
    }
  }
  std::size_t Next(std::size_t slot) const { return (slot + 1) & (_slots.size() - 1); }

  std::size_t Slot(Key key) const {
    if (key == Key{} || _slots.empty()) return kAbsent;
    for (std::size_t slot = Home(key); _slots[slot].key != Key{}; slot = Next(slot))
      if (_slots[slot].key == key) return slot;
    return kAbsent;
  }

  // At least `wanted` slots, a power of two.
  void Grow(std::size_t wanted) {
    std::size_t count = kSmallest;
    int bits = 4;
    while (count < wanted) count *= 2, ++bits;
    std::vector<Entry> old(count);
    old.swap(_slots);
    _shift = 64 - bits;
    _size = 0;
    for (Entry& slot : old)
      if (slot.key != Key{}) Insert(slot.key, std::move(slot.value));
  }

  // A set's empty value takes no room, so that its slots are its keys alone.
  struct Entry {
    Key key{};
    [[no_unique_address]] Value value{};
  };
  static_assert(!std::is_empty_v<Value> || sizeof(Entry) == sizeof(Key));
  std::vector<Entry> _slots;
  int _shift = 64;
  std::size_t _size = 0;
};

// A set of addresses.
class QRVAddressSet {
 public:
  explicit QRVAddressSet(std::size_t expected = 0) : _table(expected) {}
  // True when the address was not there.
  bool Insert(const void* address) { return _table.Insert(address, {}); }
  bool Contains(const void* address) const { return _table.Contains(address); }
  // True when the address was there.
  bool Erase(const void* address) { return _table.Erase(address); }
  std::size_t Size() const { return _table.Size(); }
  void Reset(std::size_t expected = 0) { _table.Reset(expected); }

 private:
  struct Nothing {};
  QRVOpenTable<const void*, Nothing> _table;
};

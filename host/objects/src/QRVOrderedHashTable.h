// The machinery behind every hash table of the host: entries kept in insertion order, found through
// an index by hash value.
//
// The order reaches geometric results, so it must never depend on addresses. Entries sit in a vector in
// the order they came; a removal only marks its entry dead, and the vector is compacted once dead
// entries outnumber the living. A walk may therefore go on while the table changes: entries added
// during it are reached, and entries removed before the walk gets to them are skipped.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QRVOrderedHashTable {
 public:
  // How a table sees its keys. `equal` is asked only of keys whose hash values are the same; `copy`,
  // when given, makes the copy of a key that an entry keeps (a name, which the caller may free).
  struct KeyRule {
    std::function<std::size_t(const void* key)> hash;
    std::function<bool(const void* stored, const void* probe)> equal;
    std::function<std::unique_ptr<char[]>(const void* key)> copy;
  };

  struct Entry {
    const void* key;
    void* value;
    std::size_t hash;
    bool alive;
    std::unique_ptr<char[]> ownKey;
  };

  QRVOrderedHashTable(int sizeHint, KeyRule rule);

  // Adds the entry unless an equal key is present; answers whether it was added.
  bool Insert(const void* key, void* value);
  // The living entry of an equal key, or null.
  Entry* Find(const void* key);
  // The earliest living entry whose key has that hash value, or null.
  Entry* FindByHash(std::size_t hash);
  // Answers whether an entry went.
  bool Remove(const void* key);
  // The first living entry after `after`, from the start for null; null at the end and for a key that
  // is neither in the table nor the one the walk stands on.
  Entry* Next(const void* after);
  int Size() const { return _alive; }
  void Clear();

 private:
  static constexpr std::size_t none = static_cast<std::size_t>(-1);
  // Compaction waits for this many dead entries, so that a queue that takes one and adds one does
  // not compact at every step.
  static constexpr std::size_t fewDead = 16;

  std::size_t PositionOf(const void* key, std::size_t hash) const;
  std::size_t EarliestWithHash(std::size_t hash) const;
  void Unindex(std::size_t position);
  void CompactIfMostlyDead();

  KeyRule _rule;
  std::vector<Entry> _entries;
  std::unordered_multimap<std::size_t, std::size_t> _index;  // hash value -> position of a living entry
  int _alive = 0;
  // The entry that the latest walk step answered. It survives its removal and compaction, so that
  // Next() can go on from an entry that was removed meanwhile.
  std::size_t _cursor = none;
  // Every entry before this one is dead, so that a table taken from the front, its first entry asked
  // for and removed in turn, is not walked again from the start at every step.
  std::size_t _deadBefore = 0;
};

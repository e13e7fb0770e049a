#include "QRVOrderedHashTable.h"

#include <algorithm>
#include <utility>

QRVOrderedHashTable::QRVOrderedHashTable(int sizeHint, KeyRule rule) : _rule(std::move(rule)) {
  if (sizeHint <= 0) return;
  _entries.reserve(sizeHint);
  _index.reserve(sizeHint);
}

bool QRVOrderedHashTable::Insert(const void* key, void* value) {
  const std::size_t hash = _rule.hash(key);
  if (PositionOf(key, hash) != none) return false;
  CompactIfMostlyDead();
  auto ownKey = _rule.copy ? _rule.copy(key) : nullptr;
  if (ownKey) key = ownKey.get();
  _index.emplace(hash, _entries.size());
  _entries.push_back({key, value, hash, true, std::move(ownKey)});
  ++_alive;
  return true;
}

QRVOrderedHashTable::Entry* QRVOrderedHashTable::Find(const void* key) {
  const std::size_t position = PositionOf(key, _rule.hash(key));
  return position == none ? nullptr : &_entries[position];
}

QRVOrderedHashTable::Entry* QRVOrderedHashTable::FindByHash(std::size_t hash) {
  const std::size_t position = EarliestWithHash(hash);
  return position == none ? nullptr : &_entries[position];
}

bool QRVOrderedHashTable::Remove(const void* key) {
  const std::size_t position = PositionOf(key, _rule.hash(key));
  if (position == none) return false;
  Unindex(position);
  _entries[position].alive = false;
  --_alive;
  return true;
}

// The entry the walk stands on is recognised by its very key first, so that a walk goes on from an entry
// removed meanwhile and never asks the key rule about a key whose object may be gone.
QRVOrderedHashTable::Entry* QRVOrderedHashTable::Next(const void* after) {
  std::size_t from = _deadBefore;
  if (after) {
    const bool onCursor = _cursor != none && _entries[_cursor].key == after;
    const std::size_t position = onCursor ? _cursor : PositionOf(after, _rule.hash(after));
    if (position == none) return nullptr;
    from = position + 1;
  }
  const auto living =
      std::find_if(_entries.begin() + from, _entries.end(), [](const Entry& e) { return e.alive; });
  _cursor = living == _entries.end() ? none : static_cast<std::size_t>(living - _entries.begin());
  if (!after) _deadBefore = static_cast<std::size_t>(living - _entries.begin());
  return _cursor == none ? nullptr : &_entries[_cursor];
}

void QRVOrderedHashTable::Clear() {
  _entries.clear();
  _index.clear();
  _alive = 0;
  _cursor = none;
  _deadBefore = 0;
}

std::size_t QRVOrderedHashTable::PositionOf(const void* key, std::size_t hash) const {
  std::size_t found = none;
  const auto [first, last] = _index.equal_range(hash);
  for (auto candidate = first; candidate != last; ++candidate)
    if (candidate->second < found && _rule.equal(_entries[candidate->second].key, key))
      found = candidate->second;
  return found;
}

std::size_t QRVOrderedHashTable::EarliestWithHash(std::size_t hash) const {
  std::size_t found = none;
  const auto [first, last] = _index.equal_range(hash);
  for (auto candidate = first; candidate != last; ++candidate) found = std::min(found, candidate->second);
  return found;
}

void QRVOrderedHashTable::Unindex(std::size_t position) {
  const auto [first, last] = _index.equal_range(_entries[position].hash);
  _index.erase(std::find_if(first, last, [&](const auto& item) { return item.second == position; }));
}

// Keeps the living entries in their order, and the walk's entry even when it is dead.
void QRVOrderedHashTable::CompactIfMostlyDead() {
  const std::size_t dead = _entries.size() - static_cast<std::size_t>(_alive);
  if (dead < fewDead || dead <= static_cast<std::size_t>(_alive)) return;
  std::vector<Entry> kept;
  kept.reserve(static_cast<std::size_t>(_alive) + 1);
  std::size_t cursor = none;
  for (std::size_t position = 0; position < _entries.size(); ++position) {
    if (!_entries[position].alive && position != _cursor) continue;
    if (position == _cursor) cursor = kept.size();
    kept.push_back(std::move(_entries[position]));
  }
  _entries = std::move(kept);
  _cursor = cursor;
  _deadBefore = 0;
  _index.clear();
  for (std::size_t position = 0; position < _entries.size(); ++position)
    if (_entries[position].alive) _index.emplace(_entries[position].hash, position);
}

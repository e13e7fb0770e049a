#include "QRVHashTable.h"

#include <cstring>
#include <functional>
#include <string_view>

#include "QRVOrderedHashTable.h"

namespace {

// Stored keys are only ever handed back to callers, who gave them as non-constant pointers.
void* Handed(const void* key) { return const_cast<void*>(key); }

QRVOrderedHashTable::KeyRule ByIdentity() {
  return {[](const void* key) { return std::hash<const void*>{}(key); },
          [](const void* stored, const void* probe) { return stored == probe; }, nullptr};
}

QRVOrderedHashTable::KeyRule ByName() {
  const auto text = [](const void* name) { return std::string_view(static_cast<const char*>(name)); };
  return {[=](const void* name) { return std::hash<std::string_view>{}(text(name)); },
          [=](const void* stored, const void* probe) { return text(stored) == text(probe); },
          [=](const void* name) {
            const std::string_view view = text(name);
            auto copy = std::make_unique<char[]>(view.size() + 1);
            std::memcpy(copy.get(), view.data(), view.size());
            return copy;
          }};
}

// The tables of the library's own functions: the hash key is used whole, and the comparison is asked
// only when the keys match.
QRVOrderedHashTable::KeyRule ByFunctions(QRVHashFunction hash, QRVCompareFunction compare,
                                         bool zeroMeansEqual) {
  return {[=](const void* object) { return static_cast<std::size_t>(hash(Handed(object))); },
          [=](const void* stored, const void* probe) {
            return (compare(Handed(stored), Handed(probe)) == 0) == zeroMeansEqual;
          },
          nullptr};
}

}  // namespace

QRVKBWHashTableWithAssoc::QRVKBWHashTableWithAssoc(int size)
    : _table(std::make_unique<QRVOrderedHashTable>(size, ByIdentity())) {}
QRVKBWHashTableWithAssoc::~QRVKBWHashTableWithAssoc() = default;

int QRVKBWHashTableWithAssoc::Insert(void* key, void* value) { return key && _table->Insert(key, value); }

void* QRVKBWHashTableWithAssoc::Locate(const void* key) const {
  const auto* entry = key ? _table->Find(key) : nullptr;
  return entry ? entry->value : nullptr;
}

int QRVKBWHashTableWithAssoc::Contains(const void* key) const { return key && _table->Find(key); }
int QRVKBWHashTableWithAssoc::Remove(const void* key) { return key && _table->Remove(key); }

void* QRVKBWHashTableWithAssoc::Next(const void* key, void** value) {
  const auto* entry = _table->Next(key);
  if (value) *value = entry ? entry->value : nullptr;
  return entry ? Handed(entry->key) : nullptr;
}

int QRVKBWHashTableWithAssoc::Size() const { return _table->Size(); }
void QRVKBWHashTableWithAssoc::RemoveAll() { _table->Clear(); }

QRVHashDicoS::QRVHashDicoS(int size) : _table(std::make_unique<QRVOrderedHashTable>(size, ByName())) {}
QRVHashDicoS::~QRVHashDicoS() = default;

int QRVHashDicoS::Insert(const char* name, void* value) { return name && _table->Insert(name, value); }

void* QRVHashDicoS::Locate(const char* name) const {
  const auto* entry = name ? _table->Find(name) : nullptr;
  return entry ? entry->value : nullptr;
}

int QRVHashDicoS::Remove(const char* name) { return name && _table->Remove(name); }

const char* QRVHashDicoS::Next(const char* name, void** value) {
  const auto* entry = _table->Next(name);
  if (value) *value = entry ? entry->value : nullptr;
  return entry ? static_cast<const char*>(entry->key) : nullptr;
}

int QRVHashDicoS::Size() const { return _table->Size(); }
void QRVHashDicoS::RemoveAll() { _table->Clear(); }

QRVObjectHashTable::QRVObjectHashTable(int size, QRVHashFunction hash, QRVCompareFunction compare,
                                       EqualWhen equalWhen)
    : _table(std::make_unique<QRVOrderedHashTable>(
          size, ByFunctions(hash, compare, equalWhen == EqualWhen::CompareAnswersZero))) {}
QRVObjectHashTable::~QRVObjectHashTable() = default;

int QRVObjectHashTable::Insert(void* object) { return object && _table->Insert(object, nullptr); }

void* QRVObjectHashTable::Locate(void* probe) const {
  const auto* entry = probe ? _table->Find(probe) : nullptr;
  return entry ? Handed(entry->key) : nullptr;
}

int QRVObjectHashTable::Remove(void* probe) { return probe && _table->Remove(probe); }

void* QRVObjectHashTable::Next(void* object) {
  const auto* entry = _table->Next(object);
  return entry ? Handed(entry->key) : nullptr;
}

int QRVObjectHashTable::Size() const { return _table->Size(); }
void QRVObjectHashTable::RemoveAll() { _table->Clear(); }

QRVKBWHashTableBase::QRVKBWHashTableBase(QRVHashFunction hash, QRVCompareFunction compare, int size)
    : QRVObjectHashTable(size, hash, compare, EqualWhen::CompareAnswersZero) {}

QRVSysSimpleHashTable::QRVSysSimpleHashTable(int size, QRVHashFunction hash, QRVCompareFunction compare)
    : QRVObjectHashTable(size, hash, compare, EqualWhen::CompareAnswersNonZero) {}

void* QRVSysSimpleHashTable::LocateByKey(unsigned int key) const {
  const auto* entry = _table->FindByHash(key);
  return entry ? Handed(entry->key) : nullptr;
}

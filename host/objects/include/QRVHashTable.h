// Hash tables. Every table walks in insertion order, never in address order, because the order
// reaches geometric results.
//
// A size is a hint and may be 0. Tables own nothing they hold. Inserting a key that is present keeps
// the first entry and answers 0; a new key answers non-zero. Null is never a key, since Next(null)
// starts a walk and a null answer ends it:
//
//   for (void* face = table.Next(nullptr); face; face = table.Next(face)) ...
//
// A table may change during a walk, as a work queue does: what is added is reached, what is removed
// before the walk gets to it is skipped, and the walk goes on from an element removed meanwhile.
// Lookups take constant time on average.
#pragma once

#include <memory>

#include "QRVTypes.h"

class QRVOrderedHashTable;

// Answers the hash key of an object.
using QRVHashFunction = unsigned int (*)(void* object);
// Compares a stored object with a probe; what the answer means depends on the table.
using QRVCompareFunction = int (*)(void* stored, void* probe);

// Maps pointers, by identity, to pointers.
class QRV_EXPORT QRVKBWHashTableWithAssoc {
 public:
  explicit QRVKBWHashTableWithAssoc(int size = 0);
  ~QRVKBWHashTableWithAssoc();
  QRVKBWHashTableWithAssoc(const QRVKBWHashTableWithAssoc&) = delete;
  QRVKBWHashTableWithAssoc& operator=(const QRVKBWHashTableWithAssoc&) = delete;

  int Insert(void* key, void* value);
  // The value of the key; null for a missing key.
  void* Locate(const void* key) const;
  int Contains(const void* key) const;
  // Non-zero when an entry went.
  int Remove(const void* key);
  // The key after `key`, and its value when asked for.
  void* Next(const void* key, void** value = nullptr);
  int Size() const;
  void RemoveAll();

 private:
  std::unique_ptr<QRVOrderedHashTable> _table;
};

// Maps names to pointers. The table keeps its own copy of each name.
class QRV_EXPORT QRVHashDicoS {
 public:
  explicit QRVHashDicoS(int size = 0);
  ~QRVHashDicoS();
  QRVHashDicoS(const QRVHashDicoS&) = delete;
  QRVHashDicoS& operator=(const QRVHashDicoS&) = delete;

  int Insert(const char* name, void* value);
  // The value of the name; null for a missing name.
  void* Locate(const char* name) const;
  int Remove(const char* name);
  // The table's copy of the name after `name`, and its value when asked for.
  const char* Next(const char* name, void** value = nullptr);
  int Size() const;
  void RemoveAll();

 private:
  std::unique_ptr<QRVOrderedHashTable> _table;
};

// A set of objects known through a hash function and a comparison. The two tables below differ only in
// what the comparison answers.
class QRV_EXPORT QRVObjectHashTable {
 public:
  ~QRVObjectHashTable();
  QRVObjectHashTable(const QRVObjectHashTable&) = delete;
  QRVObjectHashTable& operator=(const QRVObjectHashTable&) = delete;

  int Insert(void* object);
  // The stored object equal to the probe, or null.
  void* Locate(void* probe) const;
  int Remove(void* probe);
  void* Next(void* object);
  int Size() const;
  void RemoveAll();

 protected:
  enum class EqualWhen { CompareAnswersZero, CompareAnswersNonZero };
  QRVObjectHashTable(int size, QRVHashFunction hash, QRVCompareFunction compare, EqualWhen equalWhen);
  std::unique_ptr<QRVOrderedHashTable> _table;
};

// Its comparison answers 0 for equal objects.
class QRV_EXPORT QRVKBWHashTableBase : public QRVObjectHashTable {
 public:
  QRVKBWHashTableBase(QRVHashFunction hash, QRVCompareFunction compare, int size = 0);
};

// Its comparison answers non-zero for equal objects and is asked only when the full hash keys match,
// so a comparison that always answers 1 makes the hash key the identity, and an entry is also found by
// its hash key alone.
class QRV_EXPORT QRVSysSimpleHashTable : public QRVObjectHashTable {
 public:
  QRVSysSimpleHashTable(int size, QRVHashFunction hash, QRVCompareFunction compare);

  // The earliest stored object of that hash key, or null.
  void* LocateByKey(unsigned int key) const;
};

// A set of pointers by identity. The topology layer names its set of cells after it:
//   using QRVCellHashTable = QRVPointerSet<QRVCell>;
template <class T>
class QRVPointerSet {
 public:
  explicit QRVPointerSet(int size = 0) : _table(size) {}

  int Insert(T* element) { return _table.Insert(element, nullptr); }
  // The element itself when the set holds it, else null.
  T* Locate(const T* element) const { return _table.Contains(element) ? const_cast<T*>(element) : nullptr; }
  int Remove(const T* element) { return _table.Remove(element); }
  T* Next(const T* element) { return static_cast<T*>(_table.Next(element)); }
  int Size() const { return _table.Size(); }
  void RemoveAll() { _table.RemoveAll(); }

 private:
  QRVKBWHashTableWithAssoc _table;
};

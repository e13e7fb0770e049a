// Hash tables: insertion order whatever the addresses, first entries kept, walks over changing tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVHashTable.h"
#include "QRVString.h"

namespace {

// Elements whose addresses run against the order in which they are inserted.
struct Elements {
  explicit Elements(int count) : items(count) {}
  int* operator[](int i) { return &items[items.size() - 1 - i]; }
  std::vector<int> items;
};

template <class Table>
std::vector<void*> Walk(Table& table) {
  std::vector<void*> walked;
  for (void* element = table.Next(nullptr); element; element = table.Next(element)) walked.push_back(element);
  return walked;
}

TEST(HashTableWithAssoc, KeepsFirstEntriesAndWalksInInsertionOrderThroughRemovals) {
  constexpr int count = 100;
  Elements e(count);
  QRVKBWHashTableWithAssoc table;
  for (int i = 0; i < count; ++i) EXPECT_NE(table.Insert(e[i], e[count - 1 - i]), 0);
  EXPECT_EQ(table.Insert(e[3], e[0]), 0);
  EXPECT_EQ(table.Insert(nullptr, e[0]), 0);
  EXPECT_EQ(table.Locate(e[3]), e[count - 4]);
  EXPECT_EQ(table.Locate(&count), nullptr);

  // Enough removals that the table compacts itself at the next insertions.
  std::vector<void*> expected;
  for (int i = 0; i < count; ++i) {
    if (i % 5 == 0)
      expected.push_back(e[i]);
    else
      EXPECT_NE(table.Remove(e[i]), 0);
  }
  EXPECT_EQ(table.Remove(e[1]), 0);
  EXPECT_NE(table.Insert(e[1], nullptr), 0);
  EXPECT_NE(table.Insert(e[2], nullptr), 0);
  expected.insert(expected.end(), {e[1], e[2]});

  EXPECT_EQ(Walk(table), expected);
  EXPECT_EQ(table.Size(), static_cast<int>(expected.size()));
  EXPECT_EQ(table.Locate(e[10]), e[count - 11]);
  void* value = nullptr;
  EXPECT_EQ(table.Next(e[95], &value), e[1]);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(table.Next(e[4]), nullptr);  // not in the table
}

// The two ways the library consumes a table as a work queue: always from its first element, and
// element by element while removing the one it stands on.
TEST(PointerSet, WalkReachesWhatIsAddedAndSkipsWhatIsRemoved) {
  Elements e(300);
  QRVPointerSet<int> queue;
  queue.Insert(e[0]);
  std::vector<int*> taken;
  while (int* first = queue.Next(nullptr)) {
    queue.Remove(first);
    taken.push_back(first);
    const int i = static_cast<int>(taken.size()) - 1;
    if (2 * i + 2 < 15) {
      queue.Insert(e[2 * i + 1]);
      queue.Insert(e[2 * i + 2]);
    }
  }
  std::vector<int*> breadthFirst;
  for (int i = 0; i < 15; ++i) breadthFirst.push_back(e[i]);
  EXPECT_EQ(taken, breadthFirst);

  constexpr int initial = 100, added = 150;
  for (int i = 0; i < initial; ++i) queue.Insert(e[i]);
  std::vector<int*> visited;
  for (int* element = queue.Next(nullptr); element; element = queue.Next(element)) {
    const int i = static_cast<int>(visited.size());
    visited.push_back(element);
    queue.Remove(element);
    if (i < added) queue.Insert(e[initial + i]);
    if (i == 10) queue.Remove(e[50]);
  }
  std::vector<int*> expected;
  for (int i = 0; i < initial + added; ++i)
    if (i != 50) expected.push_back(e[i]);
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(queue.Size(), 0);
  EXPECT_EQ(queue.Locate(e[7]), nullptr);

  // Taken from the front while it grows, the table drops its dead entries more than once: each time its
  // first entry is still the earliest one living.
  for (int i = 0; i < initial; ++i) queue.Insert(e[i]);
  std::vector<int*> fromFront;
  while (int* first = queue.Next(nullptr)) {
    const int i = static_cast<int>(fromFront.size());
    fromFront.push_back(first);
    queue.Remove(first);
    if (i < added) queue.Insert(e[initial + i]);
  }
  ASSERT_EQ(fromFront.size(), static_cast<std::size_t>(initial + added));
  for (int i = 0; i < initial + added; ++i) EXPECT_EQ(fromFront[i], e[i]) << i;

  // Emptied after a few were taken from its front, and filled again, it starts from its new first entry.
  for (int i = 0; i < 10; ++i) queue.Insert(e[i]);
  for (int i = 0; i < 5; ++i) queue.Remove(queue.Next(nullptr));
  queue.RemoveAll();
  queue.Insert(e[3]);
  EXPECT_EQ(queue.Next(nullptr), e[3]);
}

TEST(HashDicoS, KeepsItsOwnNamesInInsertionOrder) {
  QRVHashDicoS dictionary;
  int first = 1, second = 2, third = 3;
  std::string name = "QRVSmFlangeData";
  EXPECT_NE(dictionary.Insert(name.c_str(), &first), 0);
  name = "QRVSmBendData";
  EXPECT_NE(dictionary.Insert(name.c_str(), &second), 0);
  name = "QRVSmAAAData";
  EXPECT_NE(dictionary.Insert(name.c_str(), &third), 0);
  EXPECT_EQ(dictionary.Insert("QRVSmBendData", &first), 0);
  name.assign(40, 'x');  // the table's copies do not depend on the caller's text

  EXPECT_EQ(dictionary.Locate("QRVSmBendData"), &second);
  EXPECT_EQ(dictionary.Locate("QRVSmBend"), nullptr);
  EXPECT_NE(dictionary.Remove("QRVSmFlangeData"), 0);
  EXPECT_NE(dictionary.Insert("QRVSmFlangeData", &first), 0);

  std::vector<std::string> names;
  std::vector<void*> values;
  void* value = nullptr;
  for (const char* at = dictionary.Next(nullptr, &value); at; at = dictionary.Next(at, &value)) {
    names.push_back(at);
    values.push_back(value);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"QRVSmBendData", "QRVSmAAAData", "QRVSmFlangeData"}));
  EXPECT_EQ(values, (std::vector<void*>{&second, &third, &first}));
}

// Records known by a key, as the mapping table and the build transaction keep them.
struct Record {
  unsigned int key;
};
int compareCalls = 0;
unsigned int KeyModThree(void* record) { return static_cast<Record*>(record)->key % 3; }
int ZeroForSameKey(void* stored, void* probe) {
  ++compareCalls;
  return static_cast<Record*>(stored)->key == static_cast<Record*>(probe)->key ? 0 : 1;
}
unsigned int KeyOf(const char* name) { return QRVString(name).ComputeHashKey(); }
unsigned int NameKey(void* name) { return KeyOf(static_cast<const char*>(name)); }
int AlwaysEqual(void*, void*) {
  ++compareCalls;
  return 1;
}

TEST(KBWHashTableBase, CompareAnsweringZeroMeansEqualAmongCollidingKeys) {
  Record records[] = {{1}, {4}, {7}, {4}};
  QRVKBWHashTableBase table(KeyModThree, ZeroForSameKey, 0);
  EXPECT_NE(table.Insert(&records[0]), 0);
  EXPECT_NE(table.Insert(&records[1]), 0);
  EXPECT_NE(table.Insert(&records[2]), 0);
  EXPECT_EQ(table.Insert(&records[3]), 0);

  Record probe{7};
  EXPECT_EQ(table.Locate(&probe), &records[2]);
  EXPECT_NE(table.Remove(&probe), 0);
  EXPECT_EQ(Walk(table), (std::vector<void*>{&records[0], &records[1]}));
}

TEST(SysSimpleHashTable, TwoNamesThenTheFirstAgainAreAcceptedAcceptedRefused) {
  char thickness[] = "Thickness", radius[] = "Radius", again[] = "Thickness";
  QRVSysSimpleHashTable table(7, NameKey, AlwaysEqual);
  compareCalls = 0;
  EXPECT_NE(table.Insert(thickness), 0);
  EXPECT_NE(table.Insert(radius), 0);
  EXPECT_EQ(compareCalls, 0);  // the keys differ, so the comparison is never asked
  EXPECT_EQ(table.Insert(again), 0);
  EXPECT_EQ(compareCalls, 1);

  EXPECT_EQ(table.LocateByKey(KeyOf("Radius")), radius);
  EXPECT_EQ(table.LocateByKey(KeyOf("Angle")), nullptr);
  EXPECT_EQ(table.Size(), 2);
}

}  // namespace

// The iterator of technological processes on a plate: processes of its wall, up to the wall, are up to
// date as made; a process without feature cannot be brought anywhere and is passed over.
#include <gtest/gtest.h>

#include <vector>

#include "QRVSheetPart.h"
#include "QRVStmTechnologicalIterator.h"

namespace {

// The plate is updated before each test, so the wall already has its results when processes are
// made on it.
class Iterating : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  // Each call makes a new object, so two processes from here do not count as repeats for Insert.
  QRVIStmTechnologicalProcess_var Process(bool withFeature = true) const {
    return QRVIStmTechnologicalProcess_var(
        QRVMake<QRVStmTechnologicalProcess>(withFeature ? part.Wall() : nullptr).Get());
  }
  // The wall is passed as both features, so its processes have no later feature to follow.
  QRVHandle<QRVStmTechnologicalIteratorImpl> Over(const std::vector<QRVIStmTechnologicalProcess_var>& list) {
    auto iterator = QRVMake<QRVStmTechnologicalIteratorImpl>(part.Wall(), part.Wall(), 4);
    for (const auto& process : list) EXPECT_EQ(iterator->Insert(process), 0);
    return iterator;
  }
  // Reads on from the current position and leaves the iterator exhausted; a second call gives an
  // empty list unless Initialize comes between.
  static std::vector<QRVIStmTechnologicalProcess*> All(QRVStmTechnologicalIteratorImpl& iterator) {
    std::vector<QRVIStmTechnologicalProcess*> out;
    while (QRVIStmTechnologicalProcess* process = iterator.Next()) out.push_back(process);
    return out;
  }
  static QRVStmTechnologicalProcess& Impl(const QRVIStmTechnologicalProcess_var& process) {
    return *dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl());
  }
};

TEST_F(Iterating, AnEmptyIteratorEndsAtOnceAndInsertRefusesNullAndRepeats) {
  auto iterator = Over({});
  EXPECT_EQ(iterator->Next(), nullptr);
  const auto process = Process();
  EXPECT_EQ(iterator->Insert(nullptr), -1);
  EXPECT_EQ(iterator->Insert(process), 0);
  EXPECT_EQ(iterator->Insert(process), -1) << "already in the list";
  // Next has already met the end of the empty list, so the iterator is rewound before the inserted
  // process is read.
  EXPECT_EQ(iterator->Initialize(), S_OK);
  EXPECT_EQ(All(*iterator).size(), 1u);
}

TEST_F(Iterating, ProcessesComeInOrderUpToDateAndAFailingUpdateIsPassedOver) {
  const auto first = Process(), broken = Process(false), third = Process(), brokenLast = Process(false);
  // One failing process stands between two good ones and one comes last: Next has to go on past
  // the first to reach third, and to end with null at the second.
  auto iterator = Over({first, broken, third, brokenLast});
  const auto got = All(*iterator);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], first.Get());
  EXPECT_EQ(got[1], third.Get());
  EXPECT_TRUE(Impl(first).IsUpToDate());
  EXPECT_FALSE(Impl(broken).IsUpToDate()) << "a failed update leaves it out of date";
  EXPECT_EQ(iterator->Next(), nullptr) << "an exhausted iterator stays exhausted";

  // Rewound, it gives the same processes again; the one that failed is tried again and fails again.
  iterator->Initialize();
  EXPECT_EQ(All(*iterator), got);
}

TEST_F(Iterating, FlagsReachTheProcessesAndEachIteratorKeepsItsOwnPosition) {
  const auto a = Process(), b = Process();
  // Both iterators hold the same two objects, so a flag set through one shows in the process
  // itself, while the position stays with each iterator.
  auto one = Over({a, b}), two = Over({a, b});
  one->SetIgnoreData();
  EXPECT_FALSE(one->ShowInconsistentProcesses());
  one->SetShowInconsistentProcesses(true);
  EXPECT_TRUE(one->ShowInconsistentProcesses());
  EXPECT_EQ(one->Next(), a.Get());
  EXPECT_TRUE(Impl(a).IsIgnoreData());
  // This has to be checked before one moves on to b below.
  EXPECT_FALSE(Impl(b).IsIgnoreData()) << "not reached yet";
  EXPECT_EQ(two->Next(), a.Get());
  EXPECT_EQ(two->Next(), b.Get());
  // Two has already handed out b, yet one, which had stopped at a, still gives it.
  EXPECT_EQ(one->Next(), b.Get());
  EXPECT_EQ(two->Next(), nullptr);
}

}  // namespace

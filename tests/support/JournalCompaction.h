// Compaction step by step against compaction at once: a journal fed in pieces and compacted after each
// must come out exactly as a copy of everything fed so far, compacted in one go.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QRVKBWJournalList.h"
#include "QRVKBWJournalTree.h"

namespace journal_compaction {

// The entries of a journal's top level; a nested list shows as null.
inline std::vector<QRVKBWJournalItem*> TopEntries(const QRVKBWJournalList& journal) {
  std::vector<QRVKBWJournalItem*> entries;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    entries.push_back(entry->CastToReportItem());
  return entries;
}

inline bool SameInfo(const QRVKBWJournalInfo* a, const QRVKBWJournalInfo* b) {
  if (!a || !b) return a == b;
  return *a == *b && a->GetNumber() == b->GetNumber();
}

inline void ExpectSameOrders(const QRVKBWJournalList& actual, const QRVKBWJournalList& expected,
                             const std::string& where) {
  const auto got = TopEntries(actual);
  const auto want = TopEntries(expected);
  ASSERT_EQ(got.size(), want.size()) << where;
  for (std::size_t at = 0; at < got.size(); ++at) {
    ASSERT_TRUE(got[at] && want[at]) << where << ", entry " << at;
    const QRVKBWJournalItem& a = *got[at];
    const QRVKBWJournalItem& b = *want[at];
    EXPECT_EQ(a.GetType(), b.GetType()) << where << ", entry " << at;
    EXPECT_TRUE(a.GetFirstObjs() == b.GetFirstObjs()) << where << ", entry " << at;
    EXPECT_TRUE(a.GetLastObjs() == b.GetLastObjs()) << where << ", entry " << at;
    EXPECT_TRUE(SameInfo(a.GetAssociatedInfo(), b.GetAssociatedInfo())) << where << ", entry " << at;
    EXPECT_EQ(QRVKBWJournalTree::IsHiddenFromImages(a), QRVKBWJournalTree::IsHiddenFromImages(b))
        << where << ", entry " << at;
  }
}

// Feeds the live orders of the source, in journal order, as that many nested lists of consecutive orders,
// and compacts after each; every compaction must give what compacting a copy of the whole gives. Answers
// how many compactions left the orders of the ones before them in place.
inline int ExpectStepwiseCompactionAsAWhole(const QRVKBWJournalList& source, int pieces) {
  std::vector<const QRVKBWJournalItem*> orders;
  QRVKBWJournalTree::ForEachLiveItem(source, [&](QRVKBWJournalItem& item) { orders.push_back(&item); });
  QRVKBWJournalList stepwise(source.GetSoftwareConfiguration());
  int kept = 0;
  for (int piece = 0; piece < pieces; ++piece) {
    auto* nested = new QRVKBWJournalList(source.GetSoftwareConfiguration(), &stepwise);
    for (std::size_t at = orders.size() * piece / pieces; at < orders.size() * (piece + 1) / pieces; ++at)
      nested->InsertItem(orders[at]);
    const std::unique_ptr<QRVKBWJournal> copy(stepwise.Duplicate());
    QRVKBWJournalList& whole = *copy->CastToReportList();
    whole.Tass();
    const QRVKBWJournal* first = stepwise.GetEntryCount() > 1 ? stepwise.Next() : nullptr;
    stepwise.Tass();
    ExpectSameOrders(stepwise, whole, "piece " + std::to_string(piece + 1) + " of " + std::to_string(pieces));
    if (first && first->GetType() != QRVKBWJournal::Nested && stepwise.Next() == first) ++kept;
  }
  return kept;
}

}  // namespace journal_compaction

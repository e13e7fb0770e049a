// The chains of face changes of a fold or an unfold condensed into one order per initial face: chains grow
// backwards and forwards, chains tied by a later change merge, and the journal gets a modification into
// the single image, or a deletion when the face ends nowhere or in several faces and the result lost it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSmManageJournal.h"
#include "QRVVertex.h"

namespace {

using Cells = QRVListPtrQRVGeometry;

// Real cells a to h, told apart by their names in the expectations.
class CellJournal : public testing::Test {
 protected:
  QRVGeoFactory factory;
  QRVBody* body = factory.CreateBody();
  QRVGeometry *a = Cell(0), *b = Cell(1), *c = Cell(2), *d = Cell(3), *e = Cell(4), *f = Cell(5),
              *g = Cell(6), *h = Cell(7);
  std::unique_ptr<QRVKBWJournalList> journal = std::make_unique<QRVKBWJournalList>();

  QRVGeometry* Cell(int i) { return body->CreateVertex({double(i), 0, 0}); }
  std::string Name(const QRVGeometry* cell) const {
    const QRVGeometry* all[] = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i)
      if (all[i] == cell) return std::string(1, char('a' + i));
    return "?";
  }
  std::string Names(const Cells& cells) const {
    std::string names;
    for (const QRVGeometry* cell : cells) names += Name(cell);
    return names;
  }
  // A record as "I/M/F".
  std::string Chain(const QRVSmJournalCell& record) const {
    return Names(record.GetInitialCells()) + "/" + Names(record.GetModifiedCells()) + "/" +
           Names(record.GetFinalCells());
  }
  std::string Chains(const QRVSmManageJournal& manager) const {
    std::string chains;
    for (const QRVSmJournalCell* record : manager.GetRecords())
      chains += (chains.empty() ? "" : " ") + Chain(*record);
    return chains;
  }
  // The orders written, as "a>c" for a modification and "-a" for a deletion.
  std::string Orders() const {
    std::string orders;
    for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
      const QRVKBWJournalItem* item = entry->CastToReportItem();
      if (!item) continue;
      if (!orders.empty()) orders += " ";
      if (item->GetType() == QRVKBWJournal::Modification) {
        orders += Names(item->GetFirstObjs()) + ">" + Names(item->GetLastObjs());
        EXPECT_TRUE(item->GetAssociatedInfo());
        if (item->GetAssociatedInfo()) {
          EXPECT_EQ(item->GetAssociatedInfo()->GetNumber(), 0);
        }
      } else if (item->GetType() == QRVKBWJournal::Deletion) {
        orders += "-" + Names(item->GetDeletedObjects());
        EXPECT_FALSE(item->GetAssociatedInfo());
      } else {
        orders += "?";
      }
    }
    return orders;
  }
};

TEST_F(CellJournal, AChainGrowsForwardsAndBackwardsToTheSameRecord) {
  QRVSmManageJournal forwards;
  forwards.AddCell({a}, {b});
  EXPECT_EQ(Chains(forwards), "a//b");
  forwards.AddCell({b}, {c});
  EXPECT_EQ(Chains(forwards), "a/b/c");

  QRVSmManageJournal backwards;
  backwards.AddCell({b}, {c});
  backwards.AddCell({a}, {b});
  EXPECT_EQ(Chains(backwards), "a/b/c");

  // A face of the chain that changes again only adds final cells; an unknown change starts a record of
  // its own, even from nothing.
  forwards.AddCell({b}, {d, c});
  EXPECT_EQ(Chains(forwards), "a/b/cd");
  forwards.AddCell({}, {e});
  forwards.AddCell({f}, {g});
  EXPECT_EQ(Chains(forwards), "a/b/cd //e f//g");
}

TEST_F(CellJournal, AChangeThatTiesTwoChainsMergesThemIntoTheFirst) {
  // Common initial cell: ({a},{b}) and ({c},{d}) both come from e.
  QRVSmManageJournal common;
  common.AddCell({a}, {b});
  common.AddCell({c}, {d});
  common.AddCell({e}, {a, c});
  EXPECT_EQ(Chains(common), "e/ac/bd");

  // No common cell: nothing changes.
  QRVSmJournalCell apart({d}, {e});
  const QRVSmJournalCell other({a}, {b});
  EXPECT_FALSE(apart.Joint(other));
  EXPECT_EQ(Chain(apart), "d//e");

  // The other chain leads into this one (b/c/e went through c, where this one starts): this one takes
  // the other's start.
  QRVSmJournalCell led({c}, {d});
  QRVSmJournalCell leading({b}, {c});
  leading.ChangeFinalCells({c}, {e});
  EXPECT_EQ(Chain(leading), "b/c/e");
  EXPECT_TRUE(led.Joint(leading));
  EXPECT_EQ(Chain(led), "b/c/de");

  // This chain (a/b/g) leads into the other one (b/g/h, starting at b): the other's intermediate cells
  // are no longer final here.
  QRVSmJournalCell head({a}, {b});
  head.ChangeFinalCells({b}, {g});
  QRVSmJournalCell tail({b}, {g});
  tail.ChangeFinalCells({g}, {h});
  EXPECT_TRUE(head.Joint(tail));
  EXPECT_EQ(Chain(head), "a/bg/h");
}

TEST_F(CellJournal, EachChainWritesOneOrderForItsInitialCell) {
  struct Case {
    const char* name;
    std::vector<std::pair<Cells, Cells>> changes;
    Cells excluded, skipped;
    QRVListPtrQRVCell result;
    const char* orders;
  };
  auto* va = static_cast<QRVCell*>(a);
  const Case cases[] = {
      {"one step", {{{a}, {b}}}, {}, {}, {}, "a>b"},
      {"the intermediate excluded", {{{a}, {b}}, {{b}, {c}}}, {b}, {}, {}, "a>c"},
      {"two images, lost from the result", {{{a}, {b}}, {{b}, {c}}}, {}, {}, {}, "-a"},
      {"two images, still in the result", {{{a}, {b}}, {{b}, {c}}}, {}, {}, {va}, ""},
      {"no image left", {{{a}, {b}}}, {b}, {}, {}, "-a"},
      {"two initial cells", {{{a, d}, {b}}}, {}, {}, {}, ""},
      {"skipped, with a single image", {{{a}, {b}}}, {}, {a}, {}, ""},
      {"two chains", {{{a}, {b}}, {{c}, {d}}}, {}, {}, {}, "a>b c>d"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    journal = std::make_unique<QRVKBWJournalList>();
    QRVSmManageJournal manager(test.excluded);
    for (const auto& [before, after] : test.changes) EXPECT_EQ(manager.AddCell(before, after), 0);
    EXPECT_EQ(manager.AddModificationInJournal(journal.get(), test.skipped, test.result), 0);
    EXPECT_EQ(Orders(), test.orders);
  }
}

TEST_F(CellJournal, WithoutJournalNothingIsWrittenAndTheRecordsCanBeCleared) {
  QRVSmManageJournal manager;
  manager.AddCell({a}, {b});
  EXPECT_LT(manager.AddModificationInJournal(nullptr, {}, {}), 0);
  manager.ClearCells();
  EXPECT_TRUE(manager.GetRecords().IsEmpty());
  EXPECT_EQ(manager.AddModificationInJournal(journal.get(), {}, {}), 0);
  EXPECT_EQ(Orders(), "");
}

TEST_F(CellJournal, TheSettersStartTheChainAgain) {
  QRVSmJournalCell record({a}, {b});
  record.ChangeFinalCells({b}, {c});
  EXPECT_EQ(Chain(record), "a/b/c");
  EXPECT_EQ(record.GetInitialCell(), a);
  record.SetFinalCells({d});
  EXPECT_EQ(Chain(record), "a//d");
  record.SetFirstCells({e, f});
  EXPECT_EQ(record.GetInitialCell(), nullptr);
  EXPECT_FALSE(record.ChangeFinalCells({g}, {h}));
  EXPECT_EQ(Chain(record), "ef//d");
  record.RemoveCells();
  EXPECT_EQ(Chain(record), "//");
  Cells images;
  QRVSmJournalCell chain({a}, {c});
  chain.ChangeFinalCells({c}, {b});
  chain.ChangeFinalCells({a}, {b, d});
  chain.GetModifiedCell({d}, images);
  EXPECT_EQ(Names(images), "cb") << "modified then final, each once, less the excluded";
}

}  // namespace

// Journals: orders, nesting, the searches for images and origins, compaction and forgetting.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>

#include "JournalCompaction.h"
#include "JournalFixture.h"
#include "QRVError.h"
#include "QRVMathStream.h"

namespace {

using Type = QRVKBWJournal::Type;

TEST_F(Journal, ChainsByCellIdentityAtAnyDepth) {
  Write(_journal, "23(b>c)");
  auto* nested = new QRVKBWJournalList(_configuration, &_journal);
  Write(*nested, "23(a>b)");

  EXPECT_EQ(Lasts(_journal, "a"), "c");
  EXPECT_EQ(Firsts(_journal, "c"), "a");
  EXPECT_EQ(Read(_journal), "23(b>c) [23(a>b)]");
  _journal.Tass();
  EXPECT_EQ(Read(_journal), "23(a>c)");
}

// Each row: the orders, then what compaction leaves.
TEST_F(Journal, CompactionComposesLines) {
  Edges({"e"});
  ExpectRows(
      {
          {"21(e>a)#2 24(a>b,c)", "21(e>b)#2 21(e>c)#2"},
          {"24(a>b,x) 23(x>c)", "24(a>b,c)"},
          // Two orders from one cell compose with nothing and stay apart.
          {"23(a>b) 23(a>c)", "23(a>b) 23(a>c)"},
          {"23(a>b,c)", "23(a>b,c)"},
          // A line of modifications keeps its last info that is not zero.
          {"23(a>b)#4 23(b>c)#0", "23(a>c)#4"},
          {"25(a,d>b) 23(b>c)", "25(a,d>c)"},
          // Made and then deleted: the entering cell is deleted instead.
          {"23(a>b) 26(b>)", "26(a>)"},
          {"23(a>b) 23(a>c) 26(b>)", "23(a>c)"},
          // An entering cell's own deletion stays beside what was made from it.
          {"21(a>e) 26(a>)", "21(a>e) 26(a>)"},
          // A keep stays only for a cell that is neither modified nor deleted.
          {"27(a>a) 27(d>d) 23(d>f)", "27(a>a) 23(d>f)"},
          // Creations of one cell from the same parents fuse, and the later info wins.
          // The cell in between only served as a parent: its order stays, hidden from searches for images.
          {"21(a>b)#1 23(d>a) 21(a>b)#3", "21(d>b)#3 23(d>a)"},
          {"21(a>b)#1 21(a>b)#3", "21(a>b)#3"},
          // A cell reached both ways gets both orders.
          {"21(e>b) 23(a>b)", "21(e>b) 23(a>b)"},
          // An order between the same entering cells that composes with nothing keeps its type.
          {"24(a>b)", "24(a>b)"},
      },
      [&](QRVKBWJournalList& journal) {
        journal.Tass();
        return Read(journal);
      });
}

TEST_F(Journal, ImagesFollowRequests) {
  Edges({"e"});
  // The images of a.
  ExpectRows(
      {
          {"21(a>e)", "e,a"},  // a face that only carries a new edge answers that edge and then itself
          {"21(a>b)", "b"},
          {"26(a>)", ""},
          {"", "a"},
          {"23(a>)", ""},  // a modification without last objects acts as a deletion
          {"27(a>a) 21(a>b)", "b,a"},
          {"23(a>b,c) 23(b>d)", "c,d"},
          {"23(a>c) 23(a>b)", "c,b"},
          {"21(a>a)", "a"},  // created from itself
          {"23(a>b) 23(b>a)", ""},
      },
      [&](QRVKBWJournalList& journal) { return Lasts(journal, "a"); });

  Write(_journal, "21(e>a)#2 24(a>b,c)");
  EXPECT_EQ(Lasts(_journal, "e", QRVKBWModificationsOnly), "e");
  EXPECT_EQ(Lasts(_journal, "e"), "b,c,e");
  EXPECT_EQ(Lasts(_journal, "a", QRVKBWModificationsOnly), "b,c");
}

TEST_F(Journal, OriginsComeInTheOrderOfTheParents) {
  Edges({"e"});
  ExpectRows(
      {
          {"", "c"},
          {"25(b,a>c)", "b,a"},
          {"23(a>b) 21(b,d>c)", "a,d"},
          {"21(>c)", "c"},  // created from nothing
          {"21(>b) 23(b>c)", "b"},
          {"21(c>c)", "c"},  // created from itself
          {"23(a>b) 23(b>c) 23(c>b)", "a"},
          {"23(a>b) 23(a>d) 25(b,d>c)", "a"},
      },
      [&](QRVKBWJournalList& journal) { return Firsts(journal, "c"); });

  Write(_journal, "21(e>a) 23(a>c)");
  EXPECT_EQ(Firsts(_journal, "c"), "e");
  EXPECT_EQ(Firsts(_journal, "c", QRVKBWModificationsOnly), "a");
}

TEST_F(Journal, ForgettingSplicesOrigins) {
  Edges({"e"});
  ExpectRows(
      {
          {"21(e>a) 21(a>b)", "21(e>b)"},
          {"21(e>a)#5 23(a>b)", "21(e>b)#5"},
          {"23(d>a) 23(a>b)#3", "23(d>b)#3"},
          {"26(a>) 23(d>f)", "23(d>f)"},  // an order that loses all its deleted objects goes
          {"27(a>a)", ""},
          {"23(d>a,f)", "23(d>f)"},
      },
      [&](QRVKBWJournalList& journal) {
        journal.ForgetObjects(Cells("a"));
        return Read(journal) + (Reports(journal, "a").empty() ? "" : " and still a");
      });
}

TEST_F(Journal, RejectsNothing) {
  QRVKBWJournalItem* empty = _journal.Report(QRVKBWJournal::Subdivision, Objects{}, Objects{});
  _journal.Report(QRVKBWJournal::Creation, Objects{nullptr, Cell("a")}, Objects{nullptr});
  _journal.ReportCreation(Cells("a,e,v"), nullptr);
  _journal.ReportDeletion(nullptr);
  _journal.InsertJournal(nullptr);
  _journal.InsertItem(nullptr);
  EXPECT_EQ(Read(_journal), "24(>) 21(a>) 21(a,e,v>) 26(>)");
  EXPECT_EQ(empty->GetType(), QRVKBWJournal::Subdivision);
  EXPECT_EQ(Lasts(_journal, "a"), "a");
  _journal.Tass();
  EXPECT_EQ(Lasts(_journal, "a"), "a");
}

TEST_F(Journal, ItemsAnswerBySide) {
  const QRVKBWJournalInfo info(7);
  QRVKBWJournalItem* item = _journal.Report(QRVKBWJournal::Modification, Cells("a,b"), Cells("c,d"), &info);
  EXPECT_EQ(Names(item->GetOldObjects()), "a,b");
  EXPECT_EQ(Names(item->GetConstructionObjects()), "a,b");
  EXPECT_EQ(Names(item->GetNewObjects()), "c,d");
  EXPECT_EQ(item->GetConstructedObject(), Cell("c"));
  EXPECT_TRUE(item->GetDeletedObjects().IsEmpty());
  EXPECT_EQ(item->GetKeptObject(), nullptr);
  EXPECT_EQ(item->GetAssociatedInfo()->GetNumber(), 7);

  item->ForgetObjects(Cells("b,c"));
  item->ChangeType(QRVKBWJournal::Creation);
  EXPECT_EQ(Order(*item), "21(a>d)#7");
  EXPECT_EQ(Reports(_journal, "c"), "");  // the index follows an order's own edits
  EXPECT_EQ(Reports(_journal, "d"), "21(a>d)#7");
  item->ForgetConstructionObjects();
  item->SetAssociatedInfo(nullptr);
  EXPECT_EQ(Order(*item), "21(>d)");

  EXPECT_EQ(Names(_journal.ReportDeletion(Cells("e,f"))->GetDeletedObjects()), "e,f");
  EXPECT_EQ(_journal.ReportKeeping(Cell("g"))->GetKeptObject(), Cell("g"));
  EXPECT_EQ(Order(*_journal.ReportKeeping(Cell("g"))), "27(g>g)");
}

TEST_F(Journal, InfosCompareByName) {
  const QRVKBWJournalInfo three(3), one(1), named(3, "three");
  const auto merged = QRVReportMergeInfo::MergeInfo(three, one);
  EXPECT_EQ(merged.GetName(), "3,1");
  EXPECT_EQ(merged.GetFirstNumber(), 3);
  EXPECT_EQ(merged.GetSecondNumber(), 1);
  EXPECT_EQ(three.GetName(), "3");
  EXPECT_EQ(QRVKBWJournalInfo(-2).GetName(), "-2");
  EXPECT_FALSE(three == named);
  EXPECT_TRUE(three == QRVKBWJournalInfo(3, "3"));
  EXPECT_TRUE(QRVSameInfo(nullptr, nullptr));
  EXPECT_FALSE(QRVSameInfo(&three, nullptr));

  // An order keeps its own copy, of the right class.
  QRVKBWJournalItem* item = _journal.Report(QRVKBWJournal::Creation, Cells("a"), Cells("b"), &merged);
  EXPECT_NE(item->GetAssociatedInfo(), &merged);
  EXPECT_EQ(item->GetAssociatedInfo()->GetName(), "3,1");
  EXPECT_NE(dynamic_cast<const QRVReportMergeInfo*>(item->GetAssociatedInfo()), nullptr);
}

TEST_F(Journal, InfosStreamBackAsTheirClass) {
  QRVMathStream stream;
  QRVKBWJournalInfo(-4, "side").Stream(stream);
  QRVReportMergeInfo::MergeInfo(QRVKBWJournalInfo(3), QRVKBWJournalInfo(1)).Stream(stream);
  QRVMathStream reader(stream.GetBytes());
  const auto plain = QRVKBWJournalInfo::UnStream(reader);
  const auto merged = QRVKBWJournalInfo::UnStream(reader);
  EXPECT_EQ(plain->GetNumber(), -4);
  EXPECT_EQ(plain->GetName(), "side");
  const auto* pair = dynamic_cast<const QRVReportMergeInfo*>(merged.get());
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->GetName(), "3,1");
  EXPECT_EQ(pair->GetSecondNumber(), 1);
  EXPECT_THROW(QRVKBWJournalInfo::UnStream(reader), QRVException);  // past the end

  std::vector<std::uint8_t> unknown = stream.GetBytes();
  unknown[0] = 3;  // a kind of info that does not exist
  QRVMathStream refused(unknown);
  EXPECT_THROW(QRVKBWJournalInfo::UnStream(refused), QRVException);
}

TEST_F(Journal, SearchesAnswerInJournalOrderAndSkipWhatIsOff) {
  Edges({"e"});
  Write(_journal, "23(a>b)");
  auto* nested = new QRVKBWJournalList(_configuration, &_journal);
  Write(*nested, "21(e>a) 26(a>)");
  QRVKBWJournalItem* off = _journal.Report(QRVKBWJournal::Modification, Cell("a"), Cell("x"));
  Write(_journal, "27(a>a)");

  EXPECT_EQ(Reports(_journal, "a"), "23(a>b) 21(e>a) 26(a>) 23(a>x) 27(a>a)");
  EXPECT_EQ(Reports(*nested, "a"), "21(e>a) 26(a>)");
  off->SetActiveMode(0);
  nested->SetActiveMode(0);
  EXPECT_EQ(Reports(_journal, "a"), "23(a>b) 27(a>a)");
  EXPECT_EQ(Lasts(_journal, "a"), "b");
  EXPECT_EQ(Firsts(_journal, "a"), "a");

  QRVListPtrQRVKBWJournal ofFaces, ofEdges;
  _journal.SearchReportsAbout(QRVTypeCode::Face, ofFaces);
  _journal.SearchReportsAbout(QRVTypeCode::Edge, ofEdges);
  EXPECT_EQ(ofFaces.Size(), 2);  // a modification into a face, and a keep
  EXPECT_EQ(ofEdges.Size(), 0);  // the only edge is a first object

  // Compaction drops what is off, and never brings it back.
  _journal.Tass();
  EXPECT_EQ(Read(_journal), "23(a>b)");
  off->SetActiveMode(1);
  EXPECT_EQ(Read(_journal), "23(a>b)");
}

// Lists nested deeper than most journals go, and an order with more images than most: answers still come
// in journal order, and in the order of each order's last objects, also after an order goes.
TEST_F(Journal, DeepAndWideAnswersKeepJournalOrder) {
  constexpr int depth = 8;
  QRVKBWJournalList* list = &_journal;
  std::string reports, lasts;
  for (int level = 0; level < depth; ++level) {
    const std::string made = "d" + std::to_string(level);
    Write(*list, "23(a>" + made + ")");
    reports += "23(a>" + made + ") ";
    lasts += made + ",";
    list = new QRVKBWJournalList(_configuration, list);
  }
  Write(*list, "23(a>z)");
  Write(_journal, "23(a>x)");
  EXPECT_EQ(Reports(_journal, "a"), reports + "23(a>z) 23(a>x)");
  EXPECT_EQ(Lasts(_journal, "a"), lasts + "z,x");

  std::string pieces;
  for (int i = 0; i < 20; ++i) pieces += (i ? ",p" : "p") + std::to_string(i);
  Write(*list, "23(w>" + pieces + ")");
  EXPECT_EQ(Lasts(_journal, "w"), pieces);
  EXPECT_EQ(Firsts(_journal, "p17"), "w");

  _journal.ForgetObjects(Cells("d3,d6"));
  EXPECT_EQ(Reports(_journal, "a"), "23(a>d0) 23(a>d1) 23(a>d2) 23(a>d4) 23(a>d5) 23(a>d7) 23(a>z) 23(a>x)");
  EXPECT_EQ(Lasts(_journal, "a"), "d0,d1,d2,d4,d5,d7,z,x");
}

TEST_F(Journal, WalksOneLevel) {
  Write(_journal, "23(a>b) 23(c>d) 23(e>f)");
  QRVKBWJournal* first = _journal.Next();
  QRVKBWJournal* second = _journal.Next(first);
  _journal.Next(second)->SetActiveMode(0);
  second->SetActiveMode(0);
  EXPECT_EQ(_journal.Next(second), nullptr);  // an entry just switched off still leads on
  EXPECT_EQ(_journal.Next(first), nullptr);

  // Entries appended during a walk are visited.
  int visited = 0;
  for (QRVKBWJournal* entry = _journal.Next(); entry; entry = _journal.Next(entry))
    if (++visited < 3) _journal.Report(QRVKBWJournal::Keep, Cell("a"), Cell("a"));
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(_journal.GetEntryCount(), 5);
  QRVKBWJournalList other;
  EXPECT_EQ(other.Next(first), nullptr);
}

TEST_F(Journal, OwnsWhatIsNestedInIt) {
  auto* child = new QRVKBWJournalList(_configuration);
  Write(*child, "23(a>b)");
  _journal.InsertJournal(child);
  _journal.InsertJournal(child);  // again: nothing
  _journal.InsertJournal(&_journal);
  EXPECT_EQ(child->GetFather(), &_journal);
  EXPECT_EQ(Read(_journal), "[23(a>b)]");

  // Reports into a nested list reach its owner's searches.
  Write(*child, "23(b>c)");
  EXPECT_EQ(Lasts(_journal, "a"), "c");

  // The child stays usable after its owner's compaction, as the journal it was.
  _journal.Tass();
  EXPECT_EQ(Read(_journal), "23(a>c)");
  EXPECT_EQ(Read(*child), "23(a>b) 23(b>c)");
  EXPECT_EQ(Lasts(*child, "a"), "c");
  Write(*child, "26(c>)");
  EXPECT_EQ(Lasts(_journal, "a"), "c");

  // A child deleted first leaves its owner.
  auto* doomed = new QRVKBWJournalList(nullptr, &_journal);
  Write(*doomed, "23(c>d)");
  EXPECT_EQ(Lasts(_journal, "a"), "d");
  delete doomed;
  EXPECT_EQ(Read(_journal), "23(a>c)");
  EXPECT_EQ(Lasts(_journal, "a"), "c");
}

// Lists that a compaction takes out answer as the journals they were, also when they take orders and
// lists before anyone asks them.
TEST_F(Journal, ListsTakenOutByCompactionAnswerAsTheJournalsTheyWere) {
  auto* written = new QRVKBWJournalList(_configuration, &_journal);
  Write(*written, "23(a>b) 23(b>c)");
  auto* nested = new QRVKBWJournalList(_configuration, &_journal);
  Write(*nested, "23(x>y) 23(y>z)");
  _journal.Tass();
  EXPECT_EQ(Read(_journal), "23(a>c) 23(x>z)");

  written->InsertJournal(nested);
  Write(*written, "23(c>d)");
  EXPECT_EQ(Read(*written), "23(a>b) 23(b>c) [23(x>y) 23(y>z)] 23(c>d)");
  EXPECT_EQ(Reports(*written, "c"), "23(b>c) 23(c>d)");
  EXPECT_EQ(Reports(*written, "y"), "23(x>y) 23(y>z)");
  EXPECT_EQ(Lasts(*written, "a"), "d");
  EXPECT_EQ(Lasts(*written, "x"), "z");
  EXPECT_EQ(Lasts(_journal, "a"), "c");
}

TEST_F(Journal, CopiesAreDeep) {
  Write(_journal, "23(a>b)#4");
  auto* nested = new QRVKBWJournalList(_configuration, &_journal);
  Write(*nested, "23(b>c)");
  nested->Next()->SetActiveMode(0);

  std::unique_ptr<QRVKBWJournal> copy(_journal.Duplicate());
  auto* list = copy->CastToReportList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetSoftwareConfiguration(), _configuration.Get());
  EXPECT_EQ(Read(*list), "23(a>b)#4 []");
  Write(*nested, "23(c>d)");
  EXPECT_EQ(Lasts(*list, "a"), "b");

  QRVKBWJournalList target;
  Write(target, "27(x>x)");
  EXPECT_EQ(_journal.Duplicate(&target), &target);
  EXPECT_EQ(Read(target), "27(x>x) 23(a>b)#4 [23(c>d)]");

  QRVKBWJournalItem* item = _journal.Next()->CastToReportItem();
  QRVKBWJournalItem* inserted = target.InsertItem(item);
  EXPECT_NE(inserted, item);
  EXPECT_EQ(Order(*inserted), "23(a>b)#4");
}

// A compaction passes by the orders of the one before only while they stand as it left them and the new
// orders name none of their cells; whatever changed, it gives what compacting a copy at once gives.
TEST_F(Journal, CompactionAgainGivesWhatCompactingAtOnceGives) {
  const std::pair<const char*, std::function<void(QRVKBWJournalList&)>> changes[] = {
      {"nothing", [](QRVKBWJournalList&) {}},
      {"an order switched off", [](QRVKBWJournalList& j) { j.Next()->SetActiveMode(0); }},
      {"a type",
       [](QRVKBWJournalList& j) { j.Next()->CastToReportItem()->ChangeType(QRVKBWJournal::Merge); }},
      {"an info",
       [](QRVKBWJournalList& j) {
         const QRVKBWJournalInfo info(7);
         j.Next()->CastToReportItem()->SetAssociatedInfo(&info);
       }},
      {"a forgotten cell", [&](QRVKBWJournalList& j) { j.ForgetObjects(Cells("c")); }},
  };
  for (const auto& [change, apply] : changes)
    for (const char* added : {"23(e>f) 26(g>)", "23(c>h)", "21(a>k)"}) {
      QRVKBWJournalList journal;
      Write(journal, "21(a>x) 23(x>b) 23(b>c) 23(a>d)#3 27(m>m)");
      journal.Tass();
      Write(journal, "23(p>q)");
      journal.Tass();
      apply(journal);
      Write(journal, added);
      const std::unique_ptr<QRVKBWJournal> copy(journal.Duplicate());
      copy->CastToReportList()->Tass();
      journal.Tass();
      EXPECT_EQ(Read(journal), Read(*copy->CastToReportList())) << change << ", then " << added;
      journal_compaction::ExpectSameOrders(journal, *copy->CastToReportList(), change);
    }
}

// A journal compacted on its own and then nested in another is compacted again with it as though its
// orders had been written there, whether its compaction left its orders as they stand or not (a chain
// composes, and a creation from a cell it made hides that cell's order once), and whatever changed in it
// or beside it since.
TEST_F(Journal, NestedCompactedJournalCompactsAsItsOrdersWould) {
  const std::pair<const char*, std::function<void(QRVKBWJournalList&)>> changes[] = {
      {"nothing", [](QRVKBWJournalList&) {}},
      {"an order added", [&](QRVKBWJournalList& j) { Write(j, "23(d>e)"); }},
      {"an order switched off", [](QRVKBWJournalList& j) { j.Next()->SetActiveMode(0); }},
      {"a type",
       [](QRVKBWJournalList& j) { j.Next()->CastToReportItem()->ChangeType(QRVKBWJournal::Merge); }},
      {"a forgotten cell", [&](QRVKBWJournalList& j) { j.ForgetObjects(Cells("d")); }},
  };
  for (const bool twice : {false, true})
    for (const char* nestedOrders :
         {"23(a>b) 21(c>d) 26(m>)", "23(a>b) 23(b>c) 26(m>)", "21(a>x) 21(x>y) 23(a>d)#3"})
      for (const auto& [change, apply] : changes)
        for (const auto& [before, after] :
             {std::pair<const char*, const char*>{"", ""}, {"23(p>q)", ""}, {"", "23(d>g) 23(c>h)"}}) {
          QRVKBWJournalList journal;
          Write(journal, before);
          journal.Tass();
          auto* nested = new QRVKBWJournalList();
          Write(*nested, nestedOrders);
          nested->Tass();
          apply(*nested);
          // Handed on as an operator hands on the journal of one it ran: nested once more.
          QRVKBWJournalList* handed = nested;
          if (twice) {
            handed = new QRVKBWJournalList();
            handed->InsertJournal(nested);
          }
          journal.InsertJournal(handed);
          Write(journal, after);
          const std::unique_ptr<QRVKBWJournal> copy(journal.Duplicate());
          copy->CastToReportList()->Tass();
          journal.Tass();
          const std::string where = std::string(nestedOrders) + (twice ? " nested twice" : "") + ", " +
                                    change + ", beside " + before + after;
          EXPECT_EQ(Read(journal), Read(*copy->CastToReportList())) << where;
          journal_compaction::ExpectSameOrders(journal, *copy->CastToReportList(), where);
        }
}

// Random acyclic journals, reported out of order and partly nested: compaction must leave one level of
// orders from entering cells, and every entering cell must keep its images. As operators report them,
// modifications lead between cells of one dimension, and creations make cells of any dimension.
TEST_F(Journal, CompactionKeepsTheImagesOfEveryEnteringCell) {
  std::mt19937 random(20240611);
  const Type types[] = {QRVKBWJournal::Creation, QRVKBWJournal::Modification, QRVKBWJournal::Subdivision,
                        QRVKBWJournal::Merge,    QRVKBWJournal::Deletion,     QRVKBWJournal::Keep};
  // All rounds one after the other, whose cells are apart: compacted piece by piece as at once.
  QRVKBWJournalList rounds;
  int withoutCreations = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<QRVGeometry*> cells;
    for (int i = 0; i < 4; ++i)
      cells.push_back(Cell("r" + std::to_string(round) + "_" + std::to_string(i), i % 3));
    std::vector<std::tuple<Type, Objects, Objects>> orders;
    for (int step = 0; step < 8; ++step) {
      const Type type = types[random() % std::size(types)];
      Objects first, last;
      const int parents = type == QRVKBWJournal::Merge      ? 2
                          : type == QRVKBWJournal::Creation ? random() % 3
                                                            : 1;
      for (int p = 0; p < parents; ++p) {
        QRVGeometry* parent = cells[random() % cells.size()];
        const bool sameDimension = type == QRVKBWJournal::Creation || first.IsEmpty() ||
                                   DimensionOf(parent) == DimensionOf(first[1]);
        if (sameDimension) first.Append(parent);
      }
      if (type == QRVKBWJournal::Keep) last = first;
      if (type != QRVKBWJournal::Deletion && type != QRVKBWJournal::Keep) {
        const int made = type == QRVKBWJournal::Subdivision ? 2 : 1;
        for (int m = 0; m < made; ++m) {
          const std::string name = "r" + std::to_string(round) + "_" + std::to_string(cells.size());
          const bool keepsDimension = type != QRVKBWJournal::Creation && !first.IsEmpty();
          cells.push_back(
              Cell(name, keepsDimension ? DimensionOf(first[1]) : static_cast<int>(random() % 3)));
          last.Append(cells.back());
        }
      }
      orders.emplace_back(type, first, last);
    }
    std::shuffle(orders.begin(), orders.end(), random);
    QRVKBWJournalList journal;
    auto* nested = new QRVKBWJournalList(nullptr, &journal);
    for (const auto& [type, first, last] : orders) {
      (random() % 2 ? journal : *nested).Report(type, first, last);
      rounds.Report(type, first, last);
    }

    std::set<QRVGeometry*> made;
    for (const auto& [type, first, last] : orders)
      if (type != QRVKBWJournal::Keep) made.insert(last.begin(), last.end());
    std::map<QRVGeometry*, std::set<QRVGeometry*>> before;
    for (QRVGeometry* cell : cells) {
      if (made.count(cell)) continue;
      Objects images;
      journal.FindLasts(cell, images);
      before[cell] = {images.begin(), images.end()};
    }
    const std::string written = Read(journal);
    journal.Tass();
    for (auto& [cell, images] : before) {
      Objects after;
      journal.FindLasts(cell, after);
      EXPECT_EQ(std::set<QRVGeometry*>(after.begin(), after.end()), images)
          << Name(cell) << " in " << written << " compacted to " << Read(journal);
    }
    for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
      ASSERT_NE(entry->CastToReportItem(), nullptr);
      for (QRVGeometry* origin : entry->CastToReportItem()->GetFirstObjs())
        EXPECT_FALSE(made.count(origin)) << Name(origin) << " in " << Read(journal);
    }
    // Without creations the compacted journal is its own compaction: a copy of it compacted again comes
    // back as it stands. A creation from a cell the journal made hides that cell's order, and the second
    // compaction, whose creations start from entering cells, shows it again.
    const bool creates = std::any_of(orders.begin(), orders.end(), [](const auto& order) {
      return std::get<0>(order) == QRVKBWJournal::Creation;
    });
    if (!creates) {
      const std::unique_ptr<QRVKBWJournal> again(journal.Duplicate());
      again->CastToReportList()->Tass();
      journal_compaction::ExpectSameOrders(*again->CastToReportList(), journal, written + " compacted twice");
      ++withoutCreations;
    }
  }
  EXPECT_GT(withoutCreations, 10);
  for (const int pieces : {7, 50}) journal_compaction::ExpectStepwiseCompactionAsAWhole(rounds, pieces);
}

// A face that many orders name, as the face that a thousand holes cut, keeps an answer in journal order
// while orders naming it are rewritten by forgetting and taken out with a nested list.
TEST_F(Journal, AnObjectNamedByManyOrdersKeepsItsAnswerThroughRemovals) {
  constexpr int orders = 40;
  const auto piece = [](int i) { return "p" + std::to_string(i); };
  const auto spare = [](int i) { return "q" + std::to_string(i); };
  for (int i = 0; i < orders; ++i) Write(_journal, "21(s>" + piece(i) + "," + spare(i) + ")");
  auto* nested = new QRVKBWJournalList(_configuration, &_journal);
  for (int i = 0; i < 10; ++i) Write(*nested, "23(s>n" + std::to_string(i) + ")");
  Write(_journal, "23(t>s)");

  // Every third order loses its spare piece; every fifth loses both pieces and goes.
  Objects forgotten;
  for (int i = 0; i < orders; i += 3) forgotten.Append(Cell(spare(i)));
  for (int i = 0; i < orders; i += 5) forgotten.Append(Cells(piece(i) + "," + spare(i)));
  _journal.ForgetObjects(forgotten);
  delete nested;

  std::string answer, lasts;
  for (int i = 0; i < orders; ++i) {
    if (i % 5 == 0) continue;
    const std::string made = piece(i) + (i % 3 == 0 ? "" : "," + spare(i));
    answer += (answer.empty() ? "21(s>" : " 21(s>") + made + ")";
    lasts += (lasts.empty() ? "" : ",") + made;
  }
  EXPECT_EQ(Reports(_journal, "s"), answer + " 23(t>s)");
  EXPECT_EQ(Reports(_journal, "n3"), "");
  EXPECT_EQ(Lasts(_journal, "s"), lasts);

  // Orders written after removals are found, and lose their pieces, as the first ones.
  for (int i = 0; i < 4; ++i) Write(_journal, "21(s>r" + std::to_string(i) + ")");
  _journal.ForgetObjects(Cells("r1,r2,p1"));
  ASSERT_EQ(lasts.rfind("p1,q1,", 0), 0u);
  EXPECT_EQ(Lasts(_journal, "s"), lasts.substr(3) + ",r0,r3");
}

// The search by type has to walk the journal; a search about an object must not.
TEST_F(Journal, SearchesDoNotWalkTheJournal) {
  constexpr int orders = 100000;
  for (int i = 0; i < orders; ++i)
    _journal.Report(QRVKBWJournal::Modification, _body->CreateFace(), _body->CreateFace());
  Write(_journal, "23(a>b) 23(b>c)");
  const auto timed = [](int times, auto&& step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) step();
    return (std::chrono::steady_clock::now() - start) / times;
  };

  const auto walk = timed(5, [&] {
    QRVListPtrQRVKBWJournal reports;
    _journal.SearchReportsAbout(QRVTypeCode::Edge, reports);
  });
  const auto search = timed(1000, [&] {
    Objects images;
    _journal.FindLasts(Cell("a"), images);
    QRVListPtrQRVKBWJournal reports;
    _journal.SearchReportsAbout(Cell("b"), reports);
  });
  EXPECT_EQ(Lasts(_journal, "a"), "c");
  EXPECT_LT(search * 20, walk);
  RecordProperty("microsecondsPerSearch", std::to_string(search.count() / 1000.0));
  RecordProperty("microsecondsPerWalk", std::to_string(walk.count() / 1000.0));

  const auto compaction = timed(1, [&] { _journal.Tass(); });
  EXPECT_EQ(_journal.GetEntryCount(), orders + 1);
  EXPECT_EQ(Lasts(_journal, "a"), "c");
  RecordProperty("millisecondsPerCompaction", std::to_string(compaction.count() / 1e6));
}

}  // namespace

// The journal tools that builds share: orders as values, cells only, rewriting types and infos.
#include "JournalFixture.h"
#include "QRVFace.h"
#include "QRVMfJournalToolsBox.h"

namespace {

using Tools = QRVMfJournalToolsBox;
using JournalTools = Journal;

TEST_F(JournalTools, OrdersReadAndWriteAsValues) {
  ASSERT_EQ(Tools::CreateOrder(&_journal, CellList("a,b"), CellList("c"), QRVKBWJournal::Merge, 1, -3), S_OK);
  ASSERT_EQ(Tools::CreateOrder(&_journal, {}, CellList("d"), QRVKBWJournal::Creation), S_OK);
  EXPECT_EQ(Read(_journal), "25(a,b>c)#-3 21(>d)");

  QRVListPtrQRVCell first, last;
  QRVKBWJournal::Type type{};
  int hasInfo = -1, number = -1;
  ASSERT_EQ(Tools::ReadOrder(_journal.Next()->CastToReportItem(), first, last, type, hasInfo, number), S_OK);
  EXPECT_EQ(Names(first), "a,b");
  EXPECT_EQ(Names(last), "c");
  EXPECT_EQ(type, QRVKBWJournal::Merge);
  EXPECT_EQ(hasInfo, 1);
  EXPECT_EQ(number, -3);
  Tools::ReadOrder(_journal.Next(_journal.Next())->CastToReportItem(), first, last, type, hasInfo, number);
  EXPECT_EQ(Names(last), "c,d");  // appended
  EXPECT_EQ(hasInfo, 0);
  EXPECT_EQ(number, 0);
}

TEST_F(JournalTools, NullJournalsAndCellsFail) {
  QRVListPtrQRVCell cells;
  QRVKBWJournal::Type type{};
  int flag = 0, number = 0;
  int count = 0;
  for (const HRESULT code :
       {Tools::ReadOrder(nullptr, cells, cells, type, flag, number),
        Tools::CreateOrder(nullptr, {}, {}, type), Tools::FindChildren(nullptr, CellList("a")[1], cells),
        Tools::FindParents(&_journal, nullptr, cells), Tools::ChangeCreationIntoModification(nullptr),
        Tools::ChangeModificationIntoCreationAndDeletion(nullptr), Tools::RemoveInfos(nullptr),
        Tools::RemoveInfosForSpecifiedCells(nullptr, cells),
        Tools::ChangeInfoValuesOnSpecificCells(nullptr, cells, 1), Tools::ForgetObjects(nullptr, cells),
        Tools::GetTrack(nullptr, nullptr, number)}) {
    EXPECT_EQ(code, E_FAIL) << "call " << ++count;
  }
  EXPECT_EQ(Tools::DuplicateJournal(nullptr), nullptr);
}

TEST_F(JournalTools, FollowCells) {
  Edges({"e"});
  Write(_journal, "21(e>a) 23(a>b)");
  QRVListPtrQRVCell children, parents;
  EXPECT_EQ(Tools::FindChildren(&_journal, CellList("e")[1], children), S_OK);
  EXPECT_EQ(Names(children), "b,e");
  EXPECT_EQ(Tools::FindParents(&_journal, CellList("b")[1], parents, QRVKBWModificationsOnly), S_OK);
  EXPECT_EQ(Names(parents), "a");
}

TEST_F(JournalTools, RewriteTypesAtAnyDepth) {
  Write(_journal, "23(a>b,c)#2 21(x>y)");
  auto* nested = new QRVKBWJournalList(nullptr, &_journal);
  Write(*nested, "24(d>e) 21(f>g)#1");

  ASSERT_EQ(Tools::ChangeModificationIntoCreationAndDeletion(&_journal), S_OK);
  EXPECT_EQ(Read(_journal), "21(a>b)#2 21(a>c)#2 26(a>) 21(x>y) [21(d>e) 26(d>) 21(f>g)#1]");
  EXPECT_EQ(Lasts(_journal, "d"), "e");
  EXPECT_EQ(Reports(_journal, "a"), "21(a>b)#2 21(a>c)#2 26(a>)");

  ASSERT_EQ(Tools::ChangeCreationIntoModification(&_journal), S_OK);
  EXPECT_EQ(Read(_journal), "23(a>b)#2 23(a>c)#2 26(a>) 23(x>y) [23(d>e) 26(d>) 23(f>g)#1]");
}

TEST_F(JournalTools, RewriteInfosOfTheOrdersThatMakeCells) {
  Write(_journal, "23(a>b)#2 23(c>d)#3");
  auto* nested = new QRVKBWJournalList(nullptr, &_journal);
  Write(*nested, "21(a>e)#4");

  Tools::ChangeInfoValuesOnSpecificCells(&_journal, CellList("e,b,a"), 7);
  EXPECT_EQ(Read(_journal), "23(a>b)#7 23(c>d)#3 [21(a>e)#7]");
  Tools::RemoveInfosForSpecifiedCells(&_journal, CellList("d"));
  EXPECT_EQ(Read(_journal), "23(a>b)#7 23(c>d) [21(a>e)#7]");
  Tools::RemoveInfos(&_journal);
  EXPECT_EQ(Read(_journal), "23(a>b) 23(c>d) [21(a>e)]");

  Tools::ForgetObjects(_journal.Next()->CastToReportItem(), CellList("b"));
  EXPECT_EQ(Read(_journal), "23(a>) 23(c>d) [21(a>e)]");
}

TEST_F(JournalTools, DuplicatesAndTracksAfterCompaction) {
  Edges({"e"});
  Write(_journal, "21(e>a)#2");
  auto* nested = new QRVKBWJournalList(nullptr, &_journal);
  Write(*nested, "24(a>b,c)");

  const auto copy = Tools::DuplicateJournal(&_journal);
  EXPECT_EQ(Read(*copy), "21(e>b)#2 21(e>c)#2");
  EXPECT_EQ(Read(_journal), "21(e>a)#2 [24(a>b,c)]");

  int number = 0;
  EXPECT_EQ(Tools::GetTrack(&_journal, dynamic_cast<QRVFace*>(Cell("c")), number), S_OK);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(Read(_journal), "21(e>a)#2 [24(a>b,c)]");
  EXPECT_EQ(Tools::GetTrack(&_journal, dynamic_cast<QRVFace*>(Cell("a")), number), E_FAIL);
}

}  // namespace

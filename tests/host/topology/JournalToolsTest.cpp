// The journal tools that builds share: orders as values, cells only, rewriting types and infos.
#include <sstream>

#include "JournalFixture.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVKBWOutput.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVTopCheckJournal.h"
#include "QRVUnFoldedAeroJournalTools.h"
#include "TopologyFixtures.h"

namespace {

using Tools = QRVMfJournalToolsBox;
using JournalTools = Journal;

// The expected strings give each order as its type code, then the first cells before ">" and the
// last cells after it, and its info number after "#" when it has one. Merge reads back as 25 and
// Creation as 21.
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
  // Only the two cell lists carry over from the read before: c was already in last, so it becomes
  // c,d. The flag and the number are overwritten, going from 1 and -3 to 0 and 0 for an order
  // without info.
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
  // The calls in the braces run from left to right before the loop starts, and each one has a null
  // journal, order or cell. The running count in the message tells which call returned something
  // else, counted from 1.
  for (const HRESULT code :
       {Tools::ReadOrder(nullptr, cells, cells, type, flag, number),
        Tools::CreateOrder(nullptr, {}, {}, type), Tools::FindChildren(nullptr, CellList("a")[1], cells),
        Tools::FindParents(&_journal, nullptr, cells), Tools::FindLastCells(nullptr, cells, cells),
        Tools::ChangeCreationIntoModification(nullptr),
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
  // The creation 21(e>a) leaves e in being, so e is among its own children. The modification
  // 23(a>b) replaces a, so b stands in its place.
  EXPECT_EQ(Tools::FindChildren(&_journal, CellList("e")[1], children), S_OK);
  EXPECT_EQ(Names(children), "b,e");
  // Restricted to modifications, the walk back from b stops at a, because the step from e to a is
  // a creation.
  EXPECT_EQ(Tools::FindParents(&_journal, CellList("b")[1], parents, QRVKBWModificationsOnly), S_OK);
  EXPECT_EQ(Names(parents), "a");
}

// A face split twice (once in a nested list), a face deleted, a face kept, a face the journal never
// names and two faces merged into one.
TEST_F(JournalTools, LastCellsOfManyCellsComeEachOnceInTheOrderOfTheCells) {
  Write(_journal, "24(a>b,c) 26(f>) 27(g>g) 25(h,i>j)");
  Write(*new QRVKBWJournalList(nullptr, &_journal), "24(c>d,e)");

  QRVListPtrQRVCell images;
  // The chain is followed into the nested list: a gives b and c, and c gives d and e, hence b,d,e.
  // The deleted f gives nothing, g gives itself, and k, which no order names, stands for itself.
  // Both h and i lead to j, which is entered once.
  EXPECT_EQ(Tools::FindLastCells(&_journal, CellList("a,f,g,k,h,i"), images), S_OK);
  EXPECT_EQ(Names(images), "b,d,e,g,k,j");

  // What the list holds already keeps its place.
  QRVListPtrQRVCell appended = CellList("j");
  EXPECT_EQ(Tools::FindLastCells(&_journal, Cells("h,c"), appended), S_OK);
  EXPECT_EQ(Names(appended), "j,d,e");
}

TEST_F(JournalTools, RewriteTypesAtAnyDepth) {
  Write(_journal, "23(a>b,c)#2 21(x>y)");
  // A list constructed with the journal as its second argument becomes an item of that journal,
  // which Read shows in square brackets.
  auto* nested = new QRVKBWJournalList(nullptr, &_journal);
  Write(*nested, "24(d>e) 21(f>g)#1");

  // An order with several results becomes one creation per result, each with the info of the old
  // order, followed by a single deletion of the source without info. So 23(a>b,c)#2 gives
  // 21(a>b)#2, 21(a>c)#2 and 26(a>). The 24 order is rewritten in the same way, and orders that
  // were already creations stay as they were.
  ASSERT_EQ(Tools::ChangeModificationIntoCreationAndDeletion(&_journal), S_OK);
  EXPECT_EQ(Read(_journal), "21(a>b)#2 21(a>c)#2 26(a>) 21(x>y) [21(d>e) 26(d>) 21(f>g)#1]");
  // The deletion 26(d>) that now follows the creation does not hide e as the last cell of d.
  EXPECT_EQ(Lasts(_journal, "d"), "e");
  EXPECT_EQ(Reports(_journal, "a"), "21(a>b)#2 21(a>c)#2 26(a>)");

  // This does not undo the rewriting above. Every 21 becomes a 23, including x>y and f>g, which
  // were creations from the start, while the deletions stay and the split orders are not joined
  // again.
  ASSERT_EQ(Tools::ChangeCreationIntoModification(&_journal), S_OK);
  EXPECT_EQ(Read(_journal), "23(a>b)#2 23(a>c)#2 26(a>) 23(x>y) [23(d>e) 26(d>) 23(f>g)#1]");
}

TEST_F(JournalTools, RewriteInfosOfTheOrdersThatMakeCells) {
  Write(_journal, "23(a>b)#2 23(c>d)#3");
  auto* nested = new QRVKBWJournalList(nullptr, &_journal);
  Write(*nested, "21(a>e)#4");

  // The value replaces the info of the orders whose results are listed, at both depths: b is made
  // by the first order and e by the nested one, so #2 and #4 both become #7. The order that makes
  // d keeps #3.
  Tools::ChangeInfoValuesOnSpecificCells(&_journal, CellList("e,b,a"), 7);
  EXPECT_EQ(Read(_journal), "23(a>b)#7 23(c>d)#3 [21(a>e)#7]");
  Tools::RemoveInfosForSpecifiedCells(&_journal, CellList("d"));
  EXPECT_EQ(Read(_journal), "23(a>b)#7 23(c>d) [21(a>e)#7]");
  Tools::RemoveInfos(&_journal);
  EXPECT_EQ(Read(_journal), "23(a>b) 23(c>d) [21(a>e)]");

  // This works on one order, not on the whole journal. The order keeps its type 23 even when its
  // last cell is taken out, so it reads 23(a>) and does not turn into a deletion.
  Tools::ForgetObjects(_journal.Next()->CastToReportItem(), CellList("b"));
  EXPECT_EQ(Read(_journal), "23(a>) 23(c>d) [21(a>e)]");
}

TEST_F(JournalTools, DuplicatesAndTracksAfterCompaction) {
  Edges({"e"});
  Write(_journal, "21(e>a)#2");
  auto* nested = new QRVKBWJournalList(nullptr, &_journal);
  Write(*nested, "24(a>b,c)");

  // The copy is compacted: e>a followed by a>b,c becomes one order from e to each final cell, with
  // the info 2 of the first step, and the nested list is gone. The source journal keeps both of
  // its levels.
  const auto copy = Tools::DuplicateJournal(&_journal);
  EXPECT_EQ(Read(*copy), "21(e>b)#2 21(e>c)#2");
  EXPECT_EQ(Read(_journal), "21(e>a)#2 [24(a>b,c)]");

  int number = 0;
  // The face c gets the number 2 that was given on the step from e to a, although the order that
  // names c has no info. The face a fails because it is only a step on the way to b and c.
  EXPECT_EQ(Tools::GetTrack(&_journal, dynamic_cast<QRVFace*>(Cell("c")), number), S_OK);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(Read(_journal), "21(e>a)#2 [24(a>b,c)]");
  EXPECT_EQ(Tools::GetTrack(&_journal, dynamic_cast<QRVFace*>(Cell("a")), number), E_FAIL);
}

// Bodies that share the plate's cells: some of its faces as a shell, some of its edges as a wire.
class FollowedCells : public JournalTools {
 protected:
  QRVBody* Shell(std::initializer_list<QRVCell*> faces) {
    QRVBody* body = _factory.CreateBody();
    QRVShell* shell = body->CreateShell();
    for (QRVCell* face : faces) shell->AddCell(*face);
    body->AddDomain(*shell);
    return body;
  }
  // The first edges of the bottom's outer loop, running as they do there.
  QRVBody* Wire(int edges) {
    const auto* loop = dynamic_cast<const QRVLoop*>(_bottom->GetBoundingDomains()[1]);
    QRVBody* body = _factory.CreateBody();
    QRVWire* wire = body->CreateWire();
    // Positions count from 1. The sign read from the loop goes on to the wire, so that consecutive
    // edges run head to tail. The count asked for must not exceed the number of edges in the loop.
    for (int position = 1; position <= edges; ++position) {
      short sign = 1;
      QRVEdge* edge = loop->GetEdge(position, &sign);
      wire->AddCell(*edge, sign);
    }
    body->AddDomain(*wire);
    return body;
  }
  int Count(const QRVListPtrQRVCell& cells, int dimension) const {
    return static_cast<int>(std::count_if(
        cells.begin(), cells.end(), [&](const QRVCell* cell) { return cell->GetDimension() == dimension; }));
  }

  // Members are initialised in the order they are declared, so the plate must stay ahead of the
  // two faces looked up on it.
  QRVBody* _plate = MakePlate(_factory);
  QRVFace* _bottom = FaceAt(*_plate, {50, 30, 0});
  QRVFace* _front = FaceAt(*_plate, {50, 0, 1});
};

TEST_F(FollowedCells, AreFacesFreeEdgesWireEdgesTheirEndsAndLoneVertices) {
  QRVListPtrQRVCell cells;
  ASSERT_EQ(Tools::GetFollowedCells(_plate, cells), S_OK);
  EXPECT_EQ(cells, _plate->GetAllCells(2));  // a closed solid has no free edge

  cells.RemoveAll();
  Tools::GetFollowedCells(Shell({_bottom, _front}), cells);
  EXPECT_EQ(Count(cells, 2), 2);
  // Two four-sided faces have eight edge uses. The common edge takes up two of them, which leaves
  // six free edges.
  EXPECT_EQ(Count(cells, 1), 6);  // the edge they share is not free
  EXPECT_EQ(cells[1], _bottom);

  cells.RemoveAll();
  Tools::GetFollowedCells(Wire(2), cells);
  EXPECT_EQ(Count(cells, 1), 2);
  // Two edges in a row have three vertices, and only the two outer ones count as ends.
  EXPECT_EQ(Count(cells, 0), 2);
  cells.RemoveAll();
  Tools::GetFollowedCells(Wire(4), cells);
  EXPECT_EQ(cells.Size(), 4);  // a closed wire has no ends

  QRVBody* lone = _factory.CreateBody();
  QRVDomain* point = lone->CreateDomain(0);
  point->AddCell(*lone->CreateVertex(QRVMathPoint(1, 2, 3)));
  lone->AddDomain(*point);
  cells.RemoveAll();
  Tools::GetFollowedCells(lone, cells);
  EXPECT_EQ(Count(cells, 0), 1);
  EXPECT_EQ(Tools::GetFollowedCells(nullptr, cells), E_FAIL);
}

TEST_F(FollowedCells, CleaningKeepsWhatMakesCellsOfTheBodyAndDeletions) {
  // This ties the name "in" to a real face of the plate. The other names in the journal stand for
  // cells outside the plate.
  Name("in", _bottom);
  Write(_journal, "23(a>in) 23(b>x) 26(c>) 27(k>k)");
  auto* nested = new QRVKBWJournalList(nullptr, &_journal);
  Write(*nested, "23(x>y)");
  ASSERT_EQ(Tools::CleanUselessOrders(&_journal, _plate), S_OK);
  // The order 27(k>k) goes because k is not in the plate. The nested list loses its only order and
  // disappears with it, since no brackets are left.
  EXPECT_EQ(Read(_journal), "23(a>in) 26(c>)");
}

TEST_F(FollowedCells, FormattingLeavesOneOrderPerFollowedCell) {
  QRVBody* result = _factory.CreateBody();
  QRVShell* shell = result->CreateShell();
  for (const char* name : {"f", "g", "n"})
    shell->AddCell(*dynamic_cast<QRVCell*>(Name(name, result->CreateFace())));
  result->AddDomain(*shell);
  Name("e", _bottom->GetAllCells(1)[1]);
  Name("h", _front);
  Write(_journal, "21(e>t) 23(t>f) 23(h,z>g) 21(z>n)");

  // The cells t and z lie in neither body. The chain e>t>f closes up into 23(e>f), z drops out of
  // the sources of g, and n is left as a creation without a source. The orders come out in the
  // order of the result's faces.
  ASSERT_EQ(QRVUnFoldedAeroJournalTools::FormatJournal(result, _plate, &_journal), S_OK);
  EXPECT_EQ(Read(_journal), "23(e>f) 23(h>g) 21(>n)");
  QRVKBWJournalList other;
  Write(other, "23(h>g)");
  // The order h>g takes the type 25 passed last. The faces f and n, which this journal never
  // mentions, are added as creations without a source.
  QRVUnFoldedAeroJournalTools::FormatJournalByHomogenization(result, _plate, &other, nullptr, 25);
  EXPECT_EQ(Read(other), "21(>f) 25(h>g) 21(>n)");
}

TEST_F(FollowedCells, TheCheckNamesCellsNeitherSharedNorReported) {
  QRVBody* result = Shell({_bottom, _front});
  QRVListPtrQRVCell followed;
  Tools::GetFollowedCells(result, followed);
  std::ostringstream text;
  QRVKBWOutput output(text);

  // Without a journal or an input body, each followed cell is counted as missing.
  EXPECT_EQ(QRVTopCheckJournal(nullptr, result).Check(output), followed.Size());
  QRVTopCheckJournal shared(&_journal, result);
  shared.AddInputBody(_plate, 32);
  EXPECT_EQ(shared.Check(output), 0);

  _journal.Report(QRVKBWJournal::Modification, Cell("old"), _bottom);
  QRVTopCheckJournal reported(&_journal, result);
  reported.AddInputBody(Shell({_front}));
  text.str("");
  // Of the eight followed cells, the front and its three free edges are shared with the input
  // shell, and the bottom is reported as the result of "old". That leaves three edges.
  EXPECT_EQ(reported.Check(output), 3);  // the free edges of the bottom
  EXPECT_NE(text.str().find("not in the journal"), std::string::npos);
  EXPECT_EQ(QRVTopCheckJournal(&_journal, nullptr).Check(output), 0);
}

TEST_F(JournalTools, DumpsOnlyIntoAnOutputThatIsOn) {
  auto* nested = new QRVKBWJournalList(nullptr, &_journal);
  Write(*nested, "23(a>b)#4");
  QRVUnFoldedAeroJournalTools::DumpKBWJournal("silent", &_journal);

  std::ostringstream text;
  // The output is shared by the whole program and holds a pointer to a local stream, so it must be
  // set back to null before the test ends.
  QRVKBWOutput::SetOut(&text);
  QRVUnFoldedAeroJournalTools::DumpKBWJournal("after the trim", &_journal);
  QRVKBWOutput::SetOut(nullptr);
  // The tags are read from the cells because their values are not fixed. Orders inside a nested
  // list are indented one level deeper than the line "list".
  const std::string tags = std::to_string(Cell("a")->GetPersistentTag()) + " ) -> ( " +
                           std::to_string(Cell("b")->GetPersistentTag());
  EXPECT_EQ(text.str(), "after the trim\n  list\n    23 ( " + tags + " ) info 4\n");
}

}  // namespace

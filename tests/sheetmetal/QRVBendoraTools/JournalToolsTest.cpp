/*
 * Runs journal helpers on small hand-written journals and compares the result, read back as text,
 * with the expected text. In that text 23(a>b) is an item of kind 23 leading from cell a to cell
 * b, square brackets enclose a nested list, and #n is a number carried by the item. Kind 21 is a
 * creation, 23 a modification, 26 a deletion. Tests on real geometry build a body with Wire or
 * Skin and then call NameCells, since journal text can mention cells only by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "../../host/topology/JournalFixture.h"
#include "QRVBendoraJournalTools.h"
#include "QRVEnv.h"
#include "QRVKBWOutput.h"
#include "QRVTopMakers.h"

namespace {

using Tools = QRVBendoraJournalTools;

class JournalTools : public Journal {
 protected:
  // The second argument is the journal, null here, so building the test bodies records nothing in
  // _journal.
  QRVTopData quiet{nullptr, nullptr};

  // The operator is destroyed on return while the body stays in use, so callers keep a plain
  // pointer and never delete it. EXPECT is used because the ASSERT macros of gtest need a function
  // returning void.
  QRVBody* Wire(const std::vector<QRVMathPoint>& points) {
    std::unique_ptr<QRVWireOperator> op(QRVPGMCreateWirePolyline(&_factory, &quiet, points));
    EXPECT_EQ(op->Run(), 0);
    return op->GetResult();
  }
  QRVBody* Skin() {
    const QRVSurLimits limits(0, 10, 0, 10);
    std::unique_ptr<QRVFaceOperator> op(
        QRVCreateTopSkin(&_factory, &quiet, _factory.CreatePlane(QRVMathPlane()), &limits));
    EXPECT_EQ(op->Run(), 0);
    return op->GetResult();
  }
  // Names the cells of a body: faces f1.., edges e1.., vertices v1.., in the body's order.
  void NameCells(const QRVBody& body, const std::string& prefix = "") {
    for (const auto& [dimension, letter] : {std::pair{0, "v"}, {1, "e"}, {2, "f"}}) {
      // Counting restarts for each dimension, so prefix "p" gives pe1, pe2 and also pv1, pv2.
      // Tests with several bodies need different prefixes to keep the names apart.
      int count = 0;
      for (QRVCell* cell : body.GetAllCells(dimension)) Name(prefix + letter + std::to_string(++count), cell);
    }
  }
  // The names come in list order, so comparisons with this string check the order of the cells as
  // well as their presence.
  std::string Followed(QRVBody* body) {
    QRVListPtrQRVGeometry cells;
    EXPECT_EQ(Tools::GetFollowedCells(body, cells), S_OK);
    return Names(cells);
  }
};

TEST_F(JournalTools, KindsChangeAtTheTopAndOneListDeep) {
  Edges({"e", "g"});
  ExpectRows({{"23(a>b) 21(c>d)", "21(a>b) 21(c>d)"}}, [&](QRVKBWJournalList& journal) {
    Tools::ChangeItemCreation(&journal);
    return Read(journal);
  });
  QRVKBWJournalList* outer = new QRVKBWJournalList(_configuration);
  QRVKBWJournalList* inner = new QRVKBWJournalList(_configuration);
  Write(*inner, "21(a>b)");
  // The sublist goes in before the item 21(c>d), which is why it also stands first in the text
  // read back.
  outer->InsertJournal(inner);
  Write(*outer, "21(c>d)");
  _journal.InsertJournal(outer);
  Write(_journal, "21(e>g)");
  ASSERT_EQ(Tools::ChangeItemModification(&_journal), S_OK);
  EXPECT_EQ(Read(_journal), "[[21(a>b)] 23(c>d)] 23(e>g)") << "two lists deep stays as it is";
  EXPECT_EQ(Tools::ChangeItemModification(nullptr), E_FAIL);
}

// The keep item 27(a>a) disappears and the modification of the same face a turns into a creation.
// Face c has no keep item, so 23(c>d) is unchanged, as is 23(a>b) in the first row.
TEST_F(JournalTools, AKeptAndModifiedFaceIsCreated) {
  ExpectRows({{"23(a>b)", "23(a>b)"}, {"27(a>a) 23(a>b) 23(c>d)", "21(a>b) 23(c>d)"}},
             [&](QRVKBWJournalList& journal) {
               EXPECT_EQ(Tools::ChangeKeepWithModificationIntoCreation(&journal), S_OK);
               return Read(journal);
             });
  Edges({"e"});
  Write(_journal, "27(a>a) 23(e>b)");
  EXPECT_EQ(Tools::ChangeKeepWithModificationIntoCreation(&_journal), E_FAIL) << "the old object is an edge";
}

TEST_F(JournalTools, OrdersAreSwitchedOffByTypeCellDimensionOrMixture) {
  Edges({"e", "g"});
  // Puts one item at the top and one two lists deep, so a removal that stopped early would leave
  // the inner item behind. The unique_ptr holds just the outermost list; the other two are reached
  // through it.
  const auto nested = [&](const std::string& top, const std::string& inside) {
    auto* journal = new QRVKBWJournalList(_configuration);
    auto* list = new QRVKBWJournalList(_configuration);
    auto* deeper = new QRVKBWJournalList(_configuration);
    Write(*deeper, inside);
    list->InsertJournal(deeper);
    journal->InsertJournal(list);
    Write(*journal, top);
    return std::unique_ptr<QRVKBWJournalList>(journal);
  };
  auto every = nested("23(a>b)", "21(c>d)");
  // Type -1 matches items of every type. The emptied lists themselves remain, hence "[[]]" and not
  // an empty text.
  ASSERT_EQ(Tools::RemoveAllItemFromType(every.get(), -1), S_OK);
  EXPECT_EQ(Read(*every), "[[]]");
  auto creations = nested("23(a>b)", "21(c>d)");
  ASSERT_EQ(Tools::RemoveAllItemFromType(creations.get(), QRVKBWJournal::Creation), S_OK);
  EXPECT_EQ(Read(*creations), "[[]] 23(a>b)");

  ExpectRows({{"23(a>b) 23(e>g) 21(c>d)", "23(a>b) 21(c>d)"}}, [&](QRVKBWJournalList& journal) {
    Tools::RemoveAllItemFromDimention(&journal, 1);
    return Read(journal);
  });
  // Only 21(e>b) mixes dimensions, leading from an edge to a face; face to face and edge to edge
  // both stay.
  ExpectRows({{"21(e>b) 23(a>b) 23(e>g)", "23(a>b) 23(e>g)"}}, [&](QRVKBWJournalList& journal) {
    Tools::RemoveHybridItem(&journal);
    return Read(journal);
  });
  ExpectRows({{"23(a>b) 23(c>d) 21(e>g)", "23(c>d) 21(e>g)"}}, [&](QRVKBWJournalList& journal) {
    // An empty cell list is refused and removes nothing, so the following call still finds all
    // three items.
    EXPECT_EQ(Tools::RemoveAllItemsFromCells(&journal, {}), E_FAIL);
    Tools::RemoveAllItemsFromCells(&journal, CellList("a"));
    return Read(journal);
  });
  ExpectRows({{"21(e>g) 23(a>b)", "21(e>g)"}}, [&](QRVKBWJournalList& journal) {
    Tools::RemoveAllItemsOfType(&journal, QRVTypeCode::Face);
    return Read(journal);
  });
}

// Two policies for the same journal. Removal drops a whole item as soon as one result is outside
// the body, so 23(b>f1,x) goes because of x. Forgetting strips x and keeps 23(b>f1), but drops
// items left without results, which here includes the deletion 26(c>).
TEST_F(JournalTools, OrdersWhoseResultsLeaveTheBodyGoOrForgetThem) {
  QRVBody* skin = Skin();
  NameCells(*skin);
  Write(_journal, "23(a>f1) 23(b>f1,x) 26(c>) 23(d>y)");
  QRVKBWJournalList copy(_configuration);
  Write(copy, "23(a>f1) 23(b>f1,x) 26(c>) 23(d>y)");
  ASSERT_EQ(Tools::RemoveNonPertinentItems(skin, &_journal, 0), S_OK);
  EXPECT_EQ(Read(_journal), "23(a>f1) 26(c>)") << "a deletion stays";
  ASSERT_EQ(Tools::ForgetNonPertinentGeometry(skin, &copy), S_OK);
  EXPECT_EQ(Read(copy), "23(a>f1) 23(b>f1)");
}

TEST_F(JournalTools, CreatedCellsForgetTheirAncestors) {
  Edges({"e", "g"});
  ExpectRows({{"21(a>b) 21(e>g)", "21(>b) 21(e>g)"}}, [&](QRVKBWJournalList& journal) {
    Tools::ForgetAncestorFaces(&journal);
    return Read(journal);
  });
  // Face a is struck from the ancestors of edge g. With edge e as the remaining ancestor the item
  // becomes a modification, 23(e>g). The face result in 21(a>b) is not touched.
  ExpectRows({{"21(a,e>g) 21(a>b)", "23(e>g) 21(a>b)"}}, [&](QRVKBWJournalList& journal) {
    Tools::ForgetEdgeAncestorFaces(&journal);
    return Read(journal);
  });
  ExpectRows({{"21(a>b) 23(c>d)", "23(c>d)"}}, [&](QRVKBWJournalList& journal) {
    Tools::DeleteCreationFromJournal(&journal);
    return Read(journal);
  });
}

// Created cells have no ancestor, so nothing stands before the ">". With a single edge the two end
// vertices are numbered; with several edges the edges are numbered and the free ends pv1 and pv4
// are not. Inner vertices such as pv2 get no item.
TEST_F(JournalTools, ABodyMadeFromNothingIsCreatedCellByCell) {
  QRVBody* segment = Wire({{0, 0, 0}, {10, 0, 0}});
  NameCells(*segment);
  ASSERT_EQ(Tools::CreateJournalForBodyInCreationMode(segment, &_journal), S_OK);
  EXPECT_EQ(Read(_journal), "21(>e1) 21(>v1)#1 21(>v2)#2");

  QRVKBWJournalList three(_configuration);
  QRVBody* polyline = Wire({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}});
  NameCells(*polyline, "p");
  ASSERT_EQ(Tools::CreateJournalForBodyInCreationMode(polyline, &three), S_OK);
  EXPECT_EQ(Read(three), "21(>pe1)#1 21(>pe2)#2 21(>pe3)#3 21(>pv1) 21(>pv4)");

  QRVKBWJournalList face(_configuration);
  QRVBody* skin = Skin();
  NameCells(*skin, "s");
  ASSERT_EQ(Tools::CreateJournalForBodyInCreationMode(skin, &face), S_OK);
  EXPECT_EQ(Read(face), "21(>sf1) 21(>se1)#1 21(>se2)#2 21(>se3)#3 21(>se4)#4");

  QRVKBWJournalList none(_configuration);
  EXPECT_EQ(Tools::CreateJournalForBodyInCreationMode(_factory.CreateBody(), &none), E_FAIL);
}

TEST_F(JournalTools, WiresAreRelatedEdgeByEdgeAndEndByEnd) {
  QRVBody* first = Wire({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  QRVBody* second = Wire({{0, 1, 0}, {10, 1, 0}});
  NameCells(*first, "a");
  NameCells(*second, "b");
  // Both edges of the first wire share one item because the second wire has a single edge. The
  // inner vertex av2 has no counterpart and is left out, so av3 is matched with bv2.
  ASSERT_EQ(Tools::CreateJournalBetween(first, second, &_journal, QRVKBWJournal::Modification), S_OK);
  EXPECT_EQ(Read(_journal), "23(ae1,ae2>be1) 23(av1>bv1) 23(av3>bv2)");
  EXPECT_EQ(Tools::CreateJournalBetween(first, Skin(), &_journal, QRVKBWJournal::Modification), E_FAIL);

  QRVKBWJournalList followed(_configuration);
  QRVTopData data(nullptr, &followed);
  QRVTopData* topData = &data;
  ASSERT_EQ(Tools::FollowWireExtremities(first, second, topData), S_OK);
  EXPECT_EQ(Read(followed), "23(av1>bv1) 23(av3>bv2)");
  EXPECT_EQ(Tools::FollowWireExtremities(first, Skin(), topData), E_NOTIMPL);

  // Works on the items FollowWireExtremities has just put into the same journal, adding numbers to
  // them without new items.
  ASSERT_EQ(Tools::CreateInfoForVertexLimitOfWire(second, &followed), S_OK);
  EXPECT_EQ(Read(followed), "23(av1>bv1)#1 23(av3>bv2)#2");
}

TEST_F(JournalTools, CellsAreFollowedToTheirImagesInTheBodyAndBack) {
  QRVBody* skin = Skin();
  NameCells(*skin);
  Edges({"e"});
  // Write appends, so these items are still present when the creation of e is queried at the end
  // of the test.
  Write(_journal, "23(a>f1) 21(a>e)");
  QRVListPtrQRVCell cells;
  ASSERT_EQ(Tools::FindLastCells(CellList("a")[1], &_journal, cells, skin), S_OK);
  EXPECT_EQ(Names(cells), "f1") << "the edge is of another dimension";
  QRVCell* initial = nullptr;
  ASSERT_EQ(Tools::FindInitCell(dynamic_cast<QRVCell*>(Cell("f1")), &_journal, initial, _body), E_FAIL)
      << "a lies outside that body";
  EXPECT_EQ(initial, nullptr) << "... and is left alone";

  Write(_journal, "26(b>)");
  cells.RemoveAll();
  // A cell that was deleted succeeds with an empty result, whereas a cell whose images all lie
  // outside the body is a failure, as c shows next.
  EXPECT_EQ(Tools::FindLastCells(CellList("b")[1], &_journal, cells, skin), S_OK) << "no image at all";
  Write(_journal, "23(c>d)");
  EXPECT_EQ(Tools::FindLastCells(CellList("c")[1], &_journal, cells, skin), E_FAIL)
      << "images outside the body";
  EXPECT_TRUE(cells.IsEmpty());
  initial = dynamic_cast<QRVCell*>(Cell("a"));
  EXPECT_EQ(Tools::FindInitCell(dynamic_cast<QRVCell*>(Cell("x")), &_journal, initial, skin), E_FAIL);

  unsigned char created = 7;
  ASSERT_EQ(Tools::IsACreatedCell(dynamic_cast<QRVCell*>(Cell("e", 1)), &_journal, created), S_OK);
  EXPECT_TRUE(created);
  ASSERT_EQ(Tools::IsACreatedCell(dynamic_cast<QRVCell*>(Cell("f1")), &_journal, created), S_OK);
  EXPECT_FALSE(created);
}

TEST_F(JournalTools, ACellGivesWayToItsImages) {
  Edges({"e", "g"});
  const auto updated = [&](const std::string& cells, unsigned char sameDimension) {
    // Captures by value because this lambda runs after updated has returned, when references to
    // its parameters would no longer be valid.
    return [=, this](QRVKBWJournalList& journal) {
      QRVListPtrQRVCell list = CellList(cells);
      EXPECT_EQ(Tools::UpdateObjectsFromJournal(&journal, list, sameDimension), S_OK);
      return Names(list);
    };
  };
  // A cell without an item stays, as a does in the first row. In the second, d is an image of both
  // a and b but is listed once.
  ExpectRows({{"23(b>b2)", "a,b2"}, {"24(a>c,d) 23(b>d)", "c,d"}}, updated("a,b", 0));
  // With sameDimension set, edge images of a face are dropped, so a vanishes altogether when it
  // has no face image.
  ExpectRows({{"21(a>e) 21(a>g) 26(a>)", ""}, {"23(a>c) 21(a>e)", "c"}}, updated("a", 1));
  ExpectRows({{"21(a>e) 21(a>g) 26(a>)", "e,g"}}, updated("a", 0));
}

// The free boundary is what belongs to one cell only: four edges for the skin, the end vertices
// ov1 and ov3 for the open wire, nothing for the closed one.
TEST_F(JournalTools, ABodyIsFollowedByItsCellsAndTheirFreeBoundary) {
  QRVBody* skin = Skin();
  NameCells(*skin);
  EXPECT_EQ(Followed(skin), "f1,e1,e2,e3,e4");
  QRVBody* open = Wire({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  NameCells(*open, "o");
  EXPECT_EQ(Followed(open), "oe1,oe2,ov1,ov3");
  QRVBody* closed = Wire({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 0, 0}});
  NameCells(*closed, "c");
  EXPECT_EQ(Followed(closed), "ce1,ce2,ce3");

  Write(_journal, "23(x>f1) 23(y>z)");
  ASSERT_EQ(Tools::DeleteBodyFromJournal(skin, &_journal), S_OK);
  EXPECT_EQ(Read(_journal), "23(y>z)");
}

// The two steps ie1>pe1 and pe1>re1 are joined into 23(ie1>re1), so the intermediate projected
// body no longer appears. The items for the end vertices are added although the incoming journal
// has none.
TEST_F(JournalTools, AProjectionJournalRelatesTheInitialBodyToTheResult) {
  QRVBody* initial = Wire({{0, 0, 5}, {10, 0, 5}});
  QRVBody* projected = Wire({{0, 0, 1}, {10, 0, 1}});
  QRVBody* result = Wire({{0, 0, 0}, {10, 0, 0}});
  NameCells(*initial, "i");
  NameCells(*projected, "p");
  NameCells(*result, "r");
  Write(_journal, "21(ie1>pe1) 23(pe1>re1)");
  EXPECT_EQ(Tools::FormatProjectJournal(initial, result, projected, &_journal), S_OK);
  EXPECT_EQ(Read(_journal), "23(ie1>re1) 23(iv1>rv1) 23(iv2>rv2)");
  EXPECT_EQ(Tools::FormatProjectJournal(initial, nullptr, projected, &_journal), E_FAIL);
}

TEST_F(JournalTools, TheDumpWritesOnlyWhileTheTraceIsOn) {
  Write(_journal, "23(a>b)");
  std::ostringstream text;
  QRVKBWOutput::SetOut(&text);
  Tools::DumpKBWJournal("silent", &_journal);
  EXPECT_TRUE(text.str().empty());
  QRVBendoraTraceDebugTool::SetSheetMetalJournalActive(true);
  Tools::DumpKBWJournal("after the trim", &_journal);
  // The trace flag and the output stream are shared state outside the fixture. Both are reset
  // before the checks, and the stream must be released before text goes out of scope.
  QRVBendoraTraceDebugTool::SetSheetMetalJournalActive(false);
  QRVKBWOutput::SetOut(nullptr);
  // Sixteen characters cover the title with its two line breaks; the layout of the rest is not
  // tested.
  EXPECT_EQ(text.str().substr(0, 16), "\nafter the trim\n");
  EXPECT_EQ(Read(_journal), "23(a>b)");
}

}  // namespace

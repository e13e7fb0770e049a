// Values cells, same-label tables and remove data: lookups, narrowing of shared duals on real sheets, replay
// streams that read back what they wrote and refuse what their data cannot bear, and dump texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QRVError.h"
#include "QRVSmMessage.h"
#include "QRVSmSameLabelCellsManager.h"
#include "QRVSmStream.h"
#include "QRVSmValuesCells.h"
#include "QRVZLPFoldUnfoldRemoveData.h"
#include "SheetFixtures.h"

namespace {
// Writers and readers are all built with this one number, so a record is read under the version it
// was written with.
constexpr short kVersion = 8;

// The caller owns the item. Lists of items hold plain pointers, so the returned owner has to
// outlive every list and stream call that uses it.
std::unique_ptr<QRVSmValuesCells> Item(const QRVListPtrQRVCell& cells, double value) {
  std::unique_ptr<QRVSmValuesCells> item(QRVSmCreateValuesCells());
  item->SetCells(cells);
  item->SetValue(value);
  return item;
}

QRVListPtrQRVCell CellsOf(const QRVSmValuesCells& item) {
  QRVListPtrQRVCell cells;
  item.GetCells(cells);
  return cells;
}

// Runs a read in a protected frame, as a loader does.
template <class Read>
HRESULT Loading(Read read) {
  // The inner function can only return S_OK, so a negative result means that the read left by an
  // error, which the protected frame turned into a code.
  return QRVProtect(
      [&] {
        read();
        return S_OK;
      },
      QRV_HERE);
}
}  // namespace

class OperatorSupport : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, and both sheets are made in this factory,
  // so it has to stay above them.
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  // Two plates 100 x 60 x 2 alike: a master body and its dual.
  Sheet master = MakeSheet(*factory, {});
  // Its faces lie at the same places as the master's but are cells of their own, so a lookup that
  // compared geometry instead of identity would confuse the two.
  Sheet dual = MakeSheet(*factory, {});

  // Picks a face by a point inside it: on these plates (50, 30, 0) gives the bottom, (50, 30, 2)
  // the top and (0, 30, 1) the side x = 0.
  static QRVCell* At(const Sheet& sheet, double x, double y, double z) {
    return FaceAt(*sheet.solid, {x, y, z});
  }
  // Reads from a new stream over the written bytes, so it starts at the first one. It is tied to
  // the factory of the plates because the tests expect the very same cells back, not equal ones.
  QRVKBWStream Reader(const QRVKBWStream& written) const {
    QRVKBWStream reader(written.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    return reader;
  }
};

TEST_F(OperatorSupport, ValuesCellsHoldCellsAndAValueAndCloneIndependently) {
  const std::unique_ptr<QRVSmValuesCells> item(QRVSmCreateValuesCells());
  EXPECT_EQ(item->GetValue(), 0);
  EXPECT_TRUE(CellsOf(*item).IsEmpty());

  QRVCell *a = At(master, 50, 30, 0), *b = At(master, 50, 30, 2), *c = At(master, 0, 30, 1);
  ASSERT_EQ(item->SetCell(a), S_OK);
  ASSERT_EQ(item->AddCell(b), S_OK);
  ASSERT_EQ(item->AddCell(c), S_OK);
  ASSERT_EQ(item->SetValue(0.4), S_OK);
  EXPECT_TRUE(item->HasCell(b));
  EXPECT_FALSE(item->HasCell(At(dual, 50, 30, 0)));

  const std::unique_ptr<QRVSmValuesCells> copy(item->Clone());
  // The original changes only after the clone was taken, so a copy that shared its data would no
  // longer give 0.4 and the three cells.
  item->SetCell(a);
  item->SetValue(0.3);
  EXPECT_EQ(CellsOf(*copy), (QRVListPtrQRVCell{a, b, c}));
  EXPECT_EQ(copy->GetValue(), 0.4);
}

// A null item between two is written with the flags 1, 0, 1 and read back as three entries.
TEST_F(OperatorSupport, ValuesCellsListsReadBackWhatTheyWrote) {
  QRVCell *bottom = At(master, 50, 30, 0), *top = At(master, 50, 30, 2), *side = At(master, 0, 30, 1);
  const auto first = Item({bottom, top, side}, 0.4), last = Item({side}, 0.5);
  const QRVListPtrQRVSmValuesCells items{first.get(), nullptr, last.get()};
  QRVKBWStream written;
  const QRVSmStream writer(kVersion);
  // The first item takes 25 bytes, the null one only its flag and the last one 17, which makes 47
  // with the count.
  writer.StreamValuesCellsList(written, items);
  // Count, then per item its flag, its count and tags and its value.
  EXPECT_EQ(written.GetBytes().size(), 4u + (1 + 4 + 3 * 4 + 8) + 1 + (1 + 4 + 4 + 8));

  QRVKBWStream reader = Reader(written);
  // The item already in the list still belongs to its unique_ptr, so a reader that deleted it
  // would have it freed twice.
  QRVListPtrQRVSmValuesCells read{first.get()};  // emptied, not deleted
  QRVSmStream(kVersion, factory.Get()).UnStreamValuesCellsList(reader, read);
  ASSERT_EQ(read.Size(), 3);
  // Lists count from 1, so the null item written second is entry 2.
  EXPECT_EQ(read[2], nullptr);
  EXPECT_EQ(CellsOf(*read[1]), (QRVListPtrQRVCell{bottom, top, side}));
  EXPECT_EQ(read[1]->GetValue(), 0.4);
  EXPECT_EQ(CellsOf(*read[3]), QRVListPtrQRVCell{side});
  EXPECT_EQ(read[3]->GetValue(), 0.5);
  // The items read belong to the caller. The list keeps the two stale pointers, so the empty read
  // further down must drop them without following them.
  delete read[1];
  delete read[3];

  QRVKBWStream empty;
  writer.StreamValuesCellsList(empty, {});
  EXPECT_EQ(empty.GetBytes().size(), 4u);
  QRVKBWStream emptyReader = Reader(empty);
  QRVSmStream(kVersion, factory.Get()).UnStreamValuesCellsList(emptyReader, read);
  EXPECT_TRUE(read.IsEmpty());
}

TEST_F(OperatorSupport, SimplifyModesOutsideTheKnownSixAreNone) {
  const QRVSmStream stream(kVersion);
  // 5 and 7 lie between the known modes 3 and 12, so a mere range test in place of a check of each
  // mode would let them through.
  for (const auto& [stored, read] :
       {std::pair{5, 0}, {7, 0}, {-1, 0}, {0, 0}, {1, 1}, {3, 3}, {12, 12}, {13, 13}}) {
    // The raw short goes around the mode writer, so the reader alone has to turn a stored 5 into
    // 0.
    QRVKBWStream written;
    written.WriteShort(static_cast<std::int16_t>(stored));
    QRVKBWStream reader(written.GetBytes());
    EXPECT_EQ(stream.UnStreamSimplifyMode(reader), read) << stored;
    // The same value now passes through both the writer and the reader, and the pair has to end at
    // the same mode.
    QRVKBWStream rewritten;
    stream.StreamSimplifyMode(rewritten, static_cast<QRVSmTrimByThickSimplifyMode>(stored));
    QRVKBWStream again(rewritten.GetBytes());
    EXPECT_EQ(stream.UnStreamSimplifyMode(again), read) << stored;
  }
}

// Same-label tables and remove data read back their entries in order; null ones are one 0 flag.
TEST_F(OperatorSupport, TablesAndRemoveDataReadBackWhatTheyWrote) {
  QRVSmSameLabelCellsManager table;
  QRVCell *bottom = At(master, 50, 30, 0), *side = At(master, 0, 30, 1);
  table.AddCells(bottom, {At(dual, 50, 30, 0), At(dual, 50, 30, 2)});
  table.AddCells(side, {At(dual, 0, 30, 1)});
  const std::unique_ptr<QRVZLPFoldUnfoldRemoveData> removed(QRVCreateQRVZLPFoldUnfoldRemoveData());
  // The cast holds because At finds its cell with FaceAt.
  removed->SetFoldedRefFace(static_cast<QRVFace*>(side));

  QRVKBWStream written;
  const QRVSmStream writer(kVersion);
  // Four records follow one another in a single stream, so each read has to stop exactly at the
  // end of its own record, and the reads below must keep this order.
  writer.StreamSameLabelCellsManager(written, &table);
  writer.StreamSameLabelCellsManager(written, nullptr);
  writer.StreamFoldUnfoldRemoveData(written, removed.get());
  writer.StreamFoldUnfoldRemoveData(written, nullptr);

  QRVKBWStream reader = Reader(written);
  const QRVSmStream stream(kVersion, factory.Get());
  const std::unique_ptr<QRVSmSameLabelCellsManager> read(stream.UnStreamSameLabelCellsManager(reader));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetEntryCount(), 2);
  EXPECT_EQ(read->GetDualCells(bottom), table.GetDualCells(bottom));
  EXPECT_EQ(read->GetDualCells(side), table.GetDualCells(side));
  // Goes from the masters to their duals and back, which checks both directions of the table as
  // well as the order of its entries.
  EXPECT_EQ(read->GetMasterCells(read->GetDualCells(QRVListPtrQRVCell{bottom, side})),
            (QRVListPtrQRVCell{bottom, side}));
  EXPECT_EQ(stream.UnStreamSameLabelCellsManager(reader), nullptr);
  const std::unique_ptr<QRVZLPFoldUnfoldRemoveData> data(stream.UnStreamFoldUnfoldRemoveData(reader));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetFoldedRefFace(), side);
  EXPECT_EQ(stream.UnStreamFoldUnfoldRemoveData(reader), nullptr);
  // No byte is left over and none was read twice, even after the null records.
  EXPECT_EQ(reader.GetReadPosition(), written.GetBytes().size());
}

// A record cut short, or a count that the bytes left cannot hold, fails the load and leaves nothing behind.
TEST_F(OperatorSupport, RecordsCutShortOrOverCountedFailTheLoad) {
  QRVSmSameLabelCellsManager table;
  table.AddCells(At(master, 50, 30, 0), {At(dual, 50, 30, 0), At(dual, 50, 30, 2)});
  const auto item = Item({At(master, 50, 30, 0)}, 0.25);
  QRVKBWStream tableBytes, itemBytes;
  QRVSmStream(kVersion).StreamSameLabelCellsManager(tableBytes, &table);
  QRVSmStream(kVersion).StreamValuesCellsList(itemBytes, {item.get()});

  const QRVSmStream stream(kVersion, factory.Get());
  // The cut stays below the full size, so at least one byte is left. The table loses 1, 4, 7 and
  // so on bytes from its end.
  for (std::size_t cut = 1; cut < tableBytes.GetBytes().size(); cut += 3) {
    std::vector<std::uint8_t> bytes = tableBytes.GetBytes();
    bytes.resize(bytes.size() - cut);
    QRVKBWStream reader(bytes);
    // Should a shortened record load after all, the delete frees the table and the test fails on
    // the code without a leak.
    EXPECT_LT(Loading([&] { delete stream.UnStreamSameLabelCellsManager(reader); }), 0) << cut;
  }
  // The record has 21 bytes: 4 for the count, 1 flag, 4 and 4 for one tag, 8 for the value. The
  // cuts leave from 20 bytes down to 1, so the end falls inside each of these fields in turn.
  for (std::size_t cut = 1; cut < itemBytes.GetBytes().size(); ++cut) {
    std::vector<std::uint8_t> bytes = itemBytes.GetBytes();
    bytes.resize(bytes.size() - cut);
    QRVKBWStream reader(bytes);
    QRVListPtrQRVSmValuesCells read;
    EXPECT_LT(Loading([&] { stream.UnStreamValuesCellsList(reader, read); }), 0) << cut;
    EXPECT_TRUE(read.IsEmpty());
  }
  // Counts far beyond the bytes: a table of 2^32 - 1 entries, a list of a million items.
  for (const bool isTable : {true, false}) {
    QRVKBWStream written;
    // A table record starts with its flag and then the count, while a list starts with the count
    // at once.
    if (isTable) written.WriteBoolean(true);
    written.WriteULong(isTable ? 0xFFFFFFFFu : 1000000u);
    // One byte follows the count. In the list it reads as a null item, so the first of the million
    // entries could be read and the second could not.
    written.WriteBoolean(false);
    QRVKBWStream reader(written.GetBytes());
    QRVListPtrQRVSmValuesCells read;
    EXPECT_LT(Loading([&] {
                if (isTable)
                  delete stream.UnStreamSameLabelCellsManager(reader);
                else
                  stream.UnStreamValuesCellsList(reader, read);
              }),
              0);
  }
}

TEST_F(OperatorSupport, TableLookupsGoBothWaysAndTakeTheFirstEntryOfAMaster) {
  QRVSmSameLabelCellsManager table;
  QRVCell *bottom = At(master, 50, 30, 0), *top = At(master, 50, 30, 2);
  QRVCell *dualBottom = At(dual, 50, 30, 0), *dualTop = At(dual, 50, 30, 2);
  EXPECT_TRUE(table.GetDualCells(bottom).IsEmpty());
  EXPECT_TRUE(table.GetMasterCells(dualBottom).IsEmpty());
  // Neither a null master nor an empty list of duals makes an entry.
  table.AddCells(nullptr, {dualBottom});
  table.AddCells(bottom, {});
  EXPECT_EQ(table.GetEntryCount(), 0);

  // The repeated dual is kept once. The second entry for the same master counts as an entry, but a
  // lookup by that master does not reach it, while a lookup by its dual does.
  table.AddCells(bottom, {dualBottom, dualBottom});
  table.AddCells(bottom, {dualTop});
  table.AddCells(top, {dualTop});
  EXPECT_EQ(table.GetDualCells(bottom), QRVListPtrQRVCell{dualBottom});
  EXPECT_EQ(table.GetMasterCells(dualTop), (QRVListPtrQRVCell{bottom, top}));
  // The answer follows the order of the masters asked for, not that of the table, and skips the
  // null one.
  EXPECT_EQ(table.GetDualCells(QRVListPtrQRVCell{top, nullptr, bottom}),
            (QRVListPtrQRVCell{dualTop, dualBottom}));
  const std::unique_ptr<QRVSmSameLabelCellsManager> copy(table.Clone());
  EXPECT_EQ(copy->GetEntryCount(), 3);
  EXPECT_EQ(copy->GetMasterCells(dualTop), (QRVListPtrQRVCell{bottom, top}));
}

// The side x = 0 and the bottom of the master plate share the same two duals. The top's single dual bounds
// only one of them in the dual plate, which settles the side, and the bottom keeps the other.
TEST_F(OperatorSupport, SharedDualsAreNarrowedThroughANeighbourWithASingleDual) {
  QRVCell *side = At(master, 0, 30, 1), *bottom = At(master, 50, 30, 0), *top = At(master, 50, 30, 2);
  QRVCell *dualSide = At(dual, 0, 30, 1), *dualBottom = At(dual, 50, 30, 0);
  for (const bool withTop : {true, false}) {
    QRVSmSameLabelCellsManager table;
    table.AddCells(side, {dualSide, dualBottom});
    table.AddCells(bottom, {dualSide, dualBottom});
    // The dual's top shares an edge with its side x = 0 but not with its bottom, which lies 2
    // below.
    if (withTop) table.AddCells(top, {At(dual, 50, 30, 2)});
    QRVListPtrQRVCell unresolved, withoutDual;
    const HRESULT code =
        table.ResolveSeveralCellsInSameLabel(master.solid, dual.solid, unresolved, withoutDual);
    if (withTop) {
      EXPECT_EQ(code, S_OK);
      EXPECT_EQ(table.GetDualCells(side), QRVListPtrQRVCell{dualSide});
      EXPECT_EQ(table.GetDualCells(bottom), QRVListPtrQRVCell{dualBottom});
      EXPECT_TRUE(unresolved.IsEmpty() && withoutDual.IsEmpty());
    } else {
      // Nothing settles: both masters stay shared, and the faces met without an entry are named once.
      EXPECT_EQ(code, S_FALSE);
      // Of the six faces of the plate, two have entries. The four without are the top and the
      // sides x = 100, y = 0 and y = 60.
      EXPECT_EQ(unresolved, (QRVListPtrQRVCell{side, bottom}));
      EXPECT_EQ(withoutDual.Size(), 4);
      EXPECT_TRUE(withoutDual.Contains(top) && withoutDual.Contains(At(master, 100, 30, 1)));
      EXPECT_EQ(table.GetDualCells(side).Size(), 2);
    }
  }
  QRVSmSameLabelCellsManager empty;
  // Both lists start filled to show that the call empties them. With no entry in the table there
  // is nothing to settle, and no face is reported as lacking a dual.
  QRVListPtrQRVCell unresolved{side}, withoutDual{side};
  EXPECT_EQ(empty.ResolveSeveralCellsInSameLabel(master.solid, dual.solid, unresolved, withoutDual), S_OK);
  EXPECT_TRUE(unresolved.IsEmpty() && withoutDual.IsEmpty());
  EXPECT_LT(empty.ResolveSeveralCellsInSameLabel(nullptr, dual.solid, unresolved, withoutDual), 0);
}

TEST_F(OperatorSupport, DumpsNameModesTypesAndValues) {
  // The expected texts take each tag from its cell, so they do not depend on the numbers the
  // factory gives.
  const auto tag = [](const QRVCell* cell) { return std::to_string(cell->GetPersistentTag()); };
  QRVCell *bottom = At(master, 50, 30, 0), *side = At(master, 0, 30, 1);
  QRVSmMessage message(0, 1);
  message.AddSimplifyMode(QRVSmSimplifyAllSkinFaces, "Mode");
  // An unknown mode leaves the text after the colon empty, whereas the unknown face type below is
  // written as Undef.
  message.AddSimplifyMode(static_cast<QRVSmTrimByThickSimplifyMode>(5), "Odd");
  message.AddFaceType(QRVSmTopFace, "Type");
  message.AddFaceType(static_cast<QRVSmFaceType>(7), "Type");
  const auto item = Item({bottom, side}, 0.5);
  message.AddValuesCells(item.get(), "KFactor");
  message.AddValuesCells(nullptr, "None");
  EXPECT_EQ(message.GetMessage().Std(),
            "Mode : Simplify All Skin Faces\nOdd : \nType : Top\nType : Undef\nKFactor : 0.5 (" +
                tag(bottom) + ", " + tag(side) + ")\nNone : " + QRVSmData::GetNullString().Std() + "\n");

  QRVSmMessage list(0, 1);
  list.AddValuesCellsList({item.get(), nullptr}, "Faces");
  // The null item is counted and numbered like the other. The degree sign is the single byte B0,
  // and the space after it ends the escape: a hex digit there would be taken into it.
  EXPECT_EQ(list.GetMessage().Std(),
            "--> Faces\nNumber of Values Cells : 2\nN\xB0   KFactor  Cells\n1  0.5 (" + tag(bottom) + ", " +
                tag(side) + ")\n2  " + QRVSmData::GetNullString().Std() + "\n<-- Faces\n");

  QRVSmSameLabelCellsManager table;
  table.AddCells(side, {At(dual, 0, 30, 1)});
  const std::string dump = table.Dump().Std();
  EXPECT_EQ(dump,
            "QRVSmSameLabelCellsManager::Dump {\n Nb LinkCells : 1\n Cell [1] : Master Cell : " + tag(side) +
                ", Dual Cells  : (" + tag(At(dual, 0, 30, 1)) + ")\n }QRVSmSameLabelCellsManager::Dump\n");
}

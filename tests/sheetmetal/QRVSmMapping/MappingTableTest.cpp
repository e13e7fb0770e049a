// The table of transformations of a mapping and its stream: cells and orientations stay in step, and a
// damaged stream fails the load.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVSmMappingOperator.h"
#include "QRVSmStreamFactory.h"
#include "QRVZLPMappingHashTable.h"
#include "SheetFixtures.h"

namespace {

// Exercises the table of transformations by itself, then as part of a recorded mapping operator.
// The fixture makes a wire of two edges in one factory, and each test fills a table either through
// Insert or from a stream written field by field in the order Unstream reads it. Cells travel as
// persistent tags that are looked up again in the same factory, so a table read back can be
// compared with the original edge pointers. Next then walks the records and fills the two lists,
// cells and orientations, which must match position by position.
class MappingTable : public testing::Test {
 protected:
  // Must stay the first member: maps and wire are initialized from it, and members are built in
  // the order of their declaration.
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get(), nullptr);
  QRVBody* wire = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  // Positions count from 1, so the three points of the wire give Edge(1) and Edge(2).
  QRVCell* Edge(int position) { return wire->GetAllCells(1)[position]; }
};

TEST_F(MappingTable, KeepsOneRecordPerTransformationAndTheFirstOrientation) {
  QRVIMapTransformation_var first = maps->CreateMapTransformation(QRVMapRigidType);
  QRVIMapTransformation_var second = maps->CreateMapTransformation(QRVMapRigidType);
  QRVZLPMappingHashTable table;
  // A new record returns its rank, here 1, while 0 says that no record was added.
  EXPECT_EQ(table.Insert(first.Get(), Edge(1), 1), 1);
  // The same cell under the same transformation is turned down even with the opposite orientation;
  // the walk below still finds the single orientation 1.
  EXPECT_EQ(table.Insert(first.Get(), Edge(1), -1), 0);
  // Records are kept per transformation, so the same edge may stand in a second one, which gets
  // rank 2.
  EXPECT_EQ(table.Insert(second.Get(), Edge(1), -1), 2);
  EXPECT_EQ(table.Insert(nullptr, Edge(2), 1), 0);
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  // A null argument starts the walk, the transformation last returned continues it, and a null
  // result ends it.
  EXPECT_EQ(table.Next(nullptr, cells, orientations), first.Get());
  EXPECT_EQ(cells, QRVListPtrQRVCell{Edge(1)});
  EXPECT_EQ(orientations, QRVRawCollint{1});
  EXPECT_EQ(table.Next(first.Get(), cells, orientations), second.Get());
  EXPECT_EQ(table.Next(second.Get(), cells, orientations), nullptr);
}

// The records are found by their transformation's key and walked in the order they were made, however
// many there are; a null record, or one without transformation, is damaged data.
TEST_F(MappingTable, FindsRecordsByKeyAndWalksThemInInsertionOrder) {
  std::vector<QRVIMapTransformation_var> made;
  QRVZLPMappingHashTable table;
  for (int k = 0; k < 40; ++k) {
    made.push_back(maps->CreateMapTransformation(QRVMapRigidType));
    // The edges alternate: k = 0 inserts Edge(1) and returns 1, k = 39 inserts Edge(2) and returns
    // 40.
    EXPECT_EQ(table.Insert(made.back().Get(), Edge(1 + k % 2), 1), k + 1);
  }
  // Since 17 is odd, made[17] already holds Edge(2), so this is a repeat in the middle of the
  // table and must not add a 41st record.
  EXPECT_EQ(table.Insert(made[17].Get(), Edge(2), -1), 0);
  std::vector<QRVIMapTransformation*> walked;
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  for (QRVIMapTransformation* map = table.Next(nullptr, cells, orientations); map;
       map = table.Next(map, cells, orientations))
    walked.push_back(map);
  // Stops the test on a wrong count, because the loop below indexes walked by the positions of
  // made.
  ASSERT_EQ(walked.size(), made.size());
  for (std::size_t k = 0; k < made.size(); ++k) EXPECT_EQ(walked[k], made[k].Get());

  // Both a and sameKey are separate records of one transformation, which shows that the comparison
  // goes by key and not by the record's address.
  QRVCXZLPCellsTransformation a(made[3].Get()), sameKey(made[3].Get()), other(made[4].Get()), bare(nullptr);
  // The hash is the whole map id, not yet reduced to a number of buckets.
  EXPECT_EQ(QRVZLPMappingHash(&a), static_cast<unsigned int>(made[3]->GetMapId()));
  EXPECT_EQ(QRVZLPMappingCompare(&a, &sameKey), 0);
  EXPECT_EQ(QRVZLPMappingCompare(&a, &other), 1);
  EXPECT_THROW(QRVZLPMappingHash(nullptr), QRVException);
  EXPECT_THROW(QRVZLPMappingCompare(&a, nullptr), QRVException);
  EXPECT_THROW(QRVZLPMappingCompare(&bare, &a), QRVException);
}

// A cell that is not found again gives no cell, and its orientation goes with it.
TEST_F(MappingTable, ACellNotFoundAgainTakesItsOrientationAlong) {
  QRVIMapTransformation_var map = maps->CreateMapTransformation(QRVMapRigidType);
  QRVKBWStream stream;
  // The fields are the number of records, then for each record its transformation, its number of
  // cells, all the cell tags, all the orientations in the same order, and the tag of the target
  // support.
  stream.WriteLong(1);
  QRVMapTopTools::Stream(stream, map.Get());
  stream.WriteLong(2);
  // Tag 0 finds no cell, yet the count above still announces two, so both orientations have to be
  // read for the stream to stay in step.
  stream.WriteLong(0);
  stream.WriteLong(static_cast<std::int32_t>(Edge(2)->GetPersistentTag()));
  stream.WriteShort(-1);
  stream.WriteShort(1);
  // Tag 0 here means that the record has no target support, which is no error.
  stream.WriteLong(0);
  QRVKBWStream reader(stream.GetBytes());
  QRVZLPMappingHashTable table;
  table.Unstream(reader, factory.Get());
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  ASSERT_NE(table.Next(nullptr, cells, orientations), nullptr);
  EXPECT_EQ(cells, QRVListPtrQRVCell{Edge(2)});
  // The first orientation, -1, must go with the missing cell; if only the cell were dropped,
  // Edge(2) would wrongly be paired with -1.
  EXPECT_EQ(orientations, QRVRawCollint{1});
}

TEST_F(MappingTable, ARecordWithoutTransformationFailsTheLoad) {
  QRVKBWStream stream;
  stream.WriteLong(1);
  // The rest of the record is well formed, with no cells and no support, so the null
  // transformation alone causes the exception.
  QRVMapTopTools::Stream(stream, nullptr);
  stream.WriteLong(0);
  stream.WriteLong(0);
  QRVKBWStream reader(stream.GetBytes());
  QRVZLPMappingHashTable table;
  EXPECT_THROW(table.Unstream(reader, factory.Get()), QRVException);
}

// A tag that names an object of another kind than the record says fails the load, whether it stands for
// a cell or for the target support.
TEST_F(MappingTable, ATagOfAnotherKindOfObjectFailsTheLoad) {
  QRVIMapTransformation_var map = maps->CreateMapTransformation(QRVMapRigidType);
  const auto tagOf = [](const QRVGeometry* object) {
    return static_cast<std::int32_t>(object->GetPersistentTag());
  };
  // The first row is sound and shows that the layout written below can be read; the second puts
  // the body's tag where a cell belongs, the third an edge's tag where the support body belongs.
  const struct {
    std::int32_t cell, support;
    bool loads;
  } rows[] = {
      {tagOf(Edge(1)), tagOf(wire), true}, {tagOf(wire), 0, false}, {tagOf(Edge(1)), tagOf(Edge(2)), false}};
  for (const auto& [cell, support, loads] : rows) {
    QRVKBWStream stream;
    stream.WriteLong(1);
    QRVMapTopTools::Stream(stream, map.Get());
    stream.WriteLong(1);
    stream.WriteLong(cell);
    stream.WriteShort(1);
    stream.WriteLong(support);
    QRVKBWStream reader(stream.GetBytes());
    QRVZLPMappingHashTable table;
    if (loads) {
      table.Unstream(reader, factory.Get());
      QRVListPtrQRVCell cells;
      QRVRawCollint orientations;
      QRVIMapTransformation* read = table.Next(nullptr, cells, orientations);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(cells, QRVListPtrQRVCell{Edge(1)});
      EXPECT_EQ(table.GetTargetSupport(read), wire);
      continue;
    }
    // The exception is caught by hand, not with EXPECT_THROW, so that its message key can be
    // checked: a failure for some other reason does not pass.
    try {
      table.Unstream(reader, factory.Get());
      ADD_FAILURE() << cell << " " << support << ": loaded";
    } catch (const QRVException& e) {
      EXPECT_STREQ(e.Error()->GetMsgKey(), "QRVZLPMapping_ERR_0190");
    }
  }
}

TEST_F(MappingTable, StreamsAndReadsBack) {
  QRVIMapTransformation_var map = maps->CreateMapTransformation(QRVMapCylindricType);
  QRVZLPMappingHashTable table;
  table.Insert(map.Get(), Edge(1), 1);
  // The opposite sign on the second edge shows that each orientation comes back with its own cell.
  table.Insert(map.Get(), Edge(2), -1);
  QRVKBWStream stream;
  table.Stream(stream);
  QRVKBWStream reader(stream.GetBytes());
  QRVZLPMappingHashTable back;
  back.Unstream(reader, factory.Get());
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  QRVIMapTransformation* read = back.Next(nullptr, cells, orientations);
  ASSERT_NE(read, nullptr);
  // The transformation is compared by content, whereas the cells, found again by tag, are compared
  // as pointers.
  EXPECT_TRUE(read->IsEqual(map.Get()));
  EXPECT_EQ(cells, (QRVListPtrQRVCell{Edge(1), Edge(2)}));
  EXPECT_EQ(orientations, (QRVRawCollint{1, -1}));
  EXPECT_EQ(back.GetTargetSupport(read), nullptr);
}

}  // namespace

namespace {

// A core mapping recorded without a table writes an empty one, and its loader reads that back.
TEST_F(MappingTable, ACoreMappingWithoutTableRecordsAnEmptyOne) {
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration, nullptr);
  QRVSmMappingOperator op(factory.Get(), topData);
  op.SetDimension(1);
  op.SetBodyToTransform(wire);
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  // IsRecordable also fills version, which WriteOperator needs below, so it has to be called
  // first.
  replay.Adopt(op.IsRecordable(level, version));
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVSmMappingOperator", version,
                        [&](QRVKBWStream& record) { op.WriteInput(record); });
  QRVKBWStream reader(stream.GetBytes());
  // Unlike Unstream above, ReadOperator is given no factory, so the reader itself must carry the
  // container in which the tags are looked up.
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVSmMappingOperator> loaded(
      QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVSmMappingOperator>(reader));
  ASSERT_NE(loaded, nullptr);
  std::ostringstream text;
  QRVKBWOutput dump(text);
  loaded->Dump(dump);
  EXPECT_NE(text.str().find("- Nb Mapping : 0"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("- Dimension: 1"), std::string::npos);
}

}  // namespace

namespace {

// A core mapping record of a dimension that does not exist, or whose body tag names an edge, fails the
// load; the same record with sound values loads.
TEST_F(MappingTable, ACoreRecordOfValuesItCannotHoldFailsTheLoad) {
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration, nullptr);
  QRVSmMappingOperator op(factory.Get(), topData);
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  // Each failing row has one wrong value: dimension 3 and dimension -2 come with a body tag that
  // is valid or 0, and the edge's tag comes with the valid dimension 1.
  const struct {
    short dimension;
    std::uint32_t body;
    bool loads;
  } rows[] = {{1, wire->GetPersistentTag(), true},
              {3, wire->GetPersistentTag(), false},
              {-2, 0, false},
              {1, Edge(1)->GetPersistentTag(), false}};
  for (const auto& [dimension, body, loads] : rows) {
    QRVKBWStream stream;
    replay->WriteOperator(stream, "QRVSmMappingOperator", version, [&](QRVKBWStream& record) {
      // The qualified call writes only the base class's part, so that the mapping's own part can
      // follow by hand with values the operator's setters are not asked to take.
      op.QRVTopOperator::WriteInput(record);
      QRVStreamPosition position = 0;
      short header = 1;
      // The position and header set here are handed back to CloseWriteStreamHeader, so all fields
      // of the mapping's part must be written between the two calls.
      record.OpenWriteStreamHeader(position, header, 1);
      record.WriteShort(1, "iVersion");
      record.WriteShort(dimension);
      record.WriteUShort(0);
      // The row's tag goes into all four places, so the edge's tag reaches each body the record
      // names.
      for (int rank = 0; rank < 4; ++rank) record.WriteULong(body);
      for (int flag = 0; flag < 6; ++flag) record.WriteBoolean(false);
      QRVZLPMappingHashTable().Stream(record);
      record.WriteUShort(0);
      record.WriteDouble(2);
      record.WriteLong(0);
      record.WriteLong(0);
      record.CloseWriteStreamHeader(position, header);
    });
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    // The sound row proves the handwritten layout readable; without it, the other rows could throw
    // merely because a field is out of place.
    if (loads) {
      const std::unique_ptr<QRVSmMappingOperator> loaded(
          QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVSmMappingOperator>(reader));
      EXPECT_NE(loaded, nullptr);
      continue;
    }
    EXPECT_THROW(QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVSmMappingOperator>(reader), QRVException)
        << dimension << " " << body;
  }
}

}  // namespace

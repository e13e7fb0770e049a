// The faces of a pass that lie around a disconnection, on a small fixture: a bent sheet (wall, bend,
// wall) that the shape operators started from, a copy of it that the shape journal leads from it, and a
// disconnect record whose angle faces are the three bottom faces of the start sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldDisconnectFace.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"
#include "SheetFixtures.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

class DisconnectCells : public testing::Test {
 protected:
  class Operator : public QRVSmFoldUnfoldVolumeOperator {
   public:
    using QRVSmFoldUnfoldVolumeOperator::AddDisconnectFaces;
    using QRVSmFoldUnfoldVolumeOperator::ComputeDisconnectResultCells;
    using QRVSmFoldUnfoldVolumeOperator::QRVSmFoldUnfoldVolumeOperator;
    using QRVSmFoldUnfoldVolumeOperator::TranslateTrimJournal;
  };
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList report{configuration.Get()};
  QRVTopData topData{configuration.Get(), &report};
  const SheetShape shape{
      .first = 100, .width = 50, .thickness = 2, .angle = Pi / 2, .radius = 4, .second = 30};
  Sheet input = MakeSheet(factory, shape);
  Sheet shaped = MakeSheet(factory, shape);
  QRVKBWJournalList journal{configuration.Get()};
  Operator op{&factory, topData};

  void SetUp() override {
    ASSERT_EQ(input.bottomFaces.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(input.bottomFaces[i], input.topFaces[i]), S_OK);
      // The shape operators led each input face of the bottom skin to its copy.
      journal.Report(QRVKBWJournal::Modification, input.bottomFaces[i], shaped.bottomFaces[i]);
    }
  }
  // A record of the bend whose angle faces are the bottom faces of the start sheet, from the index on.
  void Record(QRVFace* face, std::size_t from = 0) {
    auto* record = new QRVSmFoldUnfoldDisconnectFace();
    record->SetFace(face);
    QRVListPtrQRVFace angleFaces;
    for (std::size_t i = from; i < input.bottomFaces.size(); ++i) angleFaces.Append(input.bottomFaces[i]);
    record->SetAngleFaces(angleFaces);
    op.AddDisconnectFaces({record});
  }
  std::vector<QRVCell*> Result() const {
    const QRVListPtrQRVCell& cells = op.GetDisconnectResultCells();
    return std::vector<QRVCell*>(cells.begin(), cells.end());
  }
};

// A kept cell on the wall beside the record's bend: the wall, with the face across from it; the walk
// does not pass the record's own face.
TEST_F(DisconnectCells, AKeptWallStopsAtTheRecordsOwnFace) {
  Record(input.bottomFaces[1]);
  ASSERT_EQ(op.ComputeDisconnectResultCells({shaped.bottomFaces[0]}, &journal), 0);
  EXPECT_EQ(Result(), (std::vector<QRVCell*>{input.bottomFaces[0], input.topFaces[0]}));
}

// With the far wall as the record's face, the walk grows from the kept wall over the bend, which joins it
// on the same skin, and stops at the far wall.
TEST_F(DisconnectCells, TheWalkGrowsOverTheFacesOfTheSameSkin) {
  Record(input.bottomFaces[2]);
  ASSERT_EQ(op.ComputeDisconnectResultCells({shaped.bottomFaces[0]}, &journal), 0);
  EXPECT_EQ(Result(), (std::vector<QRVCell*>{input.bottomFaces[0], input.topFaces[0], input.bottomFaces[1],
                                             input.topFaces[1]}));
}

// Nothing to find: no kept cell, or a kept cell whose face is none of the angle faces; without the shape
// journal the search cannot start.
TEST_F(DisconnectCells, NothingAroundWhenTheKeptCellsMissTheAngleFaces) {
  EXPECT_EQ(op.ComputeDisconnectResultCells({shaped.bottomFaces[0]}, &journal), 0) << "no record";
  Record(input.bottomFaces[1], 1);
  EXPECT_EQ(op.ComputeDisconnectResultCells({}, &journal), 0);
  EXPECT_TRUE(Result().empty());
  EXPECT_EQ(op.ComputeDisconnectResultCells({shaped.bottomFaces[0]}, nullptr), E_FAIL);
  EXPECT_EQ(op.ComputeDisconnectResultCells({shaped.bottomFaces[0]}, &journal), E_FAIL);
  EXPECT_TRUE(Result().empty());
}

// A face the trim creates from a disconnect cell is marked on the disconnection only when the input face
// it comes from lies around the disconnection: beside the record's own face, not on it.
TEST_F(DisconnectCells, ACreationFromADisconnectCellIsMarkedOnlyAroundTheDisconnection) {
  struct Case {
    std::size_t recordFace;
    int written;
  };
  for (const Case& c : {Case{1, 5}, Case{2, -5}}) {
    SCOPED_TRACE(c.recordFace);
    Operator fresh{&factory, topData};
    auto* record = new QRVSmFoldUnfoldDisconnectFace();
    record->SetFace(input.bottomFaces[c.recordFace]);
    record->SetAngleFaces({input.bottomFaces[0], input.bottomFaces[1], input.bottomFaces[2]});
    fresh.AddDisconnectFaces({record});
    fresh.SetKeepAndDisconnectCells({shaped.bottomFaces[0]}, {shaped.bottomFaces[1]});
    fresh.ComputeDisconnectResultCells({shaped.bottomFaces[0]}, &journal);

    Sheet trimmed = MakeSheet(factory, shape);
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(trimmed.bottomFaces[1], trimmed.topFaces[1]), S_OK);
    QRVKBWJournalList trim(configuration.Get()), run(configuration.Get());
    const QRVKBWJournalInfo info(5);
    trim.ReportCreation(QRVListPtrQRVGeometry{shaped.bottomFaces[1]}, trimmed.bottomFaces[1], &info);
    QRVListPtrQRVGeometry reported;
    QRVListPtrQRVCell deleted, created;
    fresh.TranslateTrimJournal(&run, &trim, &journal, shaped.solid, trimmed.solid, {}, reported, deleted,
                               created);
    ASSERT_EQ(run.GetEntryCount(), 1);
    const QRVKBWJournalItem* order = run.Next()->CastToReportItem();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->GetOldObjects(), QRVListPtrQRVGeometry{input.bottomFaces[1]});
    ASSERT_TRUE(order->GetAssociatedInfo());
    EXPECT_EQ(order->GetAssociatedInfo()->GetNumber(), c.written);
  }
}

// A record copied, as the operator hands its records out, keeps its angle faces.
TEST(DisconnectRecord, ACopyKeepsTheAngleFaces) {
  QRVGeoFactory factory;
  Sheet sheet = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});
  QRVSmFoldUnfoldDisconnectFace record;
  record.SetAngleFaces({sheet.bottomFaces[0], sheet.topFaces[0]});
  const QRVSmFoldUnfoldDisconnectFace copy(record);
  QRVListPtrQRVFace faces;
  copy.GetAnglesFaces(faces);
  EXPECT_EQ(faces, (QRVListPtrQRVFace{sheet.bottomFaces[0], sheet.topFaces[0]}));
}

}  // namespace

// Processes of a plate's wall carried by their labels to the results of the bracket's flange (leg 30
// on the edge x = 100, bent up): the wall's bottom face goes on in the flange's bottom skin, in both
// views; the flange's leg was never part of the wall.
#include <gtest/gtest.h>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVStmTechnologicalIterator.h"

namespace {

// A process whose search for same-label cells meets a platform error.
class FailingSearch : public QRVStmTechnologicalProcess {
  QRV_CLASS(FailingSearch, QRVStmTechnologicalProcess)
 public:
  using QRVStmTechnologicalProcess::QRVStmTechnologicalProcess;
  int GetCellsInContext(QRVCell*, const QRVISpecObject_var&, const QRVISpecObject_var&,
                        QRVListPtrQRVCell&) override {
    QRVError_var error;
    error.Adopt(QRVZLPCreateError("QRVBendoraInternalError", "QRVBendoraInternalError_ERR_0004", QRV_HERE));
    throw QRVException(error);
  }
};

class AlongTheHistory : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVFace* wallBottom = nullptr;
  QRVISpecObject_var bend;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    bend = part.Last();
    wallBottom = WallFace({20, 25, 0});
    ASSERT_TRUE(wallBottom);
  }
  // The face nearest the point on the wall's own folded result.
  QRVFace* WallFace(const QRVMathPoint& point) const {
    void* out = nullptr;
    QRVIZLPBaseComponent_var(part.Wall().Get())
        ->GetViewExtension(QRVISpecObject::ClassId(), &out, QRVFoldedView);
    QRVISpecObject_var extension;
    extension.Adopt(static_cast<QRVISpecObject*>(out));
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(extension, body);
    QRVFace* face = nullptr;
    QRVSurParam param;
    if (body) QRVSmBody(body.Get(), nullptr).GetCloserFace(point, face, param);
    return face;
  }
  QRVHandle<QRVStmTechnologicalProcess> OnWall(QRVCell* folded) const {
    auto process = QRVMake<QRVStmTechnologicalProcess>(part.Wall());
    process->SetCell(QRVFoldedView, folded);
    return process;
  }
  static void ExpectAllIn(const QRVListPtrQRVCell& cells, const QRVBody* body, const char* what) {
    ASSERT_FALSE(cells.IsEmpty()) << what;
    for (QRVCell* cell : cells) {
      ASSERT_TRUE(cell) << what;
      EXPECT_TRUE(cell->BelongsTo(body)) << what;
    }
  }
};

TEST_F(AlongTheHistory, AWallFaceFollowsItsLabelIntoTheLastResultsOfBothViews) {
  auto process = OnWall(wallBottom);
  ASSERT_EQ(process->GlobalUpdate(bend), S_OK);
  EXPECT_EQ(process->GetContext(), bend);
  EXPECT_EQ(process->GetLastModifier(), bend);
  QRVListPtrQRVCell folded, flat;
  ASSERT_EQ(process->GetCells(QRVFoldedView, folded), S_OK);
  ASSERT_EQ(process->GetCells(QRVFlatView, flat), S_OK);
  ExpectAllIn(folded, part.Folded(), "folded");
  ExpectAllIn(flat, part.Flat(), "flat, from the folded cells");
  for (QRVCell* cell : folded) EXPECT_NEAR(cell->GetBoundingBox().GetHigh().GetZ(), 0, 1e-6) << "bottom skin";

  // Brought again, from its own feature, it ends the same.
  ASSERT_EQ(process->GlobalUpdate(bend), S_OK);
  QRVListPtrQRVCell again;
  process->GetCells(QRVFoldedView, again);
  EXPECT_EQ(again, folded);

  // Without a last feature only the context goes back to the creating feature.
  EXPECT_EQ(process->GlobalUpdate(nullptr), S_OK);
  EXPECT_EQ(process->GetContext(), part.Wall());
}

TEST_F(AlongTheHistory, AProcessWhoseCellsAreNotInItsFeaturesResultsLosesThemAndIsDroppedUnlessKept) {
  QRVFace* legFace = part.FaceAt(QRVFoldedView, {106, 25, 20});
  ASSERT_TRUE(legFace);
  ASSERT_NE(legFace, wallBottom);
  auto lost = OnWall(legFace);
  ASSERT_EQ(lost->GlobalUpdate(bend), S_FALSE);
  QRVListPtrQRVCell folded, flat;
  lost->GetCells(QRVFoldedView, folded);
  lost->GetCells(QRVFlatView, flat);
  EXPECT_TRUE(folded.IsEmpty());
  EXPECT_TRUE(flat.IsEmpty());

  for (const bool keep : {false, true}) {
    auto kept = OnWall(wallBottom), dropped = OnWall(legFace);
    auto iterator = QRVMake<QRVStmTechnologicalIteratorImpl>(part.Wall(), bend, 2);
    iterator->Insert(QRVIStmTechnologicalProcess_var(dropped.Get()));
    iterator->Insert(QRVIStmTechnologicalProcess_var(kept.Get()));
    if (keep) iterator->KeepDeprecatedProcesses();
    std::vector<QRVIStmTechnologicalProcess*> got;
    while (QRVIStmTechnologicalProcess* process = iterator->Next()) got.push_back(process);
    if (keep)
      EXPECT_EQ(got, (std::vector<QRVIStmTechnologicalProcess*>{dropped.Get(), kept.Get()}));
    else
      EXPECT_EQ(got, (std::vector<QRVIStmTechnologicalProcess*>{kept.Get()}));
  }
}

TEST_F(AlongTheHistory, CellServicesKeepTheirCellsWhenThereIsNothingToFollow) {
  auto process = OnWall(wallBottom);
  QRVListPtrQRVCell found;
  process->GetCellsInContext(wallBottom, part.Wall(), part.Wall(), found);
  EXPECT_EQ(found, QRVListPtrQRVCell{wallBottom}) << "the same feature on both sides";

  QRVListPtrQRVCell cells{part.FaceAt(QRVFoldedView, {106, 25, 20})};
  EXPECT_EQ(process->UpdateCellsInContext(cells, part.Wall(), bend), E_FAIL) << "not in the wall's results";
  EXPECT_EQ(process->UpdateCells({wallBottom}, {}, {}, {}), E_FAIL) << "lists of different sizes";
  QRVListPtrQRVCell folded;
  process->GetCells(QRVFoldedView, folded);
  EXPECT_EQ(folded, QRVListPtrQRVCell{wallBottom});
}

}  // namespace

namespace {

// A platform error met before any folded cell was collected is the update's failure, not a loss of
// every cell: the process keeps its cells and is not dropped as deprecated.
TEST_F(AlongTheHistory, AnErrorWhileFollowingTheCellsFailsTheUpdateAndKeepsTheCells) {
  auto process = QRVMake<FailingSearch>(part.Wall());
  process->SetCell(QRVFoldedView, wallBottom);
  const HRESULT code = process->Update(bend, part.Wall(), false);
  ASSERT_TRUE(FAILED(code));
  EXPECT_STREQ(QRVError::QRVGetLastError(code)->GetMsgKey(), "QRVBendoraInternalError_ERR_0004");
  QRVListPtrQRVCell folded;
  process->GetCells(QRVFoldedView, folded);
  EXPECT_EQ(folded, QRVListPtrQRVCell{wallBottom});

  auto iterator = QRVMake<QRVStmTechnologicalIteratorImpl>(part.Wall(), bend, 1);
  iterator->Insert(QRVIStmTechnologicalProcess_var(process.Get()));
  EXPECT_EQ(iterator->Next(), process.Get());
}

}  // namespace

namespace {

// A process included in one of the processes it brought along takes over the one that includes it,
// whatever stands first in its list, and that one leaves the list.
TEST(Inclusion, AnIncludedProcessTakesOverTheProcessThatIncludesIt) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  QRVFace* bottom = part.FaceAt(QRVFoldedView, {50, 25, 0});
  QRVFace* top = part.FaceAt(QRVFoldedView, {50, 25, 2});
  QRVFace* side = part.FaceAt(QRVFoldedView, {0, 25, 1});
  ASSERT_TRUE(bottom && top && side);
  const auto make = [&](std::initializer_list<QRVCell*> cells) {
    auto process = QRVMake<QRVStmTechnologicalProcess>(part.Wall());
    process->SetCell(QRVFoldedView, QRVListPtrQRVCell(cells));
    process->SetLastModifier(part.Wall());
    process->SetContext(part.Wall());
    return process;
  };
  auto process = make({bottom});
  auto other = make({top});
  auto including = make({bottom, side});
  process->AppendAdditionalProcess(QRVIStmTechnologicalProcess_var(other.Get()));
  process->AppendAdditionalProcess(QRVIStmTechnologicalProcess_var(including.Get()));

  ASSERT_EQ(process->GlobalUpdate(part.Wall()), S_OK);
  QRVListPtrQRVCell folded;
  process->GetCells(QRVFoldedView, folded);
  EXPECT_EQ(folded.Size(), 2);
  EXPECT_TRUE(folded.Contains(bottom) && folded.Contains(side)) << "the cells of the including process";
  QRVListPtrQRVIStmTechnologicalProcess additional;
  process->GetAdditionalProcess(additional);
  ASSERT_EQ(additional.Size(), 1);
  EXPECT_EQ(additional[1].Get(), QRVIStmTechnologicalProcess_var(other.Get()).Get());
}

}  // namespace

namespace {

// A wall process that lost its cells (it names the flange's leg, never part of the wall) with three
// processes it brought along on the wall's bottom, top and side faces, the last one inconsistent.
class DeprecatedWithAdditional : public AlongTheHistory {
 protected:
  QRVHandle<QRVStmTechnologicalProcess> lost;
  std::vector<QRVHandle<QRVStmTechnologicalProcess>> added;

  void SetUp() override {
    AlongTheHistory::SetUp();
    lost = OnWall(part.FaceAt(QRVFoldedView, {106, 25, 20}));
    for (const QRVMathPoint& at :
         {QRVMathPoint(20, 25, 0), QRVMathPoint(20, 25, 2), QRVMathPoint(0, 25, 1)}) {
      auto process = OnWall(WallFace(at));
      process->SetLastModifier(part.Wall());
      lost->AppendAdditionalProcess(QRVIStmTechnologicalProcess_var(process.Get()));
      added.push_back(process);
    }
    added[2]->IsConsistant(false);
  }
  std::vector<QRVIStmTechnologicalProcess*> Run(bool show) {
    auto iterator = QRVMake<QRVStmTechnologicalIteratorImpl>(part.Wall(), bend, 1);
    iterator->Insert(QRVIStmTechnologicalProcess_var(lost.Get()));
    iterator->SetShowInconsistentProcesses(show);
    std::vector<QRVIStmTechnologicalProcess*> got;
    while (QRVIStmTechnologicalProcess* process = iterator->Next()) got.push_back(process);
    return got;
  }
  QRVIStmTechnologicalProcess* Added(int i) const {
    return QRVIStmTechnologicalProcess_var(added[i].Get()).Get();
  }
};

TEST_F(DeprecatedWithAdditional, TheConsistentOnesStandInForItInTheirOrder) {
  EXPECT_EQ(Run(false), (std::vector<QRVIStmTechnologicalProcess*>{Added(0), Added(1)}));
  for (const auto& process : added) {
    QRVListPtrQRVCell folded;
    process->GetCells(QRVFoldedView, folded);
    ExpectAllIn(folded, part.Folded(), "carried to the last feature by the process that brought them");
  }
}

TEST_F(DeprecatedWithAdditional, WithTheShowFlagItComesFirstAndAllItsProcessesAfterIt) {
  const auto got = Run(true);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], QRVIStmTechnologicalProcess_var(lost.Get()).Get());
  // Appended from the last of its list to the first.
  EXPECT_EQ(got[1], Added(2));
  EXPECT_EQ(got[2], Added(1));
  EXPECT_EQ(got[3], Added(0));
}

}  // namespace

// Unfold data: a K-factor and a type on cells, read as copies, copied between cells and along a journal.
#include <memory>

#include "MapFixtures.h"
#include "QRVZLPManageUnfoldData.h"

TEST_F(MapTest, UnfoldDataIsReadAsACopyAndCopiedToOtherCells) {
  Sketch sketch(factory);
  QRVFace* face = Rectangle(sketch, QRVMathO, QRVMathI, QRVMathJ, 2, 1);
  QRVFace* other = Rectangle(sketch, QRVMathO, QRVMathI, QRVMathJ, 2, 1);
  EXPECT_FALSE(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(face));
  EXPECT_EQ(QRVZLPManageUnfoldData::ReportUnfoldDataOnCell(face, other), S_OK);
  EXPECT_FALSE(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(other));

  QRVZLPUnfoldData data(0.44, QRVZLPUnfoldData::DevelopedWithBend);
  ASSERT_EQ(QRVZLPManageUnfoldData::SetUnfoldDataOnCell(face, data), S_OK);
  data.SetKFactor(0.3);
  const std::unique_ptr<QRVZLPUnfoldData> read(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(face));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, QRVZLPUnfoldData(0.44, 4));
  ASSERT_EQ(QRVZLPManageUnfoldData::ReportUnfoldDataOnCell(face, other), S_OK);
  EXPECT_EQ(*std::unique_ptr<QRVZLPUnfoldData>(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(other)), *read);
}

// Along a journal, to the last images of each face that lie in the result, and only to the listed cells
// when there is a list.
TEST_F(MapTest, UnfoldDataFollowsTheJournalToTheResult) {
  Sketch before(factory), after(factory);
  QRVFace* old = Rectangle(before, QRVMathO, QRVMathI, QRVMathJ, 2, 1);
  before.Shell({old});
  QRVFace* first = Rectangle(after, QRVMathO, QRVMathI, QRVMathJ, 1, 1);
  QRVFace* second = Rectangle(after, {1, 0, 0}, QRVMathI, QRVMathJ, 1, 1);
  after.Shell({first, second});
  QRVZLPManageUnfoldData::SetUnfoldDataOnCell(old, {0.5, 4});
  QRVKBWJournalList journal;
  journal.Report(QRVKBWJournal::Subdivision, QRVListPtrQRVGeometry{old},
                 QRVListPtrQRVGeometry{first, second});

  const QRVList<QRVCell*> only{second};
  EXPECT_EQ(QRVZLPManageUnfoldData::ReportUnfoldData(&journal, before.body, after.body, &only), S_OK);
  EXPECT_FALSE(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(first));
  EXPECT_TRUE(std::unique_ptr<QRVZLPUnfoldData>(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(second)));
  EXPECT_EQ(QRVZLPManageUnfoldData::ReportUnfoldData(&journal, before.body, after.body), S_OK);
  EXPECT_TRUE(std::unique_ptr<QRVZLPUnfoldData>(QRVZLPManageUnfoldData::GetUnfoldDataOnCell(first)));
  EXPECT_EQ(QRVZLPManageUnfoldData::ReportUnfoldData(nullptr, before.body, after.body), S_OK);
}

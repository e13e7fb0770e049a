// The flat view's journal written from the cells of the folded view that share each flat cell's label,
// on a real base wall.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSheetPart.h"
#include "QRVSmBuildDatasAdaptor.h"

namespace {

// Dimension 2 gives the faces of the body and 1 its edges. The list keeps plain pointers to the
// cells, in the order in which the body hands them out.
QRVListPtrQRVCell Cells(const QRVBody* body, int dimension) {
  QRVListPtrQRVCell cells;
  for (QRVCell* cell : body->GetAllCells(dimension)) cells.Append(cell);
  return cells;
}

// One journal entry in readable form: the cells it starts from in first, the cells it leads to in
// last. A deletion is recognised by its type and by the cell in first.
struct Order {
  QRVListPtrQRVCell first, last;
  QRVKBWJournal::Type type;
};

// Walks the journal as a chain: Next without an argument gives the first entry, Next with an entry
// gives the one after it, and null ends the loop. The order of the entries is kept, which the
// deletion test relies on.
std::vector<Order> Orders(const QRVKBWJournalList& journal) {
  std::vector<Order> orders;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    Order order;
    int hasInfo = 0, number = 0;
    QRVMfJournalToolsBox::ReadOrder(dynamic_cast<QRVKBWJournalItem*>(entry), order.first, order.last,
                                    order.type, hasInfo, number);
    orders.push_back(order);
  }
  return orders;
}

class WallJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    // The update has to come first, since the bodies of both views are read right after it.
    part.Update();
    folded = Cells(part.Folded(), 2);
    flat = Cells(part.Flat(), 2);
  }
  SheetPart part = Plate({100, 50, 2});
  QRVListPtrQRVCell folded, flat;
  QRVHandle<QRVSmBuildDatasAdaptor> datas = QRVMake<QRVSmBuildDatasAdaptor>();
  QRVKBWJournalList journal;
};

}  // namespace

TEST_F(WallJournal, EachFlatFaceModifiesTheFoldedFaceOfItsLabel) {
  datas->SetResultFDCells(folded, folded);
  EXPECT_EQ(datas->BuildFPJournal(&journal, part.Wall(), flat, flat), S_OK);

  const std::vector<Order> orders = Orders(journal);
  ASSERT_EQ(static_cast<int>(orders.size()), flat.Size());
  // The plate measures 100 by 50 by 2, so these are the middle of the face at z = 0, the middle of
  // the one at z = 2, and the middle of the side face at x = 100.
  for (const QRVMathPoint& point :
       {QRVMathPoint(50, 25, 0), QRVMathPoint(50, 25, 2), QRVMathPoint(100, 25, 1)}) {
    QRVCell* flatFace = part.FaceAt(QRVFlatView, point);
    // The order is looked up by its result, so its place in the journal does not matter. Comparing
    // with a list of one cell also demands that the order leads to that face alone.
    const auto order = std::find_if(orders.begin(), orders.end(),
                                    [&](const Order& o) { return o.last == QRVListPtrQRVCell{flatFace}; });
    ASSERT_NE(order, orders.end());
    EXPECT_EQ(order->type, QRVKBWJournal::Modification);
    EXPECT_EQ(order->first, QRVListPtrQRVCell{part.FaceAt(QRVFoldedView, point)});
  }
}

TEST_F(WallJournal, FoldedCellsThatNoFlatCellUsedAreDeleted) {
  QRVListPtrQRVCell first = folded, second = folded;
  // The flat lists hold faces only, so an edge of the folded body is sure to stay without a flat
  // partner.
  QRVCell* edge = part.Folded()->GetAllCells(1)[1];
  // The edge goes into both lists to keep them equally long; lists of unequal length are refused,
  // as the next test shows.
  first.Append(edge), second.Append(edge);
  datas->SetResultFDCells(first, second);
  datas->BuildFPJournal(&journal, part.Wall(), flat, flat);

  const std::vector<Order> orders = Orders(journal);
  ASSERT_EQ(static_cast<int>(orders.size()), flat.Size() + 1);
  // The deletion is expected behind the modifications: with n flat faces the journal has n + 1
  // orders and the edge is in the last one.
  EXPECT_EQ(orders.back().type, QRVKBWJournal::Deletion);
  EXPECT_EQ(orders.back().first, QRVListPtrQRVCell{edge});
}

TEST_F(WallJournal, RefusesListsThatDoNotPairAndReportsNothing) {
  QRVListPtrQRVCell shorter = folded;
  shorter.RemovePosition(1);
  struct Case {
    const char* what;
    QRVListPtrQRVCell foldedSecond, flatOutput;
    bool withJournal;
  };
  for (const Case& c : {Case{"flat lists", folded, shorter, true}, Case{"folded lists", shorter, flat, true},
                        Case{"no journal", folded, flat, false}}) {
    // The folded lists are set anew in each round because the adaptor is shared by the cases.
    // Unequal folded lists show up as a failure of BuildFPJournal, not here.
    datas->SetResultFDCells(folded, c.foldedSecond);
    EXPECT_EQ(datas->BuildFPJournal(c.withJournal ? &journal : nullptr, part.Wall(), flat, c.flatOutput),
              E_FAIL)
        << c.what;
    // The journal is shared too, so a count of zero in a later round also confirms that the
    // earlier ones left nothing in it.
    EXPECT_EQ(journal.GetEntryCount(), 0) << c.what;
  }
}

TEST_F(WallJournal, KeepsTheCellPairsAndFindsTheResultsOfBothViews) {
  datas->SetResultFPCells(flat, folded);
  // The first list starts with a null entry, so the comparison below holds only if the getter
  // replaces the contents instead of appending to them.
  QRVListPtrQRVCell first{nullptr}, second;
  datas->GetResultFPCells(first, second);
  EXPECT_EQ(first, flat);
  EXPECT_EQ(second, folded);

  QRVISpecObject_var inFolded, inFlat;
  EXPECT_EQ(datas->GetResultOUTFDFPSpecs(part.Wall(), inFolded, inFlat), S_OK);
  EXPECT_TRUE(inFolded == QRVStorage(part.Wall(), QRVFoldedView, "result"));
  EXPECT_TRUE(inFlat == QRVStorage(part.Wall(), QRVFlatView, "result"));

  // A feature that is no sheet leaves the outputs as they were.
  QRVISpecObject_var kept = part.Wall(), other = part.Wall();
  // A feature without sheet results is no error: the call returns S_OK and kept still holds the
  // wall. A null feature, below, does fail.
  EXPECT_EQ(datas->GetResultOUTFDFPSpecs(QRVISpecObject_var(part.Profile()), kept, other), S_OK);
  EXPECT_TRUE(kept == part.Wall());
  EXPECT_EQ(datas->GetResultOUTFDFPSpecs(nullptr, kept, other), E_FAIL);
}

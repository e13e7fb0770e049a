// Edges of a skin find their part in an offset copy of it, through its journal; a face with several
// same-label faces in the other view needs the mapping of a point.
#include <gtest/gtest.h>

#include <memory>

#include "LabelledSheets.h"
#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVTopCopies.h"
#include "SheetFixture.h"

class OffsetImages : public SheetTest {
 protected:
  // Two squares of 10 side by side, sharing the edge x = 10, and their copy 2 higher.
  void SetUp() override {
    source = Grid(2, 1, 10);
    QRVTopData data(nullptr, &journal);
    move.reset(QRVCreateDynTransformation(factory.Get(), &data, source, QRVMathTransformation({0, 0, 2})));
    move->Run();
    offset = move->GetResult();
  }
  QRVEdge* EdgeAt(const QRVMathPoint& point) const {
    for (QRVCell* cell : source->GetAllCells(1))
      if (cell->GetOwnPoint().DistanceTo(point) < 1e-9) return static_cast<QRVEdge*>(cell);
    return nullptr;
  }
  QRVEdge* ImageOf(const QRVEdge* edge) const { return static_cast<QRVEdge*>(move->GetImage(edge)); }

  QRVBody* source = nullptr;
  QRVBody* offset = nullptr;
  QRVKBWJournalList journal;
  std::unique_ptr<QRVDynTransformation> move;
};

// A shared edge is the edge common to the images of its two faces; a border edge is its own image.
TEST_F(OffsetImages, EachEdgeFindsItsCopy) {
  QRVEdge* shared = EdgeAt({10, 5, 0});
  QRVEdge* border = EdgeAt({5, 0, 0});
  ASSERT_TRUE(shared && border);
  QRVGeoFactory_var handle(factory);
  QRVListPtrQRVEdge images;
  ASSERT_EQ(QRVBendoraTools::FindOffsetImageEdges(handle, &journal, source, offset, {shared, nullptr, border},
                                                  images),
            S_OK);
  EXPECT_EQ(images, (QRVListPtrQRVEdge{ImageOf(shared), ImageOf(border)}));
  EXPECT_TRUE(FAILED(QRVBendoraTools::FindOffsetImageEdges(handle, &journal, source, offset, {}, images)));
}

// A face that has no image (a face the journal does not mention is its own) stops the search at once, which
// keeps what it found before.
TEST_F(OffsetImages, AFaceWithoutImageStopsTheSearch) {
  QRVEdge* shared = EdgeAt({10, 5, 0});
  QRVEdge* border = EdgeAt({5, 0, 0});
  QRVKBWJournalList edgesOnly;
  edgesOnly.Report(QRVKBWJournal::Modification, border, ImageOf(border));
  edgesOnly.ReportDeletion(FaceAt(*source, {15, 5, 0}));
  QRVGeoFactory_var handle(factory);
  QRVListPtrQRVEdge images;
  EXPECT_EQ(QRVBendoraTools::FindOffsetImageEdges(handle, &edgesOnly, source, offset,
                                                  {border, shared, border}, images),
            E_FAIL);
  EXPECT_EQ(images, QRVListPtrQRVEdge{ImageOf(border)});
}

// The top of the plate has two faces of its label in "Later": its moved copy and its lifted image. Which
// one stands for it is found by mapping a point of it, and a feature without maps cannot carry one.
TEST_F(LabelledSheets, AFaceOfSeveralDualsNeedsTheMapping) {
  AddLater();
  part.Update();
  QRVFace* top = FaceAt(plate, QRVFoldedView, {50, 30, 2});
  const QRVISpecObject_var from = Result(plate, QRVFoldedView), to = Result(later, QRVFoldedView);
  QRVListPtrQRVCell same;
  QRVMfBRepServices::GetCellsOfSameLabel(top, from.Get(), to.Get(), same);
  ASSERT_EQ(same.Size(), 2);
  QRVFace_var dual;
  QRVError::QRVCleanLastError();
  EXPECT_EQ(QRVBendoraTools::GetFaceInDualView(top, from, Body(from), to, Body(to), 0, dual), E_FAIL);
  EXPECT_FALSE(dual);

  QRVFace* bottom = FaceAt(plate, QRVFoldedView, {50, 30, 0});
  ASSERT_EQ(QRVBendoraTools::GetFaceInDualView(bottom, from, Body(from), to, Body(to), 0, dual), S_OK);
  EXPECT_EQ(dual.Get(), FaceAt(later, QRVFoldedView, {50, 30, 0}));
}

// A fold or unfold feature answers the cells of an element that are its faces, in the folded view and,
// by their labels, in the flat one, and keeps the cells of a failed computation for the host.
#include <gtest/gtest.h>

#include "QRVISmFeatureDiagnosisManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPViewResult.h"
#include "QRVTestPart.h"
#include "VariantsFixture.h"

namespace {

class ViewResult : public VariantsBracket {
 protected:
  QRVISpecObject_var feature;
  QRVIZLPViewResult_var viewResult;
  QRVFace* flatStrip = nullptr;  // the bend zone's top face in the flat pattern

  void SetUp() override {
    VariantsBracket::SetUp();
    if (HasFatalFailure()) return;
    flatStrip = part.FaceAt(QRVFlatView, {101, 25, 2});
    ASSERT_TRUE(flatStrip);
    feature = New(UnfoldType);
    viewResult = QRVIZLPViewResult_var(feature.Get());
    ASSERT_TRUE(viewResult);
  }
  QRVListPtrQRVCell CellsIn(const QRVISpecObject_var& element, const char* view, HRESULT& code) const {
    QRVList<QRVBaseUnknown_var> found;
    found.Append(QRVBaseUnknown_var(element.Get()));  // emptied first
    code = viewResult->GetCellsInView(nullptr, QRVBaseUnknown_var(element.Get()), view, found);
    QRVListPtrQRVCell cells;
    for (const QRVBaseUnknown_var& cell : found) cells.Append(dynamic_cast<QRVCell*>(cell.Get()));
    return cells;
  }
};

TEST_F(ViewResult, TheListedBendIsFoundInBothViews) {
  QRVISpecObject_var angle;
  ASSERT_EQ(QRVISmFoldUnfold_var(feature.Get())->AddFoldUnfoldFace(Select(inner), angle), S_OK);
  HRESULT code = E_FAIL;
  EXPECT_EQ(CellsIn(FlangeResult(), QRVFoldedView, code), QRVListPtrQRVCell{inner});
  EXPECT_EQ(code, S_OK);

  // In the flat view, the flat bend face that carries the inner face's label.
  const QRVListPtrQRVCell flat = CellsIn(FlangeResult(QRVFlatView), QRVFlatView, code);
  EXPECT_EQ(code, S_OK);
  EXPECT_EQ(flat, QRVListPtrQRVCell{flatStrip});
}

TEST_F(ViewResult, NoGeometryAnOtherViewOrNoFaceAnswerNoCell) {
  HRESULT code = S_OK;
  // A face feature holds no geometry of its own: 1, whatever the view.
  for (const char* view : {QRVFoldedView, "SomeOtherView"}) {
    EXPECT_TRUE(CellsIn(Select(inner), view, code).IsEmpty());
    EXPECT_EQ(code, S_FALSE);
  }
  EXPECT_TRUE(CellsIn(FlangeResult(), "SomeOtherView", code).IsEmpty());
  EXPECT_EQ(code, E_FAIL);
  EXPECT_TRUE(CellsIn(FlangeResult(), QRVFoldedView, code).IsEmpty()) << "no face listed";
  EXPECT_EQ(code, E_FAIL);
}

TEST_F(ViewResult, TheDiagnosisKeepsTheCellsOfAFailureUntilCleaned) {
  const QRVISmFeatureDiagnosisManager_var diagnosis(feature.Get());
  ASSERT_TRUE(diagnosis);
  ASSERT_EQ(diagnosis->SetDiagnosisData({inner, outer}), S_OK);
  QRVListPtrQRVCell cells;
  ASSERT_EQ(diagnosis->GetDiagnosisData(cells), S_OK);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{inner, outer}));
  ASSERT_EQ(diagnosis->CleanDiagnosisData(), S_OK);
  cells.RemoveAll();
  diagnosis->GetDiagnosisData(cells);
  EXPECT_TRUE(cells.IsEmpty());
}

}  // namespace

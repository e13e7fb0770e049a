// A sheet-metal feature imported into a part: the customisation that makes it a sheet-metal solid with
// its result features, the formats it offers, the pairs of linked results and the multi-view transfer of
// its storages, on the bracket's wall and flange.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QRVDictionary.h"
#include "QRVIMmiImport.h"
#include "QRVISmSolid.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "QRVTestSolid.h"
#include "StockParts.h"

namespace {

// Reads the feature's result in one view. The status of GetResult is not looked at: if nothing is
// written, the pointer stays null and the handle returned is empty, which the comparisons then
// show. Adopt takes over the pointer as handed out, so nothing is released here by hand.
QRVISpecObject_var ResultOut(const QRVISpecObject_var& feature, const char* view) {
  void* out = nullptr;
  QRVIZLPBaseComponent_var(feature.Get())->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var result;
  result.Adopt(static_cast<QRVISpecObject*>(out));
  return result;
}

// The views whose extensions were handed a multi-view import, in order.
std::vector<std::string>& Handed() {
  // One list for the whole process, so it outlives each test. A test that reads it clears it
  // first, or it would find the entries of earlier transfers.
  static std::vector<std::string> handed;
  return handed;
}

// Takes the place of a real transfer and only logs the call: the type of the object it extends,
// the step and the mode, as in "QRVSm_PredefinedFlange_ExtFP prepare 3". Source, target and
// factory are ignored.
class RecordingMultiViewImport : public QRVIMmiMultiViewImportAdapter {
  QRV_CLASS(RecordingMultiViewImport, QRVIMmiMultiViewImportAdapter)
 public:
  HRESULT PrepareImport(const QRVBaseUnknown_var&, const QRVBaseUnknown_var&, const QRVISpecObject_var&,
                        QRVGeoFactory*, int mode) override {
    Handed().push_back(std::string(QRVISpecObject_var(GetImpl())->GetType()) + " prepare " +
                       std::to_string(mode));
    return S_OK;
  }
  HRESULT EndImport(const QRVBaseUnknown_var&, const QRVBaseUnknown_var&, int mode) override {
    Handed().push_back(std::string(QRVISpecObject_var(GetImpl())->GetType()) + " end " +
                       std::to_string(mode));
    return S_OK;
  }
};
// The same class serves the flat (ExtFP) and folded (ExtFD) extensions, so the type in the entry
// is the one thing that tells which view was reached.
QRV_BOA(QRVIMmiMultiViewImport, RecordingMultiViewImport, "QRVSm_PredefinedFlange_ExtFP",
        "QRVSm_PredefinedFlange_ExtFD", "QRVSm_Flange_ExtFP", "QRVSm_Flange_ExtFD");

// The web of an aerospace sheet, which the import of a sheet-metal feature cannot carry.
const QRVStartUpDeclaration web({.type = "QRVWuq_Web",
                                 .parent = "ZLP_NewRoot",
                                 .foldedExtension = "QRVTestSheet_ExtFD",
                                 .flatExtension = "QRVTestSheet_ExtFP"});

// The members depend on each other in the order they are declared: the flange is the last feature
// of the part, and the customisation is asked of the flange. Reordering them would read a member
// before it is built.
class Import : public testing::Test {
 protected:
  SheetPart part = MakeBracket();
  QRVISpecObject_var flange = part.Last();
  QRVIMmiImportCustomization_var custom{flange.Get()};
};

TEST_F(Import, TheCustomisationAppliesToBothViewsTogetherAndListsBothResults) {
  ASSERT_TRUE(custom);
  // S_FALSE is a success code too, so the exact value is compared: SUCCEEDED would not tell
  // "applies" from "does not apply".
  EXPECT_EQ(custom->CheckViewForCusto("BothViews"), S_OK);
  EXPECT_EQ(custom->CheckViewForCusto(QRVFoldedView), S_FALSE);
  EXPECT_EQ(custom->CheckViewForCusto(QRVFlatView), S_FALSE);

  for (const QRVISpecObject_var& feature : {part.Wall(), flange}) {
    QRVListValQRVBaseUnknown_var results;
    ASSERT_EQ(QRVIMmiImportCustomization_var(feature.Get())->GetListResultFeatures("BothViews", results),
              S_OK);
    ASSERT_EQ(results.Size(), 2);
    // These lists count from 1, and the order is fixed: the folded result first, the flat one
    // second.
    EXPECT_EQ(QRVISpecObject_var(results[1].Get()), ResultOut(feature, QRVFoldedView));
    EXPECT_EQ(QRVISpecObject_var(results[2].Get()), ResultOut(feature, QRVFlatView));
    EXPECT_NE(results[1], results[2]);
    QRVListValQRVBaseUnknown_var single;
    // Asking for the results of one view is an error, unlike CheckViewForCusto, which answers
    // S_FALSE for it. The list must stay empty after the failure.
    EXPECT_EQ(QRVIMmiImportCustomization_var(feature.Get())->GetListResultFeatures(QRVFoldedView, single),
              E_FAIL);
    EXPECT_TRUE(single.IsEmpty());
  }
}

// The customisation was obtained before the web is added, so its answer has to come from the part
// as it is at the call and not from when the handle was made.
TEST_F(Import, APartWithAnAerospaceWebIsNotCustomised) {
  ASSERT_TRUE(part.Host().AddSheet("Web", "QRVWuq_Web"));
  EXPECT_EQ(custom->CheckViewForCusto("BothViews"), S_FALSE);
}

TEST_F(Import, FiveFormatsAreOffered) {
  const QRVIMmiImportFormat_var format(flange.Get());
  ASSERT_TRUE(format);
  QRVListValQRVBaseUnknown_var formats;
  ASSERT_EQ(format->GetAvailableFormats(formats), S_OK);
  // Format and flag are collected as pairs and compared as a sequence, so a change in the order of
  // the offer fails as well as a missing entry.
  std::vector<std::pair<int, int>> offered;
  for (const QRVBaseUnknown_var& entry : formats) {
    const auto* data = dynamic_cast<const QRVMmiImportFormatData*>(entry.Get());
    ASSERT_TRUE(data);
    offered.emplace_back(data->GetFormat(), data->GetFlag());
  }
  EXPECT_EQ(offered, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {16, 0}, {256, 0}, {256, 1}}));
  // Format 16 is offered with flag 0 alone, while 1 and 256 come with both flags. The query must
  // agree with the list, so (16, 1) is refused with S_FALSE, which is no error.
  EXPECT_EQ(format->IsFormatAvailable(16, 0), S_OK);
  EXPECT_EQ(format->IsFormatAvailable(16, 1), S_FALSE);
}

TEST_F(Import, TheImportMakesASheetMetalSolidWithItsSourcesParameters) {
  // The type asked for does not decide what is made: "Pad" gives a sheet-metal solid just as
  // "QRVSmSolid" does.
  for (const char* asked : {"QRVSmSolid", "Pad"}) {
    QRVISpecObject_var made;
    ASSERT_EQ(custom->CreateFeature(asked, part.Host().Container(), made), S_OK) << asked;
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsSubTypeOf("QRVSmSolid")) << "whatever type is asked";
    EXPECT_TRUE(QRVISmSolid_var(made.Get()));
    EXPECT_TRUE(TestSolidParametersValidated(made)) << "the solid took its parameters as its own";
    EXPECT_TRUE(QRVIMechanicalFeature_var(made.Get())->GetHolder()) << "placed in the part";
  }
  QRVISpecObject_var none;
  // Without a container there is nowhere to create the solid: the call fails and the output handle
  // stays empty.
  EXPECT_EQ(custom->CreateFeature("QRVSmSolid", nullptr, none), E_FAIL);
  EXPECT_FALSE(none);

  // A source whose part has no sheet-metal parameters gives none to copy: the import fails.
  QRVTestPart bare;
  const QRVISpecObject_var stray = bare.AddSheet("Stray");
  QRVISpecObject_var orphan;
  // The container is the good part's, the same one that worked above, so the failure can only come
  // from the source. Any failing code is accepted.
  const HRESULT code = QRVIMmiImportCustomization_var(stray.Get())
                           ->CreateFeature("QRVSmSolid", part.Host().Container(), orphan);
  EXPECT_TRUE(FAILED(code));
  EXPECT_FALSE(TestSolidParametersValidated(orphan));
}

TEST_F(Import, TheFlatStorageHandsTheTransferToItsOwnersFlatExtension) {
  Handed().clear();
  const QRVISpecObject_var storage = ResultOut(flange, QRVFlatView);
  const QRVIMmiMultiViewImport_var transfer(storage.Get());
  ASSERT_TRUE(transfer);
  const QRVBaseUnknown_var source(storage.Get()), target(ResultOut(flange, QRVFoldedView).Get());
  // The missing factory is noticed before the transfer is handed on, so the log stays empty and no
  // owner is kept. That is why the EndImport below fails.
  EXPECT_EQ(transfer->PrepareImport(source, target, part.Host().Part(), nullptr, 3), S_FALSE)
      << "nothing without a factory";
  EXPECT_TRUE(Handed().empty());
  EXPECT_EQ(transfer->EndImport(source, target, 3), E_FAIL) << "no owner remembered";

  // EndImport has no owner of its own to find: it uses the one a successful PrepareImport
  // remembered, so the two must be called in this order. The modes differ, 3 and then 4, to show
  // that each call passes on its own.
  ASSERT_EQ(transfer->PrepareImport(source, target, part.Host().Part(), part.Host().Factory(), 3), S_OK);
  ASSERT_EQ(transfer->EndImport(source, target, 4), S_OK);
  const std::string flat = "QRVSm_PredefinedFlange_ExtFP";
  EXPECT_EQ(Handed(), (std::vector<std::string>{flat + " prepare 3", flat + " end 4"}));

  Handed().clear();
  // The folded storage does the same with the folded extension of the same owner.
  const QRVIMmiMultiViewImport_var folded(ResultOut(flange, QRVFoldedView).Get());
  ASSERT_EQ(folded->PrepareImport(source, target, part.Host().Part(), part.Host().Factory(), 1), S_OK);
  EXPECT_EQ(Handed(), (std::vector<std::string>{"QRVSm_PredefinedFlange_ExtFD prepare 1"}));
}

TEST_F(Import, AnImportIsPairedWithItsSourceViewByView) {
  // The import copies the bracket of another part.
  SheetPart bracket = MakeBracket();
  // The solid lives in the fixture's part but takes its two bodies from a second part, as an
  // import across parts would.
  const QRVISpecObject_var imported = MakeTestSolid(part, bracket.Folded(), bracket.Flat());
  ASSERT_TRUE(imported);
  const QRVIMmiImportCustomization_var importCustom(imported.Get());
  ASSERT_TRUE(importCustom);
  QRVListPtrQRVMmrImportAndSourceFeature pairs;
  EXPECT_EQ(importCustom->GetCorrespondingFeature(pairs), E_FAIL) << "no import link";
  EXPECT_TRUE(pairs.IsEmpty());

  // The link the import makes, to the body of the other part that holds the bracket's features. While
  // the part's flat view is off, only the folded results are paired, and the import lists its flat
  // result since its source's last sheet feature lists two.
  SetTestSolidSource(imported, bracket.Host().MainBody());
  const QRVISpecObject_var source = bracket.Last();
  // The view is switched off in the importing part, not in the source's, and that is enough to
  // drop the flat pair.
  part.Host().Views()->SetViewActive(QRVFlatView, 0);
  ASSERT_EQ(importCustom->GetCorrespondingFeature(pairs), S_OK);
  ASSERT_EQ(pairs.Size(), 1);
  EXPECT_EQ(pairs[1]->GetImportedFeature(), ResultOut(imported, QRVFoldedView));
  EXPECT_EQ(pairs[1]->GetSourceFeature(), ResultOut(source, QRVFoldedView));
  QRVListValQRVBaseUnknown_var results;
  ASSERT_EQ(importCustom->GetListResultFeatures("BothViews", results), S_OK);
  ASSERT_EQ(results.Size(), 2);
  EXPECT_EQ(QRVISpecObject_var(results[2].Get()), ResultOut(imported, QRVFlatView));

  part.Host().Views()->SetViewActive(QRVFlatView, 1);
  // The list is not emptied by the call, which appends to it: one folded pair from before plus a
  // folded and a flat one now make 3, the new ones at 2 and 3.
  ASSERT_EQ(importCustom->GetCorrespondingFeature(pairs), S_OK);
  ASSERT_EQ(pairs.Size(), 3) << "the pairs already there stay";
  EXPECT_EQ(pairs[2]->GetImportedFeature(), ResultOut(imported, QRVFoldedView));
  EXPECT_EQ(pairs[3]->GetImportedFeature(), ResultOut(imported, QRVFlatView));
  EXPECT_EQ(pairs[3]->GetSourceFeature(), ResultOut(source, QRVFlatView));
  EXPECT_NE(pairs[3]->GetSourceFeature(), pairs[2]->GetSourceFeature());
  // The list holds plain pointers, and the pairs belong to the caller, so they are deleted here
  // one by one.
  for (QRVMmrImportAndSourceFeature* pair : pairs) delete pair;
  // The fixture's part outlives the local bracket, so the link to the bracket's body is cut before
  // that part is destroyed.
  SetTestSolidSource(imported, nullptr);
}

}  // namespace

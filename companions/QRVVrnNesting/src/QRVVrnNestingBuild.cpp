// The nesting in both views on the build tool adapter: the flat view lays out and keeps the layout, the
// folded view repeats it on the folded body.
#include "QRVVrnNestingBuild.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPNestingBuildData.h"
#include "QRVKBWJournalList.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSmFailure.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"

namespace {

// The report mode of a result and how it is stored, as every sheet feature's.
constexpr int ResultReportMode = 0;
constexpr int StoreMode = 2;

// Null when the feature is no base component or GetResult leaves the pointer null. Adopt takes
// over the reference that GetResult hands out, so there is no Release here.
QRVISpecObject_var ResultStorage(const QRVISpecObject_var& feature, const char* view) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return nullptr;
  void* out = nullptr;
  component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var storage;
  storage.Adopt(static_cast<QRVISpecObject*>(out));
  return storage;
}

// The two face lists whose addresses go to ComputeFPBody or ComputeFDBody. The destructor cleans
// both, so each early return of a build is covered without a call of its own.
struct FaceLists {
  QRVListPtrListPOfQRVFace first, second;
  ~FaceLists() {
    QRVSmTransformationBuildTools::CleanFaceList(&first);
    QRVSmTransformationBuildTools::CleanFaceList(&second);
  }
};

// Null entries are skipped, and an empty list gives false.
bool NamesAFace(const QRVListPtrQRVGeometry& objects) {
  for (QRVGeometry* object : objects)
    if (object && object->IsATypeOf(QRVTypeCode::Face)) return true;
  return false;
}

// The live creations of faces in the journal, in journal order: what the folded build reads of the flat
// build's journal to pair the faces of each folded copy with those of the flat copy of the same number.
// The other orders, most of them those of the copies' edges and vertices, are left behind.
void AppendFaceCreations(const QRVKBWJournalList& journal, QRVKBWJournalList& into) {
  // Nested lists are flattened by recursion: their orders go straight into the one output list, at
  // the place where the nested list stood, which keeps the journal order.
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (const QRVKBWJournalList* nested = entry->CastToReportList()) {
      AppendFaceCreations(*nested, into);
      continue;
    }
    const QRVKBWJournalItem* order = entry->CastToReportItem();
    // A face on either side is enough, so a creation with a face only among its first objects is
    // kept too.
    if (order && order->GetType() == QRVKBWJournal::Creation &&
        (NamesAFace(order->GetFirstObjs()) || NamesAFace(order->GetLastObjs())))
      into.InsertItem(order);
  }
}

}  // namespace

// Ends the build: the cause of the code becomes the diagnostic, the error is stored on the
// nesting, and the tool is cleaned. Clean has to come before Throw, since nothing after Throw
// runs. Build relies on the throw and does not return after calling this.
void QRVVrnNestingBuild::Fail(HRESULT code) {
  QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  // Without a nesting feature, the failure is named after the object that runs the build.
  const QRVISpecObject_var named = _nestingFeature ? _nestingFeature : QRVISpecObject_var(GetImpl());
  const QRVError_var cause = QRVSmCauseOf(code, named, __FILE__, __LINE__);
  update->SetDiagnostic(1, cause->GetNLSMessage());
  update->SetAssociatedFeature(_nestingFeature.Get());
  QRVSmSayWhy(*update, named);
  if (const QRVIUpdateError_var errors(_nestingFeature.Get()); errors) errors->SetUpdateError(update);
  Clean();
  update->Throw(__FILE__, __LINE__);
}

HRESULT QRVVrnNestingBuild::Build() {
  HRESULT code = Init();
  if (FAILED(code)) Fail(code);
  // An error left by an earlier build is taken off before this one computes; a failure further
  // down stores its own through Fail.
  if (const QRVIUpdateError_var errors(_nestingFeature.Get()); errors) errors->UnsetUpdateError();
  int status = 0;
  code = QRVBendoraTools::GetConfiguration(_nestingFeature, _configuration, status);
  if (FAILED(code)) Fail(code);
  code = GetFoldedFlag() ? BuildFolded() : BuildFlat();
  if (FAILED(code)) Fail(code);
  // Reached only after a successful build, because Fail throws. The configuration is written back
  // only when GetConfiguration has set status to something other than zero.
  if (status) QRVBendoraTools::StoreConfiguration(_nestingFeature, _configuration.Get(), false);
  Clean();
  return code;
}

// An empty link passes; only a linked object of the wrong kind is refused. BuildFlat runs this
// before the layout, so a bad link is reported under its own error key.
HRESULT QRVVrnNestingBuild::CheckLinks() {
  QRVISpecObject_var linked;
  _nesting->GetAxisSystem(linked);
  if (linked && !QRVIMf3DAxisSystem_var(linked.Get()))
    return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0006");
  QRVIZLPNesting::QRVZLPNestingOrientationCstType orientation = QRVIZLPNesting::NoOrientationCst;
  _nesting->GetOrientationCstType(orientation);
  // The sheet's grain counts only under the grain constraint, so with another orientation type a
  // wrong link there does not stop the build.
  if (orientation != QRVIZLPNesting::GrainDirectionCst) return S_OK;
  _nesting->GetSheetGrainDirection(linked);
  if (linked && !QRVIJWDDirection_var(linked.Get()))
    return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0012");
  return S_OK;
}

HRESULT QRVVrnNestingBuild::BuildFlat() {
  if (const HRESULT checked = CheckLinks(); FAILED(checked)) return checked;
  // Owned here until ReportViewResult takes it, so a layout that fails or gives no body frees it
  // on return. topData holds only the raw pointer.
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), journal.get());
  // Has no journal, so what is computed with it leaves no orders among those reported for the
  // copies.
  QRVTopData sheetData(_configuration.Get(), nullptr);
  QRVBody_var part, result, outline;
  int count = 0;
  double ratio = 0;
  QRVListValQRVMathTransformation transformations;
  QRVRawCollint kinds, firsts, seconds, criteria, counts, codes;
  QRVListPtrQRVBody bodies;
  QRVRawColldouble ratios;
  FaceLists faces;
  HRESULT code =
      ComputeFPBody(topData, 0, part, result, count, ratio, transformations, kinds, firsts, seconds,
                    &faces.first, &faces.second, criteria, bodies, counts, ratios, codes, sheetData, outline);
  if (FAILED(code)) return code;
  if (!result) return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0005");

  // Written only after both checks above, so a refused layout does not get this far.
  _nesting->SetNumberOfResultingParts(count);
  _nesting->SetNestingRatio(ratio);
  if (const QRVIZLPNestingBuildData_var kept(_nestingFeature.Get()); kept) {
    kept->SetNestingResults(transformations, kinds, firsts, seconds);
    auto faceCreations = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    // Has to run before journal.release() below, which leaves the pointer empty. The folded build
    // gets this reduced list back through GetJournal.
    AppendFaceCreations(*journal, *faceCreations);
    kept->AdoptJournal(std::move(faceCreations));
  }
  if (code = ReportViewResult(result, journal.release()); FAILED(code)) return code;
  return ReportSheet(outline);
}

// Computes no layout of its own: it needs the transformations and numbers that BuildFlat kept, so
// the flat view has to be built first.
HRESULT QRVVrnNestingBuild::BuildFolded() {
  const QRVIZLPNestingBuildData_var kept(_nestingFeature.Get());
  if (!kept) return E_FAIL;
  QRVListValQRVMathTransformation transformations;
  QRVRawCollint kinds, firsts, seconds;
  kept->GetNestingResults(transformations, kinds, firsts, seconds);
  // No transformation means that no layout was kept; the error is the one that BuildFlat gives for
  // a layout without a body.
  if (transformations.Size() == 0) return QRVZLPNestingBuildError("QRVZLPNestingError_ERR_0005");
  QRVKBWJournalList* flatJournal = nullptr;
  kept->GetJournal(flatJournal);

  // The pairing of each folded copy's faces with the flat copy's of the same label goes into the result's
  // report after the copies' creation.
  auto pairing = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), pairing.get());
  QRVBody_var part, result;
  QRVListPtrQRVIMapTransformation maps;
  FaceLists faces;
  QRVKBWJournalList* journal = nullptr;
  HRESULT code = ComputeFDBody(topData, 0, transformations, kinds, firsts, seconds, flatJournal, part, result,
                               maps, &faces.first, &faces.second, journal);
  // The copies' maps are the nesting's; once the folded copies are reported, the flat copies of the same
  // labels take them too.
  const QRVIZLPTransformation_var transformation(_nestingFeature.Get());
  // The maps have to be handed over before the loop below releases them.
  if (SUCCEEDED(code) && transformation && maps.Size() > 0) transformation->AppendTransformation(maps);
  // Runs before the failure check, so the maps are released whether or not the computation
  // succeeded.
  for (QRVIMapTransformation* map : maps)
    if (map) map->Release();
  // A journal may already exist when the computation fails; deleting a null one does nothing.
  if (FAILED(code)) {
    delete journal;
    return code;
  }
  if (!result) return E_FAIL;
  // The pairing changes hands only when there is a journal to take it. Otherwise pairing still
  // owns it and frees it on return, and the result is reported without a journal.
  if (journal) journal->InsertJournal(pairing.release());
  if (code = ReportViewResult(result, journal); FAILED(code)) return code;
  if (transformation) code = transformation->ReportTransformation(QRVReportOntoFlat, QRVReportByLabel);
  return code;
}

// Takes ownership of the journal on entry, so the return for a missing report frees it as well;
// callers must not touch it afterwards. CurrentView selects the storage, which lets both views
// share this method.
HRESULT QRVVrnNestingBuild::ReportViewResult(QRVBody* result, QRVKBWJournalList* journal) {
  std::unique_ptr<QRVKBWJournalList> owned(journal);
  const QRVISpecObject_var storage = ResultStorage(_nestingFeature, CurrentView());
  const QRVIMfProcReport_var report(storage.Get());
  if (!report) return E_FAIL;
  QRVListValQRVBaseUnknown_var inputs;
  inputs.Append(QRVBaseUnknown_var(_inputFeature.Get()));
  report->CreateProcReport(_configuration, inputs, ResultReportMode);
  report->AddJournal(owned.release());
  QRVBendoraTools::SetResultReportSettings(report.Get());
  report->StoreProcReport(result, StoreMode);
  report->EndProcReport();
  return S_OK;
}

// A missing sheet feature or outline is no failure: S_OK is returned and the nesting keeps its
// result. The outline is reported without inputs and without a journal.
HRESULT QRVVrnNestingBuild::ReportSheet(QRVBody* outline) {
  QRVISpecObject_var sheet;
  _nesting->GetNestingSheet(sheet);
  const QRVIMfProcReport_var report(sheet.Get());
  if (!report || !outline) return S_OK;
  report->CreateProcReport(_configuration, QRVListValQRVBaseUnknown_var(), ResultReportMode);
  report->StoreProcReport(outline, StoreMode);
  report->EndProcReport();
  return S_OK;
}

HRESULT QRVVrnNestingCriteriaPreview::ComputeCriteriaPreview(QRVRawCollint& criteria,
                                                             QRVListPtrQRVBody& bodies, QRVRawCollint& counts,
                                                             QRVRawColldouble& ratios, QRVRawCollint& codes) {
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  // Only an extension has an extended feature to take the configuration from; otherwise it stays
  // null and is passed on as such.
  if (const QRVZLPSpecObject object(GetImpl()); object.IsAExtension()) {
    void* out = nullptr;
    object.QueryExtendedFeature(QRVISpecObject::ClassId(), &out);
    QRVISpecObject_var feature;
    feature.Adopt(static_cast<QRVISpecObject*>(out));
    QRVBendoraTools::GetConfiguration(feature, configuration, status);
  }
  QRVTopData topData(configuration.Get(), nullptr);
  QRVTopData sheetData(configuration.Get(), nullptr);
  QRVBody_var part, result, outline;
  int count = 0;
  double ratio = 0;
  QRVListValQRVMathTransformation transformations;
  QRVRawCollint kinds, firsts, seconds;
  // The count, ratio and transformations land in locals and are dropped; only the caller's five
  // lists carry the preview out. The null pointers stand for the face lists, so there are none to
  // clean here.
  const HRESULT code =
      ComputeFPBody(topData, 2, part, result, count, ratio, transformations, kinds, firsts, seconds, nullptr,
                    nullptr, criteria, bodies, counts, ratios, codes, sheetData, outline);
  // Called before the code is returned, so a failed preview is cleaned up too.
  Clean();
  return code;
}

// One class serves both extensions; Build tells the views apart by GetFoldedFlag.
QRV_BOA(QRVIBuild, QRVVrnNestingBuild, "QRVZLPNesting_ExtFD", "QRVZLPNesting_ExtFP");
QRV_BOA(QRVIZLPNestingPreview, QRVVrnNestingCriteriaPreview, "QRVZLPNesting_ExtFD", "QRVZLPNesting_ExtFP");

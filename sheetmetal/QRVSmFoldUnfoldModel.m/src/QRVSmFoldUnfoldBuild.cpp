#include "QRVSmFoldUnfoldBuild.h"

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSmBuildDataMembers.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* FlatView = "MfUnfoldedView";
constexpr const char* FoldedView = "MfDefault3DView";
// The failure of a fold or unfold that names nothing else; its text takes the feature's name.
constexpr const char* NothingBuilt = "QRVBendoraInputError_ERR_0700";
// How the procedural reports of both views store their bodies.
constexpr int ReportMode = 2;
// The flat view stores its configuration on the feature only once reported.
constexpr unsigned char StoreAsIs = 0;

QRVUnicodeString NameOf(QRVBaseUnknown* feature) {
  const QRVIAlias_var alias(feature);
  return alias ? alias->GetAlias() : QRVUnicodeString();
}

// The one input of a report, with its key and body.
void InputOf(const QRVISpecObject_var& input, QRVBody* body, QRVListValQRVBaseUnknown_var& specs,
             QRVListValQRVUnicodeString& keys, QRVListPtrQRVBody& bodies) {
  if (!input) return;
  specs.Append(QRVBaseUnknown_var(input.Get()));
  keys.Append(QRVUnicodeString(MfKeyNone));
  bodies.Append(body);
}

}  // namespace

QRV_BOA(QRVIBuild, QRVSmFoldBuildImpl, "QRVSm_Fold");
QRV_BOA(QRVIBuild, QRVSmFoldExtensionFDBuildImpl, "QRVSm_Fold_ExtFD");
QRV_BOA(QRVIBuild, QRVSmFoldExtensionFPBuildImpl, "QRVSm_Fold_ExtFP");
QRV_BOA(QRVIBuild, QRVSmUnfoldBuildImpl, "QRVSm_Unfold");
QRV_BOA(QRVIBuild, QRVSmUnfoldExtensionFDBuildImpl, "QRVSm_Unfold_ExtFD");
QRV_BOA(QRVIBuild, QRVSmUnfoldExtensionFPBuildImpl, "QRVSm_Unfold_ExtFP");
QRV_BOA(QRVIBuild, QRVSmUnfoldInternalBuildImpl, "QRVSmInternalUnfold");
QRV_BOA(QRVIBuild, QRVSmUnfoldInternalExtensionFDBuildImpl, "QRVSmInternalUnfoldExtFD");
QRV_BOA(QRVIBuild, QRVSmUnfoldInternalExtensionFPBuildImpl, "QRVSmInternalUnfoldExtFP");

HRESULT QRVSmFoldUnfoldBuildImpl::Build() {
  // Nothing is computed on the start-up: its views do the work.
  if (!QRVISpecObject_var(GetImpl())) return QRVBendoraTools::ThrowErrorUpdate(1, " Error in Build of Bend");
  return S_OK;
}

QRVISpecObject_var QRVSmFoldUnfoldExtensionBuildAdaptor::ExtendedFeature() {
  void* out = nullptr;
  QRVISpecObject_var feature;
  if (GetImpl() &&
      SUCCEEDED(QRVZLPSpecObject(GetImpl()).QueryExtendedFeature(QRVISpecObject::ClassId(), &out)) && out)
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return feature;
}

HRESULT QRVSmFoldUnfoldExtensionBuildAdaptor::Build() {
  QRVMfErrUpdate_var error;
  const HRESULT built = BuildExtension(error);
  if (error) error->Throw(QRV_HERE);
  return built;
}

HRESULT QRVSmFoldUnfoldExtensionBuildAdaptor::BuildExtension(QRVMfErrUpdate_var& error) {
  error = nullptr;
  const QRVISpecObject_var feature = ExtendedFeature();
  const QRVIUpdateError_var slot(feature.Get());
  if (slot) slot->UnsetUpdateError();
  const HRESULT built = QRVProtect([&] { return BuildFoldUnfold(); }, QRV_HERE);
  if (FAILED(built)) error = GetLastError(slot, built);
  return built;
}

HRESULT QRVSmFoldUnfoldExtensionBuildAdaptor::BuildFoldUnfold() {
  QRVBaseUnknown* extension = GetImpl();
  if (!extension) return E_FAIL;
  const char* view = GetExtensionView();
  const bool flat = QRVString(view) == QRVString(FlatView);
  QRVSmBuildExtensionDataMembers members(flat ? 0 : 1);
  if (const HRESULT initialised = members.InitDataMembersInExtension(extension); FAILED(initialised))
    return initialised;

  QRVTopData* topData = members.GetTopData();
  QRVSoftwareConfiguration* configuration = members.GetConfig();
  const QRVISpecObject_var feature = members.GetFeatureSpec();
  QRVISpecObject_var resultIn, resultOut;
  if (QRVIZLPBaseComponent_var(feature.Get())) {
    resultIn = QRVSmViewFeature(feature.Get(), view, 0);
    resultOut = QRVSmViewFeature(feature.Get(), view, 2);
  }
  if (!topData) return S_OK;
  QRVKBWJournalList* journal = topData->GetJournal();
  QRVBody_var input;
  if (resultIn) QRVBendoraTools::GetBodyFromSpec(resultIn, input);
  const QRVIContainer_var brepContainer = members.GetBrepContainer();

  QRVBody* made = nullptr;
  HRESULT code = CreateResultBody(feature, resultIn, brepContainer, topData, input.Get(), made);
  if (FAILED(code)) return code;
  code = ProcReportPreTreatment(feature, topData, input.Get(), made);
  if (FAILED(code)) return code;
  const QRVBody_var result(made);
  if (journal) journal->Tass();
  // From here the build's journal belongs to the report; the data members let go of it otherwise.
  code = CreateProcReport(feature, brepContainer, topData, resultIn, input.Get(), resultOut, result.Get());
  if (FAILED(code)) return code;
  if (flat) QRVBendoraTools::StoreConfiguration(feature, configuration, StoreAsIs);
  code = ProcReportPostTreatment(feature, topData, input.Get(), result.Get());
  if (SUCCEEDED(code)) DispatchAfterBuild(feature);
  return code;
}

QRVMfErrUpdate_var QRVSmFoldUnfoldExtensionBuildAdaptor::GetLastError(const QRVIUpdateError_var& slot,
                                                                      HRESULT code) {
  QRVError_var carried = QRVError::QRVGetLastError(code);
  // A part not built yet leaves its reason pending.
  if (!carried && code == E_NOTIMPL) carried = QRVError::TakePendingError();
  QRVMfErrUpdate_var update;
  if (auto* stored = dynamic_cast<QRVMfErrUpdate*>(carried.Get())) {
    update = stored;
  } else {
    QRVError_var source = carried;
    if (!source) {
      if (const QRVISpecObject_var feature = ExtendedFeature(); feature)
        source = QRVError::QRVGetLastError(QRVSmFailure(NothingBuilt, QRV_HERE, {NameOf(feature.Get())}));
    }
    update = QRVMake<QRVMfErrUpdate>();
    if (source) update->SetDiagnostic(1, source->GetNLSMessage());
  }
  if (slot) slot->SetUpdateError(update.Get());
  return update;
}

HRESULT QRVSmFoldUnfoldExtensionBuildAdaptor::CreateMasterExtensionProcReport(
    QRVTopData* topData, const QRVIContainer_var& container, const QRVISpecObject_var& input,
    QRVBody* inputBody, const QRVISpecObject_var& output, QRVBody* outputBody) {
  const QRVIMfProcReport_var report(output.Get());
  if (!report) return E_FAIL;
  QRVListValQRVBaseUnknown_var specs;
  QRVListValQRVUnicodeString keys;
  QRVListPtrQRVBody bodies;
  InputOf(input, inputBody, specs, keys, bodies);
  return QRVBendoraTools::CreateProcReport(report, container, output, QRVBody_var(outputBody), topData, specs,
                                           keys, bodies, {}, {}, {}, 0, ReportMode, 0);
}

HRESULT QRVSmFoldUnfoldExtensionBuildAdaptor::CreateDualExtensionProcReport(
    QRVTopData* topData, const QRVIContainer_var& container, const QRVISpecObject_var& input,
    QRVBody* inputBody, const QRVISpecObject_var& output, QRVBody* outputBody) {
  const QRVIMfProcReport_var report(output.Get());
  if (!report || !topData) return E_FAIL;
  QRVListValQRVBaseUnknown_var specs;
  QRVListValQRVUnicodeString keys;
  QRVListPtrQRVBody bodies;
  InputOf(input, inputBody, specs, keys, bodies);
  report->CreateProcReport(topData->GetSoftwareConfiguration(), specs, ReportMode);
  report->AddJournal(topData->GetJournal());
  if (QRVIGeometricalElement_var(output.Get()) && QRVMfGetScope(output.Get()))
    QRVMfDeleteScope(container.Get(), output.Get());
  report->StoreProcReport(outputBody, ReportMode);
  report->EndProcReport();
  return S_OK;
}

HRESULT QRVSmFoldUnfoldExtensionBuildAdaptor::DispatchAfterBuild(const QRVISpecObject_var& feature) {
  if (!feature) return E_FAIL;
  const QRVIModelEvents_var events(feature.Get());
  if (!events) return E_FAIL;
  const QRVHandle<QRVModify> notice = QRVMake<QRVModify>(feature.Get(), &QRVBaseUnknown::ClassId(), 1);
  events->Dispatch(notice.Get());
  return S_OK;
}

HRESULT QRVSmFoldUnfoldExtensionBuildAdaptor::ReleaseTransformations(
    QRVListPtrQRVIMapTransformation& transformations) {
  for (QRVIMapTransformation* transformation : transformations)
    if (transformation) transformation->Release();
  transformations.RemoveAll();
  return S_OK;
}

// The folded view.

HRESULT QRVSmFoldUnfoldExtensionFDBuildImpl::CreateResultBody(const QRVISpecObject_var& feature,
                                                              const QRVISpecObject_var& resultIn,
                                                              const QRVIContainer_var& brepContainer,
                                                              QRVTopData* topData, QRVBody* input,
                                                              QRVBody*& result) {
  result = nullptr;
  HRESULT code = E_FAIL;
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  const QRVISpecObject_var shape =
      QRVIZLPBaseComponent_var(feature.Get()) ? QRVSmViewFeature(feature.Get(), FoldedView, 1) : nullptr;
  const QRVIZLPTransformation_var maps(feature.Get());
  QRVKBWJournal* removeJournal = nullptr;
  if (foldUnfold && topData && maps) {
    maps->UnsetTransformations();
    QRVListPtrQRVIMapTransformation foreign;
    QRVBody* removeShape = nullptr;
    code = foldUnfold->CreateFoldUnfold(*topData, result, foreign, removeShape, removeJournal);
    if (SUCCEEDED(code)) maps->AppendTransformation(foreign);
    ReleaseTransformations(foreign);
    if (removeShape) {
      // The faces taken away are reported on the folded shape, with the journal of their removal.
      QRVKBWJournalList* list = removeJournal ? removeJournal->CastToReportList() : nullptr;
      QRVTopData local(topData->GetSoftwareConfiguration(), list);
      code = CreateMasterExtensionProcReport(&local, brepContainer, resultIn, input, shape, removeShape);
      if (SUCCEEDED(code) && list) removeJournal = nullptr;
    }
  }
  delete removeJournal;
  return code;
}

HRESULT QRVSmFoldUnfoldExtensionFDBuildImpl::CreateProcReport(
    const QRVISpecObject_var&, const QRVIContainer_var& brepContainer, QRVTopData* topData,
    const QRVISpecObject_var& resultIn, QRVBody* input, const QRVISpecObject_var& resultOut,
    QRVBody* result) {
  return CreateMasterExtensionProcReport(topData, brepContainer, resultIn, input, resultOut, result);
}

// The flat view.

HRESULT QRVSmFoldUnfoldExtensionFPBuildImpl::CreateResultBody(const QRVISpecObject_var& feature,
                                                              const QRVISpecObject_var&,
                                                              const QRVIContainer_var&, QRVTopData* topData,
                                                              QRVBody*, QRVBody*& result) {
  result = nullptr;
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  if (!foldUnfold || !topData) return E_FAIL;
  return foldUnfold->CreateDualResultBody(*topData, result);
}

HRESULT QRVSmFoldUnfoldExtensionFPBuildImpl::CreateProcReport(
    const QRVISpecObject_var& feature, const QRVIContainer_var& brepContainer, QRVTopData* topData,
    const QRVISpecObject_var& resultIn, QRVBody* input, const QRVISpecObject_var& resultOut,
    QRVBody* result) {
  const HRESULT reported =
      CreateDualExtensionProcReport(topData, brepContainer, resultIn, input, resultOut, result);
  if (FAILED(reported)) return reported;
  if (const QRVISmFoldUnfold_var foldUnfold(feature.Get()); foldUnfold) {
    const QRVIZLPTransformation_var maps(feature.Get());
    if (!maps) return QRVSmMissingInput(feature, QRV_HERE);
    QRVListPtrQRVIMapTransformation foreign;
    foldUnfold->SetForeignTransformation(foreign);
    if (!foreign.IsEmpty()) {
      maps->AppendTransformation(foreign);
      ReleaseTransformations(foreign);
    }
    // The maps of the folded result are carried by label onto the flat one, foreign ones or not.
    maps->ReportTransformation(1, 0);
  }
  return reported;
}

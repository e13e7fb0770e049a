/*
 * Builds the folded and the flat result of the fold, unfold and internal unfold features, and
 * records which input faces the result faces come from, so that names carry over. Each view is an
 * extension whose Build clears the old error, runs BuildFoldUnfold under protection and throws
 * what went wrong. BuildFoldUnfold fixes the order of steps: make the body, settle the journal,
 * report it, then notify. The view classes supply the body and the report. The two views share the
 * transformation maps kept on the feature, and the folded view may also take names from the flat
 * pattern.
 */
#include "QRVSmFoldUnfoldBuild.h"

#include <memory>
#include <utility>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSmBuildDataMembers.h"
#include "QRVSmExtractTools.h"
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
  // A missing input adds to none of the three lists, so they stay the same length and entry n of
  // each describes the same input. The folded report relies on this when it calls twice.
  if (!input) return;
  specs.Append(QRVBaseUnknown_var(input.Get()));
  keys.Append(QRVUnicodeString(MfKeyNone));
  bodies.Append(body);
}

// Answers QRVSmNoFaceType for null, for objects that are not faces and for faces on neither skin.
// FindOtherSkinOrders tests the answer as a boolean, so that value has to be zero.
QRVSmFaceType SkinOf(QRVGeometry* object) {
  auto* face = dynamic_cast<QRVFace*>(object);
  QRVSmFaceType type = QRVSmNoFaceType;
  if (face) QRVSmExtractTools::GetFaceType(face, type);
  return type == QRVSmTopFace || type == QRVSmBottomFace ? type : QRVSmNoFaceType;
}

// A bend with a face on one skin only, as a sharp bend's outer face, leaves the folded result with a face
// on its other skin once it is unfolded or opened: the trim makes it from the one face there is, and the
// order that says so would give it that face's name, the other skin's. The flat pattern already has both
// skins of the bend, linked across the thickness, so the made face is named from the flat face on its own
// skin: the order starts from that face instead. Orders whose faces stay on their skin, and faces that
// have a linked face in the input, are left as they are. Gathers the orders to start again from the
// flat pattern, with the face each starts from.
void FindOtherSkinOrders(const QRVKBWJournalList* list, QRVBody* input, const QRVISpecObject_var& folded,
                         const QRVISpecObject_var& flat,
                         std::vector<std::pair<QRVKBWJournalItem*, QRVFace*>>& renamed) {
  // The journal is a tree: nested lists are walked by recursion and add to the same vector. Orders
  // are only gathered here, because changing the journal during the walk would disturb the entries
  // that Next steps through.
  for (QRVKBWJournal* entry = list->Next(); entry; entry = list->Next(entry)) {
    if (const QRVKBWJournalList* nested = entry->CastToReportList()) {
      FindOtherSkinOrders(nested, input, folded, flat, renamed);
      continue;
    }
    QRVKBWJournalItem* item = entry->CastToReportItem();
    // Only a modification from exactly one object can be restarted from another face; with several
    // sources it would not be clear which one to replace.
    if (!item || item->GetType() != QRVKBWJournal::Modification || item->GetFirstObjs().Size() != 1 ||
        item->GetLastObjs().IsEmpty())
      continue;
    auto* source = dynamic_cast<QRVFace*>(item->GetFirstObjs()[1]);
    const QRVSmFaceType skin = SkinOf(source);
    // A null source has no skin, so the first test also guards the call on the pointer. Faces from
    // outside the input body are left alone.
    if (!skin || !source->BelongsTo(input)) continue;
    QRVSmFaceType made = QRVSmNoFaceType;
    bool oneSkin = true;
    for (QRVGeometry* object : item->GetLastObjs()) {
      const QRVSmFaceType type = SkinOf(object);
      if (!made) made = type;
      // The first made object sets the skin and the others must match it. From a top face, two
      // bottom faces pass; a bottom and a top face do not, nor does a list holding an object on
      // neither skin.
      oneSkin = oneSkin && type && type == made;
    }
    if (!oneSkin || made == skin) continue;
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(source, linked);
    if (linked) continue;
    QRVListPtrQRVCell twins;
    // The label ties the two views together: the cells sought in the flat pattern are those
    // labelled like the source in the folded input.
    QRVMfBRepServices::GetCellsOfSameLabel(source, folded.Get(), flat.Get(), twins);
    QRVFace* onMadeSkin = nullptr;
    for (QRVCell* twin : twins) {
      QRVFace* across = nullptr;
      if (auto* face = dynamic_cast<QRVFace*>(twin); face && SkinOf(face) == skin)
        QRVSmExtractTools::GetLinkedFace(face, across);
      // The twin lies on the source's skin, so the face linked to it across the thickness is the
      // one wanted. The first that lies on the made skin is taken.
      if (across && SkinOf(across) == made) {
        onMadeSkin = across;
        break;
      }
    }
    // Without such a flat face the order stays as it was and the made face keeps the name of its
    // source.
    if (!onMadeSkin) continue;
    renamed.push_back({item, onMadeSkin});
  }
}

// Returns true if at least one order was changed. The caller then has to declare the flat pattern
// as an input of the report, since faces of the result now start from it.
bool NameOtherSkinFromFlat(QRVKBWJournalList* journal, QRVBody* input, const QRVISpecObject_var& folded,
                           const QRVISpecObject_var& flat) {
  std::vector<std::pair<QRVKBWJournalItem*, QRVFace*>> renamed;
  FindOtherSkinOrders(journal, input, folded, flat, renamed);
  for (const auto& [item, onMadeSkin] : renamed) {
    // The made faces and the info are copied before ForgetObjects, which takes these same objects
    // out of the order they are read from.
    const QRVListPtrQRVGeometry made = item->GetLastObjs();
    const std::unique_ptr<QRVKBWJournalInfo> info =
        item->GetAssociatedInfo() ? item->GetAssociatedInfo()->Clone() : nullptr;
    QRVListPtrQRVGeometry all = item->GetFirstObjs();
    all.Append(made);
    item->ForgetObjects(all);
    // The new order goes into the outer journal, even when the old one stood in a nested list.
    journal->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{onMadeSkin}, made, info.get());
  }
  return !renamed.empty();
}

}  // namespace

// Each of the three features has three builds: one for the feature itself, which computes nothing,
// and one for each of its folded (FD) and flat (FP) extensions.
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

// The extension holds no geometry parameters of its own; this finds the feature it extends. Adopt
// takes over the pointer that the query returned, and the handle stays null if there is no
// implementation or the query fails.
QRVISpecObject_var QRVSmFoldUnfoldExtensionBuildAdaptor::ExtendedFeature() {
  void* out = nullptr;
  QRVISpecObject_var feature;
  if (GetImpl() &&
      SUCCEEDED(QRVZLPSpecObject(GetImpl()).QueryExtendedFeature(QRVISpecObject::ClassId(), &out)) && out)
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return feature;
}

// BuildExtension only hands the error back; the throw happens here, outside the protected call.
// Without an error the code is returned as it is.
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
  // The error of an earlier build is removed first, or it would remain on a feature that now
  // builds correctly.
  if (slot) slot->UnsetUpdateError();
  const HRESULT built = QRVProtect([&] { return BuildFoldUnfold(); }, QRV_HERE);
  if (FAILED(built)) error = GetLastError(slot, built);
  return built;
}

HRESULT QRVSmFoldUnfoldExtensionBuildAdaptor::BuildFoldUnfold() {
  QRVBaseUnknown* extension = GetImpl();
  if (!extension) return E_FAIL;
  const char* view = GetExtensionView();
  // Wrapping both names in strings compares their text; comparing the bare pointers would not. Any
  // other view name is treated as folded.
  const bool flat = QRVString(view) == QRVString(FlatView);
  QRVSmBuildExtensionDataMembers members(flat ? 0 : 1);
  if (const HRESULT initialised = members.InitDataMembersInExtension(extension); FAILED(initialised))
    return initialised;

  QRVTopData* topData = members.GetTopData();
  QRVSoftwareConfiguration* configuration = members.GetConfig();
  const QRVISpecObject_var feature = members.GetFeatureSpec();
  QRVISpecObject_var resultIn, resultOut;
  // The last argument picks the place in the view: 0 is the incoming result, 2 the outgoing one,
  // and the folded build also uses 1 for the feature's own shape. If the feature is not such a
  // component, both handles stay null.
  if (QRVIZLPBaseComponent_var(feature.Get())) {
    resultIn = QRVSmViewFeature(feature.Get(), view, 0);
    resultOut = QRVSmViewFeature(feature.Get(), view, 2);
  }
  // With no topological data the build ends here as a success, with no body, report or notice.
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
  // This has to come before the report, which reads the journal, and in the folded view before its
  // orders are searched and restarted.
  if (journal) journal->Tass();
  // From here the build's journal belongs to the report; the data members let go of it otherwise.
  code = CreateProcReport(feature, brepContainer, topData, resultIn, input.Get(), resultOut, result.Get());
  if (FAILED(code)) return code;
  if (flat) QRVBendoraTools::StoreConfiguration(feature, configuration, StoreAsIs);
  code = ProcReportPostTreatment(feature, topData, input.Get(), result.Get());
  // Listeners are told only after every step has succeeded. The code of the dispatch is ignored,
  // so a feature without events still builds.
  if (SUCCEEDED(code)) DispatchAfterBuild(feature);
  return code;
}

QRVMfErrUpdate_var QRVSmFoldUnfoldExtensionBuildAdaptor::GetLastError(const QRVIUpdateError_var& slot,
                                                                      HRESULT code) {
  QRVError_var carried = QRVError::QRVGetLastError(code);
  QRVMfErrUpdate_var update;
  // There are three cases: an update error is used as it is; another error gives its message to a
  // new update error; and if there is none, the default failure with the feature's name supplies
  // the text.
  if (auto* stored = dynamic_cast<QRVMfErrUpdate*>(carried.Get())) {
    update = stored;
  } else {
    QRVError_var source = carried;
    if (!source) {
      if (const QRVISpecObject_var feature = ExtendedFeature(); feature)
        source = QRVError::QRVGetLastError(QRVSmFailure(NothingBuilt, QRV_HERE, {NameOf(feature.Get())}));
    }
    update = QRVMake<QRVMfErrUpdate>();
    // Even without a message the update error exists, so a failed build always gives Build
    // something to throw.
    if (source) update->SetDiagnostic(1, source->GetNLSMessage());
  }
  if (slot) slot->SetUpdateError(update.Get());
  return update;
}

HRESULT QRVSmFoldUnfoldExtensionBuildAdaptor::CreateMasterExtensionProcReport(
    QRVTopData* topData, const QRVIContainer_var& container, const QRVISpecObject_var& input,
    QRVBody* inputBody, const QRVISpecObject_var& output, QRVBody* outputBody) {
  // A null output, as when the feature has no view results, fails here before anything is
  // reported.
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
  // The report is opened, given the journal, filled with the body and closed, in that order. The
  // master report leaves these steps to the shared tool.
  report->CreateProcReport(topData->GetSoftwareConfiguration(), specs, ReportMode);
  report->AddJournal(topData->GetJournal());
  // A scope left on the output by an earlier build is deleted before the new body is stored there.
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

// Gives up one reference for each map and then empties the list, so no released pointer can be
// reached through it and a second call does nothing.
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
  // This is the answer when the feature interface, the topological data or the maps are missing.
  HRESULT code = E_FAIL;
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  const QRVISpecObject_var shape =
      QRVIZLPBaseComponent_var(feature.Get()) ? QRVSmViewFeature(feature.Get(), FoldedView, 1) : nullptr;
  const QRVIZLPTransformation_var maps(feature.Get());
  QRVKBWJournal* removeJournal = nullptr;
  if (foldUnfold && topData && maps) {
    // The maps of the last build are dropped before new ones are added, or each rebuild would
    // lengthen the list. The flat view appends to the same maps without clearing them, so a folded
    // build run after it would discard what it added.
    maps->UnsetTransformations();
    QRVListPtrQRVIMapTransformation foreign;
    QRVBody* removeShape = nullptr;
    code = foldUnfold->CreateFoldUnfold(*topData, result, foreign, removeShape, removeJournal);
    if (SUCCEEDED(code)) maps->AppendTransformation(foreign);
    // The references are released whether or not the build succeeded; the maps are appended before
    // that, while they are still held.
    ReleaseTransformations(foreign);
    if (removeShape) {
      // The faces taken away are reported on the folded shape, with the journal of their removal.
      QRVKBWJournalList* list = removeJournal ? removeJournal->CastToReportList() : nullptr;
      QRVTopData local(topData->GetSoftwareConfiguration(), list);
      code = CreateMasterExtensionProcReport(&local, brepContainer, resultIn, input, shape, removeShape);
      // Once the report has succeeded it has the journal, and clearing the pointer keeps the
      // delete below from destroying it a second time. In the other cases the journal is still
      // owned here and is deleted; deleting null does nothing.
      if (SUCCEEDED(code) && list) removeJournal = nullptr;
    }
  }
  delete removeJournal;
  return code;
}

HRESULT QRVSmFoldUnfoldExtensionFDBuildImpl::CreateProcReport(
    const QRVISpecObject_var& feature, const QRVIContainer_var& brepContainer, QRVTopData* topData,
    const QRVISpecObject_var& resultIn, QRVBody* input, const QRVISpecObject_var& resultOut,
    QRVBody* result) {
  // The flat pattern as it enters this feature, not the one it produces, is the source of names
  // for the other skin.
  const QRVISpecObject_var flatIn =
      QRVIZLPBaseComponent_var(feature.Get()) ? QRVSmViewFeature(feature.Get(), FlatView, 0) : nullptr;
  QRVBody_var flatBody;
  if (flatIn) QRVBendoraTools::GetBodyFromSpec(flatIn, flatBody);
  // Looking for the flat body may leave an error behind although its absence is allowed here;
  // cleared, it cannot be taken for the cause of a later failure.
  QRVError::QRVCleanLastError();
  QRVKBWJournalList* journal = topData ? topData->GetJournal() : nullptr;
  // The renaming is tested last because it changes the journal: it runs only when everything it
  // needs is present. If it changes nothing, the usual report with one input is enough.
  if (!journal || !flatBody || !resultIn || !input ||
      !NameOtherSkinFromFlat(journal, input, resultIn, flatIn))
    return CreateMasterExtensionProcReport(topData, brepContainer, resultIn, input, resultOut, result);
  // The flat pattern names faces of the result too: it is an input of the report.
  const QRVIMfProcReport_var report(resultOut.Get());
  if (!report) return E_FAIL;
  QRVListValQRVBaseUnknown_var specs;
  QRVListValQRVUnicodeString keys;
  QRVListPtrQRVBody bodies;
  InputOf(resultIn, input, specs, keys, bodies);
  // The folded input stays first and the flat pattern follows it, so the three lists hold two
  // matching entries.
  InputOf(flatIn, flatBody.Get(), specs, keys, bodies);
  return QRVBendoraTools::CreateProcReport(report, brepContainer, resultOut, QRVBody_var(result), topData,
                                           specs, keys, bodies, {}, {}, {}, 0, ReportMode, 0);
}

// The flat view.

HRESULT QRVSmFoldUnfoldExtensionFPBuildImpl::CreateResultBody(const QRVISpecObject_var& feature,
                                                              const QRVISpecObject_var&,
                                                              const QRVIContainer_var&, QRVTopData* topData,
                                                              QRVBody*, QRVBody*& result) {
  result = nullptr;
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  // The flat body comes from the feature alone, so the incoming result and the container are not
  // used in this view.
  if (!foldUnfold || !topData) return E_FAIL;
  return foldUnfold->CreateDualResultBody(*topData, result);
}

HRESULT QRVSmFoldUnfoldExtensionFPBuildImpl::CreateProcReport(
    const QRVISpecObject_var& feature, const QRVIContainer_var& brepContainer, QRVTopData* topData,
    const QRVISpecObject_var& resultIn, QRVBody* input, const QRVISpecObject_var& resultOut,
    QRVBody* result) {
  // The report comes before the maps because these are carried over by label, and the result gets
  // its labels from the report.
  const HRESULT reported =
      CreateDualExtensionProcReport(topData, brepContainer, resultIn, input, resultOut, result);
  if (FAILED(reported)) return reported;
  if (const QRVISmFoldUnfold_var foldUnfold(feature.Get()); foldUnfold) {
    const QRVIZLPTransformation_var maps(feature.Get());
    if (!maps) return QRVSmMissingInput(feature, QRV_HERE);
    QRVListPtrQRVIMapTransformation foreign;
    // Despite its name, this call fills the local list; an empty list means there are no foreign
    // maps to add.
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

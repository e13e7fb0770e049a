/*
 * Keeps the results of a generative feature linked to those of the last shape feature in its tool
 * while features are inserted and extracted. Both edits run between saving and restoring the
 * part's current feature, held in _part and _inWork, and relink the folded and flat results before
 * the restore. Insertion then makes sure that the feature has a relay, and leaves the update and
 * redraw to a separate call of UpdateInsertedFeature; extraction redraws by itself. The remaining
 * services read or edit the tool's children, the BRep specifications and the relays without
 * relinking results.
 */
#include "QRVZLP_NewGenerativeImpl.h"

#include <array>

#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVIPrtPart.h"
#include "QRVIVisualization.h"
#include "QRVIZLP_Factory.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;

// Set when defined, whatever its value: the tool is then not updated after each insertion.
bool NoStepByStepUpdate() {
  // -99 means not read yet; afterwards the value is 0 or 1. The environment is read on the first
  // call only, so a later change of the variable has no effect in the running process.
  static int cached = -99;
  if (cached == -99) cached = QRVGetEnv("VRN_EXTRUDE_NO_UPDATE_STEP_BY_STEP") ? 1 : 0;
  return cached == 1;
}

struct ResultOfView {
  const char* view;
  const char* attribute;
};
// Each view is paired with the attribute that holds its result. UpdateResultOUT_FD_FP walks this
// table, and the same attribute name is looked up on the root's extension and on the last
// feature's.
constexpr std::array<ResultOfView, 2> resultsOfViews = {{
    {QRVFoldedView, "ZLP_ExtensionFD_AttribShapeOut"},
    {QRVFlatView, "ZLP_ExtensionFP_AttribShapeOut"},
}};

QRVISpecObject_var ResultFeature(const QRVIZLPBaseComponent_var& component, const char* view) {
  void* out = nullptr;
  if (FAILED(component->GetResult(QRVISpecObject::ClassId(), &out, view)) || !out) return nullptr;
  QRVISpecObject_var result;
  result.Adopt(static_cast<QRVISpecObject*>(out));
  return result;
}

QRVISpecAttrAccess_var ExtensionOf(const QRVISpecObject_var& feature, const char* view) {
  const QRVIZLPBaseComponent_var component(feature);
  if (!component) return nullptr;
  void* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecAttrAccess::ClassId(), &out, view)) || !out) return nullptr;
  QRVISpecAttrAccess_var extension;
  extension.Adopt(static_cast<QRVISpecAttrAccess*>(out));
  return extension;
}

// The relays of the list, read from position 1.
QRVListValQRVISpecObject_var Relays(const QRVISpecAttrAccess_var& root) {
  // The relays are copied into a list of their own, so RemoveUselessRelays can remove some while
  // it loops without shifting the positions still to be read. Null entries are kept, hence the
  // test on each relay in the callers.
  QRVListValQRVISpecObject_var relays;
  const QRVISpecAttrKey_var key = Keys::GetKeyZLP_NewGenerativeZLP_RelayList(root);
  if (!key) return relays;
  for (int position = 1; position <= root->GetListSize(key); ++position)
    relays.Append(root->GetSpecObject(key, position));
  return relays;
}

// Null when the relay points at nothing, which is the mark RemoveUselessRelays goes by.
QRVISpecObject_var TowardFeature(const QRVISpecObject_var& relay) {
  const QRVISpecAttrAccess_var attributes(relay);
  const QRVISpecAttrKey_var key = Keys::GetKeyZLP_NewRelayZLP_TowardFeature(attributes);
  if (!key || attributes->GetAttrState(key) != QRVAttrValued) return nullptr;
  return attributes->GetSpecObject(key);
}

}  // namespace

QRVISpecObject_var QRVZLP_NewGenerativeImpl::Root() const { return QRVISpecObject_var(GetImpl()); }

QRVISpecObject_var QRVZLP_NewGenerativeImpl::Tool() const {
  const QRVISpecAttrAccess_var attributes(GetImpl());
  const QRVISpecAttrKey_var key = Keys::GetKeyZLP_NewGenerativeZLP_GenTool(attributes);
  if (!key || attributes->GetAttrState(key) != QRVAttrValued) return nullptr;
  return attributes->GetSpecObject(key);
}

template <class Edit>
HRESULT QRVZLP_NewGenerativeImpl::InWorkObjectKeptDuring(Edit edit) {
  // If the current feature cannot be stored, the edit is not run at all. An edit that returns a
  // failure is still followed by the restore, and its code takes precedence over that of the
  // restore.
  const HRESULT stored = StoreDefinedInWorkObject();
  if (FAILED(stored)) return stored;
  const HRESULT edited = edit();
  const HRESULT restored = SetStoredDefinedInWorkObject();
  return FAILED(edited) ? edited : restored;
}

HRESULT QRVZLP_NewGenerativeImpl::InsertInGeneratedFeatures(const QRVIZLPBaseComponent_var& feature,
                                                            const QRVISpecObject_var& after) {
  const QRVISpecObject_var inserted(feature);
  if (!inserted || !Root()) return E_FAIL;
  const QRVIPrtProceduralView_var procedural(inserted);
  // A feature without a procedural view has no place to take in the tool: the call succeeds
  // without inserting, relinking or making a relay.
  if (!procedural) return S_OK;
  // With no feature given to insert after, the tool itself is the reference.
  const QRVISpecObject_var place = after ? after : Tool();
  if (!place) return E_FAIL;

  const HRESULT edited = InWorkObjectKeptDuring([&] {
    const HRESULT placed = procedural->InsertAfter(place);
    // The insertion may have changed which feature is last in the tool, so the results are linked
    // again, but only once the placing has succeeded.
    return FAILED(placed) ? placed : UpdateResultOUT_FD_FP();
  });
  if (FAILED(edited)) return edited;
  // S_FALSE is a success code, so it is compared exactly: SUCCEEDED would not tell a missing relay
  // from an existing one.
  return IsFeatureRelayed(inserted) == S_FALSE ? CreateFeatureRelay(inserted) : edited;
}

HRESULT QRVZLP_NewGenerativeImpl::UpdateInsertedFeature(const QRVISpecObject_var& inserted) {
  // Tested before the argument: with the variable defined even a null feature gives S_OK, and
  // neither the update nor the redraw takes place.
  if (NoStepByStepUpdate()) return S_OK;
  if (!inserted) return E_FAIL;
  const QRVISpecObject_var tool = Tool();
  if (!tool) return E_FAIL;
  try {
    tool->Update();
  } catch (const QRVException& failure) {
    // The update error names the generative feature among the sick ones.
    if (auto* update = dynamic_cast<QRVMfErrUpdate*>(failure.Error())) update->AddSickFeature(GetImpl());
    // The same exception goes on to the caller, who must expect a QRVException here besides a
    // failed HRESULT.
    throw;
  }
  // Loading the extensions only wakes their time stamps: a feature without extensions is updated all the
  // same, and what the caller learns is whether the generative feature was shown again.
  LoadAllExtensionsAndActiveTimeStampsFor(inserted);
  return UpdateGraphAndResultVisualization();
}

HRESULT QRVZLP_NewGenerativeImpl::ExtractFromGeneratedFeatures(const QRVISpecObject_var& feature) {
  if (!feature) return E_FAIL;
  const QRVIPrtProceduralView_var procedural(feature);
  if (!procedural) return E_FAIL;
  const HRESULT edited = InWorkObjectKeptDuring([&] {
    // The feature leaves the procedural view first, then the tool's children; only then are the
    // results linked again, so that the last feature is looked up without it. Its relay is not
    // touched here.
    procedural->Extract();
    const QRVINewDescendants_var tool(Tool());
    if (!tool) return E_FAIL;
    tool->RemoveChild(feature);
    return UpdateResultOUT_FD_FP();
  });
  return FAILED(edited) ? edited : UpdateGraphAndResultVisualization();
}

// Filtering on the component interface leaves out the tool's other children, those that are not
// sheet-metal features.
HRESULT QRVZLP_NewGenerativeImpl::GetAllGeneratedFeatures(QRVListValQRVISpecObject_var& features) {
  return GetGeneratedFeatures(QRVIZLPBaseComponent::ClassId().Name(), features);
}

HRESULT QRVZLP_NewGenerativeImpl::GetGeneratedFeatures(const char* interfaceName,
                                                       QRVListValQRVISpecObject_var& features) {
  const QRVINewDescendants_var tool(Tool());
  if (!Root() || !tool) return E_FAIL;
  features = tool->GetDirectChildren(interfaceName);
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::InsertBRepSpecification(const QRVIMfBRep_var& specification) {
  if (!specification) return E_FAIL;
  const QRVISpecAttrAccess_var root(GetImpl());
  // A specification is recorded twice, as a value of the root's list and as a child of the root;
  // ExtractBRepSpecification undoes both. Without the list attribute only the child link is made.
  if (const QRVISpecAttrKey_var key = Keys::GetKeyZLP_NewGenerativeZLP_BRepsGeneratedFeatures(root))
    root->SetSpecObject(key, specification.Get(), 0);
  const QRVINewDescendants_var children(GetImpl());
  if (!children) return E_FAIL;
  children->AddChild(specification.Get());
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::ExtractBRepSpecification(const QRVIMfBRep_var& specification) {
  if (!specification) return E_FAIL;
  const QRVISpecAttrAccess_var root(GetImpl());
  if (const QRVISpecAttrKey_var key = Keys::GetKeyZLP_NewGenerativeZLP_BRepsGeneratedFeatures(root))
    root->RemoveValue(key, specification.Get());
  const QRVINewDescendants_var children(GetImpl());
  if (!children) return E_FAIL;
  children->RemoveChild(specification.Get());
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::GetAllBRepSpecifications(QRVListValQRVISpecObject_var& specifications) {
  specifications.RemoveAll();
  const QRVISpecAttrAccess_var root(GetImpl());
  if (!root || !Root()) return E_FAIL;
  const QRVISpecAttrKey_var key = Keys::GetKeyZLP_NewGenerativeZLP_BRepsGeneratedFeatures(root);
  if (!key) return S_OK;
  // Null entries are passed over, so the result can be shorter than the stored list: three
  // positions with the second one null give two specifications.
  for (int position = 1; position <= root->GetListSize(key); ++position)
    if (const QRVISpecObject_var specification = root->GetSpecObject(key, position))
      specifications.Append(specification);
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::RemoveUselessRelays() {
  const QRVISpecObject_var root = Root();
  if (!root) return E_FAIL;
  for (const QRVISpecObject_var& relay : Relays(QRVISpecAttrAccess_var(root)))
    if (relay && !TowardFeature(relay)) root->Remove(relay, 0);
  return S_OK;
}

// Three answers: S_OK when a relay points at the feature, S_FALSE when none does, E_FAIL when the
// feature or the root is missing.
HRESULT QRVZLP_NewGenerativeImpl::IsFeatureRelayed(const QRVISpecObject_var& feature) {
  const QRVISpecObject_var root = Root();
  if (!feature || !root) return E_FAIL;
  for (const QRVISpecObject_var& relay : Relays(QRVISpecAttrAccess_var(root)))
    if (relay && TowardFeature(relay) == feature) return S_OK;
  return S_FALSE;
}

// Only moves the feature. Unlike InsertInGeneratedFeatures, it neither relinks the results nor
// makes a relay.
HRESULT QRVZLP_NewGenerativeImpl::AppendInTool(const QRVISpecObject_var& feature) {
  if (!feature) return E_FAIL;
  const QRVIMechanicalFeature_var tool(Tool());
  const QRVIMechanicalFeature_var mechanical(feature);
  if (!tool || !mechanical) return E_FAIL;
  mechanical->MoveTo(Tool());
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::RemoveFromTool(const QRVISpecObject_var& feature) {
  if (!feature) return E_FAIL;
  const QRVINewDescendants_var tool(Tool());
  if (!tool) return E_FAIL;
  tool->RemoveChild(feature);
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::CreateFeatureRelay(const QRVISpecObject_var& feature) {
  if (!feature) return E_FAIL;
  // The factory is that of the container the feature lives in, so the relay is requested from
  // there and not from the root's container.
  const QRVIZLP_Factory_var factory(feature->GetFeatContainer());
  const QRVIZLP_NewGenerative_var generative(GetImpl());
  if (!factory || !generative) return E_FAIL;
  // A relay that cannot be made leaves the feature taken over all the same.
  factory->CreateNewRelay(Root(), feature);
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::StoreDefinedInWorkObject() {
  if (_part) {
    // An edit of the tool inside another one.
    _part = nullptr;
    _inWork = nullptr;
    return E_FAIL;
  }
  const QRVIMechanicalFeature_var root(GetImpl());
  const QRVISpecObject_var part = root ? root->GetPart() : QRVISpecObject_var();
  const QRVIPrtPart_var partServices(part);
  if (!partServices) return E_FAIL;
  // A non-null _part also marks a store as open. It is set only once the part has answered, so a
  // failure above leaves no store open.
  _part = part;
  _inWork = partServices->GetCurrentFeature();
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::SetStoredDefinedInWorkObject() {
  if (!_part) return E_FAIL;
  const QRVIPrtManagement_var management(_part);
  if (management) management->SetCurrentFeature(_inWork.Get());
  // Cleared even when the part could not be managed; otherwise the next edit would be taken for
  // one nested in this one.
  _part = nullptr;
  _inWork = nullptr;
  return management ? S_OK : E_FAIL;
}

HRESULT QRVZLP_NewGenerativeImpl::UpdateResultOUT_FD_FP() {
  const QRVISpecObject_var root = Root();
  const QRVIZLPBaseComponent_var rootComponent(root);
  const QRVIMechanicalTool_var tool(Tool());
  if (!root || !rootComponent || !tool) return E_FAIL;
  const QRVISpecObject_var last = tool->GetLastShapeFeature();
  // A tool with no shape feature leaves the root's links as they are and counts as success.
  if (!last) return S_OK;
  const QRVIZLPBaseComponent_var lastComponent(last);
  if (!lastComponent) return E_FAIL;
  for (const auto& [view, attribute] : resultsOfViews) {
    const QRVISpecObject_var lastResult = ResultFeature(lastComponent, view);
    // A view in which the last feature has no result is skipped. If it has only a folded one,
    // ZLP_ExtensionFD_AttribShapeOut is linked and the root's flat result stays as it was.
    if (!lastResult) continue;
    const HRESULT updated =
        UpdateResult(root, ResultFeature(rootComponent, view), last, lastResult, attribute, view);
    if (FAILED(updated)) return updated;
  }
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::UpdateResult(const QRVISpecObject_var& root,
                                               const QRVISpecObject_var& rootResult,
                                               const QRVISpecObject_var& last,
                                               const QRVISpecObject_var& lastResult,
                                               const char* attributeName, const char* viewName) {
  if (!root || !last || !lastResult) return E_FAIL;
  // Both already share the same result, as when a feature is inserted before the last one, so
  // there is nothing to link.
  if (rootResult == lastResult) return S_OK;
  if (rootResult) {
    // The root's own storage gives way; a result linked from an earlier member is just relinked.
    const QRVISpecObject_var father = rootResult->GetFather();
    if (!father) return E_FAIL;
    if (father == root) root->Remove(rootResult);
  }
  const QRVISpecAttrAccess_var rootExtension = ExtensionOf(root, viewName);
  const QRVISpecAttrAccess_var lastExtension = ExtensionOf(last, viewName);
  const QRVISpecAttrKey_var rootKey = rootExtension ? rootExtension->GetAttrKey(attributeName) : nullptr;
  const QRVISpecAttrKey_var lastKey = lastExtension ? lastExtension->GetAttrKey(attributeName) : nullptr;
  if (!rootKey || !lastKey) return E_FAIL;
  // The root's attribute is linked to the last feature's attribute and holds no copy of the
  // result, which is why the link must be renewed whenever the last feature changes.
  rootExtension->SetLink(rootKey, lastExtension, lastKey, 0);
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::UpdateGraphAndResultVisualization() {
  const QRVIModelEvents_var events(GetImpl());
  const QRVIRedrawEvent_var redraw(GetImpl());
  // Both interfaces are required before anything is sent, so a failure here means neither the
  // event nor the redraw took place.
  if (!events || !redraw) return E_FAIL;
  QRVBaseUnknown_var modified;
  modified.Adopt(new QRVModify(GetImpl(), &QRVISpecObject::ClassId(), 0));
  events->Dispatch(modified);
  redraw->Redraw();
  return S_OK;
}

HRESULT QRVZLP_NewGenerativeImpl::LoadAllExtensionsAndActiveTimeStampsFor(const QRVISpecObject_var& feature) {
  const QRVIOsmExtendable_var extendable(feature);
  const QRVListValQRVISpecObject_var extensions =
      extendable ? extendable->ListExtensions() : QRVListValQRVISpecObject_var();
  if (extensions.IsEmpty()) return E_FAIL;
  for (const QRVISpecObject_var& extension : extensions) {
    if (!extension) return E_FAIL;
    // Called for its effect on the extension; the answer is dropped. A null extension ends the
    // loop above, leaving those after it unread.
    extension->IsUpToDate();
  }
  return S_OK;
}

QRV_BOA(QRVIZLP_NewGenerative, QRVZLP_NewGenerativeImpl, "ZLP_NewGenerative");

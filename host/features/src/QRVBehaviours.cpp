/*
 * Gives features their common behaviours: replacing an input, deletion, listing components and
 * outside parents for packing, upgrade, and forwarding of update and tree calls. Extensions hold
 * no feature data here; each call first finds the feature behind the extension with QRVSpecOf or
 * FeatureOf and then works on that object's slots and children. The two differ on failure:
 * QRVSpecOf gives null, which callers turn into an error code or an empty answer, while FeatureOf
 * raises a system error. The packing queries build on one another, with GetExternalParents and
 * GetUdfAttributes at the base. Replace, upgrade and external view are bound to ZLP_NewRoot near
 * the end.
 */
#include "QRVBehaviours.h"

#include <atomic>

#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVOsmAutoNumbering.h"
#include "QRVSpecObjectImpl.h"

namespace {
// One flag for the whole process; being atomic, it can be set and read from different threads
// without a lock.
std::atomic<bool> diagnosisMode{false};
// The upgrade that renews everything.
constexpr int fullUpgrade = 2;
}  // namespace

bool IsDiagnosisModeOn() { return diagnosisMode.load(); }
void SetDiagnosisModeOn(bool on) { diagnosisMode.store(on); }

HRESULT QRVSpecReplaceExt::Replace(const char* role, QRVBaseUnknown* value) {
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  QRVISpecAttrKey_var key = feature ? feature->GetAttrKey(role) : QRVISpecAttrKey_var();
  if (!key || !value) return E_FAIL;
  // The value goes in as given, without a list position and without being resolved to its feature,
  // unlike in the overload that takes an old element.
  feature->SetSpecObject(key, value);
  return S_OK;
}

HRESULT QRVSpecReplaceExt::IsElementValidForReplace(const QRVUnicodeString& role,
                                                    const QRVBaseUnknown_var& candidate,
                                                    QRVUnicodeString& message, int& validity,
                                                    const QRVBaseUnknown_var&) {
  // Cleared first, so that a caller who ignores the return code still reads "not valid" when the
  // role is unknown.
  validity = 0;
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  if (!feature || !feature->GetAttrKey(role.ConvertToChar())) {
    message = "No such input";
    return E_FAIL;
  }
  // What is not a feature yet (a picked cell) is featurized by the caller before the replacement.
  validity = candidate && QRVSpecOf(candidate) != feature ? 1 : 0;
  // A refusal is still S_OK: the return code says that the role exists, validity says whether the
  // candidate fits. A null candidate and the feature itself both end here.
  if (!validity) message = "This element cannot be used here";
  return S_OK;
}

HRESULT QRVSpecReplaceExt::Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                                   const QRVBaseUnknown_var& oldElement) {
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  QRVISpecAttrKey_var key = feature ? feature->GetAttrKey(role.ConvertToChar()) : QRVISpecAttrKey_var();
  QRVSpecObjectImpl* value = QRVSpecOf(newElement);
  // A feature may not become its own input, the same rule IsElementValidForReplace applies.
  if (!key || !value || value == feature) return E_FAIL;
  if (key->GetType() != tk_list) {
    feature->SetSpecObject(key, value);
    return S_OK;
  }
  // For a list, only the first entry that resolves to the same feature as oldElement is exchanged,
  // and its position is kept. With entries A, B, C and old element B, position 2 is set and A and
  // C stay. Without an old element, or with one not in the list, nothing changes and the call
  // fails.
  const QRVListValQRVISpecObject_var entries = feature->GetList(key);
  for (int position = 1; position <= entries.Size(); ++position)
    if (oldElement && QRVSpecOf(entries[position]) == QRVSpecOf(oldElement)) {
      feature->SetSpecObject(key, value, position);
      return S_OK;
    }
  return E_FAIL;
}

void QRVSpecDelete(QRVBaseUnknown* object) {
  // The qualified name switches virtual dispatch off: the removal of QRVSpecObjectImpl itself
  // runs, not an override in a derived class. IsDeleted below is called the same way.
  if (QRVSpecObjectImpl* feature = QRVSpecOf(object)) feature->QRVSpecObjectImpl::remove();
}

int QRVMfLifeCycleObjectAdapter::IsDeleted() {
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  return feature ? feature->QRVSpecObjectImpl::IsDeleted() : 0;
}

QRVListValQRVBaseUnknown_var QRVMmrUdfExternalViewAdapter::GetComponents() {
  QRVListValQRVBaseUnknown_var components;
  if (QRVSpecObjectImpl* feature = QRVSpecOf(this))
    for (const QRVSpecRef& child : feature->Children()) components.Append(QRVBaseUnknown_var(child.Get()));
  return components;
}

// An external parent is a feature used as an input but not a direct child of this one. Each parent
// appears once, in the order of the slots.
QRVListValQRVBaseUnknown_var QRVMmrUdfExternalViewAdapter::GetExternalParents() {
  QRVListValQRVBaseUnknown_var parents;
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  if (!feature) return parents;
  for (const QRVSpecSlot& own : feature->Slots()) {
    // Only the feature's own sp_IN slots are considered, but the value comes from the slot that
    // ResolvedSlot returns for that name, and valued is tested on that one.
    const QRVSpecSlot* slot = own.quality == sp_IN ? feature->ResolvedSlot(own.name) : nullptr;
    if (!slot || !slot->valued) continue;
    // The single object and the list entries go through the same test, so the slot's type need not
    // be checked; values that resolve to no feature drop out below.
    std::vector<QRVBaseUnknown*> values{slot->object.Get()};
    for (const QRVBaseUnknown_var& entry : slot->list) values.push_back(entry.Get());
    for (QRVBaseUnknown* value : values) {
      QRVSpecObjectImpl* input = QRVSpecOf(value);
      if (input && input->Father() != feature && !parents.Contains(QRVBaseUnknown_var(input)))
        parents.Append(QRVBaseUnknown_var(input));
    }
  }
  return parents;
}

QRVList<QRVISpecAttrKey_var> QRVMmrUdfExternalViewAdapter::GetUdfAttributes() {
  QRVList<QRVISpecAttrKey_var> keys;
  if (QRVSpecObjectImpl* feature = QRVSpecOf(this))
    for (const QRVSpecSlot& slot : feature->Slots())
      if (slot.quality == sp_IN) keys.Append(slot.key);
  return keys;
}

// Starts from an empty list, whereas AddNecessaryFeatures keeps what the caller already collected
// and adds only what is absent.
HRESULT QRVMmrUdfExternalViewAdapter::ComputeNecessaryFeatures(QRVListValQRVISpecObject_var& features) {
  features.RemoveAll();
  return AddNecessaryFeatures(features);
}

HRESULT QRVMmrUdfExternalViewAdapter::AddNecessaryFeatures(QRVListValQRVISpecObject_var& features) {
  for (const QRVBaseUnknown_var& parent : GetExternalParents()) {
    const QRVISpecObject_var feature(parent.Get());
    if (feature && !features.Contains(feature)) features.Append(feature);
  }
  return S_OK;
}

std::unique_ptr<QRVListValQRVBaseUnknown_var> QRVMmrUdfExternalViewAdapter::GetParentsAttributes(int) {
  QRVList<QRVISpecAttrKey_var> keys = GetUdfAttributes();
  // No input attributes gives a null pointer and not an empty list, so callers must test the
  // result before using it. The index argument is ignored.
  if (keys.Size() == 0) return nullptr;
  auto parents = std::make_unique<QRVListValQRVBaseUnknown_var>();
  for (const QRVISpecAttrKey_var& key : keys) parents->Append(QRVBaseUnknown_var(key.Get()));
  return parents;
}

// Every feature may be packed unless it says otherwise.
HRESULT QRVMmrUdfExternalViewAdapter::CanBeComponent(unsigned char& answer, QRVUnicodeString&, TemplateType) {
  answer = 1;
  return S_OK;
}

QRVString QRVUdfAttributes::GetKeyName(const QRVBaseUnknown_var& entry) {
  const QRVISpecAttrKey_var key(entry.Get());
  // An entry that is not an attribute key gives an empty name.
  return key ? QRVString(key->GetName()) : QRVString();
}

HRESULT QRVMmUpgradeAdapter::Upgrade(const QRVUpgradeContext* context) {
  int kind = 0;
  // A missing context, a kind that cannot be read and any kind but fullUpgrade all count as
  // success with nothing done. Kind 1 leaves the configuration alone; kind 2 renews it.
  if (!context || FAILED(context->GetUpgradeKind(kind)) || kind != fullUpgrade) return S_OK;
  return UpgradeAlgorithmConfiguration(GetImpl());
}

HRESULT QRVMmUpgradeAdapter::UpgradeAlgorithmConfiguration(QRVBaseUnknown* feature) {
  if (!feature) return E_FAIL;
  // The old configuration is replaced by a newly made one, not edited. The result is E_FAIL when
  // the feature has no algorithm configuration to force it into.
  QRVSoftwareConfiguration_var renewed = QRVMake<QRVSoftwareConfiguration>();
  return QRVMfAlgoConfigServices::ForceNewConfiguration(feature, renewed);
}

HRESULT QRVGiveDTProperties::GetDTParameters(QRVListValQRVBaseUnknown_var&) { return S_OK; }

HRESULT QRVGiveDTProperties::GetIntegrationMode(int& mode) {
  mode = 0;
  return S_OK;
}

HRESULT QRVGiveDTProperties::ViewDTInEditLinks(int& shown) {
  shown = 0;
  return S_OK;
}

namespace {

// The feature's own object, behind any extension of it: its operations are the feature's, never a
// binding's.
QRVSpecObjectImpl& FeatureOf(const QRVBaseUnknown* implementation) {
  QRVSpecObjectImpl* feature = QRVSpecOf(implementation->GetImpl());
  // Stops here so that the forwarding methods below can use the reference without a null test of
  // their own.
  if (!feature) QRVThrow<QRVSystemError>("QRVSystemError_ERR_0001", QRV_HERE);
  return *feature;
}

}  // namespace

int QRVISlaveGeometry::IsSlaveTo(const QRVISpecObject_var& master) {
  // The test on master comes first, so that a geometry without a master is not reported as slave
  // to a null one.
  return master && GetMasterGeometry() == master ? 1 : 0;
}

HRESULT QRVMfExtensionUpdate::Update() { return FeatureOf(this).Update(); }
int QRVMfExtensionUpdate::IsUpToDate() { return FeatureOf(this).IsUpToDate(); }
void QRVMfExtensionUpdate::SetUpToDate(int upToDate) { FeatureOf(this).SetUpToDate(upToDate); }

QRVISpecObject_var QRVMfMechanicalFeature::GetFather() { return FeatureOf(this).GetFather(); }
QRVIContainer_var QRVMfMechanicalFeature::GetFeatContainer() { return FeatureOf(this).GetFeatContainer(); }
const char* QRVMfMechanicalFeature::GetType() { return FeatureOf(this).GetType(); }
int QRVMfMechanicalFeature::IsSubTypeOf(const char* typeName) {
  return FeatureOf(this).IsSubTypeOf(typeName);
}
const char* QRVMfMechanicalFeature::GetDisplayName() { return FeatureOf(this).GetDisplayName(); }
QRVISpecObject_var QRVMfMechanicalFeature::Instanciate(const char* name, QRVIContainer* container, int flag) {
  return FeatureOf(this).Instanciate(name, container, flag);
}
void QRVMfMechanicalFeature::Remove(QRVBaseUnknown* child, int flag) { FeatureOf(this).Remove(child, flag); }
void QRVMfMechanicalFeature::SetAutoNameFather(QRVISpecObject* father) {
  FeatureOf(this).SetAutoNameFather(father);
}
int QRVMfMechanicalFeature::CanRemove() { return FeatureOf(this).CanRemove(); }

QRVISpecObject_var QRVMfMechanicalFeature::GetPart() { return FeatureOf(this).GetPart(); }
QRVISpecObject_var QRVMfMechanicalFeature::GetHolder() { return FeatureOf(this).GetHolder(); }
QRVISpecObject_var QRVMfMechanicalFeature::GetNextSibling() { return FeatureOf(this).GetNextSibling(); }
QRVISpecObject_var QRVMfMechanicalFeature::GetPreviousSibling() {
  return FeatureOf(this).GetPreviousSibling();
}
void QRVMfMechanicalFeature::MoveTo(QRVISpecObject* holder) { FeatureOf(this).MoveTo(holder); }
QRVISpecObject_var QRVMfMechanicalFeature::GetMechanicalPart() { return FeatureOf(this).GetMechanicalPart(); }
QRVISpecObject_var QRVMfMechanicalFeature::GetMechanicalFather() {
  return FeatureOf(this).GetMechanicalFather();
}
HRESULT QRVMfMechanicalFeature::ChangeMechanicalFather(QRVIMmiMechanicalFeature* father) {
  return FeatureOf(this).ChangeMechanicalFather(father);
}
QRVIPrtContainer_var QRVMfMechanicalFeature::GetPrtContainer() { return FeatureOf(this).GetPrtContainer(); }

HRESULT QRVMmrUdfExternalViewAdapter::GetDuplicateComponents(QRVListValQRVISpecObject_var& components) {
  // Appends to the caller's list without clearing it or looking for duplicates.
  for (const QRVBaseUnknown_var& component : GetComponents())
    if (const QRVISpecObject_var feature(component.Get()); feature) components.Append(feature);
  return S_OK;
}

HRESULT QRVMmrUdfExternalViewAdapter::GetDuplicateComponentsAndExtParent(
    QRVListValQRVISpecObject_var& components, QRVListValQRVISpecObject_var& parents) {
  GetDuplicateComponents(components);
  return AddNecessaryFeatures(parents);
}

HRESULT QRVMmrUdfExternalViewAdapter::ComputeNecessaryFeatures(QRVListValQRVISpecObject_var& features,
                                                               const QRVListValQRVISpecObject_var& excluded) {
  const HRESULT computed = ComputeNecessaryFeatures(features);
  // Exclusion comes after the computation, which empties the list first; features the caller had
  // in it beforehand are lost.
  for (const QRVISpecObject_var& feature : excluded) features.RemoveValue(feature);
  return computed;
}

// The parents attributes that hold an external parent, less those the feature keeps out.
std::unique_ptr<QRVListValQRVBaseUnknown_var> QRVMmrUdfExternalViewAdapter::GetExternalParentsAttributes(
    int index) {
  auto attributes = GetParentsAttributes(index);
  if (!attributes) return nullptr;
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  const QRVListValQRVBaseUnknown_var parents = GetExternalParents();
  // Runs from the end because a removal shifts the later entries. If position 2 of 3 goes, the old
  // third entry moves to 2, but it has already been examined.
  for (int position = attributes->Size(); position >= 1; --position) {
    const QRVBaseUnknown_var entry = (*attributes)[position];
    const QRVISpecAttrKey_var key(entry.Get());
    bool external = false;
    if (feature && key)
      for (const QRVISpecObject_var& value : feature->GetList(key.Get()))
        external = external || (value && parents.Contains(QRVBaseUnknown_var(value->GetImpl())));
    // One external value is enough to keep an attribute. The exclusion hook is asked only about
    // attributes that have one.
    if (!external || ExcludeThisAttributeFromExternalParentsAttributs(entry))
      attributes->RemovePosition(position);
  }
  return attributes;
}

HRESULT QRVMmrUdfExternalViewAdapter::GetSpecificInputs(QRVListValQRVISpecObject_var&) { return S_OK; }

HRESULT QRVMmrUdfExternalViewAdapter::GetSubstituteFeature(QRVISpecObject_var& substitute) {
  substitute = nullptr;
  return S_OK;
}

HRESULT QRVMmrUdfExternalViewAdapter::IsDestValid(QRVBaseUnknown*, unsigned char& valid) {
  valid = 1;
  return S_OK;
}

QRV_BOA(QRVIReplace, QRVSpecReplaceExt, "ZLP_NewRoot");
QRV_BOA(QRVIUpgrade, QRVMmUpgradeAdapter, "ZLP_NewRoot");
QRV_BOA(QRVIUdfExternalView, QRVMmrUdfExternalViewAdapter, "ZLP_NewRoot");

HRESULT QRVOsmForceAutoNumbering(QRVBaseUnknown* feature, QRVBaseUnknown* part) {
  QRVSpecObjectImpl* object = QRVSpecOf(feature);
  const QRVSpecObjectImpl* owner = QRVSpecOf(part);
  // The test for a container comes before the comparison, since two features without one would
  // otherwise compare equal as null.
  if (!object || !owner || !object->Container() || object->Container() != owner->Container()) return E_FAIL;
  // Forced means that any alias the feature already had is overwritten by a new one, drawn from
  // its container for its type.
  object->SetAlias(object->Container()->NewAlias(object->GetType()).c_str());
  return S_OK;
}

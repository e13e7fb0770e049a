#include "QRVBehaviours.h"

#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVSpecObjectImpl.h"

namespace {
// The upgrade that renews everything.
constexpr int fullUpgrade = 2;
}  // namespace

HRESULT QRVSpecReplaceExt::Replace(const char* role, QRVBaseUnknown* value) {
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  QRVISpecAttrKey_var key = feature ? feature->GetAttrKey(role) : QRVISpecAttrKey_var();
  if (!key || !value) return E_FAIL;
  feature->SetSpecObject(key, value);
  return S_OK;
}

void QRVSpecDelete(QRVBaseUnknown* object) {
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

QRVListValQRVBaseUnknown_var QRVMmrUdfExternalViewAdapter::GetExternalParents() {
  QRVListValQRVBaseUnknown_var parents;
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  if (!feature) return parents;
  for (const QRVSpecSlot& own : feature->Slots()) {
    const QRVSpecSlot* slot = own.quality == sp_IN ? feature->ResolvedSlot(own.name) : nullptr;
    if (!slot || !slot->valued) continue;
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

HRESULT QRVMmUpgradeAdapter::Upgrade(int contextKind) {
  if (contextKind != fullUpgrade) return S_OK;
  QRVSoftwareConfiguration_var renewed = QRVMake<QRVSoftwareConfiguration>();
  return QRVMfAlgoConfigServices::ForceNewConfiguration(GetImpl(), renewed);
}

QRV_BOA(QRVIReplace, QRVSpecReplaceExt, "ZLP_NewRoot");
QRV_BOA(QRVIUpgrade, QRVMmUpgradeAdapter, "ZLP_NewRoot");
QRV_BOA(QRVIUdfExternalView, QRVMmrUdfExternalViewAdapter, "ZLP_NewRoot");

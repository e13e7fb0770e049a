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

HRESULT QRVMmUpgradeAdapter::Upgrade(int contextKind) {
  if (contextKind != fullUpgrade) return S_OK;
  QRVSoftwareConfiguration_var renewed = QRVMake<QRVSoftwareConfiguration>();
  return QRVMfAlgoConfigServices::ForceNewConfiguration(GetImpl(), renewed);
}

QRV_BOA(QRVIReplace, QRVSpecReplaceExt, "ZLP_NewRoot");
QRV_BOA(QRVIUpgrade, QRVMmUpgradeAdapter, "ZLP_NewRoot");

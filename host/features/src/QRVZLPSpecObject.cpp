#include "QRVZLPSpecObject.h"

#include "QRVFeatureContainer.h"
#include "QRVIMfViewManager.h"

HRESULT QRVZLPSpecObject::AddExtension(const char* extensionName) {
  if (!extensionName || !*extensionName) return S_OK;
  QRVSpecObjectImpl* feature = QRVSpecOf(_object);
  if (!feature) return E_FAIL;
  const std::string type = QRVStartUpTypeName(extensionName);
  if (!QRVStartUpTable::Find(type.c_str())) return E_FAIL;
  if (!feature->AddExtensionOfType(QRVMetaClass::Find(type))) return E_FAIL;
  if (QRVSpecObjectImpl* holder = feature->Father(); holder && holder->IsBody()) QRVWireChain(holder);
  return S_OK;
}

QRVString QRVZLPSpecObject::GetExtensionID() const {
  QRVSpecObjectImpl* object = QRVSpecOf(_object);
  return object && object->ExtendedFeature() ? QRVString(object->GetType()) : QRVString();
}

QRVString QRVZLPSpecObject::GetExtensionView() const {
  QRVSpecObjectImpl* object = QRVSpecOf(_object);
  const char* view = object ? object->ExtensionView() : nullptr;
  return QRVString(view ? view : "");
}

HRESULT QRVZLPSpecObject::QueryExtendedFeature(const QRVInterfaceId& interfaceId, void** out) const {
  if (out) *out = nullptr;
  QRVSpecObjectImpl* object = QRVSpecOf(_object);
  if (!object || !out) return E_FAIL;
  QRVSpecObjectImpl* feature = object->ExtendedFeature() ? object->ExtendedFeature() : object;
  return feature->QueryInterface(interfaceId, out);
}

QRVListValQRVISpecObject_var QRVZLPSpecObject::ListComponents(const char* interfaceName) const {
  QRVSpecObjectImpl* object = QRVSpecOf(_object);
  return object ? object->GetDirectChildren(interfaceName) : QRVListValQRVISpecObject_var();
}

QRVISpecObject_var QRVZLPSpecObject::GetSpecObject(const char* attributeName) const {
  QRVSpecObjectImpl* object = QRVSpecOf(_object);
  QRVISpecAttrKey_var key = object ? object->GetAttrKey(attributeName) : QRVISpecAttrKey_var();
  return key ? object->GetSpecObject(key) : QRVISpecObject_var();
}

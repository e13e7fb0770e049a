#include "QRVSmReplaceAttribute.h"

#include <memory>

#include "QRVSmReplaceInterfaces.h"

void QRVSmDeleteRequestedBehavior(QRVListPtrQRVListPV*& lists) {
  if (lists)
    for (QRVListPV* collection : *lists) delete collection;
  delete lists;
  lists = nullptr;
}

QRVSmReplaceAttribute::QRVSmReplaceAttribute(const char* name, const QRVListValQRVUnicodeString& behaviors)
    : _name(name), _behaviors(behaviors) {}

QRVSmReplaceAttribute::~QRVSmReplaceAttribute() {
  _name = nullptr;
  _behaviors.RemoveAll();
}

int QRVSmReplaceAttribute::operator==(const QRVUnicodeString& name) const {
  return QRVUnicodeString(_name) == name;
}

int QRVSmReplaceAttribute::operator!=(const QRVUnicodeString& name) const { return !(*this == name); }

void QRVSmReplaceAttribute::GetAll(const char*& name, QRVListValQRVUnicodeString& behaviors) const {
  name = _name;
  GetRequestedBehaviorIDDList(behaviors);
}

void QRVSmReplaceAttribute::SetAll(const char* name, const QRVListValQRVUnicodeString& behaviors) {
  _name = name;
  _behaviors = behaviors;
}

void QRVSmReplaceAttribute::GetRequestedBehaviorIDDList(QRVListValQRVUnicodeString& behaviors) const {
  behaviors.RemoveAll();
  behaviors.Append(_behaviors);
}

HRESULT QRVSmReplaceAttribute::AppendIIDInListPV(QRVUnicodeString name, QRVListPV** collection) {
  auto made = std::make_unique<QRVListPV>();
  const QRVInterfaceId* id = QRVSmReplaceInterfaces::Find(name, QRVSmReplaceInterfaces::Table::Attribute);
  if (!id) {
    *collection = nullptr;
    return E_FAIL;
  }
  made->Append(const_cast<QRVInterfaceId*>(id));
  *collection = made.release();
  return S_OK;
}

HRESULT QRVSmReplaceAttribute::GetRequestedBehavior(QRVListPtrQRVListPV** lists) const {
  if (!lists || !*lists) return E_FAIL;
  for (const QRVUnicodeString& name : _behaviors) {
    QRVListPV* collection = nullptr;
    if (FAILED(AppendIIDInListPV(name, &collection))) return E_FAIL;
    (*lists)->Append(collection);
  }
  return S_OK;
}

// The attribute has no output stream to write to, so its dump shows nothing.
void QRVSmReplaceAttribute::Dump() const {}

QRVSmReplaceAttributeArray::~QRVSmReplaceAttributeArray() { Cleaner(); }

HRESULT QRVSmReplaceAttributeArray::Build() {
  if (_count < 1) return E_FAIL;
  Cleaner();
  _attributes = new QRVSmReplaceAttribute[_count];
  return S_OK;
}

void QRVSmReplaceAttributeArray::SetNbAttr(int count) {
  if (count > 0) _count = count;
}

HRESULT QRVSmReplaceAttributeArray::SetAttr(int index, const char* name,
                                            const QRVListValQRVUnicodeString& behaviors) {
  if (!IsRow(index)) return E_FAIL;
  _attributes[index].SetAll(name, behaviors);
  return S_OK;
}

HRESULT QRVSmReplaceAttributeArray::GetAttr(int index, const char*& name,
                                            QRVListValQRVUnicodeString& behaviors) const {
  name = nullptr;
  behaviors.RemoveAll();
  if (!IsRow(index)) return E_FAIL;
  _attributes[index].GetAll(name, behaviors);
  return S_OK;
}

int QRVSmReplaceAttributeArray::LocateAttribute(const QRVUnicodeString& name) const {
  if (!_attributes) return -1;
  for (int index = 0; index < _count; ++index)
    if (_attributes[index] == name) return index;
  return -1;
}

HRESULT QRVSmReplaceAttributeArray::GetAttr(const QRVUnicodeString& name,
                                            QRVListValQRVUnicodeString& behaviors) const {
  behaviors.RemoveAll();
  const int index = LocateAttribute(name);
  if (index < 0) return E_FAIL;
  _attributes[index].GetRequestedBehaviorIDDList(behaviors);
  return S_OK;
}

// The list of lists is made here only when the attribute exists, so that a caller never has to supply
// one and a failed look-up leaves nothing to delete.
HRESULT QRVSmReplaceAttributeArray::GetRequestedBehavior(const QRVUnicodeString& name,
                                                         QRVListPtrQRVListPV** lists) const {
  if (!lists) return E_FAIL;
  *lists = nullptr;
  const int index = LocateAttribute(name);
  if (index < 0) return E_FAIL;
  *lists = new QRVListPtrQRVListPV;
  return _attributes[index].GetRequestedBehavior(lists);
}

void QRVSmReplaceAttributeArray::Cleaner() {
  delete[] _attributes;
  _attributes = nullptr;
}

#include "QRVSmSaveNKBW.h"

QRVSmSaveNKBW::QRVSmSaveNKBW() = default;

QRVSmSaveNKBW::QRVSmSaveNKBW(const QRVUnicodeString& name, unsigned char first,
                             unsigned char deactivationAfterSave)
    : _deactivationAfterSave(deactivationAfterSave), _unread(first), _name(name) {}

QRVSmSaveNKBW::~QRVSmSaveNKBW() { ReleaseSaveList(); }

// The saver holds what it lists, so that its release at the end is its own.
void QRVSmSaveNKBW::SetSaveList(QRVListPtrQRVGeometry& objects) {
  for (QRVGeometry* object : objects)
    if (object) object->AddRef();
  ReleaseSaveList();
  _saveList = objects;
}

void QRVSmSaveNKBW::ReleaseSaveList() {
  for (QRVGeometry* object : _saveList)
    if (object) object->Release();
  _saveList.RemoveAll();
}

void QRVSmSaveNKBW::Save(QRVGeometry_var&, const char*) {}

void QRVSmSaveNKBW::Save(QRVGeometry_var&, const char*, QRVListPtrQRVGeometry&) {}

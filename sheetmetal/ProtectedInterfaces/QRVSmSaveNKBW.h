// The debug saver that an operator holds while it runs, named after the operator. Saving does nothing in
// this library; the saver keeps its name, its two flags and a list of geometry, on which it holds one
// reference each.
#pragma once

#include "QRVGeometry.h"
#include "QRVList.h"
#include "QRVString.h"

QRV_LIST_VAL(QRVUnicodeString);

class QRV_EXPORT QRVSmSaveNKBW {
 public:
  QRVSmSaveNKBW();
  // The first flag is kept unread; the second is the deactivation after save.
  QRVSmSaveNKBW(const QRVUnicodeString& name, unsigned char first, unsigned char deactivationAfterSave);
  QRVSmSaveNKBW(const QRVSmSaveNKBW&) = delete;
  QRVSmSaveNKBW& operator=(const QRVSmSaveNKBW&) = delete;
  virtual ~QRVSmSaveNKBW();

  void SetSaveList(QRVListPtrQRVGeometry& objects);
  void SetDesactivationAfterSave(const unsigned char& deactivation) { _deactivationAfterSave = deactivation; }
  void Save(QRVGeometry_var& geometry, const char* name);

  const QRVUnicodeString& GetName() const { return _name; }
  unsigned char GetDesactivationAfterSave() const { return _deactivationAfterSave; }
  const QRVListPtrQRVGeometry& GetSaveList() const { return _saveList; }

 private:
  void Save(QRVGeometry_var& geometry, const char* name, QRVListPtrQRVGeometry& objects);
  void ReleaseSaveList();

  unsigned char _deactivationAfterSave = 0;
  unsigned char _unread = 0;
  QRVUnicodeString _name;
  QRVListPtrQRVGeometry _saveList;
  QRVListValQRVUnicodeString _names;
};

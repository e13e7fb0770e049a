// The interfaces that an element replacing one attribute of a feature must implement, by name, and the
// fixed-size arrays of them that the features' replace behaviours fill.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVList.h"
#include "QRVString.h"

QRV_LIST_VAL(QRVUnicodeString);

// A collection of interface identifiers (their addresses), and a list of such collections.
using QRVListPV = QRVRawCollPV;
QRV_LIST_PTR(QRVListPV);

// Deletes each collection of the list and the list itself, and sets the pointer to null.
QRV_EXPORT void QRVSmDeleteRequestedBehavior(QRVListPtrQRVListPV*& lists);

class QRV_EXPORT QRVSmReplaceAttribute {
 public:
  QRVSmReplaceAttribute() = default;
  // The name is not copied: the caller keeps the text alive.
  QRVSmReplaceAttribute(const char* name, const QRVListValQRVUnicodeString& behaviors);
  virtual ~QRVSmReplaceAttribute();

  int operator==(const QRVUnicodeString& name) const;
  int operator!=(const QRVUnicodeString& name) const;

  void GetAll(const char*& name, QRVListValQRVUnicodeString& behaviors) const;
  void SetAll(const char* name, const QRVListValQRVUnicodeString& behaviors);
  const char* GetAttributeName() const { return _name; }
  void SetAttributeName(const char* name) { _name = name; }
  void GetRequestedBehaviorIDDList(QRVListValQRVUnicodeString& behaviors) const;
  void SetRequestedBehaviorIDDList(const QRVListValQRVUnicodeString& behaviors) { _behaviors = behaviors; }

  // Appends to the list of lists one new collection per behaviour name, holding that interface's
  // identifier. E_FAIL without a list, or at the first name that names no known interface; the
  // collections made before it stay in the list, which the caller owns.
  HRESULT GetRequestedBehavior(QRVListPtrQRVListPV** lists) const;
  void Dump() const;

 private:
  static HRESULT AppendIIDInListPV(QRVUnicodeString name, QRVListPV** collection);

  const char* _name = nullptr;
  QRVListValQRVUnicodeString _behaviors;
};

// A subclass sets the number of attributes, builds the array and fills every row with SetAttr in its
// Fill operation.
class QRV_EXPORT QRVSmReplaceAttributeArray {
 public:
  virtual ~QRVSmReplaceAttributeArray();
  QRVSmReplaceAttributeArray(const QRVSmReplaceAttributeArray&) = delete;
  QRVSmReplaceAttributeArray& operator=(const QRVSmReplaceAttributeArray&) = delete;

  virtual HRESULT Fill() = 0;

  // The behaviour names of the attribute of that name; E_FAIL when there is none.
  HRESULT GetAttr(const QRVUnicodeString& name, QRVListValQRVUnicodeString& behaviors) const;
  int GetNbAttr() const { return _count; }
  // Sets the list pointer to a new list of lists, which the caller owns, filled as the attribute's
  // GetRequestedBehavior fills it; null and E_FAIL when no attribute has that name.
  HRESULT GetRequestedBehavior(const QRVUnicodeString& name, QRVListPtrQRVListPV** lists) const;

 protected:
  QRVSmReplaceAttributeArray() = default;
  explicit QRVSmReplaceAttributeArray(int count) : _count(count) {}

  HRESULT Build();
  void SetNbAttr(int count);
  // Rows count from 0.
  HRESULT SetAttr(int index, const char* name, const QRVListValQRVUnicodeString& behaviors);
  HRESULT GetAttr(int index, const char*& name, QRVListValQRVUnicodeString& behaviors) const;
  // The row of the first attribute of that name, or -1.
  int LocateAttribute(const QRVUnicodeString& name) const;

 private:
  void Cleaner();
  bool IsRow(int index) const { return _attributes && index >= 0 && index < _count; }

  int _count = 0;
  QRVSmReplaceAttribute* _attributes = nullptr;
};

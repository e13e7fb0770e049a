/*
 * Keeps an ordered list of names together with its own count, which every change updates along
 * with the list because reading and comparing rely on both.
 */
#include "QRVSmListOfNames.h"

QRVSmListOfNames::~QRVSmListOfNames() = default;

int QRVSmListOfNames::operator=(const QRVSmListOfNames& other) {
  // Without this test, assigning a list to itself would clear the names before they are copied.
  if (this == &other) return 1;
  RemoveNames();
  for (const QRVUnicodeString& name : other._names) {
    _names.Append(name);
    ++_count;
  }
  return 1;
}

int QRVSmListOfNames::operator==(const QRVSmListOfNames& other) const {
  return _count == other._count && _names == other._names;
}

int QRVSmListOfNames::operator!=(const QRVSmListOfNames& other) const { return !(*this == other); }

HRESULT QRVSmListOfNames::GetNames(QRVListValQRVUnicodeString& names) const {
  names.RemoveAll();
  if (_count < 1) return E_FAIL;
  for (int position = 1; position <= _count; ++position) names.Append(_names[position]);
  return S_OK;
}

// The old names go first, so an empty input leaves the list empty and returns E_FAIL.
HRESULT QRVSmListOfNames::SetNames(const QRVListValQRVUnicodeString& names) {
  RemoveNames();
  if (names.IsEmpty()) return E_FAIL;
  for (const QRVUnicodeString& name : names) {
    _names.Append(name);
    ++_count;
  }
  return _count == names.Size() ? S_OK : E_FAIL;
}

HRESULT QRVSmListOfNames::RemoveNames() {
  _count = 0;
  _names.RemoveAll();
  return S_OK;
}

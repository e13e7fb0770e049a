/*
 * Keeps a table of replacement rules, one row for a pair of type and attribute, spread over eight
 * parallel lists and a row count. Initialize empties it, AddAttribute appends one row to the lists
 * together, and the getters verify the table before they look a pair up. A row number is valid
 * across the lists only while they have equal length. The last method stands apart from the table
 * and turns an interface name into an identifier.
 */
#include "QRVSmReplaceTools.h"

#include "QRVSmReplaceInterfaces.h"

namespace {
// Stored in a row, and returned by the getters, wherever no specific method applies.
constexpr char none[] = "None";
}

QRVSmReplaceTools::~QRVSmReplaceTools() = default;

HRESULT QRVSmReplaceTools::Initialize() {
  // The count goes back to 0 along with the lists, since VerifData compares it with their sizes.
  _count = 0;
  _types.RemoveAll();
  _attributes.RemoveAll();
  _allowReplace.RemoveAll();
  _specificNeeded.RemoveAll();
  _behaviors.RemoveAll();
  _specificMethods.RemoveAll();
  _specificUINeeded.RemoveAll();
  _specificUIMethods.RemoveAll();
  return S_OK;
}

// The name survives only when the flag is exactly 1; 0, 2 or -1 gives None.
QRVUnicodeString QRVSmReplaceTools::MethodName(int flag, const QRVUnicodeString& name) {
  return flag == 1 ? name : QRVUnicodeString(none);
}

// Appends without looking for an earlier row of the same pair. Row returns the first match, so a
// second row for that pair is stored but the first one keeps answering.
HRESULT QRVSmReplaceTools::AddAttribute(const QRVUnicodeString& type, const QRVUnicodeString& attribute,
                                        int allowReplace, int specificNeeded,
                                        const QRVListValQRVUnicodeString& behaviors,
                                        const QRVUnicodeString& specificMethod, int specificUINeeded,
                                        const QRVUnicodeString& specificUIMethod) {
  // Raised before the appends so that the closing VerifData can confirm that each list grew by
  // one.
  ++_count;
  _types.Append(type);
  _attributes.Append(attribute);
  _allowReplace.Append(allowReplace);
  _specificNeeded.Append(specificNeeded);
  QRVSmListOfNames names;
  names.SetNames(behaviors);  // an empty list is stored as an empty row
  _behaviors.Append(names);
  // The name is filtered by its flag on entry, so a name given with flag 0 is not kept in the row.
  _specificMethods.Append(MethodName(specificNeeded, specificMethod));
  _specificUINeeded.Append(specificUINeeded);
  _specificUIMethods.Append(MethodName(specificUINeeded, specificUIMethod));
  return VerifData();
}

// An empty table counts as invalid, so the getters that read rows fail until the first
// AddAttribute.
HRESULT QRVSmReplaceTools::VerifData() const {
  if (_count < 1) return E_FAIL;
  for (const int size :
       {_types.Size(), _attributes.Size(), _allowReplace.Size(), _specificNeeded.Size(), _behaviors.Size(),
        _specificMethods.Size(), _specificUINeeded.Size(), _specificUIMethods.Size()})
    if (size != _count) return E_FAIL;
  return S_OK;
}

// Rows are numbered from 1, which leaves 0 free to mean that the pair is absent and lets callers
// use the result directly as a condition.
int QRVSmReplaceTools::Row(const QRVUnicodeString& type, const QRVUnicodeString& attribute) const {
  for (int row = 1; row <= _count; ++row)
    if (_types[row] == type && _attributes[row] == attribute) return row;
  return 0;
}

HRESULT QRVSmReplaceTools::GetAllowReplace(const QRVUnicodeString& type, const QRVUnicodeString& attribute,
                                           int& allow) const {
  if (FAILED(VerifData())) return E_FAIL;
  // For an unknown pair allow keeps the value the caller put in, and the result is still S_OK. The
  // other single getters set a default first.
  if (const int row = Row(type, attribute)) allow = _allowReplace[row];
  return S_OK;
}

HRESULT QRVSmReplaceTools::GetSpecificNeeded(const QRVUnicodeString& type, const QRVUnicodeString& attribute,
                                             int& needed) const {
  if (FAILED(VerifData())) return E_FAIL;
  // The default is set before the lookup: an unknown pair reads as not needed, with S_OK.
  needed = 0;
  if (const int row = Row(type, attribute)) needed = _specificNeeded[row];
  return S_OK;
}

HRESULT QRVSmReplaceTools::GetSpecificUINeeded(const QRVUnicodeString& type,
                                               const QRVUnicodeString& attribute, int& needed) const {
  if (FAILED(VerifData())) return E_FAIL;
  needed = 0;
  if (const int row = Row(type, attribute)) needed = _specificUINeeded[row];
  return S_OK;
}

HRESULT QRVSmReplaceTools::GetSpecificMethodName(const QRVUnicodeString& type,
                                                 const QRVUnicodeString& attribute,
                                                 QRVUnicodeString& method) const {
  if (FAILED(VerifData())) return E_FAIL;
  // An unknown pair and a row whose flag is not 1 both end as None, so the caller can't tell them
  // apart from this result.
  method = none;
  if (const int row = Row(type, attribute)) method = MethodName(_specificNeeded[row], _specificMethods[row]);
  return S_OK;
}

HRESULT QRVSmReplaceTools::GetSpecificUIMethodName(const QRVUnicodeString& type,
                                                   const QRVUnicodeString& attribute,
                                                   QRVUnicodeString& method) const {
  if (FAILED(VerifData())) return E_FAIL;
  method = none;
  if (const int row = Row(type, attribute))
    method = MethodName(_specificUINeeded[row], _specificUIMethods[row]);
  return S_OK;
}

HRESULT QRVSmReplaceTools::GetRequestedBehavior(const QRVUnicodeString& type,
                                                const QRVUnicodeString& attribute,
                                                QRVListValQRVUnicodeString& behaviors) const {
  if (FAILED(VerifData())) return E_FAIL;
  // Entries the caller already had are dropped, so an unknown pair gives an empty list and S_OK.
  behaviors.RemoveAll();
  if (const int row = Row(type, attribute)) _behaviors[row].GetNames(behaviors);
  return S_OK;
}

HRESULT QRVSmReplaceTools::GetAttribute(const QRVUnicodeString& type, const QRVUnicodeString& attribute,
                                        int& allowReplace, int& specificNeeded,
                                        QRVListValQRVUnicodeString& behaviors,
                                        QRVUnicodeString& specificMethod, int& specificUINeeded,
                                        QRVUnicodeString& specificUIMethod) const {
  if (FAILED(VerifData())) return E_FAIL;
  // Defaults are written once the table is verified but before the lookup. An absent pair
  // therefore returns clean defaults with E_FAIL, while an invalid table leaves the outputs
  // untouched.
  allowReplace = specificNeeded = specificUINeeded = 0;
  specificMethod = specificUIMethod = none;
  behaviors.RemoveAll();
  const int row = Row(type, attribute);
  // Here an absent pair is a failure, unlike in the getters for a single value.
  if (!row) return E_FAIL;
  allowReplace = _allowReplace[row];
  specificNeeded = _specificNeeded[row];
  specificUINeeded = _specificUINeeded[row];
  _behaviors[row].GetNames(behaviors);
  specificMethod = MethodName(specificNeeded, _specificMethods[row]);
  specificUIMethod = MethodName(specificUINeeded, _specificUIMethods[row]);
  return S_OK;
}

// This overload reads no row and needs no earlier AddAttribute. It adds to an existing collection,
// and an unknown name fails without changing it.
HRESULT QRVSmReplaceTools::GetRequestedBehavior(const QRVUnicodeString& interfaceName,
                                                QRVRawCollPV*& collection) {
  if (!collection) return E_FAIL;
  const QRVInterfaceId* id =
      QRVSmReplaceInterfaces::Find(interfaceName, QRVSmReplaceInterfaces::Table::Tools);
  if (!id) return E_FAIL;
  // The collection takes untyped non-const pointers, hence the cast. The entry points at the
  // identifier that ClassId returns by reference, so it must not be deleted through the
  // collection.
  collection->Append(const_cast<QRVInterfaceId*>(id));
  return S_OK;
}

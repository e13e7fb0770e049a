// Finding stored objects again, and what callers ask of one.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVList.h"
#include "QRVString.h"

// What finds a stored object again: its type and its identifier.
struct QRV_EXPORT QRVPLMID {
  QRVUnicodeString type;
  QRVUnicodeString identifier;
  bool IsNull() const { return identifier.IsEmpty(); }
};

class QRV_EXPORT QRVPLMServices {
 public:
  // The attribute that holds an object's major revision: "V_version". An empty version matches "---".
  static HRESULT GetMajorRevisionAttributeNameFromObject(QRVBaseUnknown* object, QRVUnicodeString& name);

  // The objects of the type, which ignores case, with those identifiers, in their order. Finding
  // none is a success with an empty list; an identifier that would lead out of the store fails.
  static HRESULT FindNamedElements(const char* type, const QRVList<QRVUnicodeString>& identifiers,
                                   QRVList<QRVBaseUnknown_var>& found);
  // The objects of the type that have every attribute of the names and values given, in the order
  // of their identifiers. Finding none is a success with an empty list.
  static HRESULT GetElementsFromAttributes(const char* type, const QRVList<QRVUnicodeString>& names,
                                           const QRVList<QRVUnicodeString>& values,
                                           QRVList<QRVBaseUnknown_var>& found);

  // The identifier of a stored object; null for any other object.
  static QRVPLMID GetPLMID(QRVBaseUnknown* object);
  // Opens the stored object of that identifier, as the kind it was stored as. E_FAIL, with an empty
  // handle, when the store holds none.
  static HRESULT Open(const QRVPLMID& id, QRVBaseUnknown_var& object);

  // The path of the file that a stored object was made from. Fails for any other object.
  static HRESULT RetrievePathOfNonQelvoStream(QRVBaseUnknown* object, QRVUnicodeString& path);
};

// The replace rules of the features, one row per feature type and attribute: whether the attribute may be
// replaced, the interfaces the replacing element must implement, and the specific methods to run.
// Queries answer from the first row of the pair.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVList.h"
#include "QRVSmListOfNames.h"

class QRV_EXPORT QRVSmReplaceTools {
 public:
  QRVSmReplaceTools() = default;
  virtual ~QRVSmReplaceTools();

  HRESULT Initialize();
  int GetNbAttributes() const { return _count; }

  // A method name is stored only when its flag is 1, and "None" otherwise.
  HRESULT AddAttribute(const QRVUnicodeString& type, const QRVUnicodeString& attribute, int allowReplace,
                       int specificNeeded, const QRVListValQRVUnicodeString& behaviors,
                       const QRVUnicodeString& specificMethod, int specificUINeeded,
                       const QRVUnicodeString& specificUIMethod);
  // 0 when the table has rows and every column holds one entry per row.
  HRESULT VerifData() const;

  // Leaves the value as it was when no row matches.
  HRESULT GetAllowReplace(const QRVUnicodeString& type, const QRVUnicodeString& attribute, int& allow) const;
  HRESULT GetSpecificNeeded(const QRVUnicodeString& type, const QRVUnicodeString& attribute,
                            int& needed) const;
  HRESULT GetSpecificUINeeded(const QRVUnicodeString& type, const QRVUnicodeString& attribute,
                              int& needed) const;
  HRESULT GetSpecificMethodName(const QRVUnicodeString& type, const QRVUnicodeString& attribute,
                                QRVUnicodeString& method) const;
  HRESULT GetSpecificUIMethodName(const QRVUnicodeString& type, const QRVUnicodeString& attribute,
                                  QRVUnicodeString& method) const;
  HRESULT GetRequestedBehavior(const QRVUnicodeString& type, const QRVUnicodeString& attribute,
                               QRVListValQRVUnicodeString& behaviors) const;
  // E_FAIL when no row matches, with every output reset.
  HRESULT GetAttribute(const QRVUnicodeString& type, const QRVUnicodeString& attribute, int& allowReplace,
                       int& specificNeeded, QRVListValQRVUnicodeString& behaviors,
                       QRVUnicodeString& specificMethod, int& specificUINeeded,
                       QRVUnicodeString& specificUIMethod) const;

  // Appends the identifier of the named interface to the collection; E_FAIL without a collection or for
  // a name that names no known interface.
  static HRESULT GetRequestedBehavior(const QRVUnicodeString& interfaceName, QRVRawCollPV*& collection);

 private:
  // The position of the first row of the pair, or 0.
  int Row(const QRVUnicodeString& type, const QRVUnicodeString& attribute) const;
  // The method name of a row, "None" unless its flag is 1.
  static QRVUnicodeString MethodName(int flag, const QRVUnicodeString& name);

  int _count = 0;
  QRVListValQRVUnicodeString _types;
  QRVListValQRVUnicodeString _attributes;
  QRVListOfInt _allowReplace;
  QRVListOfInt _specificNeeded;
  QRVList<QRVSmListOfNames> _behaviors;
  QRVListValQRVUnicodeString _specificMethods;
  QRVListOfInt _specificUINeeded;
  QRVListValQRVUnicodeString _specificUIMethods;
};

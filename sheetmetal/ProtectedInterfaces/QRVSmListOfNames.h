// A list of names with value semantics: copied by assignment, compared name by name in order.
#pragma once

#include "QRVList.h"
#include "QRVString.h"

QRV_LIST_VAL(QRVUnicodeString);

class QRV_EXPORT QRVSmListOfNames {
 public:
  QRVSmListOfNames() = default;
  QRVSmListOfNames(const QRVSmListOfNames& other) { *this = other; }
  virtual ~QRVSmListOfNames();

  // Answers 1.
  int operator=(const QRVSmListOfNames& other);
  int operator==(const QRVSmListOfNames& other) const;
  int operator!=(const QRVSmListOfNames& other) const;

  // E_FAIL, with the output emptied, when the list holds no name.
  HRESULT GetNames(QRVListValQRVUnicodeString& names) const;
  // Replaces the names; E_FAIL for an empty list, which leaves this one empty.
  HRESULT SetNames(const QRVListValQRVUnicodeString& names);
  HRESULT RemoveNames();

 private:
  int _count = 0;
  QRVListValQRVUnicodeString _names;
};

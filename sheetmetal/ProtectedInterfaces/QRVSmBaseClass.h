// The base of the library's small value classes, which answer their type by name.
#pragma once

#include "QRVString.h"

class QRV_EXPORT QRVSmBaseClass {
 public:
  static QRVUnicodeString GetClassName();
  // True for the class's own name; a derived class answers for its own name and otherwise asks its base.
  virtual unsigned char IsATypeOf(const QRVUnicodeString& name) const;
  virtual ~QRVSmBaseClass();

 protected:
  QRVSmBaseClass() = default;
  QRVSmBaseClass(const QRVSmBaseClass&) = default;
  QRVSmBaseClass& operator=(const QRVSmBaseClass&) = default;
};

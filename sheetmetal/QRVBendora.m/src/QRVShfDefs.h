// Names of feature types as users read them.
#pragma once

#include "QRVString.h"

class QRV_EXPORT QRVShfDefs {
 public:
  // The type's text in the catalogue "QRVShfFeatureNLS"; the type name itself when the catalogue has no
  // text for it, or only a blank.
  static QRVUnicodeString GetNLSPublicName(const QRVUnicodeString& type);
};

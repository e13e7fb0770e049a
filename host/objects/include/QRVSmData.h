// The base of the sheet-metal infrastructure's stream and message objects.
#pragma once

#include "QRVString.h"

// What the infrastructure's stream and message objects share: a version.
class QRV_EXPORT QRVSmData {
 public:
  explicit QRVSmData(short version = 0) : _version(version) {}
  virtual ~QRVSmData();

  short GetVersion() const { return _version; }
  // The text that dumps give for a missing object.
  static QRVUnicodeString GetNullString();

 private:
  short _version;
};

// The properties of a stored object, by name.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVList.h"
#include "QRVString.h"

class QRV_EXPORT QRVIPsiPLMProperties : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPsiPLMProperties, QRVBaseUnknown)
 public:
  // Any name is accepted but those that say where the object is stored; Save stores the value.
  virtual HRESULT SetValue(const char* name, const char* value) = 0;
  // Fails for a property that was never set.
  virtual HRESULT GetValue(const char* name, QRVUnicodeString& value) = 0;
  // The properties that identify the object, in the order of its identification text.
  virtual HRESULT ListProperties(QRVList<QRVUnicodeString>& names) = 0;
  // "name=value" for each listed property, joined by ";", with an empty version written "---".
  virtual QRVUnicodeString GetIdentificationText() = 0;
};
QRV_HANDLE(QRVIPsiPLMProperties);

// What both kinds of stored object, representations and documents, answer alike.
#pragma once

#include "QRVIPsiPLMProperties.h"
#include "QRVPLMDocument.h"

class QRV_EXPORT QRVIPLMStoredObject : public virtual QRVIPsiPLMProperties {
  QRV_INTERFACE(QRVIPLMStoredObject, QRVIPsiPLMProperties)
 public:
  // The type as the object was made with; types compare without case.
  virtual QRVUnicodeString GetType() = 0;
  virtual QRVUnicodeString GetIdentifier() = 0;
  // The path of the file that the object was made from.
  virtual QRVUnicodeString GetOriginalPath() = 0;
  // The document of the stored copy, or an empty handle while the object gives none.
  virtual QRVPLMDocument_var GetDocument() = 0;

  // Writes the properties, and the text of an open document, back into the store. Fails while
  // another holder has the object locked.
  virtual HRESULT Save() = 0;
  // Reserves the object for this holder until Unlock, or until the holder goes. Locking twice is
  // harmless; locking what another holds fails.
  virtual HRESULT Lock() = 0;
  // Fails unless this holder has the lock.
  virtual HRESULT Unlock() = 0;
};
QRV_HANDLE(QRVIPLMStoredObject);

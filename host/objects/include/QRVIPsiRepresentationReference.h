// A representation reference: a stored file that is represented in a session, of type
// "ZeqRepReference". It has no document until it is switched to "Authoring_Mode".
#pragma once

#include "QRVIPLMStoredObject.h"

class QRV_EXPORT QRVIPsiRepresentationReference : public virtual QRVIPLMStoredObject {
  QRV_INTERFACE(QRVIPsiRepresentationReference, QRVIPLMStoredObject)
 public:
  static constexpr char type[] = "ZeqRepReference";
  static constexpr char authoringMode[] = "Authoring_Mode";

  // Opens the document in the authoring mode, the only mode there is.
  virtual HRESULT SwitchToMode(const char* mode) = 0;
};
QRV_HANDLE(QRVIPsiRepresentationReference);

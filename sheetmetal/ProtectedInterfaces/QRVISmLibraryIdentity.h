// What a host asks of the loaded sheet-metal library to know which one it has.
#pragma once

#include "QRVBaseUnknown.h"

// The late type on which the library binds its identity.
inline constexpr const char* QRVSmLibraryLateType = "QRVSmLibrary";

class QRVISmLibraryIdentity : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmLibraryIdentity, QRVBaseUnknown)
 public:
  // The library's name, as its metaclasses record it.
  virtual const char* GetLibraryName() = 0;
  // How many bindings the library made in the dictionary when it was loaded.
  virtual int GetRegisteredCount() = 0;
};
QRV_HANDLE(QRVISmLibraryIdentity);

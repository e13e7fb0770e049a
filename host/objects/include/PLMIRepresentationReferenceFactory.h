// Makes representation references by storing a copy of a file.
#pragma once

#include "QRVIPsiRepresentationReference.h"
#include "QRVPLMStore.h"

class QRV_EXPORT PLMIRepresentationReferenceFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(PLMIRepresentationReferenceFactory, QRVBaseUnknown)
 public:
  // Stores the file at the path as a representation of the type ("ZeqRepReference" when none is
  // given), identified by the file's stem, with the parameters (there may be none) among its
  // properties. The environment names where the caller works and changes nothing here; the last
  // argument is unused. On failure the handle stays empty and the code names the error.
  virtual HRESULT CreateRepresentation(const char* environment, const char* type,
                                       const QRVPLMAttributes* parameters, const char* extension,
                                       const char* path, int unused,
                                       QRVIPsiRepresentationReference_var& created) = 0;
};
QRV_HANDLE(PLMIRepresentationReferenceFactory);

// The factory of the connected store.
QRV_EXPORT PLMIRepresentationReferenceFactory_var QRVGetRepresentationReferenceFactory();

// The binder through which the modeler finds this library when it reads an attribute of one of the
// library's own domains. Each is bound on the late type named like its domain.
#pragma once

#include "QRVSmAttributeClass.h"

template <const char* Domain>
class QRVSmDomainBinder : public virtual QRVIKBWDomainBinder {
 public:
  const char* GetDomainName() const { return Domain; }
};

// A stored document, such as one of type "PLMDmtDocument". Its document opens when it is first asked
// for.
#pragma once

#include "QRVIPLMStoredObject.h"

class QRV_EXPORT QRVIPLMDmtDocument : public virtual QRVIPLMStoredObject {
  QRV_INTERFACE(QRVIPLMDmtDocument, QRVIPLMStoredObject)
 public:
  static constexpr char type[] = "PLMDmtDocument";
};
QRV_HANDLE(QRVIPLMDmtDocument);

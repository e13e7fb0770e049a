// Choices of the mechanical modeler that the library asks about.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVMecModServices {
 public:
  // Whether a deactivated solid keeps a result, its input passed through. The host always keeps one.
  static bool GetSolidDeactivateWithResult(QRVBaseUnknown*) { return true; }
};

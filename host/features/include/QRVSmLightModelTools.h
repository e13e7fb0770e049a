// Light model services of the sheet-metal infrastructure.
#pragma once

#include "QRVISpecObject.h"

class QRVBody;

class QRV_EXPORT QRVSmLightModelTools {
 public:
  // The body that a feature, an extension or a storage holds as its result; null when it holds none.
  static QRVBody* GetBodyFromSpec(const QRVISpecObject_var& feature);
};

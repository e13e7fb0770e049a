// The sheet-metal pattern and mirror features, which repeat one feature of the part.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIZLP_Pattern : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_Pattern, QRVBaseUnknown)
 public:
  // The feature that the pattern or mirror repeats; a failure code when it has none.
  virtual HRESULT GetPatternedFeature(QRVBaseUnknown_var& feature) = 0;
};
QRV_HANDLE(QRVIZLP_Pattern);

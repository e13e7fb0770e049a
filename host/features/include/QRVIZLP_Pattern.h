// The sheet-metal pattern and mirror features, which repeat one feature of the part, and the flange
// features that the library implements.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIZLP_Pattern : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_Pattern, QRVBaseUnknown)
 public:
  // The feature that the pattern or mirror repeats; a failure code when it has none.
  virtual HRESULT GetPatternedFeature(QRVBaseUnknown_var& feature) = 0;
};
QRV_HANDLE(QRVIZLP_Pattern);

// A flange: a feature whose walls carry bends. Answering the interface is what tells it.
class QRV_EXPORT QRVISmFlange : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmFlange, QRVBaseUnknown)
};
QRV_HANDLE(QRVISmFlange);

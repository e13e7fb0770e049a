// The nesting sheet: the feature that shows the stock sheet's outline, linked back to its nesting.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIZLPNestingSheet : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPNestingSheet, QRVBaseUnknown)
 public:
  // Links the nesting, or unlinks it for null; the sheet does not own its nesting.
  virtual HRESULT SetNesting(const QRVISpecObject_var& nesting) = 0;
  // The linked nesting, null when none.
  virtual HRESULT GetNesting(QRVISpecObject_var& nesting) = 0;
};
QRV_HANDLE(QRVIZLPNestingSheet);

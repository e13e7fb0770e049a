// The light preview of the nesting feature: its count and ratio parameters and its sheet feature.
#pragma once

#include "QRVICkeParm.h"
#include "QRVISpecObject.h"

// The count, the ratio and the sheet of the nesting, as its light preview shows them.
class QRV_EXPORT QRVIZLPNestingForLightPreview : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPNestingForLightPreview, QRVBaseUnknown)
 public:
  // The integer parameter of the number of copies placed; null when the feature lacks it.
  virtual HRESULT GetNumberOfResultingPartsParm(QRVICkeParm_var& parameter) = 0;
  // The real parameter of the nesting ratio; null when the feature lacks it.
  virtual HRESULT GetNestingRatioParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT GetNestingSheet(QRVISpecObject_var& sheet) = 0;
};
QRV_HANDLE(QRVIZLPNestingForLightPreview);

// The nesting of flat patterns on a stock sheet, and the light preview that holds its sheet feature.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIZLPNestingLightPreview : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPNestingLightPreview, QRVBaseUnknown)
 public:
  virtual HRESULT GetNestingSheet(QRVISpecObject_var& sheet) = 0;
};
QRV_HANDLE(QRVIZLPNestingLightPreview);

class QRV_EXPORT QRVIZLPNesting : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPNesting, QRVBaseUnknown)
 public:
  // The sheet feature of the nesting, asked from its light preview; S_OK with none when the nesting has
  // no light preview.
  virtual HRESULT GetNestingSheet(QRVISpecObject_var& sheet) = 0;
};
QRV_HANDLE(QRVIZLPNesting);

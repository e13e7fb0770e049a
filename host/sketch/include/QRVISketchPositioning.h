// How a sketch is placed: the positioning mode that a copy of a sketch is given, which the sketch keeps.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVISketchPositioning : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISketchPositioning, QRVBaseUnknown)
 public:
  // 0 until one is set.
  virtual int GetPositioning() = 0;
  virtual HRESULT SetPositioning(int mode) = 0;
};
QRV_HANDLE(QRVISketchPositioning);

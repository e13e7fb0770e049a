// Where a hole is drilled: the view it was created in, and its axis there and in the other view.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVMathVector.h"
#include "QRVString.h"

class QRV_EXPORT QRVISmDrillingData : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmDrillingData, QRVBaseUnknown)
 public:
  // "MfDefault3DView" or "MfUnfoldedView".
  virtual HRESULT GetViewCreation(QRVUnicodeString& viewName) = 0;
  virtual HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  virtual HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
};
QRV_HANDLE(QRVISmDrillingData);

// The sheet-metal thread: where it is drilled, as its drilling data tells it. A thread records a thread
// on the faces of a hole; it cuts no geometry, it owns a copy of its faces in each view.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVMathVector.h"
#include "QRVString.h"

class QRV_EXPORT QRVISmThread : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmThread, QRVBaseUnknown)
 public:
  // "MfDefault3DView" or "MfUnfoldedView". E_FAIL when the thread has no drilling data.
  virtual HRESULT GetViewCreation(QRVUnicodeString& viewName) = 0;
  // The thread's axis in the view it was created in, and in the other one.
  virtual HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  virtual HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
};
QRV_HANDLE(QRVISmThread);

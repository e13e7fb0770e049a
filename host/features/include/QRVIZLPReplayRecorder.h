// The recorder of operator replays on an extension: while it records, the builds that want to be
// replayed frame their work in a transaction of their own.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVIZLPReplayRecorder : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPReplayRecorder, QRVBaseUnknown)
 public:
  virtual int IsRecording() = 0;
  virtual HRESULT StartTransaction(QRVBaseUnknown* build) = 0;
  virtual HRESULT StopTransaction(QRVBaseUnknown* build) = 0;
};
QRV_HANDLE(QRVIZLPReplayRecorder);

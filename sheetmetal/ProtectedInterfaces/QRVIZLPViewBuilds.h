// The two view builds of a feature that is built as a whole: the feature's own build runs them in the
// order of the part's current view, with one transaction that both share.
#pragma once

#include "QRVBaseUnknown.h"

class QRVZLPBuildTransaction;

class QRV_EXPORT QRVIZLPDefault3DBuild : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPDefault3DBuild, QRVBaseUnknown)
 public:
  virtual HRESULT Build(QRVZLPBuildTransaction& transaction) = 0;
};
QRV_HANDLE(QRVIZLPDefault3DBuild);

class QRV_EXPORT QRVIZLPFlatBuild : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPFlatBuild, QRVBaseUnknown)
 public:
  virtual HRESULT Build(QRVZLPBuildTransaction& transaction) = 0;
};
QRV_HANDLE(QRVIZLPFlatBuild);

// The finder of the sheet-metal setup data, which the part's parameters keep.
#pragma once

#include "QRVSetupData.h"

class QRV_EXPORT QRVISmSetupDataFinder : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmSetupDataFinder, QRVBaseUnknown)
 public:
  virtual HRESULT GetSetupDataFinder(QRVISetupDataFinder_var& finder) = 0;
};
QRV_HANDLE(QRVISmSetupDataFinder);

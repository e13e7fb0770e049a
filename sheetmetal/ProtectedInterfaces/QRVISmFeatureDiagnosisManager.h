// The cells that a feature shows after a failed build.
#pragma once

#include "QRVNaming.h"

class QRV_EXPORT QRVISmFeatureDiagnosisManager : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmFeatureDiagnosisManager, QRVBaseUnknown)
 public:
  virtual HRESULT CleanDiagnosisData() = 0;
  // Keeps a copy of the cells, in their order.
  virtual HRESULT SetDiagnosisData(const QRVListPtrQRVCell& cells) = 0;
  // The kept cells, in the emptied list.
  virtual HRESULT GetDiagnosisData(QRVListPtrQRVCell& cells) = 0;
};
QRV_HANDLE(QRVISmFeatureDiagnosisManager);

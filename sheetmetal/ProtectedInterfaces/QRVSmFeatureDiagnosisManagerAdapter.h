// Base of the diagnosis data of features: keeps the cells that a failed build points at.
#pragma once

#include "QRVISmFeatureDiagnosisManager.h"

class QRV_EXPORT QRVSmFeatureDiagnosisManagerAdapter : public virtual QRVISmFeatureDiagnosisManager {
  QRV_CLASS(QRVSmFeatureDiagnosisManagerAdapter, QRVBaseUnknown)
 public:
  ~QRVSmFeatureDiagnosisManagerAdapter() override { _cells.RemoveAll(); }
  HRESULT CleanDiagnosisData() override;
  HRESULT SetDiagnosisData(const QRVListPtrQRVCell& cells) override;
  HRESULT GetDiagnosisData(QRVListPtrQRVCell& cells) override;

 private:
  QRVListPtrQRVCell _cells;
};

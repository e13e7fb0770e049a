// The cells at which the last relief shape of a multi corner relief failed, kept on the feature for the
// host to show, whichever view stored them.
#include "QRVDictionary.h"
#include "QRVISmFeatureDiagnosisManager.h"
#include "QRVSmMultiCornerReliefKeys.h"

class QRVSmMultiCornerReliefDiagnosisImpl : public virtual QRVISmFeatureDiagnosisManager {
  QRV_CLASS(QRVSmMultiCornerReliefDiagnosisImpl, QRVBaseUnknown)
 public:
  ~QRVSmMultiCornerReliefDiagnosisImpl() override { _cells.RemoveAll(); }
  HRESULT CleanDiagnosisData() override {
    _cells.RemoveAll();
    return S_OK;
  }
  HRESULT SetDiagnosisData(const QRVListPtrQRVCell& cells) override {
    _cells = cells;
    return S_OK;
  }
  HRESULT GetDiagnosisData(QRVListPtrQRVCell& cells) override {
    cells = _cells;
    return S_OK;
  }

 private:
  QRVListPtrQRVCell _cells;
};
QRV_BOA(QRVISmFeatureDiagnosisManager, QRVSmMultiCornerReliefDiagnosisImpl, MultiCornerReliefTypes::Feature);

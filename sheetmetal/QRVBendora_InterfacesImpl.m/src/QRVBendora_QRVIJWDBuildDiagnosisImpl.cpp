// The diagnosis data of a sheet-metal feature's last failed build, kept until replaced or cleared.
#include <memory>

#include "QRVBehaviours.h"
#include "QRVDictionary.h"

class QRVBendora_QRVIJWDBuildDiagnosisImpl : public virtual QRVIJWDBuildDiagnosis {
  QRV_CLASS(QRVBendora_QRVIJWDBuildDiagnosisImpl, QRVBaseUnknown)
 public:
  // The pointer is only lent: it stays owned here, is null when nothing is stored, and dangles
  // after the next replacement or clearing.
  HRESULT GetDiagnosisData(QRVGmoBuildDiagnosisData*& data) override {
    data = _data.get();
    return S_OK;
  }
  HRESULT SetDiagnosisData(QRVGmoBuildDiagnosisData* data) override {
    // Takes ownership of data. Without this test, passing back the stored pointer would delete the
    // object and then keep its dead address.
    if (data == _data.get()) return S_OK;
    ClearDiagnosisData();
    _data.reset(data);
    return S_OK;
  }
  HRESULT ClearDiagnosisData() override {
    _data.reset();
    return S_OK;
  }
  HRESULT HighlightDiagnosis() override { return 0; }

 private:
  std::unique_ptr<QRVGmoBuildDiagnosisData> _data;
};

QRV_BOA(QRVIJWDBuildDiagnosis, QRVBendora_QRVIJWDBuildDiagnosisImpl, "ZLP_NewRoot");

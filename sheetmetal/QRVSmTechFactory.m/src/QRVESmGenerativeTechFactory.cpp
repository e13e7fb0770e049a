// The processes of a generative feature: those of the features it generates, in their order. The
// members of a generative feature are not the body's own children, so the request reaches them here.
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVError.h"
#include "QRVIZLP_NewGenerative.h"

class QRVESmGenerativeTechFactory : public QRVEStmTechnologicalBendingFactory {
  QRV_CLASS(QRVESmGenerativeTechFactory, QRVEStmTechnologicalBendingFactory)
 public:
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVIZLP_NewGenerative_var generative(GetImpl());
    if (!generative) return S_OK;
    QRVListValQRVISpecObject_var generated;
    const HRESULT listed = generative->GetAllGeneratedFeatures(generated);
    if (FAILED(listed)) return listed;
    for (const QRVISpecObject_var& feature : generated) {
      const QRVIStmTechnologicalFactory_var factory(feature.Get());
      if (!factory) continue;
      QRVListPtrQRVIStmTechnologicalProcess made;
      // A member that fails gives nothing, not even what it made before failing.
      if (FAILED(factory->CreateTechProcess(made))) {
        QRVError::QRVCleanLastError();
        continue;
      }
      processes.Append(made);
    }
    return listed;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmGenerativeTechFactory, "ZLP_NewGenerative");

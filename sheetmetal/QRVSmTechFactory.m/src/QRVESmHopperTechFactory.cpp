// A hopper answers bending requests but makes no process of its own.
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"

class QRVESmHopperTechFactory : public QRVEStmTechnologicalBendingFactory {
  QRV_CLASS(QRVESmHopperTechFactory, QRVEStmTechnologicalBendingFactory)
 public:
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmHopperTechFactory, "QRVSmHopper");

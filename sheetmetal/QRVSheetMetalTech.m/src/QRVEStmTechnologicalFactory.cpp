/*
 * Supplies the answers that a technological factory gives when its feature overrides nothing:
 * creating processes or results fails, and a factory is valid for whatever kind is asked.
 * CreateAllTechProcess ignores the processes collected so far and forwards to CreateTechProcess,
 * so a factory that depends on earlier ones must override it. The bending and cutting variants
 * accept just their own kind and the general process kind.
 */
#include "QRVEStmTechnologicalFactory.h"

HRESULT QRVEStmTechnologicalFactory::CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess&) {
  return E_FAIL;
}

HRESULT QRVEStmTechnologicalFactory::CreateAllTechProcess(const QRVListPtrQRVIStmTechnologicalProcess&,
                                                          QRVListPtrQRVIStmTechnologicalProcess& processes) {
  return CreateTechProcess(processes);
}

HRESULT QRVEStmTechnologicalFactory::CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) {
  return E_FAIL;
}

HRESULT QRVEStmTechnologicalFactory::ValidForRequiredTechProcess(const QRVInterfaceId&, bool& valid) {
  valid = true;
  return S_OK;
}

HRESULT QRVEStmTechnologicalBendingFactory::ValidForRequiredTechProcess(const QRVInterfaceId& kind,
                                                                        bool& valid) {
  valid = kind == QRVIStmBending::ClassId() || kind == QRVIStmTechnologicalProcess::ClassId();
  return S_OK;
}

HRESULT QRVEStmTechnologicalCuttingFactory::ValidForRequiredTechProcess(const QRVInterfaceId& kind,
                                                                        bool& valid) {
  valid = kind == QRVIStmCutting::ClassId() || kind == QRVIStmTechnologicalProcess::ClassId();
  return S_OK;
}

// Agrees with Modify below: no process is reported as affected, and Modify fails if it is called
// anyway.
HRESULT QRVEStmTechnologicalModify::ImpactsOn(QRVIStmTechnologicalProcess*, bool& impacts) {
  impacts = false;
  return S_OK;
}

HRESULT QRVEStmTechnologicalModify::Modify(QRVIStmTechnologicalProcess*, void*&,
                                           QRVListPtrQRVIStmTechnologicalProcess&) {
  return E_FAIL;
}

// The bases of the features' technological factories and of the features that modify the processes
// of earlier features.
//
// The factories, by the feature type they extend and their base: chamfer "QRVSmChamfer" (cutting), circular
// cut-out "QRVSmHole" (cutting), cut-out "QRVSmCutOut" (cutting), flange "QRVSm_Flange" (bending and curved
// flanges), flat bend "QRVSm_FlatBend" (bending), generative feature "ZLP_NewGenerative" (bending), hopper
// "QRVSmHopper" (bending), solid "QRVSmSolid" (plain), 3D hole "QRVSm_Hole3D" (plain: cutting and
// threading), stamp "QRVSm_Stamp" (plain: stamping and threading) and thread "QRVSmThread" (plain:
// threading).
#pragma once

#include "QRVStmTechnologicalProcess.h"

class QRV_EXPORT QRVEStmTechnologicalFactory : public virtual QRVIStmTechnologicalFactory {
  QRV_CLASS(QRVEStmTechnologicalFactory, QRVBaseUnknown)
 public:
  // The feature's own processes; every factory gives them, the base none (E_FAIL).
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override;
  // The processes, knowing those that the factories before this one made (unused by the base).
  HRESULT CreateAllTechProcess(const QRVListPtrQRVIStmTechnologicalProcess& collected,
                               QRVListPtrQRVIStmTechnologicalProcess& processes) override;
  // E_FAIL in the base.
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess& processes) override;
  // Whether the factory makes processes of that interface: always, for the base. 0.
  HRESULT ValidForRequiredTechProcess(const QRVInterfaceId& kind, bool& valid) override;
};

// Factories of bends: valid for bending processes and for every process.
class QRV_EXPORT QRVEStmTechnologicalBendingFactory : public QRVEStmTechnologicalFactory {
  QRV_CLASS(QRVEStmTechnologicalBendingFactory, QRVEStmTechnologicalFactory)
 public:
  HRESULT ValidForRequiredTechProcess(const QRVInterfaceId& kind, bool& valid) override;
};

// Factories of cuts: valid for cutting processes and for every process.
class QRV_EXPORT QRVEStmTechnologicalCuttingFactory : public QRVEStmTechnologicalFactory {
  QRV_CLASS(QRVEStmTechnologicalCuttingFactory, QRVEStmTechnologicalFactory)
 public:
  HRESULT ValidForRequiredTechProcess(const QRVInterfaceId& kind, bool& valid) override;
};

// The base of the features that move or multiply earlier processes: impacts none, modifies nothing.
class QRV_EXPORT QRVEStmTechnologicalModify : public virtual QRVIStmTechnologicalModify {
  QRV_CLASS(QRVEStmTechnologicalModify, QRVBaseUnknown)
 public:
  HRESULT ImpactsOn(QRVIStmTechnologicalProcess* process, bool& impacts) override;
  HRESULT Modify(QRVIStmTechnologicalProcess* process, void*& handled,
                 QRVListPtrQRVIStmTechnologicalProcess& newProcesses) override;
};

// The carrying of processes along the feature history.
#include "QRVError.h"
#include "QRVStmTechnologicalProcess.h"

HRESULT QRVStmTechnologicalProcess::GlobalUpdate(const QRVISpecObject_var& lastFeature) {
  if (!_feature) return E_FAIL;
  if (!lastFeature) {
    _context = _feature;
    return S_OK;
  }
  if (lastFeature == _feature) return S_OK;
  return QRV_NOT_YET("the update of technological processes through the features that follow them");
}

HRESULT QRVStmTechnologicalProcess::Update(const QRVISpecObject_var& newFeature, const QRVISpecObject_var&,
                                           bool) {
  SetLastModifier(newFeature);
  return QRV_NOT_YET("the update of technological processes through the features that follow them");
}

HRESULT QRVStmTechnologicalProcess::UpdateCells(const QRVListPtrQRVCell&, const QRVListPtrQRVCell&,
                                                const QRVListPtrQRVCell&, const QRVListPtrQRVCell&) {
  return QRV_NOT_YET("the substitution of process cells");
}

int QRVStmTechnologicalProcess::GetCellsInContext(QRVCell*, const QRVISpecObject_var&,
                                                  const QRVISpecObject_var&, QRVListPtrQRVCell&) {
  return 0;
}

HRESULT QRVStmTechnologicalProcess::UpdateCellsInContext(QRVListPtrQRVCell&, const QRVISpecObject_var&,
                                                         const QRVISpecObject_var&) {
  return QRV_NOT_YET("the update of process cells along the feature history");
}

HRESULT QRVStmTechnologicalProcess::UpdateCellsInDualView(const QRVListPtrQRVCell&, QRVListPtrQRVCell&,
                                                          const QRVISpecObject_var&,
                                                          const QRVISpecObject_var&, bool) {
  return QRV_NOT_YET("the same-label cells of process cells in the other view");
}

HRESULT QRVStmTechnologicalProcess::GetCellsOfSameLabel(QRVCell*, QRVBrpScope*, QRVBrpScope*,
                                                        QRVListPtrQRVCell&, QRVBody*, QRVBody*) {
  return QRV_NOT_YET("the same-label cells between two scopes");
}

HRESULT QRVStmTechnologicalProcess::RemoveDuplicates(QRVListPtrQRVIStmTechnologicalProcess&) {
  return QRV_NOT_YET("the simplification of processes");
}

HRESULT QRVStmTechnologicalProcess::SimplifyProcesses(QRVListPtrQRVIStmTechnologicalProcess&, bool&) {
  return QRV_NOT_YET("the simplification of processes");
}

HRESULT QRVStmTechnologicalProcess::RecursiveSearchProcess(const QRVIStmTechnologicalProcess_var&,
                                                           QRVListPtrQRVIStmTechnologicalProcess&) {
  return QRV_NOT_YET("the simplification of processes");
}

/*
 * Stores a body to unfold, a target plane, and a list of cells with a list of transformations, and
 * hands them back on request; each call answers S_OK, so the code does not tell whether a value
 * was set before it was read.
 */
#include "QRVSmHopperDiagnosisData.h"

QRVSmHopperDiagnosisData::~QRVSmHopperDiagnosisData() {
  _cells.RemoveAll();
  _transformations.RemoveAll();
  _bodyToUnfold = nullptr;
}

HRESULT QRVSmHopperDiagnosisData::SetBodyToUnfold(const QRVBody_var& body) {
  _bodyToUnfold = body;
  return S_OK;
}

HRESULT QRVSmHopperDiagnosisData::GetBodyToUnfold(QRVBody_var& body) const {
  body = _bodyToUnfold;
  return S_OK;
}

HRESULT QRVSmHopperDiagnosisData::SetCellsImages(const QRVListPtrQRVCell& cells,
                                                 const QRVListPtrQRVIMapTransformation& transformations) {
  // Both lists are replaced in the same call, so cells are not left beside transformations from an
  // earlier one.
  _cells = cells;
  _transformations = transformations;
  return S_OK;
}

HRESULT QRVSmHopperDiagnosisData::GetCellsImages(QRVListPtrQRVCell& cells,
                                                 QRVListPtrQRVIMapTransformation& transformations) const {
  cells = _cells;
  transformations = _transformations;
  return S_OK;
}

HRESULT QRVSmHopperDiagnosisData::SetTargetPlane(const QRVMathPlane& plane) {
  _targetPlane = plane;
  return S_OK;
}

HRESULT QRVSmHopperDiagnosisData::GetTargetPlane(QRVMathPlane& plane) const {
  plane = _targetPlane;
  return S_OK;
}

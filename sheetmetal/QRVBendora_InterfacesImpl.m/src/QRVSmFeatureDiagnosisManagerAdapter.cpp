/*
 * Keeps one list of cells: setting replaces it, cleaning empties it, and reading overwrites the
 * caller's list without emptying the stored one.
 */
#include "QRVSmFeatureDiagnosisManagerAdapter.h"

HRESULT QRVSmFeatureDiagnosisManagerAdapter::CleanDiagnosisData() {
  _cells.RemoveAll();
  return S_OK;
}

HRESULT QRVSmFeatureDiagnosisManagerAdapter::SetDiagnosisData(const QRVListPtrQRVCell& cells) {
  _cells = cells;
  return S_OK;
}

HRESULT QRVSmFeatureDiagnosisManagerAdapter::GetDiagnosisData(QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  cells.Append(_cells);
  return S_OK;
}

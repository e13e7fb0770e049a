/*
 * Keeps the two edge lists of the record by plain copies in and out, with S_OK as the answer in
 * every case.
 */
#include "QRVSmCornerChamferDiagnosisData.h"

QRVSmCornerChamferDiagnosisData::~QRVSmCornerChamferDiagnosisData() {
  _faultyEdges.RemoveAll();
  _allEdges.RemoveAll();
}

HRESULT QRVSmCornerChamferDiagnosisData::SetAllEdges(QRVListPtrQRVEdge& edges) {
  _allEdges = edges;
  return S_OK;
}

HRESULT QRVSmCornerChamferDiagnosisData::GetAllEdges(QRVListPtrQRVEdge& edges) {
  edges = _allEdges;
  return S_OK;
}

HRESULT QRVSmCornerChamferDiagnosisData::GetFaultyEdgeList(QRVListPtrQRVEdge& edges) {
  edges = _faultyEdges;
  return S_OK;
}

HRESULT QRVSmCornerChamferDiagnosisData::SetEdge(QRVEdge* edge) {
  // The list is not searched first: an edge reported twice stands in it twice.
  if (edge) _faultyEdges.Append(edge);
  return S_OK;
}

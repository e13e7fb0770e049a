/*
 * Answers questions about one body: which faces match a quality mask, and which way a face's
 * normal points. The body and configuration must be set first, as both answers are worked out from
 * them.
 */
#include "QRVSmInternalBodyImpl.h"

#include "QRVDictionary.h"
#include "QRVSmBody.h"

HRESULT QRVSmInternalBodyImpl::SetObject(QRVGeometry* object) {
  // An object that is not a body leaves the field null and still answers success;
  // GetFacesWithQuality fails afterwards.
  _body = dynamic_cast<QRVBody*>(object);
  return S_OK;
}

HRESULT QRVSmInternalBodyImpl::SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) {
  _configuration = configuration;
  return S_OK;
}

// The quality of each face is the internal cell's, so that both answer alike.
HRESULT QRVSmInternalBodyImpl::GetFacesWithQuality(const int& mask, QRVListPtrQRVCell& faces) {
  faces.RemoveAll();
  const QRVIStmInternalCell_var cell = QRVCreateQRVIStmInternalCell(_configuration.Get(), nullptr);
  if (!_body || !cell) return E_FAIL;
  for (QRVCell* face : _body->GetAllCells(2)) {
    cell->SetObject(face);
    if (cell->HasQuality(mask)) faces.Append(face);
  }
  return faces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmInternalBodyImpl::GetOrientedNormal(const QRVMathPoint& point, QRVFace* face,
                                                 QRVMathVector& normal) {
  QRVSmBody sheet(_body.Get(), _configuration.Get());
  short orientation = 1;
  HRESULT result = sheet.GetCellOrientation(face, orientation);
  if (FAILED(result)) return result;
  QRVMathDirection direction;
  result = sheet.GetNormalFace(point, face, direction);
  // An orientation of -1 turns (0, 0, 1) into (0, 0, -1). The normal is written even when
  // GetNormalFace failed, so test the result before using it.
  normal = orientation * QRVMathVector(direction);
  return result;
}

QRV_BOA(QRVIStmInternalBody, QRVSmInternalBodyImpl, "QRVStmInternalBodyMO");

/*
 * Wraps one cell and reduces its sheet-metal face quality to a single bit that a mask can test.
 */
#include "QRVSmInternalCellImpl.h"

#include "QRVDictionary.h"
#include "QRVZLPFace.h"

namespace {
constexpr int otherFace = 4;
}  // namespace

HRESULT QRVSmInternalCellImpl::SetObject(QRVGeometry* object) {
  _cell = dynamic_cast<QRVCell*>(object);
  return S_OK;
}

HRESULT QRVSmInternalCellImpl::SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) {
  _configuration = configuration;
  return S_OK;
}

int QRVSmInternalCellImpl::GetQuality() {
  auto* face = dynamic_cast<QRVFace*>(_cell.Get());
  if (!face) return 0;
  const unsigned short quality = QRVZLPFace(_configuration.Get(), face).GetQuality();
  // Each answer has its own bit, so masks can be combined: 3 accepts top and bottom faces, 7
  // accepts all faces.
  return quality == QRVZLPFace::Top || quality == QRVZLPFace::Bottom ? quality : otherFace;
}

// A cell that is no face has quality 0 and so matches no mask.
unsigned char QRVSmInternalCellImpl::HasQuality(const int& mask) { return (GetQuality() & mask) != 0; }

QRV_BOA(QRVIStmInternalCell, QRVSmInternalCellImpl, "QRVStmInternalCellMO");

#include "QRVZLPNullRadiusFacesAttribute.h"

static const short registered = QRVZLPNullRadiusFacesAttribute::QRVKBWAttrIdSecureInit();

HRESULT QRVZLPNullRadiusFacesAttribute::Stream(QRVKBWStream& stream) const {
  const HRESULT faces = QRVSmCellListAttribute::Stream(stream);
  if (FAILED(faces)) return faces;
  stream.WriteDouble(_radius, "");
  stream.WriteBoolean(_fullRadius, "");
  return S_OK;
}

HRESULT QRVZLPNullRadiusFacesAttribute::UnStream(QRVKBWStream& stream) {
  const HRESULT faces = QRVSmCellListAttribute::UnStream(stream);
  if (FAILED(faces)) return faces;
  stream.ReadDouble(_radius, "");
  stream.ReadBoolean(_fullRadius, "");
  return S_OK;
}

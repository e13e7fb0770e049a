#include "QRVZLPNullRadiusFacesAttribute.h"

#include <cmath>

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
  double radius = 0;
  stream.ReadDouble(radius, "");
  // The faces are filleted with this radius: one that no fillet can have fails the load.
  if (!std::isfinite(radius) || radius < 0) return E_FAIL;
  _radius = radius;
  stream.ReadBoolean(_fullRadius, "");
  return S_OK;
}

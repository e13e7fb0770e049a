/*
 * Registers the attribute class during static initialisation and streams its two integers after
 * the base class's record.
 */
#include "QRVZLPRecognizeWallAttribute.h"

#include <cstdint>

#include "QRVKBWStream.h"

static const short registered = QRVZLPRecognizeWallAttribute::QRVKBWAttrIdSecureInit();

HRESULT QRVZLPRecognizeWallAttribute::Stream(QRVKBWStream& stream) const {
  const HRESULT base = QRVZLPAttribute::Stream(stream);
  if (FAILED(base)) return base;
  stream.WriteLong(_selectedFace, "");
  stream.WriteLong(_tangentWith, "");
  return S_OK;
}

// The members are set only after both reads, and a failed base read leaves them as they were.
HRESULT QRVZLPRecognizeWallAttribute::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVZLPAttribute::UnStream(stream);
  if (FAILED(base)) return base;
  std::int32_t selected = 0, tangent = 0;
  stream.ReadLong(selected, "");
  stream.ReadLong(tangent, "");
  _selectedFace = selected, _tangentWith = tangent;
  return S_OK;
}

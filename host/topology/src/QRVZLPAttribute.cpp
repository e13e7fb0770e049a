/*
 * Streams an attribute's version, a short, and reads it back likewise.
 */
#include "QRVKBWAttribute.h"
#include "QRVKBWStream.h"

HRESULT QRVZLPAttribute::Stream(QRVKBWStream& stream) const {
  stream.WriteShort(_version);
  return S_OK;
}

HRESULT QRVZLPAttribute::UnStream(QRVKBWStream& stream) {
  stream.ReadShort(_version);
  return S_OK;
}

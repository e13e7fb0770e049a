/*
 * Saves, restores and prints the kept side as one 16-bit value; the static initializer asks for
 * the attribute's id at load time. Stream and UnStream have to stay symmetric, or a saved side
 * cannot be read back.
 */
#include "QRVSmKeepSideAttribute.h"

#include <cstdint>

#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"

static const short registered = QRVSmKeepSideAttribute::QRVKBWAttrIdSecureInit();

HRESULT QRVSmKeepSideAttribute::Stream(QRVKBWStream& stream) const {
  stream.WriteShort(static_cast<std::int16_t>(_side), "");
  return S_OK;
}

HRESULT QRVSmKeepSideAttribute::UnStream(QRVKBWStream& stream) {
  std::int16_t side = 0;
  stream.ReadShort(side, "");
  _side = side;
  return S_OK;
}

void QRVSmKeepSideAttribute::Dump(QRVKBWOutput& output) const {
  output << "-> KeepSideAttribute\n" << "Side : " << _side << "\n" << "<- KeepSideAttribute\n";
}

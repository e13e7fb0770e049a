/*
 * Saves, reloads and dumps the text, which goes out in 8-bit characters.
 */
#include "QRVWuq_AttributeGSA.h"

#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"

// Runs when the library is loaded, so that a stored attribute can be read back.
static const short registered = QRVWuq_AttributeGSA::QRVKBWAttrIdSecureInit();

HRESULT QRVWuq_AttributeGSA::Stream(QRVKBWStream& stream) const {
  stream.WriteString(_value.ConvertToChar(), "");
  return S_OK;
}

HRESULT QRVWuq_AttributeGSA::UnStream(QRVKBWStream& stream) {
  stream.ReadString(_value, "");
  return S_OK;
}

void QRVWuq_AttributeGSA::Dump(QRVKBWOutput& output) const {
  QRVKBWStreamAttribute::Dump(output);
  output << " Value  : " << _value.ConvertToChar() << "\n";
}

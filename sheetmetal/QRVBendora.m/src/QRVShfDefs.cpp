/*
 * Looks the type up as a message key and falls back to the type itself.
 */
#include "QRVShfDefs.h"

#include "QRVMsgCatalog.h"

QRVUnicodeString QRVShfDefs::GetNLSPublicName(const QRVUnicodeString& type) {
  const QRVUnicodeString text = QRVMsgCatalog::BuildMessage("QRVShfFeatureNLS", type.c_str(), {}, "");
  if (text.IsEmpty() || text == " ") return type;
  return text;
}

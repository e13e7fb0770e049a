// Makes stored documents from files.
#pragma once

#include "QRVIPLMDmtDocument.h"

class QRV_EXPORT QRVPLMDocManager {
 public:
  // Stores a copy of the file at the path as a document of the type, with the attributes of the
  // names and values given, which must pair up. Its identifier is the value of "PLM_ExternalID"
  // when given, else the file's stem. The last argument is unused. On failure the handle stays empty
  // and the code names the error.
  static HRESULT CreatePLMDmtDocumentFromFile(const QRVList<QRVUnicodeString>& names,
                                              const QRVList<QRVUnicodeString>& values, const char* type,
                                              const char* path, const char* extension, int unused,
                                              QRVIPLMDmtDocument_var& created);
};

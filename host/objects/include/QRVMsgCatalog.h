// Message catalogues: the texts of errors and of names shown in the model, by catalogue and key.
//
// A catalogue is the text file messages/<catalogue>.msg among the resources, one `KEY = text` a line.
// Blank lines and lines that begin with '#' are ignored. In a text, /p1, /p2, ... stand for the
// parameters, numbered from 1; a placeholder without its parameter stays as written. Files are read
// once and kept.
#pragma once

#include <optional>
#include <vector>

#include "QRVString.h"

class QRV_EXPORT QRVMsgCatalog {
 public:
  // The catalogue's text for the key with its parameters filled in, without the key in front. A
  // missing catalogue or key gives the default when it is not empty, and otherwise the key itself.
  static QRVUnicodeString BuildMessage(const char* catalog, const char* key,
                                       const std::vector<QRVUnicodeString>& parameters = {},
                                       const QRVUnicodeString& defaultText = {});

  // The same text, or nothing when the catalogue has no text for the key.
  static std::optional<QRVUnicodeString> FindMessage(const char* catalog, const char* key,
                                                     const std::vector<QRVUnicodeString>& parameters = {});
};

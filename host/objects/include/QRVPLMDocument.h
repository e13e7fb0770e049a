// The document of a stored file: the file's text, read when the document is opened and written back
// when it is saved.
#pragma once

#include <filesystem>
#include <string>

#include "QRVBaseUnknown.h"

class QRVPLMDocument;
QRV_HANDLE(QRVPLMDocument);

class QRV_EXPORT QRVPLMDocument : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVPLMDocument, QRVBaseUnknown)
 public:
  // Throws a QRVSystemError when the file cannot be read.
  static QRVPLMDocument_var Open(const std::filesystem::path& file);

  const std::filesystem::path& GetPath() const { return _path; }
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // Throws a QRVSystemError when the file cannot be written.
  void Save() const;

 private:
  QRVPLMDocument(std::filesystem::path path, std::string text);

  std::filesystem::path _path;
  std::string _text;
};

#include "QRVPLMDocument.h"

#include <fstream>
#include <sstream>

#include "QRVRaiseSystemError.h"

QRVPLMDocument::QRVPLMDocument(std::filesystem::path path, std::string text)
    : _path(std::move(path)), _text(std::move(text)) {}

QRVPLMDocument_var QRVPLMDocument::Open(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) QRVRaiseSystemError("QRVSystemError_ERR_0201", {file.string()}, QRV_HERE);
  std::ostringstream text;
  text << in.rdbuf();
  QRVPLMDocument_var document;
  document.Adopt(new QRVPLMDocument(file, std::move(text).str()));
  return document;
}

void QRVPLMDocument::Save() const {
  std::ofstream out(_path, std::ios::binary | std::ios::trunc);
  out << _text;
  out.close();
  if (!out) QRVRaiseSystemError("QRVSystemError_ERR_0202", {_path.string(), "the document's text"}, QRV_HERE);
}

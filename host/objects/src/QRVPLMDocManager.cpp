#include "QRVPLMDocManager.h"

#include "QRVError.h"
#include "QRVPLMStoredObject.h"

namespace {

// The identifier given among the attributes, else the stem of the file's name.
std::string IdentifierFor(const QRVPLMAttributes& attributes, const std::filesystem::path& file) {
  const auto given = attributes.find(QRVPLMStore::identifierAttribute);
  return given != attributes.end() && !given->second.empty() ? given->second : file.stem().string();
}

}  // namespace

HRESULT QRVPLMDocManager::CreatePLMDmtDocumentFromFile(const QRVList<QRVUnicodeString>& names,
                                                       const QRVList<QRVUnicodeString>& values,
                                                       const char* type, const char* path,
                                                       const char* extension, int,
                                                       QRVIPLMDmtDocument_var& created) {
  return QRVProtect(
      [&] {
        const std::filesystem::path source = path ? path : "";
        QRVPLMEntry entry;
        entry.type = type && *type ? type : QRVIPLMDmtDocument::type;
        entry.extension = extension ? extension : "";
        entry.kind = QRVPLMStoredObject::documentKind;
        entry.attributes = QRVPLMStore::Paired(names, values);
        entry.identifier = IdentifierFor(entry.attributes, source);
        created = QRVPLMStoredObject::Create(std::move(entry), source);
        return S_OK;
      },
      QRV_HERE);
}

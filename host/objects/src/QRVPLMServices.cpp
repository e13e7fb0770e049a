#include "QRVPLMServices.h"

#include <algorithm>

#include "QRVError.h"
#include "QRVPLMStoredObject.h"
#include "QRVRaiseSystemError.h"

namespace {

void AppendObjects(std::vector<QRVPLMEntry> entries, QRVList<QRVBaseUnknown_var>& found) {
  for (QRVPLMEntry& entry : entries) found.Append(QRVPLMStoredObject::Make(std::move(entry)));
}

}  // namespace

HRESULT QRVPLMServices::GetMajorRevisionAttributeNameFromObject(QRVBaseUnknown*, QRVUnicodeString& name) {
  name = QRVPLMStore::versionAttribute;
  return S_OK;
}

HRESULT QRVPLMServices::FindNamedElements(const char* type, const QRVList<QRVUnicodeString>& identifiers,
                                          QRVList<QRVBaseUnknown_var>& found) {
  found.RemoveAll();
  return QRVProtect(
      [&] {
        std::vector<QRVPLMEntry> entries;
        for (const QRVUnicodeString& identifier : identifiers)
          if (auto entry = QRVPLMStore::Read(type ? type : "", identifier.View()))
            entries.push_back(std::move(*entry));
        AppendObjects(std::move(entries), found);
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVPLMServices::GetElementsFromAttributes(const char* type, const QRVList<QRVUnicodeString>& names,
                                                  const QRVList<QRVUnicodeString>& values,
                                                  QRVList<QRVBaseUnknown_var>& found) {
  found.RemoveAll();
  return QRVProtect(
      [&] {
        const QRVPLMAttributes wanted = QRVPLMStore::Paired(names, values);
        const auto hasAll = [&](const QRVPLMEntry& entry) {
          return std::ranges::all_of(wanted, [&](const auto& attribute) {
            const auto stored = entry.attributes.find(attribute.first);
            return stored != entry.attributes.end() &&
                   QRVPLMStore::Matches(attribute.first, stored->second, attribute.second);
          });
        };
        AppendObjects(QRVPLMStore::Select(type ? type : "", hasAll), found);
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVPLMServices::RetrievePathOfNonQelvoStream(QRVBaseUnknown* object, QRVUnicodeString& path) {
  return QRVProtect(
      [&] {
        const QRVIPLMStoredObject_var stored = object;
        if (!stored) QRVRaiseSystemError("QRVSystemError_ERR_0209", {}, QRV_HERE);
        path = stored->GetOriginalPath();
        return S_OK;
      },
      QRV_HERE);
}

QRVPLMID QRVPLMServices::GetPLMID(QRVBaseUnknown* object) {
  const QRVIPLMStoredObject_var stored = object;
  if (!stored) return {};
  return {stored->GetType(), stored->GetIdentifier()};
}

HRESULT QRVPLMServices::Open(const QRVPLMID& id, QRVBaseUnknown_var& object) {
  object = nullptr;
  if (id.IsNull()) return E_FAIL;
  QRVList<QRVBaseUnknown_var> found;
  const HRESULT result = FindNamedElements(id.type.c_str(), {id.identifier}, found);
  if (FAILED(result)) return result;
  if (found.IsEmpty()) return E_FAIL;
  object = found[1];
  return S_OK;
}

#include "QRVPLMStoredObject.h"

#include <unistd.h>

#include <atomic>
#include <map>

#include "QRVError.h"
#include "QRVRaiseSystemError.h"

namespace {

constexpr char pairSeparator[] = ";";
constexpr char valueSeparator[] = "=";

std::map<std::string, QRVPLMStoredObject::Maker, std::less<>>& Makers() {
  static std::map<std::string, QRVPLMStoredObject::Maker, std::less<>> makers;
  return makers;
}

std::string NewHolder() {
  static std::atomic<unsigned long> serial = 0;
  return std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

}  // namespace

QRVPLMStoredObject::Kind::Kind(const char* name, Maker make) { Makers().insert_or_assign(name, make); }

QRVPLMStoredObject::QRVPLMStoredObject(QRVPLMEntry entry) : _entry(std::move(entry)), _holder(NewHolder()) {}

// A holder that goes leaves nothing locked behind it.
QRVPLMStoredObject::~QRVPLMStoredObject() {
  if (_entry.lockedBy.empty()) return;
  try {
    ChangeLock({});
  } catch (const QRVException&) {
    // The object is gone from the store, and its lock with it.
  }
}

QRVIPLMStoredObject_var QRVPLMStoredObject::Create(QRVPLMEntry entry, const std::filesystem::path& source) {
  if (entry.extension.starts_with('.')) entry.extension.erase(0, 1);
  entry.originalPath = source.string();
  entry.attributes.insert_or_assign(QRVPLMStore::identifierAttribute, entry.identifier);
  entry.attributes.try_emplace(QRVPLMStore::versionAttribute);
  QRVPLMStore::Store(entry, source, {});
  return Make(std::move(entry));
}

QRVIPLMStoredObject_var QRVPLMStoredObject::Make(QRVPLMEntry entry) {
  const auto maker = Makers().find(entry.kind);
  QRV_ASSERT(maker != Makers().end());
  QRVIPLMStoredObject_var object;
  object.Adopt(maker->second(std::move(entry)));
  return object;
}

HRESULT QRVPLMStoredObject::SetValue(const char* name, const char* value) {
  return QRVProtect(
      [&] {
        const std::string_view changed = name ? name : "";
        const std::string_view text = value ? value : "";
        if (changed == QRVPLMStore::identifierAttribute && text != _entry.identifier)
          QRVRaiseSystemError("QRVSystemError_ERR_0204", {changed}, QRV_HERE);
        QRVPLMStore::CheckAttribute(changed, text);
        _entry.attributes.insert_or_assign(std::string(changed), std::string(text));
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVPLMStoredObject::GetValue(const char* name, QRVUnicodeString& value) {
  const auto found = _entry.attributes.find(name ? name : "");
  if (found == _entry.attributes.end()) return E_FAIL;
  value = QRVUnicodeString(found->second);
  return S_OK;
}

HRESULT QRVPLMStoredObject::ListProperties(QRVList<QRVUnicodeString>& names) {
  for (const auto& [name, value] : _entry.attributes) names.Append(QRVUnicodeString(name));
  return S_OK;
}

QRVUnicodeString QRVPLMStoredObject::GetIdentificationText() {
  QRVList<QRVUnicodeString> names;
  ListProperties(names);
  QRVUnicodeString text;
  for (const QRVUnicodeString& name : names) {
    QRVUnicodeString value;
    GetValue(name.c_str(), value);
    if (name == QRVPLMStore::versionAttribute && value.IsEmpty()) value = QRVPLMStore::noVersion;
    if (!text.IsEmpty()) text += pairSeparator;
    text += name.View();
    text += valueSeparator;
    text += value.View();
  }
  return text;
}

QRVPLMDocument_var QRVPLMStoredObject::GetDocument() {
  if (!_document) OpenStoredCopy();
  return _document;
}

void QRVPLMStoredObject::OpenStoredCopy() {
  _document = QRVPLMDocument::Open(QRVPLMStore::ContentPath(_entry));
}

HRESULT QRVPLMStoredObject::Save() {
  return QRVProtect(
      [&] {
        QRVPLMStore::Write(_entry, _holder);
        if (_document) _document->Save();
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVPLMStoredObject::Lock() {
  return QRVProtect([&] { return ChangeLock(_holder); }, QRV_HERE);
}

HRESULT QRVPLMStoredObject::Unlock() {
  return QRVProtect(
      [&] {
        if (_entry.lockedBy != _holder)
          QRVRaiseSystemError("QRVSystemError_ERR_0210", {_entry.identifier, _entry.type}, QRV_HERE);
        return ChangeLock({});
      },
      QRV_HERE);
}

// Only the lock changes in the store; the properties wait for Save.
HRESULT QRVPLMStoredObject::ChangeLock(const std::string& holder) {
  auto stored = QRVPLMStore::Read(_entry.type, _entry.identifier);
  if (!stored) QRVRaiseSystemError("QRVSystemError_ERR_0208", {_entry.identifier, _entry.type}, QRV_HERE);
  stored->lockedBy = holder;
  QRVPLMStore::Write(*stored, _holder);
  _entry.lockedBy = holder;
  return S_OK;
}

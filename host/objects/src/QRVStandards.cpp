#include "QRVStandards.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <string>
#include <type_traits>

#include "QRVResources.h"

namespace {

constexpr char keySeparator = '.';
constexpr char valuePrefix = 'v';
constexpr char typeAttribute[] = "type";
constexpr char enumAttribute[] = "enum";
constexpr char nameAttribute[] = "name";

struct TypeName {
  const char* name;
  QRVStandardValueType type;
};
constexpr TypeName typeNames[] = {
    {"Integer", QRVStandardInteger},
    {"Text", QRVStandardText},
    {"Enumeration", QRVStandardEnumeration},
    {"Color", QRVStandardColor},
};

// The segment before the first separator, and what follows it.
std::pair<std::string_view, std::string_view> Split(std::string_view key) {
  const auto at = key.find(keySeparator);
  if (at == std::string_view::npos) return {key, {}};
  return {key.substr(0, at), key.substr(at + 1)};
}

pugi::xml_attribute ValueAt(pugi::xml_node node, int index) {
  return node.attribute((valuePrefix + std::to_string(index)).c_str());
}

int ValueCount(pugi::xml_node node) {
  int count = 0;
  while (ValueAt(node, count + 1)) ++count;
  return count;
}

HRESULT ToInteger(const char* text, int& value) {
  const std::string_view digits(text);
  int read = 0;
  const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
  if (failure != std::errc() || end != digits.data() + digits.size()) return E_FAIL;
  value = read;
  return S_OK;
}

using Reads = QRVIStandardValue;

// A read of the manager is the same read of the standard that the key names.
template <class... Args>
HRESULT Forward(Reads* standard, const char* key, HRESULT (Reads::*read)(const char*, Args...),
                std::type_identity_t<Args>... args) {
  return standard ? (standard->*read)(key, args...) : E_FAIL;
}

}  // namespace

struct QRVStandard::Content {
  pugi::xml_document document;
  pugi::xml_node root;
  std::string name;

  // The node of a whole key, which begins with the standard's name; null when it is missing.
  pugi::xml_node Find(const char* key) const {
    auto [first, path] = Split(key ? key : "");
    if (first != name) return {};
    pugi::xml_node node = root;
    while (node && !path.empty()) {
      const auto [segment, rest] = Split(path);
      node = node.child(std::string(segment).c_str());
      path = rest;
    }
    return node;
  }

  // The value at an index from 1 of the node of the key; null when either is missing.
  pugi::xml_attribute Value(const char* key, int index) const {
    const pugi::xml_node node = Find(key);
    return node && index >= 1 ? ValueAt(node, index) : pugi::xml_attribute();
  }
};

QRVStandard::QRVStandard(std::unique_ptr<Content> content) : _content(std::move(content)) {}

QRVStandard::~QRVStandard() = default;

QRVStandard_var QRVStandard::Read(const std::filesystem::path& file) {
  auto content = std::make_unique<Content>();
  if (file.empty() || !content->document.load_file(file.c_str())) return nullptr;
  content->root = content->document.document_element();
  content->name = content->root.attribute(nameAttribute).as_string(file.stem().c_str());
  QRVStandard_var standard;
  standard.Adopt(new QRVStandard(std::move(content)));
  return standard;
}

const char* QRVStandard::GetName() const { return _content->name.c_str(); }

HRESULT QRVStandard::GetValueCount(const char* key, int& count) {
  const pugi::xml_node node = _content->Find(key);
  if (!node) return E_FAIL;
  count = ValueCount(node);
  return S_OK;
}

HRESULT QRVStandard::GetValueType(const char* key, int& type) {
  const pugi::xml_node node = _content->Find(key);
  if (!node) return E_FAIL;
  const std::string_view name = node.attribute(typeAttribute).as_string();
  const auto* known = std::find_if(std::begin(typeNames), std::end(typeNames), [&](const TypeName& entry) {
    return name == std::string_view(entry.name);
  });
  type = known == std::end(typeNames) ? QRVStandardNoValue : known->type;
  return S_OK;
}

HRESULT QRVStandard::GetEnumType(const char* key, QRVString& type) {
  const pugi::xml_attribute enumeration = _content->Find(key).attribute(enumAttribute);
  if (!enumeration) return E_FAIL;
  type = QRVString(enumeration.as_string());
  return S_OK;
}

HRESULT QRVStandard::GetEnumValue(const char* key, QRVString& value) {
  if (!_content->Find(key).attribute(enumAttribute)) return E_FAIL;
  return GetText(key, 1, value);
}

HRESULT QRVStandard::GetInteger(const char* key, int& value) { return GetInteger(key, 1, value); }

HRESULT QRVStandard::GetText(const char* key, int index, QRVString& value) {
  const pugi::xml_attribute text = _content->Value(key, index);
  if (!text) return E_FAIL;
  value = QRVString(text.as_string());
  return S_OK;
}

HRESULT QRVStandard::GetInteger(const char* key, int index, int& value) {
  const pugi::xml_attribute text = _content->Value(key, index);
  return text ? ToInteger(text.as_string(), value) : E_FAIL;
}

HRESULT QRVStandardManager::FindStandard(const char* name, QRVStandard_var& standard) {
  const auto found = std::find_if(_standards.begin(), _standards.end(), [&](const QRVStandard_var& held) {
    return name && std::string_view(held->GetName()) == std::string_view(name);
  });
  standard = found == _standards.end() ? nullptr : *found;
  return standard ? S_OK : E_FAIL;
}

HRESULT QRVStandardManager::ImportStandard(const char* fileName, int, QRVStandard_var& standard) {
  standard = fileName ? QRVStandard::Read(QRVFindResource(std::string("standards/") + fileName)) : nullptr;
  if (!standard) return E_FAIL;
  std::erase_if(_standards, [&](const QRVStandard_var& held) {
    return std::string_view(held->GetName()) == std::string_view(standard->GetName());
  });
  _standards.push_back(standard);
  return S_OK;
}

QRVStandard* QRVStandardManager::StandardOf(const char* key) const {
  const std::string name(Split(key ? key : "").first);
  for (const auto& standard : _standards)
    if (name == standard->GetName()) return standard.Get();
  return nullptr;
}

HRESULT QRVStandardManager::GetValueCount(const char* key, int& count) {
  return Forward(StandardOf(key), key, &Reads::GetValueCount, count);
}
HRESULT QRVStandardManager::GetValueType(const char* key, int& type) {
  return Forward(StandardOf(key), key, &Reads::GetValueType, type);
}
HRESULT QRVStandardManager::GetEnumType(const char* key, QRVString& type) {
  return Forward(StandardOf(key), key, &Reads::GetEnumType, type);
}
HRESULT QRVStandardManager::GetEnumValue(const char* key, QRVString& value) {
  return Forward(StandardOf(key), key, &Reads::GetEnumValue, value);
}
HRESULT QRVStandardManager::GetInteger(const char* key, int& value) {
  return Forward<int&>(StandardOf(key), key, &Reads::GetInteger, value);
}
HRESULT QRVStandardManager::GetText(const char* key, int index, QRVString& value) {
  return Forward(StandardOf(key), key, &Reads::GetText, index, value);
}
HRESULT QRVStandardManager::GetInteger(const char* key, int index, int& value) {
  return Forward<int, int&>(StandardOf(key), key, &Reads::GetInteger, index, value);
}

#include "QRVMsgCatalog.h"

#include <cctype>
#include <map>
#include <string>
#include <unordered_map>

#include "QRVKeyValueFile.h"
#include "QRVResources.h"

namespace {

constexpr char placeholderMark[] = "/p";

using Catalogue = std::unordered_map<std::string, std::string>;

// A text is one line of its file, in which the two characters \n stand for a line end.
std::string WithLineEnds(const std::string& text) {
  std::string ended;
  ended.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
      ended.push_back('\n');
      ++at;
    } else {
      ended.push_back(text[at]);
    }
  }
  return ended;
}

Catalogue Parse(const std::filesystem::path& file) {
  Catalogue texts;
  // The first text of a key counts.
  for (auto& [key, text] : QRVReadKeyValueFile(file)) texts.try_emplace(std::move(key), WithLineEnds(text));
  return texts;
}

// Catalogues by the path they were read from, so that another resource directory gives another file.
const Catalogue* Load(const char* catalog) {
  static std::map<std::filesystem::path, Catalogue> loaded;
  if (!catalog || !*catalog) return nullptr;
  const auto file = QRVFindResource(std::string("messages/") + catalog + ".msg");
  if (file.empty()) return nullptr;
  auto found = loaded.find(file);
  if (found == loaded.end()) found = loaded.emplace(file, Parse(file)).first;
  return &found->second;
}

// Replaces each /pN by the N-th parameter; the digits after "/p" are read whole, so /p12 is the twelfth.
std::string Fill(std::string_view text, const std::vector<QRVUnicodeString>& parameters) {
  std::string filled;
  for (auto at = text.find(placeholderMark); at != std::string_view::npos; at = text.find(placeholderMark)) {
    auto end = at + sizeof placeholderMark - 1;
    std::size_t number = 0;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
      number = number * 10 + (text[end++] - '0');
    filled.append(text.substr(0, at));
    if (number >= 1 && number <= parameters.size())
      filled.append(parameters[number - 1].Std());
    else
      filled.append(text.substr(at, end - at));
    text.remove_prefix(end);
  }
  filled.append(text);
  return filled;
}

}  // namespace

std::optional<QRVUnicodeString> QRVMsgCatalog::FindMessage(const char* catalog, const char* key,
                                                           const std::vector<QRVUnicodeString>& parameters) {
  const Catalogue* texts = Load(catalog);
  if (!texts || !key) return std::nullopt;
  const auto found = texts->find(key);
  if (found == texts->end()) return std::nullopt;
  return QRVUnicodeString(Fill(found->second, parameters));
}

QRVUnicodeString QRVMsgCatalog::BuildMessage(const char* catalog, const char* key,
                                             const std::vector<QRVUnicodeString>& parameters,
                                             const QRVUnicodeString& defaultText) {
  if (auto text = FindMessage(catalog, key, parameters)) return *text;
  if (!defaultText.IsEmpty()) return defaultText;
  return QRVUnicodeString(key);
}

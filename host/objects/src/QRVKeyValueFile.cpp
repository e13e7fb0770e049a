#include "QRVKeyValueFile.h"

#include <fstream>
#include <string_view>

namespace {

constexpr char commentMark = '#';
constexpr char separator = '=';
constexpr char blanks[] = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

QRVKeyValueLines QRVReadKeyValueFile(const std::filesystem::path& file) {
  QRVKeyValueLines lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const std::string_view content = Trimmed(line);
    const auto at = content.find(separator);
    if (content.empty() || content.front() == commentMark || at == std::string_view::npos) continue;
    lines.emplace_back(Trimmed(content.substr(0, at)), Trimmed(content.substr(at + 1)));
  }
  return lines;
}

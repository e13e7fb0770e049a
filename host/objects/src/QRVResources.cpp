#include "QRVResources.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace {
constexpr char resourcesVariable[] = "QRV_RESOURCES";
constexpr char listSeparator = ':';
}  // namespace

std::vector<std::filesystem::path> QRVResourceDirectories() {
  std::vector<std::filesystem::path> directories;
  if (const char* list = std::getenv(resourcesVariable)) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const auto end = rest.find(listSeparator);
      if (const auto entry = rest.substr(0, end); !entry.empty()) directories.emplace_back(entry);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }
#ifdef QRV_RESOURCE_DIR
  directories.emplace_back(QRV_RESOURCE_DIR);
#endif
  return directories;
}

std::filesystem::path QRVFindResource(std::string_view relativePath) {
  for (const auto& directory : QRVResourceDirectories()) {
    auto candidate = directory / relativePath;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
  }
  return {};
}

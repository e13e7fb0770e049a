#include "QRVProcessDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <system_error>

namespace {

// Owns one directory and removes it, with whatever was written there, at the end of the process.
class OwnedDirectory {
 public:
  explicit OwnedDirectory(std::string_view purpose)
      : _path(std::filesystem::temp_directory_path() /
              ("qrv-" + std::string(purpose) + "-" + std::to_string(::getpid()))) {}
  OwnedDirectory(const OwnedDirectory&) = delete;
  OwnedDirectory& operator=(const OwnedDirectory&) = delete;
  ~OwnedDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace

const std::filesystem::path& QRVProcessDirectory(std::string_view purpose) {
  static std::map<std::string, OwnedDirectory, std::less<>> directories;
  auto found = directories.find(purpose);
  if (found == directories.end()) found = directories.try_emplace(std::string(purpose), purpose).first;
  return found->second.Path();
}

std::filesystem::path QRVWorkDirectory(const char* variable, std::string_view purpose) {
  const char* directory = std::getenv(variable);
  return directory && *directory ? std::filesystem::path(directory) : QRVProcessDirectory(purpose);
}

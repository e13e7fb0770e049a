// The tests' own resources, found before the shipped ones.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path TestDataDirectory() {
  return std::filesystem::path(QRV_TEST_SOURCE_DIR) / "data";
}

// Puts the test data in front of the resource directories, once per process.
inline void UseTestResources() {
  static const bool done = [] {
    std::string directories = TestDataDirectory().string();
    if (const char* shipped = std::getenv("QRV_RESOURCES"); shipped && *shipped)
      directories += ":" + std::string(shipped);
    return ::setenv("QRV_RESOURCES", directories.c_str(), 1) == 0;
  }();
  (void)done;
}

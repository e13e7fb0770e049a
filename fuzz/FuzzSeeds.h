// Fuzz targets write their own seed corpus with the product's writers: run with QRV_FUZZ_SEEDS set to a
// directory, a target writes its seeds there in LLVMFuzzerInitialize and exits.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FuzzSeeds {
 public:
  // Writes one seed under its name.
  void Add(const std::string& name, std::string_view bytes) {
    std::ofstream(_directory / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Add(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    Add(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // Runs `write` and exits when the environment asks for seeds; returns otherwise.
  static void WriteIfAsked(const std::function<void(FuzzSeeds&)>& write) {
    const char* directory = std::getenv("QRV_FUZZ_SEEDS");
    if (!directory || !*directory) return;
    FuzzSeeds seeds(directory);
    std::filesystem::create_directories(seeds._directory);
    write(seeds);
    std::exit(0);
  }

 private:
  explicit FuzzSeeds(std::filesystem::path directory) : _directory(std::move(directory)) {}
  std::filesystem::path _directory;
};

// The input as a string, for the text readers.
inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Builds nothing yet: it shows that the sheet-metal library comes up with the process.
#include <link.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

namespace {

struct Search {
  std::string name;
  std::string path;
};

// The path of the loaded shared object whose file name contains `name`, or an empty text.
std::string LoadedObject(const std::string& name) {
  Search search{name, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        if (std::string(info->dlpi_name).find(search.name) == std::string::npos) return 0;
        search.path = info->dlpi_name;
        return 1;
      },
      &search);
  return search.path;
}

}  // namespace

int main(int argc, char** argv) try {
  CLI::App app{"Builds example sheet-metal parts."};
  CLI11_PARSE(app, argc, argv);

  const auto library = LoadedObject("libqrvsheetmetal");
  if (library.empty()) {
    std::cerr << "The sheet-metal library is not loaded.\n";
    return 1;
  }
  std::cout << "The sheet-metal library is loaded from " << library << ".\n";
  return 0;
} catch (const std::exception& error) {
  std::cerr << error.what() << "\n";
  return 1;
}

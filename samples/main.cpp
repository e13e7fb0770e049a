// Builds nothing yet: it shows that the sheet-metal library comes up with the process and what it
// registered there.
#include <CLI/CLI.hpp>
#include <iostream>

#include "QRVDictionary.h"
#include "QRVISmLibraryIdentity.h"

int main(int argc, char** argv) try {
  CLI::App app{"Builds example sheet-metal parts."};
  CLI11_PARSE(app, argc, argv);

  void* answer = nullptr;
  if (FAILED(QRVInstantiateComponent(QRVSmLibraryLateType, QRVISmLibraryIdentity::ClassId(), &answer))) {
    std::cerr << "The sheet-metal library is not loaded.\n";
    return 1;
  }
  QRVISmLibraryIdentity_var library;
  library.Adopt(static_cast<QRVISmLibraryIdentity*>(answer));
  const int count = library->GetRegisteredCount();
  std::cout << "The sheet-metal library " << library->GetLibraryName() << " is loaded, with " << count
            << (count == 1 ? " class" : " classes") << " registered.\n";
  return 0;
} catch (const std::exception& error) {
  std::cerr << error.what() << "\n";
  return 1;
}

// XML standards and the key-value settings files: the input is written to a file, read as a standard,
// then every node that the XML itself holds is asked for all its values; the same file is read as a
// settings file.
#include <unistd.h>

#include <pugixml.hpp>

#include "FuzzSeeds.h"
#include "QRVKeyValueFile.h"
#include "QRVResources.h"
#include "QRVStandards.h"

namespace {
void WriteSeeds(FuzzSeeds& seeds) {
  for (const char* shipped :
       {"standards/Fenwardis.xml", "settings/Fenwardis.txt", "settings/Knowledge.txt"}) {
    std::ifstream in(QRVFindResource(shipped), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    seeds.Add(std::filesystem::path(shipped).filename().string(), text);
  }
}

// The dotted keys of every element below the root, as the standard names its nodes.
void CollectKeys(const pugi::xml_node& node, const std::string& key, std::vector<std::string>& keys) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string below = key + "." + child.name();
    keys.push_back(below);
    CollectKeys(child, below, keys);
  }
}

void AskEverything(QRVStandard& standard, const std::string& key) {
  int count = 0, type = 0, integer = 0;
  QRVString text;
  standard.GetValueType(key.c_str(), type);
  standard.GetEnumType(key.c_str(), text);
  standard.GetEnumValue(key.c_str(), text);
  standard.GetInteger(key.c_str(), integer);
  if (FAILED(standard.GetValueCount(key.c_str(), count))) count = 0;
  for (int index = -1; index <= count + 1; ++index) {
    standard.GetText(key.c_str(), index, text);
    standard.GetInteger(key.c_str(), index, integer);
  }
}

// The file each input is written to, removed when the target ends.
struct ScratchFile {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("qrv-fuzz-standard-" + std::to_string(getpid()) + ".xml");
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

const std::filesystem::path& Scratch() {
  static const ScratchFile file;
  return file.path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSeeds::WriteIfAsked(WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Scratch(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  (void)QRVReadKeyValueFile(Scratch());
  const QRVHandle<QRVStandard> standard = QRVStandard::Read(Scratch());
  if (!standard) return 0;
  const std::string name = standard->GetName();
  AskEverything(*standard, name);
  AskEverything(*standard, "");
  AskEverything(*standard, name + ".");

  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  std::vector<std::string> keys;
  CollectKeys(document.document_element(), name, keys);
  for (const std::string& key : keys) AskEverything(*standard, key);
  return 0;
}

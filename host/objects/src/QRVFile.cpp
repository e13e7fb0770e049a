#include "QRVFile.h"

#include <cstdio>
#include <map>
#include <memory>

namespace {

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;

struct OpenFiles {
  std::map<int, File> byNumber;
  int lastNumber = 0;

  static OpenFiles& Get() {
    static OpenFiles files;
    return files;
  }
  std::FILE* Find(int number) const {
    const auto found = byNumber.find(number);
    return found == byNumber.end() ? nullptr : found->second.get();
  }
};

}  // namespace

HRESULT QRVFOpen(const char* path, const char* mode, int* number) {
  if (number) *number = 0;
  if (!path || !mode || !number) return E_INVALIDARG;
  File file(std::fopen(path, mode));
  if (!file) return E_FAIL;
  auto& files = OpenFiles::Get();
  *number = ++files.lastNumber;
  files.byNumber.emplace(*number, std::move(file));
  return S_OK;
}

HRESULT QRVFGets(char* buffer, int size, int number) {
  std::FILE* file = OpenFiles::Get().Find(number);
  if (!file || !buffer || size <= 0) return E_INVALIDARG;
  return std::fgets(buffer, size, file) ? S_OK : E_FAIL;
}

HRESULT QRVFClose(int number) { return OpenFiles::Get().byNumber.erase(number) ? S_OK : E_INVALIDARG; }

int QRVFEof(int number) {
  std::FILE* file = OpenFiles::Get().Find(number);
  if (!file) return 0;
  const int next = std::getc(file);
  if (next == EOF) return 0;
  std::ungetc(next, file);
  return 1;
}

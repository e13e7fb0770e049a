#include "QRVKBWReplay.h"

#include <dlfcn.h>

#include "QRVRaiseSystemError.h"

namespace {

constexpr char noLoaderKey[] = "QRVSystemError_ERR_0103";
constexpr char otherOperatorKey[] = "QRVSystemError_ERR_0104";
constexpr char loaderPrefix[] = "QRVLoad";
constexpr short recordHeaderVersion = 1;
constexpr char inProcess[] = "the process";

// A library is named as its developers know it, "QRVBendora"; its file is then libQRVBendora.so. A
// name that is already a file name is taken as it is.
std::string FileOf(const std::string& library) {
  if (library.find('/') != std::string::npos || library.find(".so") != std::string::npos) return library;
  return "lib" + library + ".so";
}

// The library already loaded, else loaded now. Neither is ever closed, since the operators it rebuilds
// run its code. A library that the process holds under another file name is found in the global scope.
void* OpenLibrary(const std::string& library) {
  if (library.empty()) return RTLD_DEFAULT;
  const std::string file = FileOf(library);
  if (void* loaded = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD)) return loaded;
  if (void* opened = dlopen(file.c_str(), RTLD_NOW)) return opened;
  return RTLD_DEFAULT;
}

std::string LastLoaderError() {
  const char* reason = dlerror();
  return reason ? reason : "";
}

}  // namespace

void QRVExtKBWReplay::GetSharedlibOfOperator(const char*, char*& library) { library = nullptr; }

void QRVExtKBWReplay::WriteOperator(QRVKBWStream& stream, const char* operatorId, short version,
                                    const std::function<void(QRVKBWStream&)>& writeInput) {
  QRVStreamPosition position = 0;
  short headerVersion = 0;
  stream.OpenWriteStreamHeader(position, headerVersion, recordHeaderVersion);
  stream.WriteString(operatorId ? operatorId : "");
  stream.WriteShort(version);
  writeInput(stream);
  stream.CloseWriteStreamHeader(position, headerVersion);
}

void* QRVExtKBWReplay::FindLoader(const char* operatorId) {
  char* name = nullptr;
  GetSharedlibOfOperator(operatorId, name);
  const std::unique_ptr<char[]> owned(name);
  const std::string library = name ? name : "";
  const std::string symbol = loaderPrefix + std::string(operatorId ? operatorId : "");

  dlerror();  // forget an earlier failure
  void* handle = OpenLibrary(library);
  const std::string openFailure = LastLoaderError();
  if (void* loader = dlsym(handle, symbol.c_str())) return loader;
  const std::string where = library.empty() ? inProcess : library;
  QRVRaiseSystemError(noLoaderKey, {symbol, where, openFailure.empty() ? LastLoaderError() : openFailure},
                      QRV_HERE);
}

QRVExtKBWReplay::Record QRVExtKBWReplay::OpenRecord(QRVKBWStream& stream) {
  Record record{};
  stream.OpenReadStreamHeader(record.position, record.headerVersion, recordHeaderVersion);
  try {
    stream.ReadString(record.operatorId);
    stream.ReadShort(record.version);
  } catch (...) {
    CloseRecord(stream, record);
    throw;
  }
  return record;
}

void QRVExtKBWReplay::RaiseOtherOperator(const Record& record, const char* asked) {
  QRVRaiseSystemError(otherOperatorKey, {record.operatorId, asked}, QRV_HERE);
}

void QRVExtKBWReplay::CloseRecord(QRVKBWStream& stream, const Record& record) {
  stream.CloseReadStreamHeader(record.position, record.headerVersion);
}

// The link from kind-2 codes to their errors, and the one pending error.
//
// A kind-2 code is 0xA0000000 plus a 28-bit serial number. The latest errors sit in a ring indexed by
// the serial; each entry keeps its serial, so a code whose entry has been reused names nothing.
#include <array>
#include <cstdint>

#include "QRVError.h"

namespace {

constexpr std::uint32_t codeBase = 0xA0000000u;
constexpr std::uint32_t codeMask = 0xF0000000u;
constexpr std::uint32_t serialMask = 0x0FFFFFFFu;
constexpr std::size_t ringSize = 4096;

struct Entry {
  std::uint32_t serial = 0;
  QRVError_var error;
};

struct CodeBook {
  std::array<Entry, ringSize> ring;
  // Serial 0 is never given, so that the empty entries name nothing.
  std::uint32_t lastSerial = 0;
  QRVError_var pending;

  static CodeBook& Get() {
    static CodeBook book;
    return book;
  }

  HRESULT Record(QRVError* error) {
    lastSerial = (lastSerial & serialMask) == serialMask ? 1 : lastSerial + 1;
    Entry& entry = ring[lastSerial % ringSize];
    entry = {lastSerial, QRVError_var(error)};
    pending = entry.error;
    return static_cast<HRESULT>(codeBase | lastSerial);
  }

  Entry* Find(HRESULT code) {
    const auto bits = static_cast<std::uint32_t>(code);
    if ((bits & codeMask) != codeBase) return nullptr;
    const std::uint32_t serial = bits & serialMask;
    Entry& entry = ring[serial % ringSize];
    return serial != 0 && entry.serial == serial && entry.error ? &entry : nullptr;
  }

  void StopPending(const QRVError* error) {
    if (pending.Get() == error) pending = nullptr;
  }
};

}  // namespace

HRESULT QRVError::GetReturn(int kind, QRVError* error, void*, const char* source, int line) {
  if (kind == 1) return S_OK;
  if (kind != 2 || !error) return E_FAIL;
  // The place of the throw tells more than the frame that caught it.
  if (source && !*error->GetSource()) error->Setup(source, line);
  return CodeBook::Get().Record(error);
}

QRVError_var QRVError::QRVGetLastError(HRESULT code, void*) {
  auto& book = CodeBook::Get();
  const Entry* entry = book.Find(code);
  if (!entry) return nullptr;
  book.StopPending(entry->error.Get());
  return entry->error;
}

void QRVError::QRVCleanLastError() { CodeBook::Get().pending = nullptr; }

QRVError_var QRVError::TakePendingError() { return std::exchange(CodeBook::Get().pending, nullptr); }

void QRVError::Flush() {
  // The ring may hold the last reference.
  const QRVError_var keep(this);
  auto& book = CodeBook::Get();
  book.StopPending(this);
  for (Entry& entry : book.ring)
    if (entry.error.Get() == this) entry = {};
}

void QRVError::ForgetAllCodes() {
  auto& book = CodeBook::Get();
  book.ring = {};
  book.pending = nullptr;
}

/*
 * Answers with the same library name for any operator, as a new array including its terminating
 * null, which the caller must release with delete[].
 */
#include "QRVSmStreamFactory.h"

#include <cstring>

#include "QRVDictionary.h"

namespace {
constexpr char libraryName[] = "QRVBendora";
}  // namespace

QRVSmStreamFactory::~QRVSmStreamFactory() = default;

void QRVSmStreamFactory::GetSharedlibOfOperator(const char*, char*& library) {
  library = new char[sizeof libraryName];
  std::memcpy(library, libraryName, sizeof libraryName);
}

QRV_TIE(QRVIKBWStreamFactory, QRVSmStreamFactory, "QRVSmStreamFactory");
QRV_CREATABLE(QRVSmStreamFactory);

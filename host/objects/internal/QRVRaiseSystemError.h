// Host-level errors of this layer: a QRVSystemError of the catalogue "QRVSystemError", whose text is
// filled with the given parameters.
#pragma once

#include <initializer_list>

#include "QRVString.h"
#include "QRVTypes.h"

[[noreturn]] void QRVRaiseSystemError(const char* key, std::initializer_list<QRVUnicodeString> parameters,
                                      const char* source, int line);

// The same error as a code that names it; the error becomes pending.
HRESULT QRVSystemErrorCode(const char* key, std::initializer_list<QRVUnicodeString> parameters,
                           const char* source, int line);

// Broken invariants. They are no errors of the component model: nothing but the top of the program
// catches them, so no protected frame can hide one.
#pragma once

#include <stdexcept>
#include <string>

#include "QRVTypes.h"

class QRV_EXPORT QRVFatalError : public std::logic_error {
 public:
  // The text is "AssertionFailed:" and the condition, then the place.
  QRVFatalError(const char* condition, const char* source, int line);
};

[[noreturn]] QRV_EXPORT void QRVFatal(const char* condition, const char* source, int line);

#define QRV_ASSERT(condition) ((condition) ? static_cast<void>(0) : QRVFatal(#condition, __FILE__, __LINE__))

#include "QRVAssert.h"

QRVFatalError::QRVFatalError(const char* condition, const char* source, int line)
    : std::logic_error(std::string("AssertionFailed:") + condition + " (" + (source ? source : "?") + ":" +
                       std::to_string(line) + ")") {}

void QRVFatal(const char* condition, const char* source, int line) {
  throw QRVFatalError(condition, source, line);
}

// Debug output. Ordinary runs dump whole journals into the default output, so it is silent until a
// stream is given to it.
#pragma once

#include <ostream>

#include "QRVTypes.h"

class QRV_EXPORT QRVKBWOutput {
 public:
  // Writes into that stream's buffer, with formatting of its own.
  explicit QRVKBWOutput(std::ostream& target);
  QRVKBWOutput(const QRVKBWOutput&) = delete;
  QRVKBWOutput& operator=(const QRVKBWOutput&) = delete;

  std::ostream& GetStream() { return _stream; }
  operator std::ostream&() { return _stream; }
  template <class T>
  QRVKBWOutput& operator<<(const T& value) {
    _stream << value;
    return *this;
  }
  QRVKBWOutput& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
    _stream << manipulator;
    return *this;
  }
  // False while the output goes nowhere, so that callers can skip building a dump.
  bool IsActive() const { return _stream.rdbuf() != nullptr; }

  // The default output.
  static QRVKBWOutput& GetOut();
  // Turns the default output on into that stream, or off with null.
  static void SetOut(std::ostream* target);

 private:
  explicit QRVKBWOutput(std::streambuf* buffer);

  std::ostream _stream;
};

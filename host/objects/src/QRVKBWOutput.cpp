#include "QRVKBWOutput.h"

QRVKBWOutput::QRVKBWOutput(std::ostream& target) : _stream(target.rdbuf()) {}

QRVKBWOutput::QRVKBWOutput(std::streambuf* buffer) : _stream(buffer) {}

QRVKBWOutput& QRVKBWOutput::GetOut() {
  static QRVKBWOutput out(static_cast<std::streambuf*>(nullptr));
  return out;
}

// A stream without a buffer fails every output and writes nothing; a buffer given again clears its state.
void QRVKBWOutput::SetOut(std::ostream* target) {
  GetOut()._stream.rdbuf(target ? target->rdbuf() : nullptr);
}

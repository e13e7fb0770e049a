#include "QRVString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

int QRVStringBase::Search(std::string_view text, int start, int mode) const {
  if (start < 0 || start > GetLength()) return -1;
  const std::string_view own(_text);
  const auto found = mode == SearchLast ? own.rfind(text) : own.find(text, static_cast<std::size_t>(start));
  if (found == std::string_view::npos) return -1;
  if (mode == SearchLast && static_cast<int>(found) < start) return -1;
  return static_cast<int>(found);
}

std::string QRVStringBase::Sub(int start, int length) const {
  const int size = GetLength();
  start = std::clamp(start, 0, size);
  const int rest = size - start;
  length = length < 0 ? rest : std::min(length, rest);
  return _text.substr(start, length);
}

int QRVStringBase::ReplaceAll(std::string_view from, std::string_view to) {
  if (from.empty()) return 0;
  int count = 0;
  for (std::size_t at = _text.find(from); at != std::string::npos; at = _text.find(from, at + to.size())) {
    _text.replace(at, from.size(), to);
    ++count;
  }
  return count;
}

void QRVStringBase::Strip(int mode, char character) {
  if (mode & StripEnd) {
    const auto last = _text.find_last_not_of(character);
    _text.erase(last == std::string::npos ? 0 : last + 1);
  }
  if (mode & StripStart) _text.erase(0, std::min(_text.find_first_not_of(character), _text.size()));
}

void QRVStringBase::ToUpper() {
  for (char& c : _text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void QRVStringBase::ToLower() {
  for (char& c : _text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

namespace {
template <class Number>
int Format(std::string& text, Number value, const char* format) {
  char buffer[128];
  const int written = std::snprintf(buffer, sizeof buffer, format, value);
  if (written < 0) return 0;
  text.assign(buffer, std::min<int>(written, sizeof buffer - 1));
  return written;
}
}  // namespace

int QRVStringBase::BuildFromNum(int value, const char* format) {
  return Format(_text, value, format ? format : "%d");
}

int QRVStringBase::BuildFromNum(double value, const char* format) {
  return Format(_text, value, format ? format : "%g");
}

int QRVStringBase::ConvertToNum(int* value, const char* format) const {
  int read = 0;
  if (!value || std::sscanf(_text.c_str(), format ? format : "%d", &read) != 1) return 0;
  *value = read;
  return 1;
}

int QRVStringBase::ConvertToNum(double* value, const char* format) const {
  double read = 0;
  if (!value || std::sscanf(_text.c_str(), format ? format : "%lf", &read) != 1) return 0;
  *value = read;
  return 1;
}

// FNV-1a: the same in every run, unlike std::hash.
unsigned int QRVStringBase::ComputeHashKey() const {
  std::uint32_t hash = 2166136261u;
  for (const unsigned char c : _text) hash = (hash ^ c) * 16777619u;
  return hash;
}

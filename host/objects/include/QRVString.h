// Strings. Both kinds hold bytes unchanged, so a single byte 0xB0 survives as a degree sign. Positions
// count from 0 and an absent text is at -1. Comparison and search are case-sensitive.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "QRVTypes.h"

class QRV_EXPORT QRVStringBase {
 public:
  // How Search looks: from the start (1) or for the last occurrence (2).
  enum SearchMode { SearchFirst = 1, SearchLast = 2 };
  // What Strip cuts: the start (1), the end only (2), or both (3).
  enum StripMode { StripStart = 1, StripEnd = 2, StripBoth = 3 };

  QRVStringBase() = default;
  QRVStringBase(const char* text) : _text(text ? text : "") {}
  QRVStringBase(std::string text) : _text(std::move(text)) {}
  QRVStringBase(std::string_view text) : _text(text) {}
  QRVStringBase(const char* text, int length) : _text(text ? std::string(text, length) : std::string()) {}

  const char* ConvertToChar() const { return _text.c_str(); }
  const char* CastToCharPtr() const { return _text.c_str(); }
  const char* c_str() const { return _text.c_str(); }
  const std::string& Std() const { return _text; }
  std::string_view View() const { return _text; }
  operator std::string_view() const { return _text; }

  int GetLengthInChar() const { return static_cast<int>(_text.size()); }
  int GetLengthInByte() const { return static_cast<int>(_text.size()); }
  int GetLength() const { return static_cast<int>(_text.size()); }
  bool IsNull() const { return _text.empty(); }
  bool IsEmpty() const { return _text.empty(); }

  // The position of the text, or -1.
  int Search(std::string_view text, int start = 0, int mode = SearchFirst) const;
  int SearchSubString(std::string_view text, int start = 0, int mode = SearchFirst) const {
    return Search(text, start, mode);
  }
  bool Contains(std::string_view text) const { return Search(text) >= 0; }
  bool StartsWith(std::string_view text) const { return View().starts_with(text); }
  bool EndsWith(std::string_view text) const { return View().ends_with(text); }

  // Length -1 takes the rest. Out-of-range positions are clamped.
  std::string Sub(int start, int length = -1) const;
  // Replaces every occurrence; answers how many were replaced.
  int ReplaceAll(std::string_view from, std::string_view to);
  void Strip(int mode = StripBoth, char character = ' ');
  void ToUpper();
  void ToLower();
  void Append(std::string_view text) { _text.append(text); }
  void Resize(int length, char fill = ' ') { _text.resize(length < 0 ? 0 : length, fill); }

  // Numbers convert by C formats. BuildFromNum answers the count written, ConvertToNum the count read
  // (0 when the text holds no number, and then the value is unchanged).
  int BuildFromNum(int value, const char* format = "%d");
  int BuildFromNum(double value, const char* format = "%g");
  int ConvertToNum(int* value, const char* format = "%d") const;
  int ConvertToNum(double* value, const char* format = "%lf") const;

  // The same in every run.
  unsigned int ComputeHashKey() const;
  char operator[](int index) const { return _text[index]; }

 protected:
  std::string _text;
};

// Two kinds that convert into each other freely.
class QRV_EXPORT QRVString : public QRVStringBase {
 public:
  using QRVStringBase::QRVStringBase;
  QRVString() = default;
  QRVString(const QRVStringBase& other) : QRVStringBase(other) {}

  QRVString SubString(int start, int length = -1) const { return QRVString(Sub(start, length)); }
  QRVString& operator+=(std::string_view text) {
    Append(text);
    return *this;
  }
  QRVString& operator+=(const char* text) {
    Append(text ? text : "");
    return *this;
  }
};

class QRV_EXPORT QRVUnicodeString : public QRVStringBase {
 public:
  using QRVStringBase::QRVStringBase;
  QRVUnicodeString() = default;
  QRVUnicodeString(const QRVStringBase& other) : QRVStringBase(other) {}

  void BuildFromChar(const char* text) { _text = text ? text : ""; }
  QRVUnicodeString SubString(int start, int length = -1) const {
    return QRVUnicodeString(Sub(start, length));
  }
  QRVUnicodeString& operator+=(std::string_view text) {
    Append(text);
    return *this;
  }
  QRVUnicodeString& operator+=(const char* text) {
    Append(text ? text : "");
    return *this;
  }
};

// Templates, so that no other type converts into a string to be compared: std::string_view compared
// with a text stays the standard library's comparison.
template <std::derived_from<QRVStringBase> A, std::derived_from<QRVStringBase> B>
bool operator==(const A& a, const B& b) {
  return a.Std() == b.Std();
}
template <std::derived_from<QRVStringBase> A>
bool operator==(const A& a, const char* b) {
  return a.Std() == (b ? b : "");
}
template <std::derived_from<QRVStringBase> A>
bool operator==(const A& a, std::string_view b) {
  return a.View() == b;
}
template <std::derived_from<QRVStringBase> A, std::derived_from<QRVStringBase> B>
std::strong_ordering operator<=>(const A& a, const B& b) {
  return a.Std() <=> b.Std();
}
inline QRVUnicodeString operator+(const QRVUnicodeString& a, std::string_view b) {
  QRVUnicodeString sum(a);
  sum.Append(b);
  return sum;
}
inline QRVString operator+(const QRVString& a, std::string_view b) {
  QRVString sum(a);
  sum.Append(b);
  return sum;
}
inline std::ostream& operator<<(std::ostream& out, const QRVStringBase& text) { return out << text.Std(); }

template <>
struct std::hash<QRVUnicodeString> {
  std::size_t operator()(const QRVUnicodeString& text) const { return std::hash<std::string>{}(text.Std()); }
};
template <>
struct std::hash<QRVString> {
  std::size_t operator()(const QRVString& text) const { return std::hash<std::string>{}(text.Std()); }
};

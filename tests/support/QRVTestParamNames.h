// Names and printouts of parameterised tests made from what their parameters mean, so that a test's
// name stays the same from build to build and `ctest -R` can name it:
//
//   INSTANTIATE_TEST_SUITE_P(Holes, HoleCases, testing::Values(...), QRVParamName());
//
// QRVParamName() names a case by QRVParamText of its parameter: a struct's `name` field, a view by
// "Folded" or "Flat", a number by its digits ("0_0005", "Minus1"), a bool by "True" or "False", a pair
// or tuple by its parts joined with "_". A parameter type without a name gets an overload
// `std::string QRVParamText(const Case&)` beside it, found by argument-dependent lookup; a lambda that
// names the cases of one suite does as well. QRV_PARAM_PRINTER(Case) prints the parameter in the test's
// output as QRVParamText does, in place of its raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "QRVIMfViewManager.h"

// The text as a test name may hold it: letters and digits; a '.' becomes '_', a '-' "Minus", and
// a letter after any other character is raised, so that "on the top" gives "onTheTop".
inline std::string QRVTestName(std::string_view text) {
  std::string name;
  bool raise = false;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += raise ? char(std::toupper(static_cast<unsigned char>(c))) : c;
      raise = false;
    } else if (c == '.' || c == '_') {
      name += '_';
    } else if (c == '-') {
      name += "Minus";
    } else {
      raise = !name.empty();
    }
  }
  return name.empty() ? "Empty" : name;
}

inline std::string QRVParamText(const char* text) {
  if (!text) return "None";
  if (std::strcmp(text, QRVFoldedView) == 0) return "Folded";
  if (std::strcmp(text, QRVFlatView) == 0) return "Flat";
  return QRVTestName(text);
}
inline std::string QRVParamText(const std::string& text) { return QRVParamText(text.c_str()); }
inline std::string QRVParamText(std::string_view text) { return QRVParamText(std::string(text)); }
inline std::string QRVParamText(bool value) { return value ? "True" : "False"; }

template <class Number>
  requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>)
std::string QRVParamText(Number value) {
  std::ostringstream text;
  text.precision(6);
  text << +value;
  return QRVTestName(text.str());
}

template <class Case>
  requires requires(const Case& c) { QRVParamText(c.name); }
std::string QRVParamText(const Case& c) {
  return QRVParamText(c.name);
}

template <class... Parts>
std::string QRVParamText(const std::tuple<Parts...>& parts);
template <class First, class Second>
std::string QRVParamText(const std::pair<First, Second>& parts) {
  return QRVParamText(parts.first) + "_" + QRVParamText(parts.second);
}
template <class... Parts>
std::string QRVParamText(const std::tuple<Parts...>& parts) {
  std::string name;
  std::apply([&](const auto&... part) { ((name += (name.empty() ? "" : "_") + QRVParamText(part)), ...); },
             parts);
  return name;
}

// The fourth argument of INSTANTIATE_TEST_SUITE_P.
struct QRVParamName {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return QRVTestName(QRVParamText(info.param));
  }
};

// Prints a parameter of the type, in the namespace that declares it, by its QRVParamText.
#define QRV_PARAM_PRINTER(Type)                                                \
  [[maybe_unused]] inline void PrintTo(const Type& value, std::ostream* out) { \
    using ::QRVParamText;                                                      \
    *out << QRVParamText(value);                                               \
  }

// The formula language: numbers, + - * /, parentheses, PI, sin, cos, tan, atan, log (decimal), abs,
// min and max, and the inputs a1, a2, ... It works on plain doubles and checks no units.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QRVFormula {
 public:
  // Where the body names an input, so that it can be read back with other names.
  struct Reference {
    std::size_t begin;
    std::size_t length;
    int input;  // from 1
  };

  // The parsed body, or null with the reason and its position in `error`.
  static std::unique_ptr<QRVFormula> Parse(std::string_view body, std::string& error);
  ~QRVFormula();

  // Nothing when an input that the body uses is missing, or when finite inputs give a result that is not
  // finite (a division by zero). An input that is not finite is passed on: the result is what the
  // arithmetic makes of it, so that whatever reads the output sees the value it was given.
  std::optional<double> Evaluate(const std::vector<std::optional<double>>& inputs) const;
  const std::vector<Reference>& References() const { return _references; }
  // The highest input number used.
  int HighestInput() const;

  struct Node;

 private:
  QRVFormula() = default;
  bool UsesNonFiniteInput(const std::vector<std::optional<double>>& inputs) const;
  std::unique_ptr<Node> _root;
  std::vector<Reference> _references;
};

// A recursive-descent parser into a small tree, and its evaluation.
#include "QRVFormula.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// How deep a body may nest, counting operators, calls, signs and parentheses. Parsing, evaluation and
// the tree's destruction all recurse that deep, so a deeper body is refused rather than left to
// overflow the stack.
constexpr int maxNesting = 256;

enum class Op { Number, Input, Add, Subtract, Multiply, Divide, Negate, Call };

// The functions of the language, by name and number of arguments (0 for any number from 1).
struct Function {
  const char* name;
  int arity;
  double (*apply)(const std::vector<double>&);
};

// The functions read a[0] or take the least or greatest element unchecked. The parser guarantees
// at least one argument, and exactly the stated number where that is not 0. Angles are in radians,
// as in the standard library.
const Function functions[] = {
    {"sin", 1, [](const std::vector<double>& a) { return std::sin(a[0]); }},
    {"cos", 1, [](const std::vector<double>& a) { return std::cos(a[0]); }},
    {"tan", 1, [](const std::vector<double>& a) { return std::tan(a[0]); }},
    {"atan", 1, [](const std::vector<double>& a) { return std::atan(a[0]); }},
    {"log", 1, [](const std::vector<double>& a) { return std::log10(a[0]); }},
    {"abs", 1, [](const std::vector<double>& a) { return std::fabs(a[0]); }},
    {"min", 0, [](const std::vector<double>& a) { return *std::min_element(a.begin(), a.end()); }},
    {"max", 0, [](const std::vector<double>& a) { return *std::max_element(a.begin(), a.end()); }},
};

}  // namespace

struct QRVFormula::Node {
  // The operation decides which fields count: `value` for Number, `input` (from 1) for Input,
  // `function` for Call. `function` points into the static table and is not owned. Operands stand
  // in the order they were written.
  Op op;
  double value = 0;
  int input = 0;
  const Function* function = nullptr;
  std::vector<std::unique_ptr<Node>> operands;
  int depth = 1;  // of the tree below and with this node
};

namespace {

using Node = QRVFormula::Node;

struct ParseError {
  std::string reason;
  // Counts from 0; Parse() adds one for the message.
  std::size_t position;
};

class Parser {
 public:
  // Keeps a view of the text and a reference to the caller's list, so both must outlive the
  // parser.
  Parser(std::string_view text, std::vector<QRVFormula::Reference>& references)
      : _text(text), _references(references) {}

  std::unique_ptr<Node> Whole() {
    auto root = Sum();
    Blank();
    // Sum() stops at the first character it cannot use, so anything left over is an error. In "1
    // 2" the sum ends after 1, and the 2 is reported at position 3.
    if (_at < _text.size()) Fail("unexpected '" + std::string(1, _text[_at]) + "'");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { throw ParseError{reason, _at}; }

  // Counts one level of the descent while it lasts.
  struct Level {
    explicit Level(Parser& parser) : _parser(parser) {
      // When this throws, the destructor does not run and the count stays one too high, which has
      // no effect because the exception ends the parse.
      if (++_parser._nesting > maxNesting) _parser.Fail("nested too deeply");
    }
    ~Level() { --_parser._nesting; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

   private:
    Parser& _parser;
  };

  // A node gets the depth of its deepest operand and one more, which chains such as a1+a1+... raise
  // without any descent.
  std::unique_ptr<Node> Deepest(std::unique_ptr<Node> node) const {
    // Operands already have their own depth, so one level of them is enough. In a1+a1+a1 the inner
    // sum gets 2 and the outer 3; a chain of 256 terms just passes and one of 257 is refused.
    for (const auto& operand : node->operands) node->depth = std::max(node->depth, operand->depth + 1);
    if (node->depth > maxNesting) Fail("nested too deeply");
    return node;
  }

  void Blank() {
    while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at]))) ++_at;
  }
  bool Take(char c) {
    // Blanks are skipped even when the character does not match, so after a failed Take() the
    // position is at the next visible character or the end.
    Blank();
    if (_at < _text.size() && _text[_at] == c) {
      ++_at;
      return true;
    }
    return false;
  }
  static std::unique_ptr<Node> Join(Op op, std::unique_ptr<Node> left, std::unique_ptr<Node> right) {
    auto node = std::make_unique<Node>();
    node->op = op;
    node->operands.push_back(std::move(left));
    // A sign has one operand and passes null here, which must not enter the tree because
    // evaluation follows every operand.
    if (right) node->operands.push_back(std::move(right));
    return node;
  }
  std::unique_ptr<Node> Make(Op op, std::unique_ptr<Node> left, std::unique_ptr<Node> right = nullptr) const {
    return Deepest(Join(op, std::move(left), std::move(right)));
  }

  // sum := product { (+|-) product }
  std::unique_ptr<Node> Sum() {
    // The loop makes the tree so far the left operand of the next one, so 8-3-2 is (8-3)-2 = 3.
    // Recursing on the right would give 7.
    auto left = Product();
    for (;;) {
      if (Take('+'))
        left = Make(Op::Add, std::move(left), Product());
      else if (Take('-'))
        left = Make(Op::Subtract, std::move(left), Product());
      else
        return left;
    }
  }
  // product := unary { (*|/) unary }
  std::unique_ptr<Node> Product() {
    // Groups from the left as Sum() does: 8/4*2 is 4. A sign binds tighter, so -a1*a2 negates a1
    // first.
    auto left = Unary();
    for (;;) {
      if (Take('*'))
        left = Make(Op::Multiply, std::move(left), Unary());
      else if (Take('/'))
        left = Make(Op::Divide, std::move(left), Unary());
      else
        return left;
    }
  }
  // unary := (+|-) unary | primary
  std::unique_ptr<Node> Unary() {
    // Parentheses, arguments and repeated signs all come back through here, so counting in this
    // one place bounds the whole descent.
    const Level level(*this);
    if (Take('-')) return Make(Op::Negate, Unary());
    // A plus sign leaves no node behind, but it still takes a level.
    if (Take('+')) return Unary();
    return Primary();
  }
  // primary := number | ( sum ) | PI | aN | function ( sum {, sum} )
  std::unique_ptr<Node> Primary() {
    Blank();
    if (_at >= _text.size()) Fail("the formula ends too early");
    if (Take('(')) {
      auto inner = Sum();
      if (!Take(')')) Fail("')' expected");
      return inner;
    }
    const char c = _text[_at];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return Number();
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return Name();
    Fail("unexpected '" + std::string(1, c) + "'");
  }
  std::unique_ptr<Node> Number() {
    // strtod needs a terminated string, which a view does not promise, hence the copy. An exponent
    // is read as part of the number, so 2e3 is 2000.
    const std::string rest(_text.substr(_at));
    char* end = nullptr;
    const double value = std::strtod(rest.c_str(), &end);
    // A lone point gets here too, and nothing can be converted from it.
    if (end == rest.c_str()) Fail("a number expected");
    _at += static_cast<std::size_t>(end - rest.c_str());
    auto node = std::make_unique<Node>();
    node->op = Op::Number;
    node->value = value;
    return node;
  }
  std::unique_ptr<Node> Name() {
    const std::size_t begin = _at;
    while (_at < _text.size() && (std::isalnum(static_cast<unsigned char>(_text[_at])) || _text[_at] == '_'))
      ++_at;
    const std::string_view name = _text.substr(begin, _at - begin);
    auto node = std::make_unique<Node>();
    // Names are compared exactly, so "pi" is an unknown name.
    if (name == "PI") {
      node->op = Op::Number;
      node->value = std::numbers::pi;
      return node;
    }
    // Only digits may follow the a, so that abs and atan go on to the function table, as does a
    // single a.
    if (name.size() > 1 && name[0] == 'a' && std::all_of(name.begin() + 1, name.end(), [](char d) {
          return std::isdigit(static_cast<unsigned char>(d));
        })) {
      node->op = Op::Input;
      const auto [end, failure] = std::from_chars(name.data() + 1, name.data() + name.size(), node->input);
      // A number too large for an int ends up here instead of wrapping round to some other input.
      if (failure != std::errc() || end != name.data() + name.size()) Fail("no such input");
      if (node->input < 1) Fail("inputs count from a1");
      // One entry for each occurrence, in the order of the text, so a1+a1 gives two. Offsets count
      // from 0 and cover the a as well.
      _references.push_back({begin, name.size(), node->input});
      return node;
    }
    const auto function = std::find_if(std::begin(functions), std::end(functions),
                                       [&](const Function& f) { return name == f.name; });
    if (function == std::end(functions)) {
      // Steps back so that the error points at the start of the name and not behind it.
      _at = begin;
      Fail("unknown name '" + std::string(name) + "'");
    }
    node->op = Op::Call;
    node->function = function;
    if (!Take('(')) Fail("'(' expected after " + std::string(name));
    // The first argument is parsed unconditionally, so f() is an error and the argument list of a
    // call is not empty.
    do node->operands.push_back(Sum());
    while (Take(','));
    if (!Take(')')) Fail("')' expected");
    if (function->arity && static_cast<int>(node->operands.size()) != function->arity)
      Fail(std::string(name) + " takes " + std::to_string(function->arity) + " argument");
    return Deepest(std::move(node));
  }

  std::string_view _text;
  std::size_t _at = 0;
  std::vector<QRVFormula::Reference>& _references;
  int _nesting = 0;
};

// Evaluates the operands first; one without a value leaves everything above it without a value.
// The depth limit of the parser bounds the recursion.
std::optional<double> Evaluated(const Node& node, const std::vector<std::optional<double>>& inputs) {
  std::vector<double> values;
  for (const auto& operand : node.operands) {
    const auto value = Evaluated(*operand, inputs);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  switch (node.op) {
    case Op::Number:
      return node.value;
    case Op::Input:
      if (node.input > static_cast<int>(inputs.size())) return std::nullopt;
      // a1 is at index 0. The entry may itself be empty, which counts as a missing input.
      return inputs[node.input - 1];
    case Op::Add:
      return values[0] + values[1];
    case Op::Subtract:
      return values[0] - values[1];
    case Op::Multiply:
      return values[0] * values[1];
    case Op::Divide:
      // Division by zero is not caught here; Evaluate() sorts out results that are not finite.
      return values[0] / values[1];
    case Op::Negate:
      return -values[0];
    case Op::Call:
      return node.function->apply(values);
  }
  return std::nullopt;
}

}  // namespace

// Defined here because destroying the tree needs the complete Node, which the header only
// declares.
QRVFormula::~QRVFormula() = default;

std::unique_ptr<QRVFormula> QRVFormula::Parse(std::string_view body, std::string& error) {
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<QRVFormula> formula(new QRVFormula);
  try {
    formula->_root = Parser(body, formula->_references).Whole();
  } catch (const ParseError& failure) {
    // `error` is written on failure only, so a caller should go by the returned pointer. The
    // half-built formula and its references are dropped.
    error = failure.reason + " at " + std::to_string(failure.position + 1);
    return nullptr;
  }
  return formula;
}

std::optional<double> QRVFormula::Evaluate(const std::vector<std::optional<double>>& inputs) const {
  const auto value = Evaluated(*_root, inputs);
  // With 1/a1, an a1 of 0 gives infinity from a finite input and so no value. With a1*2, an
  // infinite a1 gives infinity, which is passed on.
  if (!value || std::isfinite(*value) || UsesNonFiniteInput(inputs)) return value;
  return std::nullopt;
}

bool QRVFormula::UsesNonFiniteInput(const std::vector<std::optional<double>>& inputs) const {
  for (const Reference& reference : _references)
    if (reference.input <= static_cast<int>(inputs.size()))
      if (const auto& input = inputs[reference.input - 1]; input && !std::isfinite(*input)) return true;
  return false;
}

int QRVFormula::HighestInput() const {
  // Stays 0 for a body without inputs. a1+a3 gives 3 even though a2 is not used, since inputs are
  // found by position.
  int highest = 0;
  for (const Reference& reference : _references) highest = std::max(highest, reference.input);
  return highest;
}

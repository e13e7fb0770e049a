// Formula bodies: parsed, evaluated with inputs of every kind, and their references checked against the
// body they point into.
#include <cmath>
#include <limits>

#include "FuzzSeeds.h"
#include "QRVFormula.h"

namespace {
const std::vector<std::optional<double>> inputs = {
    1.5, -2, 0, std::nullopt, 1e300, std::numeric_limits<double>::infinity(), 3};

void WriteSeeds(FuzzSeeds& seeds) {
  const char* bodies[] = {
      "2*a1",
      "a1+a2",
      "(a1 - a2) / 2 + 3.5e-2",
      "sin(PI/6) * cos(a3) + tan(0.1) - atan(a1)",
      "log(100) + abs(-a2) * min(a1, a2) - max(a1, 7)",
      "-(-a1) * ((a2))",
      "a12 + a3 * 1e3",
  };
  int n = 0;
  for (const char* body : bodies) seeds.Add("body-" + std::to_string(++n), std::string_view(body));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSeeds::WriteIfAsked(WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body = FuzzText(data, size);
  std::string error;
  const auto formula = QRVFormula::Parse(body, error);
  if (!formula) return 0;
  for (const QRVFormula::Reference& reference : formula->References())
    if (reference.begin + reference.length > body.size() || reference.input < 1 ||
        reference.input > formula->HighestInput())
      std::abort();  // a reference outside the body it was read from
  (void)formula->Evaluate(inputs);
  (void)formula->Evaluate({});
  return 0;
}

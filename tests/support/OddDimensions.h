// Dimensions given what no designer means: zero, negative, huge, below the model's resolution, not a number
// and infinite. Each value either builds a sound sheet of the volumes worked out by hand for it, or leaves
// an update error on the feature that reads it with the results of the features before that one as they
// were; a refused value changes nothing. The good value then rebuilds the part.
//
//   ExpectOddValuesHandled(part, {.name = "leg", .good = 10, .set = [&](double v) { return SetLeg(v); },
//                                 .volumes = [](double leg) { return Volumes{...}; },
//                                 .reader = flange});
#pragma once

#include <functional>
#include <limits>

#include "QRVSheetPart.h"

inline constexpr double OddValues[] = {
    0, -1, 1e9, 1e-12, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};

struct Volumes {
  double folded;
  double flat;
};

struct OddDimension {
  const char* name;
  double good;
  // Sets the value as a host command does; a failed code is a refusal.
  std::function<HRESULT(double)> set;
  // Of the sound sheet the value builds; a value that cannot build one gives NaN volumes.
  std::function<Volumes(double)> volumes;
  // The feature that stores the update error of a value it cannot bear.
  QRVISpecObject_var reader;
};

// Tries every odd value on the dimension of the part, which is up to date with the good value.
void ExpectOddValuesHandled(SheetPart& part, const OddDimension& dimension);

// The box: a square wall of side 20 sqrt(N), a flange with a leg of 20 on each of its four edges, a hole
// of diameter 6 drilled at (10, 10) and a rectangular pattern of it, sqrt(N) by sqrt(N) at a pitch of 20,
// then a multi corner relief defined in the flat pattern that finds the four corners itself; built in
// both views, each feature on the result of the one before it. scripts/bench compares 1,600 holes with
// 400 in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

#include "BoxPart.h"

namespace {

void BoxInBothViews(benchmark::State& state) {
  for (auto _ : state) {
    const SheetPart part = BuildBox(int(state.range(0)));
    benchmark::DoNotOptimize(part.Flat());
  }
}

}  // namespace

BENCHMARK(BoxInBothViews)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

// The bracket's flat pattern laid out by the nesting feature on a sheet that holds N copies on a grid of
// sqrt(N) by sqrt(N): margins of 10, a gap of 5 between copies, the part's grain along the sheet's X, the
// best of the engine's criteria, as in the sample. Timed: the nesting made behind the bracket and built in
// both views. Beside it, the time that the layout engine's placer itself took, read from its own counter;
// scripts/bench holds the placer to most of the run, and the run's growth from 100 copies to 400 to the
// placer's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVIZLPNesting.h"
#include "QRVNestEngine.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"
#include "QRVVrnNestingFactory.h"
#include "StockParts.h"

namespace {

constexpr double kMargin = 10, kGap = 5;

void Nesting(benchmark::State& state) {
  const int rows = int(std::lround(std::sqrt(double(state.range(0)))));
  double engine = 0;
  int count = 0;
  // Each bracket goes untimed, at the start of the next round or after the last one.
  std::optional<SheetPart> made;
  for (auto _ : state) {
    state.PauseTiming();
    made.reset();
    SheetPart& bracket = made.emplace(MakeBracket());
    const QRVBody* flat = bracket.Flat();
    if (!flat) throw std::runtime_error("the bracket has no flat pattern");
    const QRVMathBox box = QRVBodyKernelBox(*flat);
    const double length = box.GetHigh().GetX() - box.GetLow().GetX();
    const double width = box.GetHigh().GetY() - box.GetLow().GetY();
    QRVVrnNestingParameters parameters;
    // Room for the grid and less than a copy more either way.
    parameters.x = 2 * kMargin + rows * (length + kGap) - kGap + width / 2;
    parameters.y = 2 * kMargin + rows * (width + kGap) - kGap + width / 2;
    parameters.marginX = parameters.marginY = kMargin;
    parameters.gap = kGap;
    parameters.axisSystem = QRVIJWDFactory_var(bracket.Host().Container())->CreateAxisSystem(QRVMathAxis());
    parameters.grainConstraint = true;
    parameters.partGrain = QRVMathVector(1, 0, 0);
    QRVHandle<QRVVrnNestingFactory> factory;
    factory.Adopt(new QRVVrnNestingFactory());
    state.ResumeTiming();
    const double before = qrv_nest::TimeInNest();
    const QRVIZLPNesting_var nesting(factory->CreateNesting(bracket.Host().Container(), parameters).Get());
    if (!nesting) throw std::runtime_error("the nesting was not made");
    const std::string error = bracket.Host().Update();
    engine += qrv_nest::TimeInNest() - before;
    state.PauseTiming();
    if (!error.empty()) throw std::runtime_error("the nesting did not update: " + error);
    nesting->GetNumberOfResultingParts(count);
    if (count != rows * rows)
      throw std::runtime_error("the sheet took " + std::to_string(count) + " copies, not the grid of " +
                               std::to_string(rows * rows));
    state.ResumeTiming();
  }
  state.counters["copies"] = count;
  state.counters["engine_ms"] = benchmark::Counter(engine * 1000, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(Nesting)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

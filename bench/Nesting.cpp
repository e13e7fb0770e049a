// The bracket's flat pattern laid out by the nesting operator on a sheet that holds N copies, on a grid of
// sqrt(N) by sqrt(N): margins of 10, a gap of 5 between copies, no constraint on their turns, the best of
// the engine's criteria. Beside the whole run, the time that the layout engine's placer itself took, read
// from its own counter; scripts/bench holds the placer to most of the run, and the run's growth from 100
// copies to 400 to the placer's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVNestEngine.h"
#include "QRVSheetPart.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopologyChecks.h"
#include "QRVZLPNestingOperator.h"
#include "StockParts.h"

namespace {

constexpr double kMargin = 10, kGap = 5;

void Nesting(benchmark::State& state) {
  const int rows = int(std::lround(std::sqrt(double(state.range(0)))));
  SheetPart bracket = MakeBracket();
  QRVBody* flat = bracket.Flat();
  QRVFace* bottom = bracket.FaceAt(QRVFlatView, {50, 25, 0});
  if (!flat || !bottom) throw std::runtime_error("the bracket has no flat pattern");
  const QRVMathBox box = QRVBodyKernelBox(*flat);
  const double length = box.GetHigh().GetX() - box.GetLow().GetX();
  const double width = box.GetHigh().GetY() - box.GetLow().GetY();
  // Room for the grid and less than a copy more either way, turned or not. The engine places copies one
  // at a time and need not find the grid: it must place nine in ten of its copies.
  const double x = 2 * kMargin + rows * (length + kGap) - kGap + width / 2;
  const double y = 2 * kMargin + rows * (width + kGap) - kGap + width / 2;
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  double engine = 0;
  int count = 0;
  for (auto _ : state) {
    QRVKBWJournalList journal{nullptr};
    QRVTopData topData(configuration.Get(), &journal);
    auto op = std::make_unique<QRVZLPNestingOperator>(flat->GetFactory(), topData);
    op->SetBody(flat);
    op->SetBodyFixedCell(bottom);
    op->SetSheetDimensions(x, y);
    op->SetThickness(bracket.Thickness());
    op->SetMinDistanceBetweenParts(kGap);
    op->SetMinDistanceFromBoundaries(kMargin, kMargin);
    op->SetCriterion(QRVZLPNestingOperator::Automatic);
    const double before = qrv_nest::TimeInNest();
    op->Run();
    engine += qrv_nest::TimeInNest() - before;
    QRVBody* result = op->GetResult();
    op->GetNumberOfNestingParts(count);
    op.reset();
    if (!result || count < rows * rows * 9 / 10)
      throw std::runtime_error("the sheet took " + std::to_string(count) + " copies, not the grid of " +
                               std::to_string(rows * rows));
    state.PauseTiming();
    flat->GetFactory()->Remove(result);
    state.ResumeTiming();
  }
  state.counters["copies"] = count;
  state.counters["engine_ms"] = benchmark::Counter(engine * 1000, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(Nesting)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

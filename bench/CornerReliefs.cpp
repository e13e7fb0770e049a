// The multi corner relief over a part of N corners: a comb, a strip of wall with N / 2 tabs of 30 x 30
// standing on one long side, 50 apart, and a flange of leg 10 on each tab's two sides and its end, each
// made on the result of the flange before it, so that at each tab's two outer corners the end's bend meets
// a side's. Timed: the relief made in the flat pattern, finding the N corners itself, and the update that
// cuts the default circles in both views. scripts/bench compares 400 corners with 100 in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoxPart.h"

namespace {

constexpr double kTab = 30, kApart = 50, kStrip = 40, kLeg = 10;

SheetPart FlangedComb(int tabs) {
  const double pitch = kTab + kApart;
  SheetPart part(2, [&](QRVI2DWFFactory& draw) {
    std::vector<QRVMathPoint2D> outline = {{0, -kStrip}, {tabs * pitch, -kStrip}, {tabs * pitch, 0}};
    for (int k = tabs; k-- > 0;) {
      const double x = k * pitch + kApart / 2;
      outline.insert(outline.end(), {{x + kTab, 0}, {x + kTab, kTab}, {x, kTab}, {x, 0}});
    }
    outline.emplace_back(0, 0);
    QRVList<QRVI2DElement_var> points;
    for (const QRVMathPoint2D& corner : outline) points.Append(draw.CreatePoint(corner));
    for (int i = 1; i <= points.Size(); ++i) draw.CreateLine(points[i], points[i % points.Size() + 1]);
  });
  part.WithRadius(4);
  box::Updated(part);
  for (int k = 0; k < tabs; ++k) {
    const double x = k * pitch + kApart / 2;
    for (const QRVMathPoint& middle : {QRVMathPoint(x, kTab / 2, 0), QRVMathPoint(x + kTab / 2, kTab, 0),
                                       QRVMathPoint(x + kTab, kTab / 2, 0)}) {
      if (!part.Flange({.edge = middle, .type = 2, .leg = kLeg}))
        throw std::runtime_error("no flange was made");
      box::Updated(part);
    }
  }
  return part;
}

void MultiCornerRelief(benchmark::State& state) {
  const int sides = int(state.range(0));
  std::optional<SheetPart> part;
  for (auto _ : state) {
    state.PauseTiming();
    part.reset();
    part.emplace(FlangedComb(sides / 2));
    state.ResumeTiming();
    const int corners = box::AddMultiCornerRelief(*part);
    box::Updated(*part);
    if (corners != sides)
      throw std::runtime_error("the relief found " + std::to_string(corners) + " corners, not " +
                               std::to_string(sides));
    benchmark::DoNotOptimize(part->Flat());
  }
}

}  // namespace

BENCHMARK(MultiCornerRelief)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

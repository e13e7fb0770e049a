// Trimming 400 circles out of a plate, against one kernel boolean with the same 400 cylinders. Both run
// in one program so that scripts/bench can compare them on the same machine in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "SheetFixtures.h"
#include "sheet/QRVSheetKernelChecks.h"
#include "sheet/QRVTrimByThick.h"

namespace {
constexpr int kRows = 20;
constexpr double kPitch = 10, kRadius = 3, kThickness = 2, kSide = kRows * kPitch;

struct DrilledPlate {
  QRVGeoFactory factory;
  Sheet sheet;
  QRVBody* circles = nullptr;

  // The circles lie inside the bottom face, and are linked to it as lay-down would link them.
  DrilledPlate() {
    sheet = MakeSheet(factory, {kSide, kSide, kThickness});
    circles = factory.CreateBody();
    QRVFace& bottom = *sheet.bottomFaces[0];
    for (int i = 0; i < kRows; ++i)
      for (int j = 0; j < kRows; ++j) {
        QRVBody* circle =
            Circle(factory, {kPitch * (i + 0.5), kPitch * (j + 0.5), 0}, {0, 0, 1}, kRadius, {1, 0, 0});
        for (QRVCell* cell : circle->GetAllCells(-1)) cell->AddCarrier(bottom);
        circles->AddDomain(*circle->GetDomain(1));
      }
  }
};

void TrimByThickness(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto plate = std::make_unique<DrilledPlate>();
    std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(nullptr, plate->circles, plate->sheet.solid,
                                                              plate->sheet.bottom, 0, kThickness));
    for (QRVEdge* edge : EdgesOf(*plate->circles)) trim->SetSideForSplittingEdge(edge, nullptr, -1);
    state.ResumeTiming();
    trim->Run();
    benchmark::DoNotOptimize(trim->GetResult());
    state.PauseTiming();
    trim.reset();
    plate.reset();
    state.ResumeTiming();
  }
}

void KernelBoolean(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto plate = std::make_unique<DrilledPlate>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        QRVKernelVolumeAfterCut(*plate->sheet.solid, *plate->circles, {0, 0, -1}, {0, 0, kThickness + 2}));
    state.PauseTiming();
    plate.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(TrimByThickness)->Unit(benchmark::kMillisecond);
BENCHMARK(KernelBoolean)->Unit(benchmark::kMillisecond);
}  // namespace

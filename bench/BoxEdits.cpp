// The box of the sample, a wall of 100 x 60 with a flange on each edge and the multi corner relief at its
// four corners, edited and updated again and again: the first flange's leg goes from 20 to 25 and back,
// so that every later flange and the relief build again. What stays resident after 100 edits and after
// 1,000, which scripts/bench compares: memory that each edit leaves behind would show as a growth.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "BoxPart.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"

namespace {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BoxEdits(benchmark::State& state) {
  for (auto _ : state) {
    SheetPart part = BuildBox(0);
    const QRVListValQRVISpecObject_var features =
        QRVIDescendants_var(QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody().Get())
            ->GetDirectChildren("QRVISmPredefinedFlange");
    if (features.IsEmpty()) throw std::runtime_error("the box has no flange");
    const QRVISmPredefinedFlange_var flange(features[1].Get());
    double after100 = 0;
    for (int edit = 1; edit <= 1000; ++edit) {
      box::Check(flange->SetLength(edit % 2 ? 25 : 20), "the leg was refused");
      box::Updated(part);
      if (edit == 100) after100 = ResidentMegabytes();
    }
    state.counters["rss_after_100_MB"] = after100;
    state.counters["rss_after_1000_MB"] = ResidentMegabytes();
  }
}

}  // namespace

BENCHMARK(BoxEdits)->Unit(benchmark::kMillisecond)->Iterations(1);

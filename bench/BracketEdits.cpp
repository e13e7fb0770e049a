// The bracket edited and updated again and again: what stays resident after 100 edits and after 1,000,
// which scripts/bench compares. Memory that each edit leaves behind would show as a growth between the
// two.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "QRVISmPredefinedFlange.h"
#include "QRVSheetPart.h"

namespace {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BracketEdits(benchmark::State& state) {
  for (auto _ : state) {
    SheetPart part = Plate({100, 50, 2});
    part.Update();
    const QRVISmPredefinedFlange_var flange(part.Flange({.edge = {100, 25, 0}, .type = 2, .leg = 30}).Get());
    if (!flange) throw std::runtime_error("the bracket has no flange");
    part.Update();
    double after100 = 0;
    for (int edit = 1; edit <= 1000; ++edit) {
      if (FAILED(flange->SetLength(edit % 2 ? 40 : 30))) throw std::runtime_error("the leg was refused");
      if (!part.Host().Update().empty()) throw std::runtime_error("the bracket did not update");
      if (edit == 100) after100 = ResidentMegabytes();
    }
    state.counters["rss_after_100_MB"] = after100;
    state.counters["rss_after_1000_MB"] = ResidentMegabytes();
  }
}
}  // namespace

BENCHMARK(BracketEdits)->Unit(benchmark::kMillisecond)->Iterations(1);

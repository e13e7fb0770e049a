// A part of many separate hole features, rebuilt whole and edited at its end. Both are measured in one
// program so that scripts/bench can compare them in the same run: an edit of the last feature must
// rebuild that feature alone, not the part.
#include "HoleGridPart.h"

namespace {
using namespace holegrid;

// A square plate with one hole feature a grid point, each on the bottom face of the result before it.
struct DrilledPart : HoleGridPart {
  DrilledPart() {
    Update();
    Drill();
  }
};

DrilledPart& Part() {
  static DrilledPart part;
  return part;
}

// Every feature rebuilt: the thickness that all of them read changes.
void FullRebuild(benchmark::State& state) { holegrid::FullRebuild(state, Part()); }

// Only the last feature rebuilt: its diameter changes.
void EditLast(benchmark::State& state) { holegrid::EditLast(state, Part()); }
}  // namespace

BENCHMARK(FullRebuild)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(EditLast)->Unit(benchmark::kMillisecond)->MinTime(2);

// A part whose history unfolds its bends, drills 100 separate holes in the unfolded sheet and folds it
// back: a square wall of side 200 with a flange of leg 30 on each of its four edges, one unfold of every
// bend about the floor, the holes on a grid of pitch 20 each on the result before it, and one fold of
// every strip. Rebuilt whole and edited at its last hole in one program, so that scripts/bench can
// compare them in the same run: the edit must rebuild the last hole and the fold after it, not the part.
#include <cmath>
#include <stdexcept>

#include "HoleGridPart.h"
#include "QRVISmFoldUnfold.h"
#include "QRVTopologyChecks.h"

namespace {
using namespace holegrid;

constexpr double kLeg = 30;

struct RefoldedPart : HoleGridPart {
  QRVISpecObject_var fold;

  RefoldedPart() {
    Update();
    for (const QRVMathPoint& middle : {QRVMathPoint(kSide, kSide / 2, 0), QRVMathPoint(kSide / 2, kSide, 0),
                                       QRVMathPoint(0, kSide / 2, 0), QRVMathPoint(kSide / 2, 0, 0)}) {
      part.Flange({.edge = middle, .type = 2, .leg = kLeg});
      Update();
    }
    const double folded = QRVBodyVolume(*part.Folded());
    FoldUnfoldAll(false);
    Update();
    Drill();
    const double drilled = 100 * std::acos(-1.0) * kDiameter * kDiameter / 4 * 2;
    fold = FoldUnfoldAll(true);
    Update();
    if (std::fabs(QRVBodyVolume(*part.Folded()) - (folded - drilled)) > 1e-6 * folded)
      throw std::runtime_error("the tray did not fold back with its holes");
  }

  // A fold or an unfold of every bend after the last feature, about the floor.
  QRVISpecObject_var FoldUnfoldAll(bool folding) {
    const QRVISpecObject_var floor = Floor();
    const QRVIZLP_Factory_var factory(part.Host().Container());
    QRVISpecObject_var feature;
    Check(folding ? factory->CreateFold(part.Last(), feature) : factory->CreateUnfold(part.Last(), feature),
          "no fold or unfold was made");
    const QRVISmFoldUnfold_var foldUnfold(feature.Get());
    Check(foldUnfold->SetReference(floor), "the floor was refused as reference");
    Check(foldUnfold->SelectAllFaces(), "the bends were not found");
    return feature;
  }
};

RefoldedPart& Part() {
  static RefoldedPart part;
  return part;
}

// Every feature rebuilt: the thickness that all of them read changes.
void FullRebuild(benchmark::State& state) { holegrid::FullRebuild(state, Part()); }

// The last hole and the fold after it rebuilt: the hole's diameter changes.
void EditLast(benchmark::State& state) { holegrid::EditLast(state, Part()); }
}  // namespace

BENCHMARK(FullRebuild)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(EditLast)->Unit(benchmark::kMillisecond)->MinTime(2);

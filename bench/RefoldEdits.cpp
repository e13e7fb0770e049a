// A part whose history unfolds its bends, drills 100 separate holes in the unfolded sheet and folds it
// back: a square wall of side 200 with a flange of leg 30 on each of its four edges, one unfold of every
// bend about the floor, the holes on a grid of pitch 20 each on the result before it, and one fold of
// every strip. Rebuilt whole and edited at its last hole in one program, so that scripts/bench can
// compare them in the same run: the edit must rebuild the last hole and the fold after it, not the part.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

#include "QRVFace.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"

namespace {
constexpr int kHoles = 100;
constexpr double kPitch = 20, kDiameter = 6, kLeg = 30;
const double kSide = kPitch * std::sqrt(double(kHoles));

void Check(HRESULT code, const char* what) {
  if (FAILED(code)) throw std::runtime_error(what);
}

struct RefoldedPart {
  SheetPart part = Plate({kSide, kSide, 2});
  QRVIZLPHole_var last;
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
    const int rows = int(std::lround(std::sqrt(double(kHoles))));
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < rows; ++j) {
        last = AddHole(kPitch * (i + 0.5), kPitch * (j + 0.5));
        Update();
      }
    const double drilled = 100 * std::acos(-1.0) * kDiameter * kDiameter / 4 * 2;
    fold = FoldUnfoldAll(true);
    Update();
    if (std::fabs(QRVBodyVolume(*part.Folded()) - (folded - drilled)) > 1e-6 * folded)
      throw std::runtime_error("the tray did not fold back with its holes");
  }

  void Update() {
    if (!part.Host().Update().empty()) throw std::runtime_error("the part did not update");
  }

  QRVISpecObject_var Floor() const {
    const QRVISpecObject_var result = QRVStorage(part.Last(), QRVFoldedView, "result");
    return QRVIFeaturize_var(
               QRVBRepDecode(part.FaceAt(QRVFoldedView, {kSide / 2, kSide / 2, 0}), result).Get())
        ->Featurize();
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

  QRVIZLPHole_var AddHole(double x, double y) {
    const QRVISpecObject_var support = Floor();
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint({x, y});
    sketch->CloseEdition();
    QRVISpecObject_var feature;
    Check(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), "no hole was made");
    const QRVIZLPHole_var hole(feature.Get());
    QRVListValQRVISpecObject_var points;
    points.Append(QRVISpecObject_var(sketch.Get()));
    Check(hole->AddPoints(points), "the hole's point was refused");
    Check(hole->SetSupport(support), "the hole's support was refused");
    Check(hole->SetDiameter(kDiameter), "the hole's diameter was refused");
    return hole;
  }
};

RefoldedPart& Part() {
  static RefoldedPart part;
  return part;
}

// Every feature rebuilt: the thickness that all of them read changes.
void FullRebuild(benchmark::State& state) {
  RefoldedPart& refolded = Part();
  double thickness = 2;
  for (auto _ : state) {
    thickness = thickness == 2 ? 2.5 : 2;
    refolded.part.WithThickness(thickness);
    refolded.Update();
  }
}

// The last hole and the fold after it rebuilt: the hole's diameter changes.
void EditLast(benchmark::State& state) {
  RefoldedPart& refolded = Part();
  double diameter = kDiameter;
  for (auto _ : state) {
    diameter = diameter == kDiameter ? kDiameter + 1 : kDiameter;
    Check(refolded.last->SetDiameter(diameter), "the diameter was refused");
    refolded.Update();
  }
}
}  // namespace

BENCHMARK(FullRebuild)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(EditLast)->Unit(benchmark::kMillisecond)->MinTime(2);

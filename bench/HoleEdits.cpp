// A part of many separate hole features, rebuilt whole and edited at its end. Both are measured in one
// program so that scripts/bench can compare them in the same run: an edit of the last feature must
// rebuild that feature alone, not the part.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "QRVFace.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"

namespace {
constexpr int kHoles = 100;
constexpr double kPitch = 20, kDiameter = 6;
const double kSide = kPitch * std::sqrt(double(kHoles));

void Check(HRESULT code, const char* what) {
  if (FAILED(code)) throw std::runtime_error(what);
}

// A square plate with one hole feature a grid point, each on the bottom face of the result before it.
struct DrilledPart {
  SheetPart part = Plate({kSide, kSide, 2});
  QRVIZLPHole_var last;

  DrilledPart() {
    Update();
    const int rows = int(std::lround(std::sqrt(double(kHoles))));
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < rows; ++j) {
        last = AddHole(kPitch * (i + 0.5), kPitch * (j + 0.5));
        Update();
      }
  }

  void Update() {
    if (!part.Host().Update().empty()) throw std::runtime_error("the part did not update");
  }

  QRVIZLPHole_var AddHole(double x, double y) {
    const QRVISpecObject_var result = QRVStorage(part.Last(), QRVFoldedView, "result");
    const QRVISpecObject_var support =
        QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {kSide / 2, kSide / 2, 0}), result).Get())
            ->Featurize();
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

DrilledPart& Part() {
  static DrilledPart part;
  return part;
}

// Every feature rebuilt: the thickness that all of them read changes.
void FullRebuild(benchmark::State& state) {
  DrilledPart& drilled = Part();
  double thickness = 2;
  for (auto _ : state) {
    thickness = thickness == 2 ? 2.5 : 2;
    drilled.part.WithThickness(thickness);
    drilled.Update();
  }
}

// Only the last feature rebuilt: its diameter changes.
void EditLast(benchmark::State& state) {
  DrilledPart& drilled = Part();
  double diameter = kDiameter;
  for (auto _ : state) {
    diameter = diameter == kDiameter ? kDiameter + 1 : kDiameter;
    Check(drilled.last->SetDiameter(diameter), "the diameter was refused");
    drilled.Update();
  }
}
}  // namespace

BENCHMARK(FullRebuild)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(EditLast)->Unit(benchmark::kMillisecond)->MinTime(2);

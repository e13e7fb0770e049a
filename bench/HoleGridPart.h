// A square sheet drilled with a grid of separate hole features, each on the face of the result before it,
// and the two edits that its benchmarks compare: every feature rebuilt, or the last hole alone.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

#include "QRVFace.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"

namespace holegrid {

constexpr int kHoles = 100;
constexpr double kPitch = 20, kDiameter = 6;
const double kSide = kPitch * std::sqrt(double(kHoles));

inline void Check(HRESULT code, const char* what) {
  if (FAILED(code)) throw std::runtime_error(what);
}

struct HoleGridPart {
  SheetPart part = Plate({kSide, kSide, 2});
  QRVIZLPHole_var last;

  void Update() {
    if (!part.Host().Update().empty()) throw std::runtime_error("the part did not update");
  }

  // The face of the last result that covers the middle of the sheet.
  QRVISpecObject_var Floor() const {
    const QRVISpecObject_var result = QRVStorage(part.Last(), QRVFoldedView, "result");
    return QRVIFeaturize_var(
               QRVBRepDecode(part.FaceAt(QRVFoldedView, {kSide / 2, kSide / 2, 0}), result).Get())
        ->Featurize();
  }

  // One hole a grid point, the part updated after each.
  void Drill() {
    const int rows = int(std::lround(std::sqrt(double(kHoles))));
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < rows; ++j) {
        last = AddHole(kPitch * (i + 0.5), kPitch * (j + 0.5));
        Update();
      }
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

// Every feature rebuilt: the thickness that all of them read changes.
inline void FullRebuild(benchmark::State& state, HoleGridPart& drilled) {
  double thickness = 2;
  for (auto _ : state) {
    thickness = thickness == 2 ? 2.5 : 2;
    drilled.part.WithThickness(thickness);
    drilled.Update();
  }
}

// The last hole's diameter changes: it, and only what follows it, rebuilt.
inline void EditLast(benchmark::State& state, HoleGridPart& drilled) {
  double diameter = kDiameter;
  for (auto _ : state) {
    diameter = diameter == kDiameter ? kDiameter + 1 : kDiameter;
    Check(drilled.last->SetDiameter(diameter), "the diameter was refused");
    drilled.Update();
  }
}

}  // namespace holegrid

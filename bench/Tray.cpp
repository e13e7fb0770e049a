// The tray: a square wall of side 20 sqrt(N), a flange with a leg of 30 on each of its four edges, then
// one hole feature with N holes of diameter 6 on a grid of pitch 20 from (10, 10), built in both views.
// Against it, the kernel's boolean cuts the same N holes out of two plain plates, one for each view.
// Then what the sample program does with the tray once built: writing each view as a STEP file and
// drawing both in one picture, against the build itself; and the whole tray unfolded about its floor by
// one unfold feature, and folded back by one fold, against the same boolean. scripts/bench compares
// them in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Picture.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "sheet/QRVSheetKernelChecks.h"

namespace {
constexpr double kPitch = 20, kDiameter = 6, kThickness = 2, kLeg = 30;

void Check(HRESULT code, const char* what) {
  if (FAILED(code)) throw std::runtime_error(what);
}

std::vector<QRVMathPoint2D> Grid(int holes) {
  const int rows = int(std::ceil(std::sqrt(double(holes)) - 1e-9));
  std::vector<QRVMathPoint2D> centres;
  for (int i = 0; i < rows && int(centres.size()) < holes; ++i)
    for (int j = 0; j < rows && int(centres.size()) < holes; ++j)
      centres.emplace_back(kPitch / 2 + kPitch * j, kPitch / 2 + kPitch * i);
  return centres;
}

double Side(int holes) { return kPitch * std::sqrt(double(holes)); }

// The tray's features, each made on the result of the one before and built by the update engine.
SheetPart BuildTray(int holes) {
  const double side = Side(holes);
  SheetPart part = Plate({side, side, kThickness});
  part.Update();
  for (const QRVMathPoint& middle : {QRVMathPoint(side, side / 2, 0), QRVMathPoint(side / 2, side, 0),
                                     QRVMathPoint(0, side / 2, 0), QRVMathPoint(side / 2, 0, 0)}) {
    part.Flange({.edge = middle, .type = 2, .leg = kLeg});
    part.Update();
  }
  const QRVISpecObject_var result = QRVStorage(part.Last(), QRVFoldedView, "result");
  const QRVISpecObject_var support =
      QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {side / 2, side / 2, 0}), result).Get())
          ->Featurize();
  QRVListValQRVISpecObject_var points;
  for (const QRVMathPoint2D& centre : Grid(holes)) {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint(centre);
    sketch->CloseEdition();
    points.Append(QRVISpecObject_var(sketch.Get()));
  }
  QRVISpecObject_var feature;
  Check(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), "no hole was made");
  const QRVIZLPHole_var hole(feature.Get());
  Check(hole->AddPoints(points), "the hole's points were refused");
  Check(hole->SetSupport(support), "the hole's support was refused");
  Check(hole->SetDiameter(kDiameter), "the hole's diameter was refused");
  if (!part.Host().Update().empty()) throw std::runtime_error("the tray did not update");
  benchmark::DoNotOptimize(part.Flat());
  return part;
}

void TrayInBothViews(benchmark::State& state) {
  for (auto _ : state) BuildTray(int(state.range(0)));
}

// Both views of the built tray written as STEP files and drawn in one picture, as the sample program
// writes them.
void WrittenAndDrawn(benchmark::State& state) {
  const SheetPart part = BuildTray(int(state.range(0)));
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "bench-tray-output";
  std::filesystem::create_directories(out);
  for (auto _ : state) {
    for (const auto& [body, name] : {std::pair{part.Folded(), "folded"}, std::pair{part.Flat(), "flat"}})
      Check(QRVWriteStep(*body, (out / (std::string(name) + ".step")).string()), "a view was not written");
    if (!WritePicture({{"folded", part.Folded()}, {"flat", part.Flat()}}, (out / "views.svg").string()))
      throw std::runtime_error("the picture was not written");
  }
  std::filesystem::remove_all(out);
}

// A fold or an unfold of every bend of the part after its last feature, about the floor.
QRVISpecObject_var FoldUnfoldAll(const SheetPart& part, double side, bool fold) {
  const QRVISpecObject_var last = part.Last();
  const QRVISpecObject_var floor =
      QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {side / 2, side / 2, 0}),
                                      QRVStorage(last, QRVFoldedView, "result"))
                            .Get())
          ->Featurize();
  const QRVIZLP_Factory_var factory(part.Host().Container());
  QRVISpecObject_var feature;
  Check(fold ? factory->CreateFold(last, feature) : factory->CreateUnfold(last, feature),
        "no fold or unfold was made");
  const QRVISmFoldUnfold_var foldUnfold(feature.Get());
  Check(foldUnfold->SetReference(floor), "the floor was refused as reference");
  Check(foldUnfold->SelectAllFaces(), "the bends were not found");
  return feature;
}

double VolumeOf(const QRVISpecObject_var& feature, const char* view) {
  const QRVBody* body = QRVStoredBody(QRVStorage(feature.Get(), view, "result").Get());
  if (!body) throw std::runtime_error("a view has no result");
  return QRVBodyVolume(*body);
}

// The update of one fold or unfold of every bend after the tray's last feature, made and taken out again
// outside the timing. The first result is checked: unfolded, the folded view is the flat pattern's
// volume; folded back, the tray's.
void UpdateFoldUnfoldAll(benchmark::State& state, SheetPart& part, bool fold, double expected) {
  const double side = Side(int(state.range(0)));
  bool checked = false;
  for (auto _ : state) {
    state.PauseTiming();
    const QRVISpecObject_var feature = FoldUnfoldAll(part, side, fold);
    state.ResumeTiming();
    if (!part.Host().Update().empty()) throw std::runtime_error("the fold or unfold did not update");
    state.PauseTiming();
    if (!checked && std::fabs(VolumeOf(feature, QRVFoldedView) - expected) > 1e-6 * expected)
      throw std::runtime_error("the fold or unfold changed the sheet's volume");
    checked = true;
    LifeCycleObject_var(feature.Get())->remove(0);
    if (!part.Host().Update().empty()) throw std::runtime_error("the tray did not update again");
    state.ResumeTiming();
  }
}

void UnfoldTray(benchmark::State& state) {
  SheetPart part = BuildTray(int(state.range(0)));
  UpdateFoldUnfoldAll(state, part, false, QRVBodyVolume(*part.Flat()));
}

void FoldTray(benchmark::State& state) {
  SheetPart part = BuildTray(int(state.range(0)));
  const double folded = QRVBodyVolume(*part.Folded());
  FoldUnfoldAll(part, Side(int(state.range(0))), false);
  if (!part.Host().Update().empty()) throw std::runtime_error("the tray was not unfolded");
  UpdateFoldUnfoldAll(state, part, true, folded);
}

// Two plain plates of the tray's side with the same holes, cut by the kernel's boolean.
void KernelBooleanOnTwoPlates(benchmark::State& state) {
  const int holes = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<QRVGeoFactory>();
    std::vector<std::pair<Sheet, QRVBody*>> plates;
    for (int view = 0; view < 2; ++view) {
      Sheet sheet = MakeSheet(*factory, {Side(holes), Side(holes), kThickness});
      QRVBody* circles = factory->CreateBody();
      for (const QRVMathPoint2D& centre : Grid(holes)) {
        QRVBody* circle =
            Circle(*factory, {centre.GetX(), centre.GetY(), 0}, {0, 0, 1}, kDiameter / 2, {1, 0, 0});
        circles->AddDomain(*circle->GetDomain(1));
      }
      plates.emplace_back(sheet, circles);
    }
    state.ResumeTiming();
    for (const auto& [sheet, circles] : plates)
      benchmark::DoNotOptimize(
          QRVKernelVolumeAfterCut(*sheet.solid, *circles, {0, 0, -1}, {0, 0, kThickness + 2}));
    state.PauseTiming();
    plates.clear();
    factory.reset();
    state.ResumeTiming();
  }
}
}  // namespace

BENCHMARK(TrayInBothViews)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(KernelBooleanOnTwoPlates)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(WrittenAndDrawn)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(UnfoldTray)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(FoldTray)->Arg(400)->Unit(benchmark::kMillisecond);

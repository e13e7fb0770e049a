// The multi corner relief over a part of 100 corners and over one of 400: a strip of wall 40 wide with
// tabs standing on one long side, 50 apart, each tab two sides of 20 and a rounded end, half a polygon of
// 19 facets of radius 160; a flange of leg 10 on each side and each facet, made on the result of the
// flange before it, so that each tab has 20 corners where its bends meet. The relief is made in the flat
// pattern and finds the corners itself. Each part is built once; then, in rounds that take the two parts
// in turn, the relief looks for corners again (it holds them all) and builds again in both views with a
// circle of another radius. scripts/bench reads the median of the rounds' ratios of 400 corners to 100,
// and their range; the first build of each relief, which finds its corners, is reported beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoxPart.h"

namespace {

constexpr int kFacets = 19;
constexpr double kRadius = 160, kSide = 20, kApart = 50, kStrip = 40, kLeg = 10;

// The tab's corners from its right foot round its end to its left foot, counter-clockwise.
std::vector<QRVMathPoint2D> Tab(double centre) {
  std::vector<QRVMathPoint2D> corners = {{centre + kRadius, 0}};
  for (int j = 0; j <= kFacets; ++j)
    corners.emplace_back(centre + kRadius * std::cos(M_PI * j / kFacets),
                         kSide + kRadius * std::sin(M_PI * j / kFacets));
  corners.emplace_back(centre - kRadius, 0);
  return corners;
}

double Centre(int tab) { return kApart + kRadius + tab * (2 * kRadius + kApart); }

SheetPart FlangedTabs(int tabs) {
  const double length = Centre(tabs - 1) + kRadius + kApart;
  SheetPart part(2, [&](QRVI2DWFFactory& draw) {
    std::vector<QRVMathPoint2D> outline = {{0, -kStrip}, {length, -kStrip}, {length, 0}};
    for (int k = tabs; k-- > 0;) {
      const std::vector<QRVMathPoint2D> tab = Tab(Centre(k));
      outline.insert(outline.end(), tab.begin(), tab.end());
    }
    outline.emplace_back(0, 0);
    QRVList<QRVI2DElement_var> points;
    for (const QRVMathPoint2D& corner : outline) points.Append(draw.CreatePoint(corner));
    for (int i = 1; i <= points.Size(); ++i) draw.CreateLine(points[i], points[i % points.Size() + 1]);
  });
  part.WithRadius(4);
  box::Updated(part);
  for (int k = 0; k < tabs; ++k) {
    const std::vector<QRVMathPoint2D> tab = Tab(Centre(k));
    for (std::size_t i = 0; i + 1 < tab.size(); ++i) {
      const QRVMathPoint middle((tab[i].GetX() + tab[i + 1].GetX()) / 2,
                                (tab[i].GetY() + tab[i + 1].GetY()) / 2, 0);
      if (!part.Flange({.edge = middle, .type = 2, .leg = kLeg}))
        throw std::runtime_error("no flange was made");
      box::Updated(part);
    }
  }
  return part;
}

// A part of `corners` corners with its relief, made and built once.
struct Relieved {
  explicit Relieved(int corners) : part(FlangedTabs(corners / (kFacets + 1))), expected(corners) {}

  // The relief made and built; gives its time in milliseconds.
  double Make() {
    const auto start = std::chrono::steady_clock::now();
    const int found = box::AddMultiCornerRelief(part);
    box::Updated(part);
    const double elapsed = Since(start);
    if (found != expected)
      throw std::runtime_error("the relief found " + std::to_string(found) + " corners, not " +
                               std::to_string(expected));
    relief = QRVISmMultiCornerRelief_var(part.Last().Get());
    if (!relief) throw std::runtime_error("the relief is not the last feature");
    return elapsed;
  }

  // The corners looked for again and the relief built with circles of the radius; gives its time.
  double Rebuild(double radius) {
    const auto start = std::chrono::steady_clock::now();
    box::Check(relief->DetectCorners(), "the corners were not found again");
    box::Check(relief->ValuateDimension(radius), "the radius was refused");
    box::Updated(part);
    const double elapsed = Since(start);
    if (relief->GetNbCorners() != expected) throw std::runtime_error("the relief's corners changed");
    return elapsed;
  }

  static double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  SheetPart part;
  int expected;
  QRVISmMultiCornerRelief_var relief;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void MultiCornerRelief(benchmark::State& state) {
  const char* asked = std::getenv("QRV_BENCH_ROUNDS");
  const int rounds = std::max(1, asked ? std::atoi(asked) : 5);
  for (auto _ : state) {
    Relieved few(100), many(400);
    state.counters["first_100_ms"] = few.Make();
    state.counters["first_400_ms"] = many.Make();
    std::vector<double> fewTimes, manyTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
      const double radius = round % 2 ? 6 : 5.5;
      fewTimes.push_back(few.Rebuild(radius));
      manyTimes.push_back(many.Rebuild(radius));
      ratios.push_back(manyTimes.back() / fewTimes.back());
    }
    state.counters["rounds"] = rounds;
    state.counters["rebuild_100_ms"] = Median(fewTimes);
    state.counters["rebuild_400_ms"] = Median(manyTimes);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_low"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_high"] = *std::max_element(ratios.begin(), ratios.end());
  }
}

}  // namespace

BENCHMARK(MultiCornerRelief)->Unit(benchmark::kMillisecond)->Iterations(1);

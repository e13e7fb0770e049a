// The bent sheet that the mapping is tested on: a plate with a leg bent up, sound in both views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QRVBody.h"
#include "QRVSheetPart.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

struct BendCase {
  double thickness, radius, kFactor, angle;
};

class BentSheet : public testing::TestWithParam<BendCase> {};

TEST_P(BentSheet, IsSoundInBothViewsWithExactVolumes) {
  const auto [t, r, k, angle] = GetParam();
  auto part = Plate({100, 50, t});
  part.WithRadius(r).WithKFactor(k).Bend({.at = 40, .angle = angle});
  part.Update();

  ExpectSoundSheet(part);
  const double flatBend = (r + k * t) * angle;
  EXPECT_VOLUME(part.Flat(), 100 * 50 * t);
  EXPECT_VOLUME(part.Folded(), 50 * t * (100 - flatBend + (r + t / 2) * angle));
  // The moved leg rises: its far end stands at the height the bend and the leg give it.
  const double rise = (r + t) * (1 - std::cos(angle)) + (100 - 40 - flatBend) * std::sin(angle);
  EXPECT_NEAR(part.Folded()->GetBoundingBox().GetHigh().GetZ(), rise + t * std::max(std::cos(angle), 0.0),
              1e-6);
}

INSTANTIATE_TEST_SUITE_P(Bends, BentSheet,
                         testing::Values(BendCase{2, 4, 0.4, Pi / 2}, BendCase{1, 2, 0.5, Pi / 4},
                                         BendCase{3, 5, 0.3, 2 * Pi / 3}));

}  // namespace

// Parts drawn from seeds: each must build, and stay a sound sheet with the volumes of its own account,
// after every feature and after its thickness and radius are changed.
//
// A few fixed seeds run as cases of their own. The seed in QRV_GENERATOR_SEED runs as FreshSeed.Builds,
// which prints its outcome on a line of its own ("outcome: built" or "outcome: <cause>"); scripts/generate
// runs it for many seeds and counts the causes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "QRVGeneratedPart.h"
#include "QRVTestParamNames.h"

namespace {

void ExpectBuilt(std::uint64_t seed, bool print) {
  GeneratedPart part(seed);
  const GeneratedOutcome outcome = part.Build();
  std::string steps;
  for (const std::string& step : outcome.steps) steps += "  " + step + "\n";
  if (print) std::cout << steps << "outcome: " << (outcome.Built() ? "built" : outcome.cause) << std::endl;
  EXPECT_TRUE(outcome.Built()) << outcome.cause << "\n" << steps;
}

class Generated : public testing::TestWithParam<std::uint64_t> {};

}  // namespace

TEST_P(Generated, BuildsSoundWithTheVolumesOfItsAccount) { ExpectBuilt(GetParam(), false); }

// Between them: rectangular and L-shaped walls; flanges limited and on flanges, hems and tear drops, and
// flanges on the legs of flat bends; holes and cut-outs on the wall and across the bends of flanges and the
// zones of flat bends; rounded and chamfered corners; 3D holes, counterbored and threaded, in rows and
// mirrors; bends unfolded, cut across while flat and folded back, twice in a part; multi corner reliefs
// on two and three corners (1, 21, 23); and hoppers between rounded rectangles (12, 30).
INSTANTIATE_TEST_SUITE_P(Seeds, Generated,
                         testing::Values(1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 14, 16, 17, 18, 19, 20, 21, 22, 23,
                                         24, 25, 30),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(FreshSeed, Builds) {
  const char* seed = std::getenv("QRV_GENERATOR_SEED");
  if (!seed) GTEST_SKIP() << "no seed given";
  ExpectBuilt(std::strtoull(seed, nullptr, 10), true);
}

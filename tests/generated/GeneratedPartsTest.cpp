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

// Between them: rectangular and L-shaped walls; flanges limited, cut back, on flanges and on a bent leg;
// hems and tear drops; flat bends of one line and of several, in each view, drawn in the folded part on
// the wall and on a leg that earlier bends moved, several of them in one part; holes and cut-outs on the
// wall, across the bends of flanges and across the zones of flat bends, and drawn in the folded part on
// the wall beside the bends and on the moved legs; rounded and chamfered corners, of the notch too and
// on a bent leg, counterbored and threaded 3D holes, rows and mirrors of them and of openings, drawn
// flat beyond a later flat bend, and bends unfolded and folded back twice with openings across their
// strips (1000114, 1000285, 1000585, 1000821).
INSTANTIATE_TEST_SUITE_P(Seeds, Generated,
                         testing::Values(7, 10, 12, 13, 20, 62, 93, 136, 175, 176, 255, 350, 414, 557, 905,
                                         1129, 1180, 1335, 1438, 5043, 1000114, 1000285, 1000585, 1000821),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(FreshSeed, Builds) {
  const char* seed = std::getenv("QRV_GENERATOR_SEED");
  if (!seed) GTEST_SKIP() << "no seed given";
  ExpectBuilt(std::strtoull(seed, nullptr, 10), true);
}

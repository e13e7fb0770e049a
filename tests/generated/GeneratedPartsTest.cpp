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

// Between them: rectangular and L-shaped walls; flanges limited and cut back (3, 10, 25), on flanges (1, 6,
// 23) and on bent legs (6, 18, 22); hems (273) and tear drops (7, 11); flat bends of one and several lines
// (23); holes and cut-outs on the wall and across bends; rounded and chamfered corners; 3D holes,
// counterbored and threaded, in rows (194), mirrors (10, 16) and crowns (7, 21, 24); bends unfolded,
// cut across while flat and folded back, twice in a part (18); corner reliefs, circles (53) and users'
// squares (201); multi corner reliefs on one corner (26, 273) and of a user's square (5); closed corners
// (39, 53) and closed ends against ends of other kinds (2, 10, 82); flat joints at both ends (100) and
// against a closed end, made after it (130) or before (24, 154); hoppers (12, 30), with holes through
// their planes (12, 77); and free-form surfaces thickened outwards and inwards, from the surface and about
// it (15, 49, 113, 80); and two closed corners whose last edit brings the radius to a fifth of the
// thickness, where each mitre laid flat touches the end of its neighbour's bend over more than the
// tolerance up to the corner of its leg (3201963); a flat joint against a closed end on a sheet thicker
// than the radius, where the two cut faces cross at a small angle all the way (3301010), as they do at two
// flat joints of a radius near four times the thickness (3270093), and two flat joints whose last edit
// brings the thickness to the radius (3301264); a bend parted by a hole across it and unfolded piece by
// piece, whose piece at the corner loses neighbours to a multi corner relief when the thickness is edited
// and must still be the piece its selection finds (3230189); and cut-outs across bends whose first draw of
// the new thickness (3321011, drawn across the bend unfolded) or radius (3303402, drawn flat) brought a side
// within the resolution of a bend line, drawn again clear of it; and a hole across a bend whose arc,
// developed flat with the bend unfolded after the thickness is edited, starts on its circle's seam
// (3324688); and flat joints in closed corners where an edit brings the cut faces to just reach each
// other's outer skins (3324011, the radius edited), or the top of a leg onto the cylinder of the other
// wall's outer skin past the end of its bend, where the walls do not cross (3321582, the thickness edited);
// flat joints whose joint, folded back onto the earlier wall's bend, ends a hair past that bend's outer
// skin and still cuts it (3323362 and 3460081, the thickness edited; 3349560, as the corner is closed);
// and flat joints in a closed corner whose thickness edit brings it to three and a half times the radius,
// where the section of the cut bends' curved faces ends short of the crossing of their planar parts
// (3366402); flat joints whose two walls' ends fold back a hair apart (3430242); closed corners whose
// wire holds a short spline that stays at its start over part of its range (3511356, 3511389, 3512172,
// 3513181); a multi corner relief whose default circle about the wall's corner reaches past the far
// line of a flange's zone by less than the resolution, crossing it at under a degree and running on over
// the leg to its side, which both views must cut alike (3509790); a default relief circle that passes a
// hair outside the wall's corner and crosses a zone's side near it, which it must leave there (3509889);
// and corner reliefs that a radius edit brought within the resolution of a far bend line, a circle's
// crossing of the sheet's end (3514945) or a user's square's side along the line (3516182), the radius
// drawn again clear of them; and a default corner relief whose circle, after a radius edit, passes through
// a bend line at a small angle, which the flat cut once took for a touch and left unsound (3519124).
INSTANTIATE_TEST_SUITE_P(Seeds, Generated,
                         testing::Values(1, 2, 5, 6, 7, 10, 11, 12, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24,
                                         25, 26, 30, 39, 49, 53, 77, 80, 82, 100, 113, 130, 154, 194, 201,
                                         273, 3201963, 3230189, 3270093, 3301010, 3301264, 3303402, 3321011,
                                         3321582, 3323362, 3324011, 3324688, 3349560, 3366402, 3460081,
                                         3430242, 3509790, 3509889, 3511356, 3511389, 3512172, 3513181,
                                         3514945, 3516182, 3519124),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(FreshSeed, Builds) {
  const char* seed = std::getenv("QRV_GENERATOR_SEED");
  if (!seed) GTEST_SKIP() << "no seed given";
  ExpectBuilt(std::strtoull(seed, nullptr, 10), true);
}

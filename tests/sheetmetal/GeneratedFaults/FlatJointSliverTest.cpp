// Two bending flanges turned up by a quarter turn on the edges y = 0 and x = 100 (or x = 0, the corner the
// other way round) of a plate 100 x 60, legs 30 unless given, their ends at the corner flat joints. Folded,
// each wall is cut through its thickness along the joint folded back, and where the two cut bends cross
// inside the neutral fibre the sliver is material of the sheet once, whatever the ratio of the radius to the
// thickness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BendingFlange.h"
#include "CornerWalls.h"
#include "QRVSheetPart.h"

namespace {

constexpr double Leg = 30;

// The later wall's flat joint cuts both bends, whatever the end of the earlier one at the corner. Each leg
// keeps R t of its length past the corner.
struct SliverCase {
  const char* name;
  double t, r;
  Kind first = Kind::FlatJoint;
  double k = 0.4;
  double leg1 = Leg, leg2 = Leg;
  // The corner at the origin instead, the second wall on the edge x = 0.
  bool mirrored = false;
  // The wall on the side edge made first, that on y = 0 then.
  bool reversed = false;
  double length = 100, width = 60;

  double Rho() const { return r + k * t; }
  double Section() const { return ((r + t) * (r + t) - r * r) / 2; }
  double OpenFolded() const {
    return length * width * t + Pi / 2 * Section() * (length + width) + (length * leg1 + width * leg2) * t;
  }
  double OpenFlat() const {
    return length * width * t + (length + width) * Rho() * Pi / 2 * t + (length * leg1 + width * leg2) * t;
  }
  // Each wall keeps of its bend's prolongation rho psi past the corner at the angle psi up to R; laid flat,
  // all but the triangle past the joint.
  double PieceFolded() const {
    const double psi0 = r / Rho();
    return Section() * (Rho() * psi0 * psi0 / 2 + r * (Pi / 2 - psi0));
  }
  double PieceFlat() const { return t * (r * r / 2 + r * (Rho() * Pi / 2 - r)); }
  double Sliver() const { return FlatJointSliver(r, t, k); }
};

class FlatJointSliver : public testing::TestWithParam<SliverCase> {};

TEST_P(FlatJointSliver, IsKeptOnce) {
  const SliverCase& c = GetParam();
  SheetPart part = Plate({c.length, c.width, c.t});
  part.WithRadius(c.r).WithOwnKFactor(c.k);
  ASSERT_EQ(part.Update(), "");
  const QRVMathPoint corner = c.mirrored ? QRVMathPoint(0, 0, 0) : QRVMathPoint(c.length, 0, 0);
  const Kind bottom = c.reversed ? Kind::FlatJoint : c.first, side = c.reversed ? c.first : Kind::FlatJoint;
  const auto addBottom = [&] {
    return AddBendingFlange(part, {.edge = {c.length / 2, 0, 0}, .leg = c.leg1, .ends = {{corner, bottom}}});
  };
  const auto addSide = [&] {
    return AddBendingFlange(
        part, {.edge = {corner.GetX(), c.width / 2, 0}, .leg = c.leg2, .ends = {{corner, side}}});
  };
  ASSERT_TRUE(c.reversed ? addSide() : addBottom());
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(c.reversed ? addBottom() : addSide());
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(),
                c.OpenFolded() + 2 * c.PieceFolded() + c.r * c.t * (c.leg1 + c.leg2) - c.Sliver());
  EXPECT_VOLUME(part.Flat(), c.OpenFlat() + 2 * c.PieceFlat() + c.r * c.t * (c.leg1 + c.leg2));
}

INSTANTIATE_TEST_SUITE_P(Corners, FlatJointSliver,
                         testing::Values(SliverCase{"RadiusTwiceTheThickness", 2, 4},
                                         SliverCase{"RadiusThreeTimes", 2, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// From R / sin(R / rho) > R + t on (3.6 times the thickness here) a wall's cut face no longer reaches the
// mitre beside its leg, and its bend reaches past the other wall's outer skin near the corner: that cap is
// material of the sheet, and the cut faces of the two walls meet below their crossing outer skins. From
// about six times the inner skin reaches past it too.
INSTANTIATE_TEST_SUITE_P(
    LargeRadii, FlatJointSliver,
    testing::Values(SliverCase{"JustPastTheCutFacesReach", 2, 7.4}, SliverCase{"RadiusFourTimes", 2, 8},
                    SliverCase{"RadiusFiveTimes", 1, 5}, SliverCase{"RadiusEightTimes", 1, 8},
                    SliverCase{"RadiusFourteenTimes", 0.5, 7},
                    SliverCase{"AgainstAClosedEnd", 1, 5, Kind::Closed},
                    SliverCase{"KFactorOneHalf", 1.34, 4.27, Kind::FlatJoint, 0.495},
                    SliverCase{"LegsShorterThanTheRadius", 2, 8, Kind::FlatJoint, 0.4, 20, 3},
                    SliverCase{"ThinCapAgainstAClosedEnd", 1.42874, 5.42192, Kind::Closed, 0.365585},
                    SliverCase{"OtherHandedCorner", 2, 8, Kind::FlatJoint, 0.4, Leg, Leg, true},
                    SliverCase{"OtherHandedAgainstAClosedEnd", 1, 5, Kind::Closed, 0.4, Leg, Leg, true},
                    SliverCase{"OtherHandedPastTheGrazing", 1.36, 4.27545, Kind::FlatJoint, 0.49521, 20.5613,
                               3.28703, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Where R / sin(R / rho) comes within the resolution of R + t, a corner of one wall's cut face lies on the
// other wall's outer skin within the resolution, off it by less: the cap between them is thinner than the
// resolution, and the joint fails with the reason rather than keep a solid short of its material. R
// 4.27545 and K 0.49521 bring it about near t = 1.3403, whichever way round the corner.
struct GrazingCase {
  const char* name;
  double t;
  bool mirrored;
  double leg1 = 20.5613, leg2 = 3.28703;
};

class FlatJointGrazing : public testing::TestWithParam<GrazingCase> {};

TEST_P(FlatJointGrazing, FailsWithTheReason) {
  const GrazingCase& c = GetParam();
  SheetPart part = Plate({100, 60, c.t});
  part.WithRadius(4.27545).WithOwnKFactor(0.49521);
  ASSERT_EQ(part.Update(), "");
  const QRVMathPoint corner = c.mirrored ? QRVMathPoint(0, 0, 0) : QRVMathPoint(100, 0, 0);
  ASSERT_TRUE(
      AddBendingFlange(part, {.edge = {50, 0, 0}, .leg = c.leg1, .ends = {{corner, Kind::FlatJoint}}}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(AddBendingFlange(
      part, {.edge = {corner.GetX(), 30, 0}, .leg = c.leg2, .ends = {{corner, Kind::FlatJoint}}}));
  const std::string error = part.Host().Update();
  EXPECT_EQ(error.substr(0, error.find(':')), "QRVBendoraInputError_ERR_0428") << error;
}

INSTANTIATE_TEST_SUITE_P(Corners, FlatJointGrazing,
                         testing::Values(GrazingCase{"OtherHanded", 1.34031, true},
                                         GrazingCase{"OtherHandedEvenLegs", 1.34031, true, 30, 30},
                                         GrazingCase{"OtherHandedFurther", 1.3405, true},
                                         GrazingCase{"SameHanded", 1.3403, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A little short of that, the cut face's corner 1.3e-4 inside the skin, the sheet cannot yet be cut along
// the two walls at all. Kept out of the run until that cut is made there.
INSTANTIATE_TEST_SUITE_P(DISABLED_ShortOfTheSkin, FlatJointGrazing,
                         testing::Values(GrazingCase{"SameHanded", 1.338, false},
                                         GrazingCase{"OtherHanded", 1.338, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Within a thousandth of R / sin(R / rho) = R + t the joint is not yet made, so these are kept disabled.
// Just past it (by 7e-4 here) against a closed end, the cut is made but the sheet cannot be thickened
// along it: an edge on the closed wall's end is left shared by four faces. Just short of it (by 3e-5),
// the kernel fails to make an edge of the cut, and the joint is refused as if the bends could not be kept
// once, against a flat joint or a closed end alike.
INSTANTIATE_TEST_SUITE_P(
    DISABLED_AtTheCutFacesReach, FlatJointSliver,
    testing::Values(SliverCase{"JustPastAgainstAClosedEnd", 0.872521, 3.21382, Kind::Closed, 0.387295},
                    SliverCase{"JustShort", 1.34, 4.27, Kind::FlatJoint, 0.497},
                    SliverCase{"JustShortAgainstAClosedEnd", 1.34, 4.27, Kind::Closed, 0.497}),
    [](const auto& info) { return std::string(info.param.name); });

// The corners of generated parts, in either order: a closed end or a flat joint first, the radius from a
// third of the thickness to twice it.
INSTANTIATE_TEST_SUITE_P(EitherOrder, FlatJointSliver,
                         testing::Values(SliverCase{"ClosedFirstOnAThickSheet", 5.7477, 3.63226, Kind::Closed,
                                                    0.374362, 35.1349, 18.4885, false, true},
                                         SliverCase{"ClosedFirstOnALargePlate", 5.7477, 3.63226, Kind::Closed,
                                                    0.374362, 35.1349, 18.4885, false, true, 147.834,
                                                    193.076},
                                         SliverCase{"ClosedRadiusAThird", 3.44507, 1.21955, Kind::Closed,
                                                    0.464148, 38.2802, 30.0794},
                                         SliverCase{"JointFirstRadiusAsThickness", 5.36134, 5.40051,
                                                    Kind::FlatJoint, 0.261878, 32.4409, 36.2547, false, true},
                                         SliverCase{"JointFirstRadiusTwice", 2.15559, 4.8638, Kind::FlatJoint,
                                                    0.404578, 8.92938, 36.405, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the bend reaches past the other wall's outer skin by about its thickness and the inner skin nearly
// does, the cut keeps a cap of the wrong shape.
INSTANTIATE_TEST_SUITE_P(DISABLED_CapsOfTheWrongShape, FlatJointSliver,
                         testing::Values(SliverCase{"RadiusSixAndAHalfTimes", 1.17526, 7.70215,
                                                    Kind::FlatJoint, 0.270001, 31.9695, 13.5031, false,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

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

// The plate, then the two walls one after the other: the error of the last update, empty when the corner
// is joined.
std::string BuildCorner(SheetPart& part, const SliverCase& c) {
  part.WithRadius(c.r).WithOwnKFactor(c.k);
  if (std::string error = part.Host().Update(); !error.empty()) return error;
  const QRVMathPoint corner = c.mirrored ? QRVMathPoint(0, 0, 0) : QRVMathPoint(c.length, 0, 0);
  const Kind bottom = c.reversed ? Kind::FlatJoint : c.first, side = c.reversed ? c.first : Kind::FlatJoint;
  const auto addBottom = [&] {
    return AddBendingFlange(part, {.edge = {c.length / 2, 0, 0}, .leg = c.leg1, .ends = {{corner, bottom}}});
  };
  const auto addSide = [&] {
    return AddBendingFlange(
        part, {.edge = {corner.GetX(), c.width / 2, 0}, .leg = c.leg2, .ends = {{corner, side}}});
  };
  if (!(c.reversed ? addSide() : addBottom())) return "the first wall was not added";
  if (std::string error = part.Host().Update(); !error.empty()) return error;
  if (!(c.reversed ? addBottom() : addSide())) return "the second wall was not added";
  return part.Host().Update();
}

class FlatJointSliver : public testing::TestWithParam<SliverCase> {};

TEST_P(FlatJointSliver, IsKeptOnce) {
  const SliverCase& c = GetParam();
  SheetPart part = Plate({c.length, c.width, c.t});
  ASSERT_EQ(BuildCorner(part, c), "");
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
// other wall's outer skin within the resolution, off it by less, and the two walls' corners there lie on
// either side of the mitre: the seam is the one the section finds, closed up to the corners with its own
// short pieces, and the joint is made. R 4.27545 and K 0.49521 bring it about near t = 1.3403, whichever
// way round the corner; a little short of that, at t = 1.338, the corner lies 7.5e-5 outside the skin.
INSTANTIATE_TEST_SUITE_P(
    GrazingTheSkin, FlatJointSliver,
    testing::Values(
        SliverCase{"OtherHanded", 1.34031, 4.27545, Kind::FlatJoint, 0.49521, 20.5613, 3.28703, true},
        SliverCase{"OtherHandedEvenLegs", 1.34031, 4.27545, Kind::FlatJoint, 0.49521, Leg, Leg, true},
        SliverCase{"OtherHandedFurther", 1.3405, 4.27545, Kind::FlatJoint, 0.49521, 20.5613, 3.28703, true},
        SliverCase{"SameHanded", 1.3403, 4.27545, Kind::FlatJoint, 0.49521, 20.5613, 3.28703},
        SliverCase{"SameHandedAgainstAClosedEnd", 1.3403, 4.27545, Kind::Closed, 0.49521, 20.5613, 3.28703},
        SliverCase{"ShortOfTheSkin", 1.338, 4.27545, Kind::FlatJoint, 0.49521, 20.5613, 3.28703},
        SliverCase{"OtherHandedShortOfTheSkin", 1.338, 4.27545, Kind::FlatJoint, 0.49521, 20.5613, 3.28703,
                   true},
        SliverCase{"OtherHandedShortAgainstAClosedEnd", 1.338, 4.27545, Kind::Closed, 0.49521, 20.5613,
                   3.28703, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same corners drawn otherwise. Laid over the other wall, a wall's cut face ends at its leg's end, at
// the angle R / rho, on its skin of radius s, sqrt(R^2 + s^2 cos^2(R / rho)) from the other bend's axis:
// with s = R + t that corner reaches the other's outer skin where R / sin(R / rho) = R + t, and with
// s = R where R sqrt(1 + cos^2(R / rho)) = R + t. Within the resolution of either the joint is made.
//
// The outer corner 4.6e-4 outside the other's outer skin just past the reach, against a closed end or a
// flat joint, and 8e-4 outside it on a sheet of a quarter of the radius: the joint folded back onto each
// wall's skin ends a hair off the mitre, the two ends mirror images on either side of it. Ended so,
// the earlier wall's cut face crossed the later wall's border at its corner (0.018 off the volume folded
// and 0.013 flat, where it was cut all the same); both joints end at the crossing of the two skins'
// borders, the one corner that the walls share.
INSTANTIATE_TEST_SUITE_P(
    JustPastTheReach, FlatJointSliver,
    testing::Values(SliverCase{"AgainstAClosedEnd", 0.872521, 3.21382, Kind::Closed, 0.387295},
                    SliverCase{"AgainstAFlatJoint", 0.872521, 3.21382, Kind::FlatJoint, 0.387295},
                    SliverCase{"OtherHandedSideWallFirst", 1.55472, 6.53639, Kind::FlatJoint, 0.267039,
                               3.58143, 28.5947, true, true, 199.677, 127.043}),
    [](const auto& info) { return std::string(info.param.name); });

// The outer corner 1.7e-5 inside the other's outer skin just short of the reach, against a flat joint or a
// closed end: the joint that the later wall's trim cuts through the earlier wall's bend ends a hair past
// that bend's outer skin, within the resolution of it, and cuts the bend there all the same. Left out, it
// left the earlier wall its bend's whole reach past the corner, so that the cut faces did not cross.
INSTANTIATE_TEST_SUITE_P(AtTheCutFacesReach, FlatJointSliver,
                         testing::Values(SliverCase{"JustShort", 1.34, 4.27, Kind::FlatJoint, 0.497},
                                         SliverCase{"JustShortAgainstAClosedEnd", 1.34, 4.27, Kind::Closed,
                                                    0.497}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sheet more than five times as thick as the radius, with legs of about six: the top of a leg lies
// within the resolution of the cylinder of the other bend's outer skin, beyond the angles of that bend,
// where the walls do not cross. It is no corner on that skin, no seam runs through it, and the joint
// is made, whichever way round the corner.
INSTANTIATE_TEST_SUITE_P(LegTopOnTheOtherCylinder, FlatJointSliver,
                         testing::Values(SliverCase{"AgainstAClosedEnd", 5.56717, 1.04126, Kind::Closed,
                                                    0.26402, 6.50681, 6.52532},
                                         SliverCase{"OtherHandedSideWallFirst", 5.56717, 1.04126,
                                                    Kind::Closed, 0.26402, 6.52532, 6.50681, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// On the skin, the thickness solving either equation to the last digit, the corner is a vertex of the
// seam and the joint is made.
INSTANTIATE_TEST_SUITE_P(
    CornerOnTheSkin, FlatJointSliver,
    testing::Values(SliverCase{"OuterCorner", 1.3382219506417647, 4.27545, Kind::FlatJoint, 0.49521},
                    SliverCase{"OuterCornerAgainstAClosedEnd", 1.3382219506417647, 4.27545, Kind::Closed,
                               0.49521},
                    SliverCase{"InnerCorner", 1.1754821040330556, 7.70215, Kind::FlatJoint, 0.270001, 31.9695,
                               13.5031, false, true}),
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

// Where the bend reaches past the other wall's outer skin by about its thickness, the inner corner of its
// cut face lies 2.0e-4 outside that skin: within the resolution it is a point of the skin, as on the
// skin exactly, and the seam runs through it. The crossings that the section finds meet 7e-4 from it; cut
// along them, the solid would come out 0.053 off the volume of the union. The same corner 2.0e-4 inside
// the skin, and 8.8e-4 outside it, where the section parts the corner's crossings by a piece a few
// resolutions long that lies wholly near the corner.
INSTANTIATE_TEST_SUITE_P(InnerCornerOnTheOuterSkin, FlatJointSliver,
                         testing::Values(SliverCase{"RadiusSixAndAHalfTimes", 1.17526, 7.70215,
                                                    Kind::FlatJoint, 0.270001, 31.9695, 13.5031, false, true},
                                         SliverCase{"JustInsideTheSkin", 1.1757, 7.70215, Kind::FlatJoint,
                                                    0.270001, 31.9695, 13.5031, false, true},
                                         SliverCase{"NearlyTheResolutionOutside", 1.1745, 7.70215,
                                                    Kind::FlatJoint, 0.270001, 31.9695, 13.5031, false,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

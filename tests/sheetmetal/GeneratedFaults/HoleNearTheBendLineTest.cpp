// A hole drawn on the flat pattern across a bend whose centre lies just inside the bend zone, close to
// the wall's bend line: the circle's two widest points fall in the zone, and the short arcs from them to
// the bend line fold onto the bend's outer skin as curves that come within a few millionths of a circle
// tilted to the bend's axis. Such a circle cannot lie on the skin, so the folded hole must keep the
// curve that does; the hole then cuts both views, and the folded part loses what the flat pattern
// loses, the piece in the zone thinned or thickened by the bend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FlatHoles.h"
#include "QRVBody.h"
#include "QRVSheetPart.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double L = 120, W = 80, Leg = 30;

// The flange on the wall's edge y = 0, bent up by a quarter turn: flat, its zone runs over -Z <= y <= 0.
void AddFlange(SheetPart& part, int side) {
  ASSERT_TRUE(part.Flange({.edge = {L / 2, 0, 0}, .leg = Leg, .angle = 90, .side = side}));
  ASSERT_EQ(part.Update(), "");
}

// The area of the disc of radius r below the line at d above its centre.
double AreaBelow(double r, double d) {
  if (d <= -r) return 0;
  if (d >= r) return Pi * r * r;
  return r * r * (Pi - std::acos(d / r)) + d * std::sqrt(r * r - d * d);
}

struct Case {
  const char* name;
  double t, r, k;  // the sheet at the end
  double built;    // the radius when the hole is drilled, the end radius when zero
  double builtT;   // the thickness then, the end thickness when zero
  double diameter;
  double fraction;  // of the flat zone's width, from the wall's bend line
  int side = 1;
};

class HoleNearTheBendLine : public testing::TestWithParam<Case> {};

TEST_P(HoleNearTheBendLine, CutsBothViewsAsTheFlatPatternShowsIt) {
  const Case c = GetParam();
  SheetPart part = Plate({L, W, c.builtT > 0 ? c.builtT : c.t});
  part.WithRadius(c.built > 0 ? c.built : c.r).WithOwnKFactor(c.k);
  ASSERT_EQ(part.Update(), "");
  AddFlange(part, c.side);
  if (testing::Test::HasFatalFailure()) return;
  const double zone = (c.r + c.k * c.t) * Pi / 2;
  const double centre = -c.fraction * zone;
  if (c.built > 0) {
    // The volumes without the hole at the end radius.
    part.WithThickness(c.t).WithRadius(c.r);
    ASSERT_EQ(part.Update(), "");
  }
  const double flatBefore = QRVBodyVolume(*part.Flat()), foldedBefore = QRVBodyVolume(*part.Folded());
  if (c.built > 0) {
    part.WithThickness(c.builtT > 0 ? c.builtT : c.t).WithRadius(c.built);
    ASSERT_EQ(part.Update(), "");
  }
  // The flat pattern keeps the wall in place: the hole drawn there stays where it is as the zone narrows.
  DrillFlatHole(part, {L / 2, centre, 0}, c.diameter);
  if (testing::Test::HasFatalFailure()) return;
  if (c.built > 0) {
    part.WithThickness(c.t);
    ASSERT_EQ(part.Update(), "");
    part.WithRadius(c.r);
    ASSERT_EQ(part.Update(), "");
  }
  ExpectSoundSheet(part);
  const double rho = c.diameter / 2;
  const double inZone = AreaBelow(rho, -centre) - AreaBelow(rho, -zone - centre);
  const double disc = Pi * rho * rho;
  EXPECT_NEAR(flatBefore - QRVBodyVolume(*part.Flat()), disc * c.t, 1e-6 * flatBefore);
  // Across the bend a layer at h from the inner skin has the length (R + h) / (R + K t) of its flat one.
  const double bent = inZone * c.t * (c.r + c.t / 2) / (c.r + c.k * c.t);
  EXPECT_NEAR(foldedBefore - QRVBodyVolume(*part.Folded()), (disc - inZone) * c.t + bent,
              1e-6 * foldedBefore);
}

// The figures make the two arcs from the widest points to the bend line about 0.34 long on the outer
// skin and within 2e-6 of a tilted circle; bent down, those arcs lie on the inner skin.
INSTANTIATE_TEST_SUITE_P(
    Holes, HoleNearTheBendLine,
    testing::Values(Case{"WidestPointsJustInsideTheZone", 0.563255, 1.19157, 0.480263, 0, 0, 9.4502, 0.12462},
                    Case{"AfterThicknessAndRadiusEdits", 0.563255, 1.19157, 0.480263, 6.29107, 1.62373,
                         9.4502, 0.12462},
                    Case{"BentDown", 0.563255, 1.19157, 0.480263, 0, 0, 9.4502, 0.12462, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

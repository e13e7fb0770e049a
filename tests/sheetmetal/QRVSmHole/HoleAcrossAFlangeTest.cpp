// Holes drawn on the flat pattern across the bend of a flange of leg 18 along the edge y = 0 of the plate
// 100 x 50 x 2 (R 4 and its standard K): the flat bend runs from y = 0 down to y = -(R + K t) turn, and a
// circle may reach from the wall over the whole zone into the leg. Flat, the part is the plate, zone and leg
// less the disc; folded, the zone's material, all but the disc's share of it, grows by t (0.5 - K) / (R + K
// t) of its flat volume.
#include <cmath>
#include <numbers>
#include <string>

#include "HoleFixture.h"
#include "QRVICkeParm.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"

namespace {

constexpr double K = 0.4, Leg = 18;

// Where the centre of a circle of the diameter lies, as a fraction of the zone of the turn (degrees) at R 4
// and t 2, when it stops `gap` short of the leg's limit line, or of the wall's.
constexpr double ZoneOf(double turn) { return (4 + K * 2) * turn * std::numbers::pi / 180; }
constexpr double ShortOfTheLeg(double turn, double diameter, double gap) {
  return (ZoneOf(turn) - diameter / 2 - gap) / ZoneOf(turn);
}
constexpr double ShortOfTheWall(double turn, double diameter, double gap) {
  return (diameter / 2 + gap) / ZoneOf(turn);
}

struct AcrossFlange {
  const char* name;
  double turn;  // degrees
  int side;
  double fraction;  // of the zone's width, where the centre lies
  double diameter;
  double r = 4, t = 2;
  // A circle this near a limit line may be refused with the hole's error, never cut into an unsound body.
  bool mayBeRefused = false;
};

// A circle whose nearest point to the wall's limit line, or to the leg's, lies a hair inside the zone, within
// the resolution of the line, and which reaches over the zone's other limit into the sheet beyond.
AcrossFlange Touching(const char* name, int side, bool legs, double diameter, double hair, double turn = 90,
                      double r = 4, double t = 2) {
  const double zone = (r + K * t) * turn * std::numbers::pi / 180, reach = (diameter / 2 + hair) / zone;
  return {name, turn, side, legs ? 1 - reach : reach, diameter, r, t};
}

AcrossFlange MayBeRefused(AcrossFlange c) {
  c.mayBeRefused = true;
  return c;
}

void PrintTo(const AcrossFlange& c, std::ostream* out) { *out << c.name; }

class HoleAcrossAFlange : public Hole, public testing::WithParamInterface<AcrossFlange> {
 protected:
  void SetUp() override {
    const AcrossFlange& c = GetParam();
    part.WithThickness(c.t).WithRadius(c.r).WithOwnKFactor(K);
    Hole::SetUp();
  }
  // The flange on the edge y = 0, made in the folded view with its turn given as the angle.
  void AddFlange(double turn, int side) {
    const QRVISpecObject_var guide = part.EdgeAt({50, 0, 0});
    const QRVISmPredefinedFlange_var flange(
        QRVIZLP_Factory_var(part.Host().Container())->CreatePredefinedFlange(part.Host().Part()).Get());
    ASSERT_TRUE(flange);
    ASSERT_TRUE(guide);
    flange->SetType(2);
    flange->AddGuide(guide);
    flange->SetLengthType(0);
    flange->SetLength(Leg);
    flange->SetAngleType(1);
    flange->SetAngle(turn);
    flange->SetOrientation(side);
    flange->SetTrimType(0);
    QRVISpecObject_var profile;
    int edgeCode = 0, lengthCode = 0;
    ASSERT_EQ(flange->CreatePredefinedProfile(profile, edgeCode, lengthCode), S_OK);
  }
};

TEST_P(HoleAcrossAFlange, IsCutInBothViewsFromTheWallOverTheZoneIntoTheLeg) {
  const AcrossFlange& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(AddFlange(c.turn, c.side));
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Last();
  const double neutral = c.r + K * c.t, turn = c.turn * std::numbers::pi / 180, zone = neutral * turn;
  const double y = -c.fraction * zone;
  part.Host().Views()->SetCurrentView(QRVFlatView);
  QRVListValQRVISpecObject_var points;
  points.Append(PointAt({50, y}));
  ASSERT_TRUE(AddHoleOn(QRVFlatView, {50, y, 0}, points, c.diameter));
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  if (const std::string error = part.Host().Update(); !error.empty()) {
    EXPECT_TRUE(c.mayBeRefused) << error;
    EXPECT_EQ(error.substr(0, error.find(':')), "QRVSmHoleError_ERR_0003");
    ExpectSoundSheet(part, flange);
    return;
  }
  ExpectSoundSheet(part);
  const double r = c.diameter / 2, disc = std::numbers::pi * r * r;
  const double flat = (5000 + 100 * (zone + Leg) - disc) * c.t, growth = c.t * (0.5 - K) / neutral;
  EXPECT_VOLUME(part.Flat(), flat);
  EXPECT_VOLUME(part.Folded(), flat + (100 * zone - DiscBetween(y, r, -zone, 0)) * c.t * growth);
}

INSTANTIATE_TEST_SUITE_P(
    Holes, HoleAcrossAFlange,
    testing::Values(
        AcrossFlange{"InTheZone", 90, 1, 0.5, 3}, AcrossFlange{"WiderThanTheZone", 22, 1, 0.77, 11.7},
        AcrossFlange{"WiderThanTheZoneBentDown", 22, -1, 0.77, 11.7},
        AcrossFlange{"WiderThanAQuarterTurnsZone", 90, 1, 0.5, 14},
        AcrossFlange{"OverTheLegsLimit", 45, 1, 0.8, 8},
        // Thick sheets on tight bends, bent down, where short stretches of the circle's image
        // on the bend come close to a circle or an ellipse off the bend's cylinder.
        AcrossFlange{"OnATightBendOfAThickSheet", 58.6, -1, 0.15, 7.6, 0.75, 4.8},
        AcrossFlange{"OnAShallowTightBend", 26.2, -1, 0.76, 4.8, 1.7, 3.1},
        // Bent down, circles that stop short of a limit line of the zone by 0.0014, beyond
        // the resolution and within the tolerance, or by 0.0006, within the resolution:
        // folded, the circle's image is parted where it comes nearest the border.
        AcrossFlange{"ThousandthsShortOfTheLegsLimit", 90, -1, ShortOfTheLeg(90, 4, 0.0014), 4},
        AcrossFlange{"ThousandthsShortOfTheWallsLimit", 90, -1, ShortOfTheWall(90, 4, 0.0014), 4},
        AcrossFlange{"ThousandthsShortOfTheLegsLimitOfAHem", 180, -1, ShortOfTheLeg(180, 4, 0.0014), 4},
        AcrossFlange{"WithinTheResolutionOfTheLegsLimit", 90, -1, ShortOfTheLeg(90, 4, 0.0006), 4},
        // Folded, the circle's vertex on the limit line lies off the end of the hole's wall
        // ruled across the bend, and its thickness edge with it.
        Touching("TouchingTheWallsLimit", 1, false, 9, 0.0004),
        Touching("TouchingTheWallsLimitBentDown", -1, false, 9, 0.0004),
        Touching("TouchingTheLegsLimit", 1, true, 9, 0.0002),
        // Further in and bent down, the thickness edge stands off the wall's end by more.
        MayBeRefused(Touching("NineTenThousandthsInside", -1, false, 9, 0.0009)),
        MayBeRefused(Touching("ElevenTenThousandthsInside", -1, false, 9, 0.0011)),
        // Bent up, the skin the circle is laid on is the outer one: the circle stops beyond the resolution
        // of the limit line there and within it on the inner skin, which is cut alike, with no vertex on
        // its limit line.
        Touching("NineTenThousandthsInsideBentUp", 1, false, 9, 0.0009),
        Touching("AThousandthInsideBentUp", 1, false, 9, 0.0010),
        Touching("ElevenTenThousandthsInsideBentUp", 1, false, 9, 0.0011),
        Touching("ElevenTenThousandthsInsideTheLegsLimitBentUp", 1, true, 9, 0.0011),
        Touching("TouchingTheWallsLimitOfATightBendOfAThickSheet", 1, false, 4.4, 0.0004, 87.5, 1.25, 3.9)),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
